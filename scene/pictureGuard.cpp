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
    return static_cast<u32>(b[0]) << 8 | b[1];
}

u32 bigEndian32(const unsigned char* b)
{
    return bigEndian16(b) << 16 | bigEndian16(b + 2);
}

u32 littleEndian16(const unsigned char* b)
{
    return static_cast<u32>(b[1]) << 8 | b[0];
}

bool readAt(io::IReadFile* file, long offset, void* buffer, u32 size)
{
    return file->seek(offset) && file->read(buffer, size) == static_cast<s32>(size);
}

bool pngSize(io::IReadFile* file, u32& width, u32& height)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char header[24];
    if (!readAt(file, 0, header, sizeof(header)) || std::memcmp(header, signature, 8) != 0)
        return false;
    width = bigEndian32(header + 16);
    height = bigEndian32(header + 20);
    return true;
}

//! Start-of-frame markers carry the size; the others between them are skipped by length.
bool isFrameMarker(unsigned char marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

bool jpegSize(io::IReadFile* file, u32& width, u32& height)
{
    unsigned char bytes[9];
    if (!readAt(file, 0, bytes, 2) || bytes[0] != 0xff || bytes[1] != 0xd8)
        return false;
    long offset = 2;
    const long size = file->getSize();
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
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8))
        {
            offset += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda)
            return false; // pixels or the end before any frame header
        if (isFrameMarker(marker))
        {
            if (!readAt(file, offset + 2, bytes, 7))
                return false;
            height = bigEndian16(bytes + 3);
            width = bigEndian16(bytes + 5);
            return true;
        }
        if (!readAt(file, offset + 2, bytes, 2))
            return false;
        offset += 2 + static_cast<long>(bigEndian16(bytes));
    }
    return false;
}

bool bmpSize(io::IReadFile* file, u32& width, u32& height)
{
    unsigned char header[26];
    if (!readAt(file, 0, header, sizeof(header)) || header[0] != 'B' || header[1] != 'M')
        return false;
    s32 w = 0;
    s32 h = 0;
    std::memcpy(&w, header + 18, 4);
    std::memcpy(&h, header + 22, 4);
    // A negative height means rows stored top first; the magnitude is the size.
    width = w < 0 ? 0u - static_cast<u32>(w) : static_cast<u32>(w);
    height = h < 0 ? 0u - static_cast<u32>(h) : static_cast<u32>(h);
    return true;
}

//! TGA has no signature: only a file named so is read as one.
bool tgaSize(io::IReadFile* file, u32& width, u32& height)
{
    unsigned char header[18];
    if (!readAt(file, 0, header, sizeof(header)))
        return false;
    width = littleEndian16(header + 12);
    height = littleEndian16(header + 14);
    return true;
}

//! False when the engine's TGA reader would run past its picture: its run-length decoder
//! trusts each packet's count, so the packets must fill the picture exactly, and the file
//! must hold every byte they or the plain pixels take; a colour map must have an entry for
//! every 8-bit index.
bool tgaFitsItsSize(io::IReadFile* file, u32 width, u32 height)
{
    unsigned char header[18];
    if (!readAt(file, 0, header, sizeof(header)))
        return false;
    // The engine sizes its picture by whole bytes per pixel: only depths it can hold exactly.
    if (header[16] != 8 && header[16] != 16 && header[16] != 24 && header[16] != 32)
        return false;
    const u32 pixelBytes = header[16] / 8u;
    // Colour-mapped pictures: the engine looks every 8-bit index up in the map unchecked.
    const bool mapped = header[2] == 1 || header[2] == 9;
    if (mapped && (header[1] != 1 || header[16] != 8 || littleEndian16(header + 5) < 256))
        return false;
    const u32 mapEntryBytes = (header[7] + 7u) / 8u;
    long offset = 18 + header[0] + (header[1] ? littleEndian16(header + 5) * mapEntryBytes : 0);
    const long size = file->getSize();
    const unsigned long long pixels = static_cast<unsigned long long>(width) * height;
    if (header[2] < 9) // not run-length packed
        return static_cast<unsigned long long>(size - offset) >= pixels * pixelBytes;
    unsigned long long filled = 0;
    while (filled < pixels)
    {
        unsigned char packet = 0;
        if (!readAt(file, offset, &packet, 1))
            return false;
        const u32 count = (packet & 0x7fu) + 1;
        if (filled + count > pixels)
            return false;
        offset += 1 + static_cast<long>((packet & 0x80u) ? pixelBytes : count * pixelBytes);
        if (offset > size)
            return false;
        filled += count;
    }
    return true;
}

