/*
 * Stands in front of the driver's picture loaders as one more image loader that accepts every file
 * and settles each one itself. It reads the format and pixel size from the file's header (PNG by
 * its signature, JPEG by walking its markers), then refuses anything else or anything larger than
 * the side limit. It hands a PNG to the first other loader that takes the .png extension and a
 * JPEG to decodeJpeg. Each refusal or failed decode logs one error line and returns a transparent
 * one-pixel picture. The only state is the driver the guard was built with.
 */
#include "scene/pictureGuard.h"

#include "core/appContext.h"
#include "core/jpegFile.h"

#include <cstring>
#include <vector>

using namespace irr;

namespace
{

u32 bigEndian16(const unsigned char* b)
{
    // Two bytes read most significant first: {0x01, 0x02} gives 0x0102 = 258.
    return static_cast<u32>(b[0]) << 8 | b[1];
}

u32 bigEndian32(const unsigned char* b)
{
    return bigEndian16(b) << 16 | bigEndian16(b + 2);
}

bool readAt(io::IReadFile* file, long offset, void* buffer, u32 size)
{
    // False on a failed seek or a short read, so a file cut short inside a header counts as no
    // match.
    return file->seek(offset) && file->read(buffer, size) == static_cast<s32>(size);
}

bool pngSize(io::IReadFile* file, u32& width, u32& height)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char header[24];
    // After the 8-byte signature, the IHDR chunk's 4-byte length and 4-byte type put width at byte
    // 16 and height at byte 20.
    if (!readAt(file, 0, header, sizeof(header)) || std::memcmp(header, signature, 8) != 0)
        return false;
    width = bigEndian32(header + 16);
    height = bigEndian32(header + 20);
    return true;
}

