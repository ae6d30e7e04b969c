#include "core/jpegFile.h"

#include "core/fileReplace.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

using namespace irr;

namespace
{

//! A growing block of memory that the library writes the encoded picture into.
struct MemoryDestination
{
    jpeg_destination_mgr base;
    unsigned char* data;
    size_t capacity;
};

constexpr size_t DESTINATION_START = 64 * 1024;

void startDestination(j_compress_ptr info)
{
    MemoryDestination* destination = reinterpret_cast<MemoryDestination*>(info->dest);
    destination->base.next_output_byte = destination->data;
    destination->base.free_in_buffer = destination->capacity;
}

boolean growDestination(j_compress_ptr info)
{
    MemoryDestination* destination = reinterpret_cast<MemoryDestination*>(info->dest);
    const size_t used = destination->capacity;
    unsigned char* grown = static_cast<unsigned char*>(std::realloc(destination->data, used * 2));
    if (!grown)
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
    destination->data = grown;
    destination->capacity = used * 2;
    destination->base.next_output_byte = grown + used;
    destination->base.free_in_buffer = used;
    return TRUE;
}

void finishDestination(j_compress_ptr) {}

//! The library's error manager with a way back to the encoding function instead of its
//! default, which ends the process.
struct ReturningErrors
{
    jpeg_error_mgr base;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void returnFromEncoding(j_common_ptr info)
{
    ReturningErrors* errors = reinterpret_cast<ReturningErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void ignoreWarning(j_common_ptr, int) {}

//! The library's error manager, set to come back to the caller's jump instead of ending the
//! program, and to keep quiet about warnings.
jpeg_error_mgr* returningErrorManager(ReturningErrors& errors)
{
    jpeg_error_mgr* manager = jpeg_std_error(&errors.base);
    errors.base.error_exit = returnFromEncoding;
    errors.base.emit_message = ignoreWarning;
    errors.message[0] = '\0';
    return manager;
}

//! The library's jump lands here and nowhere else: this function holds no object with a
//! destructor, so nothing is skipped on the way back. Rows are the picture's, its top row
//! first or last. The encoded bytes are malloc'ed for the caller, who frees them.
bool compressRows(const PlainPicture& picture, int quality, unsigned char** encoded,
                  size_t* encodedSize, char* message)
{
    jpeg_compress_struct info;
    ReturningErrors errors;
    MemoryDestination destination;
    std::memset(&info, 0, sizeof(info));
    std::memset(&destination, 0, sizeof(destination));
    info.err = returningErrorManager(errors);
    *encoded = nullptr;
    *encodedSize = 0;

    destination.data = static_cast<unsigned char*>(std::malloc(DESTINATION_START));
    if (!destination.data)
    {
        std::snprintf(message, JMSG_LENGTH_MAX, "out of memory");
        return false;
    }
    destination.capacity = DESTINATION_START;
    destination.base.init_destination = startDestination;
    destination.base.empty_output_buffer = growDestination;
    destination.base.term_destination = finishDestination;

    if (setjmp(errors.jump))
    {
        jpeg_destroy_compress(&info);
        std::free(destination.data);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        return false;
    }
    jpeg_create_compress(&info);
    info.dest = &destination.base;
    info.image_width = picture.width;
    info.image_height = picture.height;
    info.input_components = static_cast<int>(picture.bytesPerPixel());
    info.in_color_space = picture.layout == PixelLayout::Bgrx ? JCS_EXT_BGRX : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t pitch = static_cast<size_t>(picture.width) * picture.bytesPerPixel();
    while (info.next_scanline < info.image_height)
    {
        const size_t row =
            picture.bottomRowFirst ? picture.height - 1 - info.next_scanline : info.next_scanline;
        JSAMPROW samples = const_cast<JSAMPROW>(picture.rows.data() + row * pitch);
        jpeg_write_scanlines(&info, &samples, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    *encoded = destination.data;
    *encodedSize = destination.capacity - destination.base.free_in_buffer;
    return true;
}

void skipNothing(j_decompress_ptr) {}
boolean endOfBytes(j_decompress_ptr info)
{
    // Past the end the library gets an end marker and finishes the picture with grey.
    static const JOCTET end[2] = {0xff, JPEG_EOI};
    info->src->next_input_byte = end;
    info->src->bytes_in_buffer = 2;
    return TRUE;
}
void skipBytes(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    if (static_cast<size_t>(count) > info->src->bytes_in_buffer)
    {
        endOfBytes(info);
        return;
    }
    info->src->next_input_byte += count;
    info->src->bytes_in_buffer -= static_cast<size_t>(count);
}

//! The jump of a decoding error lands here and nowhere else, as for encoding. Gives back
//! rows of blue, green, red and alpha bytes (new[]'ed, for the engine to own), sized by what
//! the library itself says it will write, and their width and height.
bool decompressRows(const unsigned char* bytes, size_t size, unsigned char** rows, unsigned* width,
                    unsigned* height, unsigned maxSide, char* message)
{
    jpeg_decompress_struct info;
    ReturningErrors errors;
    jpeg_source_mgr source;
    std::memset(&info, 0, sizeof(info));
    std::memset(&source, 0, sizeof(source));
    info.err = returningErrorManager(errors);
    *rows = nullptr;
    source.next_input_byte = bytes;
    source.bytes_in_buffer = size;
    source.init_source = skipNothing;
    source.fill_input_buffer = endOfBytes;
    source.skip_input_data = skipBytes;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = skipNothing;

    if (setjmp(errors.jump))
    {
        jpeg_destroy_decompress(&info);
        delete[] * rows;
        *rows = nullptr;
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        return false;
    }
    jpeg_create_decompress(&info);
    info.src = &source;
    jpeg_read_header(&info, TRUE);
    // The engine's 32-bit pixel in memory order (blue, green, red, alpha on a little-endian
    // machine): the texture is made from these rows without a conversion.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    info.out_color_space = JCS_EXT_ARGB;
#else
    info.out_color_space = JCS_EXT_BGRA;
#endif
    jpeg_calc_output_dimensions(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > maxSide ||
        info.output_height > maxSide || info.output_components != 4)
    {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "its size or colours cannot be taken");
        return false;
    }
    jpeg_start_decompress(&info);
    const size_t pitch = static_cast<size_t>(info.output_width) * 4;
    *rows = new (std::nothrow) unsigned char[pitch * info.output_height];
    if (!*rows)
        ERREXIT1(&info, JERR_OUT_OF_MEMORY, 0);
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = *rows + info.output_scanline * pitch;
        jpeg_read_scanlines(&info, &row, 1);
    }
    *width = info.output_width;
    *height = info.output_height;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

PlainPicture plainPicture(video::IImage* image)
{
    PlainPicture picture;
    if (!image)
        return picture;
    const core::dimension2d<u32> size = image->getDimension();
    picture.width = size.Width;
    picture.height = size.Height;
    std::vector<unsigned char>& rows = picture.rows;
    rows.resize(static_cast<size_t>(size.Width) * size.Height * 3);
    if (image->getColorFormat() == video::ECF_R8G8B8)
    {
        // Stored in that very order: rows only lose the pitch's padding.
        const unsigned char* pixels = static_cast<const unsigned char*>(image->lock());
        for (u32 y = 0; y < size.Height; ++y)
            std::memcpy(&rows[static_cast<size_t>(y) * size.Width * 3],
                        pixels + static_cast<size_t>(y) * image->getPitch(), size.Width * 3);
        image->unlock();
        return picture;
    }
    size_t i = 0;
    for (u32 y = 0; y < size.Height; ++y)
    {
        for (u32 x = 0; x < size.Width; ++x)
        {
            const video::SColor colour = image->getPixel(x, y);
            rows[i++] = static_cast<unsigned char>(colour.getRed());
            rows[i++] = static_cast<unsigned char>(colour.getGreen());
            rows[i++] = static_cast<unsigned char>(colour.getBlue());
        }
    }
    return picture;
}

WriteResult encodeJpegRows(const PlainPicture& picture, s32 quality,
                           std::vector<unsigned char>& bytes)
{
    bytes.clear();
    // The format's own limit on a side; zero-sized pictures have nothing to encode.
    if (picture.width == 0 || picture.height == 0 || picture.width > JPEG_MAX_DIMENSION ||
        picture.height > JPEG_MAX_DIMENSION ||
        picture.rows.size() <
            static_cast<size_t>(picture.width) * picture.height * picture.bytesPerPixel())
        return WriteResult::failed("a JPEG cannot hold a picture of that size");
    unsigned char* encoded = nullptr;
    size_t encodedSize = 0;
    char message[JMSG_LENGTH_MAX];
    const int held = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
    if (!compressRows(picture, held, &encoded, &encodedSize, message))
        return WriteResult::failed(std::string("the picture cannot be encoded: ") + message);
    bytes.assign(encoded, encoded + encodedSize);
    std::free(encoded);
    return WriteResult::done();
}

WriteResult writeJpegRows(const PlainPicture& picture, const char* path, s32 quality)
{
    std::vector<unsigned char> bytes;
    const WriteResult encoded = encodeJpegRows(picture, quality, bytes);
    if (!encoded.ok)
        return encoded;
    return replaceFileContents(path, bytes.data(), bytes.size());
}

video::IImage* decodeJpeg(video::IVideoDriver* driver, const unsigned char* bytes, size_t size,
                          u32 maxSide, core::stringc& reason)
{
    unsigned char* rows = nullptr;
    unsigned width = 0;
    unsigned height = 0;
    char message[JMSG_LENGTH_MAX];
    if (!decompressRows(bytes, size, &rows, &width, &height, maxSide, message))
    {
        reason = message;
        return nullptr;
    }
    // The picture takes the rows over and frees them with delete[].
    video::IImage* image = driver->createImageFromData(
        video::ECF_A8R8G8B8, core::dimension2du(width, height), rows, true, true);
    if (!image)
        delete[] rows;
    reason = "";
    return image;
}