bool hasExtension(const io::path& name, const char* extension)
{
    core::stringc lower = core::stringc(name);
    lower.make_lower();
    const u32 length = static_cast<u32>(std::strlen(extension));
    return lower.size() >= length && lower.subString(lower.size() - length, length) == extension;
}

const char* formatExtension(PictureFormat format)
{
    switch (format)
    {
    case PICTURE_PNG:
        return "x.png";
    case PICTURE_JPEG:
        return "x.jpg";
    case PICTURE_BMP:
        return "x.bmp";
    case PICTURE_TGA:
        return "x.tga";
    default:
        return "";
    }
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
        // The engine's BMP reader believes the sizes in its header (gigabytes for a broken one);
        // the program ships none.
        if (format == PICTURE_UNKNOWN || format == PICTURE_BMP)
        {
            logMessage("ERROR: Picture \"%s\" is not loaded: it is no PNG, JPEG or TGA picture.",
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
        if (format == PICTURE_TGA && !tgaFitsItsSize(file, width, height))
        {
            logMessage("ERROR: Picture \"%s\" is not loaded: its pixels do not fit its size.",
                       name.c_str());
            return standIn();
        }
        file->seek(0);
        video::IImage* image = format == PICTURE_JPEG ? decodeJpegFile(file, limit)
                               : engineLoader(format) ? engineLoader(format)->loadImage(file)
                                                      : nullptr;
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
        std::vector<unsigned char> bytes(static_cast<size_t>(core::max_(file->getSize(), 0L)));
        if (!bytes.empty() && file->read(bytes.data(), static_cast<u32>(bytes.size())) !=
                                  static_cast<s32>(bytes.size()))
            return nullptr;
        core::stringc reason;
        return decodeJpeg(driver, bytes.data(), bytes.size(), core::max_(limit.Width, limit.Height),
                          reason);
    }

    //! The engine's own loader for the format: the first one, other than this guard, that
    //! takes its file extension.
    video::IImageLoader* engineLoader(PictureFormat format) const
    {
        const io::path example = formatExtension(format);
        for (u32 i = 0; i < driver->getImageLoaderCount(); ++i)
        {
            video::IImageLoader* loader = driver->getImageLoader(i);
            if (loader != this && loader->isALoadableFileExtension(example))
                return loader;
        }
        return nullptr;
    }

    video::IImage* standIn() const
    {
        video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(1, 1));
        if (image)
            image->fill(video::SColor(0, 0, 0, 0));
        return image;
    }

    core::dimension2du sideLimit() const
    {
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
    const long start = file->getPos();
    PictureFormat format = PICTURE_UNKNOWN;
    if (pngSize(file, width, height))
        format = PICTURE_PNG;
    else if (jpegSize(file, width, height))
        format = PICTURE_JPEG;
    else if (bmpSize(file, width, height))
        format = PICTURE_BMP;
    else if (hasExtension(file->getFileName(), ".tga") && tgaSize(file, width, height))
        format = PICTURE_TGA;
    file->seek(start);
    return format;
}

void installPictureGuard(video::IVideoDriver* driver)
{
    if (!driver)
        return;
    PictureGuard* guard = new PictureGuard(driver);
    driver->addExternalImageLoader(guard);
    guard->drop();
}