//! Start-of-frame markers carry the size; the others between them are skipped by length.
bool isFrameMarker(unsigned char marker)
{
    // Excludes C4, C8 and CC, which fall in the start-of-frame range but hold Huffman tables, a
    // reserved marker and arithmetic conditioning rather than a frame size.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

bool jpegSize(io::IReadFile* file, u32& width, u32& height)
{
    unsigned char bytes[9];
    if (!readAt(file, 0, bytes, 2) || bytes[0] != 0xff || bytes[1] != 0xd8)
        return false;
    long offset = 2;
    const long size = file->getSize();
    // Needs room for a marker and its two-byte segment length.
    while (offset + 4 <= size)
    {
        if (!readAt(file, offset, bytes, 2) || bytes[0] != 0xff)
            return false;
        const unsigned char marker = bytes[1];
        if (marker == 0xff)
        {
            ++offset; // fill byte
            continue;
        }
        // TEM and the restart markers (D0 to D7), plus another SOI, carry no length field, so only
        // the two marker bytes are skipped.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8))
        {
            offset += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda)
            return false; // pixels or the end before any frame header
        if (isFrameMarker(marker))
        {
            // A frame segment holds its length (2 bytes), precision (1), height (2) and width (2),
            // which puts height at bytes 3 and 4 and width at 5 and 6.
            if (!readAt(file, offset + 2, bytes, 7))
                return false;
            height = bigEndian16(bytes + 3);
            width = bigEndian16(bytes + 5);
            return true;
        }
        if (!readAt(file, offset + 2, bytes, 2))
            return false;
        // The length counts its own two bytes: an APP0 segment of length 16 at offset 2 moves the
        // walk to offset 20.
        offset += 2 + static_cast<long>(bigEndian16(bytes));
    }
    return false;
}

class PictureGuard : public video::IImageLoader
{
public:
    explicit PictureGuard(video::IVideoDriver* videoDriver) : driver(videoDriver) {}

    //! Every file: the guard decides what the engine's loaders see.
    bool isALoadableFileExtension(const io::path&) const override { return true; }
    bool isALoadableFileFormat(io::IReadFile* file) const override { return file != nullptr; }

    video::IImage* loadImage(io::IReadFile* file) const override
    {
        if (!file)
            return nullptr;
        const core::stringc name(file->getFileName());
        u32 width = 0;
        u32 height = 0;
        const PictureFormat format = readPictureSize(file, width, height);
        // The program ships PNG and JPEG only; the engine's readers of other formats believe
        // their headers (a broken BMP claims gigabytes, a TGA's packets overrun its picture).
        if (format == PICTURE_UNKNOWN)
        {
            logMessage("ERROR: Picture \"%s\" is not loaded: it is no PNG or JPEG picture.",
                       name.c_str());
            return standIn();
        }
        const core::dimension2du limit = sideLimit();
        if (width > limit.Width || height > limit.Height)
        {
            logMessage("ERROR: Picture \"%s\" is not loaded: it is %u x %u pixels, more than "
                       "the %u x %u this program loads.",
                       name.c_str(), width, height, limit.Width, limit.Height);
            return standIn();
        }
        // readPictureSize put the position back where it was, and both decoders read from the
        // first byte.
        file->seek(0);
        video::IImage* image =
            format == PICTURE_JPEG ? decodeJpegFile(file, limit) : decodePngFile(file);
        if (!image)
        {
            logMessage("ERROR: Picture \"%s\" could not be decoded.", name.c_str());
            return standIn();
        }
        return image;
    }

private:
    //! The engine's JPEG loader writes past its picture on some broken files: JPEGs are
    //! decoded by the program's own reader.
    video::IImage* decodeJpegFile(io::IReadFile* file, const core::dimension2du& limit) const
    {
        // A negative size from getSize gives an empty buffer.
        std::vector<unsigned char> bytes(static_cast<size_t>(core::max_(file->getSize(), 0L)));
        if (!bytes.empty() && file->read(bytes.data(), static_cast<u32>(bytes.size())) !=
                                  static_cast<s32>(bytes.size()))
            return nullptr;
        core::stringc reason;
        // The larger side of the limit becomes the decoder's single bound: 4096 by 2048 passes
        // 4096.
        return decodeJpeg(driver, bytes.data(), bytes.size(), core::max_(limit.Width, limit.Height),
                          reason);
    }

    //! Through the engine's own PNG loader: the first one, other than this guard, that takes
    //! the extension.
    video::IImage* decodePngFile(io::IReadFile* file) const
    {
        // The guard itself is skipped because it claims every extension and would otherwise be
        // called again. "x.png" serves only as a name to probe the extension.
        for (u32 i = 0; i < driver->getImageLoaderCount(); ++i)
        {
            video::IImageLoader* loader = driver->getImageLoader(i);
            if (loader != this && loader->isALoadableFileExtension("x.png"))
                return loader->loadImage(file);
        }
        return nullptr;
    }

    video::IImage* standIn() const
    {
        // One pixel with alpha 0, so nothing of it shows. It is null if the driver cannot create
        // the image.
        video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(1, 1));
        if (image)
            image->fill(video::SColor(0, 0, 0, 0));
        return image;
    }

    core::dimension2du sideLimit() const
    {
        // Each side is the smaller of the program's limit and the renderer's: a renderer limit of
        // 2048 gives 2048, and one of 8192 leaves 4096.
        core::dimension2du limit(MAX_PICTURE_SIDE, MAX_PICTURE_SIDE);
        // A driver that names no limit (the NULL driver) leaves the program's own.
        const core::dimension2du renderer = driver->getMaxTextureSize();
        if (renderer.Width > 0 && renderer.Width < limit.Width)
            limit.Width = renderer.Width;
        if (renderer.Height > 0 && renderer.Height < limit.Height)
            limit.Height = renderer.Height;
        return limit;
    }

    video::IVideoDriver* driver;
};

} // namespace

PictureFormat readPictureSize(io::IReadFile* file, u32& width, u32& height)
{
    if (!file)
        return PICTURE_UNKNOWN;
    // PNG is probed first, then JPEG, each seeking to offset 0, and the caller's position is
    // restored afterwards.
    const long start = file->getPos();
    PictureFormat format = PICTURE_UNKNOWN;
    if (pngSize(file, width, height))
        format = PICTURE_PNG;
    else if (jpegSize(file, width, height))
        format = PICTURE_JPEG;
    file->seek(start);
    return format;
}

void installPictureGuard(video::IVideoDriver* driver)
{
    if (!driver)
        return;
    PictureGuard* guard = new PictureGuard(driver);
    // After this call the driver holds its own reference to the guard, and drop gives up the
    // reference that new made.
    driver->addExternalImageLoader(guard);
    guard->drop();
}
