/*
 * Pixel helpers for the data tool: converting colours between float RGBA and packed 32-bit ARGB,
 * loading pictures through the engine, bilinear sampling, box-filtered resizing, and storing
 * results in the archive. Pictures hold packed A8R8G8B8 words, so packColor and unpackColor sit
 * between every stored pixel and every calculation. Storing goes through disk: the engine's image
 * writer writes a picture under ctx.stageDir, then the file is read back and added to ctx.zip.
 * Errors go through fail, which reports and marks the context as failed without stopping the run.
 */
#include "dataTool.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <irrlicht.h>
#include <sys/stat.h>

using namespace irr;

uint32_t packColor(const Rgba& c)
{
    // Clamps to [0, 1] before rounding to 0..255, so 0.5 becomes lround(127.5) = 128 and 1.3
    // becomes 255.
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Inverse of packColor up to rounding: each byte is divided by 255.
Rgba unpackColor(uint32_t argb)
{
    Rgba c;
    c.a = ((argb >> 24) & 0xff) / 255.0f;
    c.r = ((argb >> 16) & 0xff) / 255.0f;
    c.g = ((argb >> 8) & 0xff) / 255.0f;
    c.b = (argb & 0xff) / 255.0f;
    return c;
}

// Composites src over dst with straight, not premultiplied, alpha: a half-transparent src over an
// opaque dst gives alpha 0.5 + 1 × 0.5 = 1 and an even mix of the two colours. When both are fully
// transparent the colour channels keep Rgba's defaults.
uint32_t blendOver(uint32_t dst, const Rgba& src)
{
    const Rgba d = unpackColor(dst);
    Rgba out;
    out.a = src.a + d.a * (1 - src.a);
    if (out.a > 0)
    {
        out.r = (src.r * src.a + d.r * d.a * (1 - src.a)) / out.a;
        out.g = (src.g * src.a + d.g * d.a * (1 - src.a)) / out.a;
        out.b = (src.b * src.a + d.b * d.a * (1 - src.a)) / out.a;
    }
    return packColor(out);
}

// Prints a printf-style message to stderr and marks the context as failed; each caller decides
// whether to carry on.
void fail(ToolContext& ctx, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::fputs("hv_datatool: ", stderr);
    std::vfprintf(stderr, fmt, args);
    std::fputc('\n', stderr);
    va_end(args);
    ctx.failed = true;
}

bool loadPicture(ToolContext& ctx, const std::string& path, Picture& out)
{
    // On failure, out is left as it was.
    video::IImage* img = ctx.device->getVideoDriver()->createImageFromFile(path.c_str());
    if (!img)
    {
        fail(ctx, "cannot load the picture %s", path.c_str());
        return false;
    }
    const core::dimension2d<u32> size = img->getDimension();
    out = Picture(int(size.Width), int(size.Height));
    // Only these alpha-carrying formats keep their alpha; for any other format the top byte is
    // forced to 0xff so every pixel is opaque.
    const bool hasAlpha = img->getColorFormat() == video::ECF_A8R8G8B8 ||
                          img->getColorFormat() == video::ECF_A1R5G5B5;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
        {
            uint32_t c = img->getPixel(x, y).color;
            if (!hasAlpha)
                c |= 0xff000000u;
            out.at(x, y) = c;
        }
    img->drop();
    return true;
}

Rgba samplePicture(const Picture& pic, float u, float v)
{
    // Texel centres lie at (x + 0.5) / width. u wraps round horizontally, as for a longitude map,
    // while v is clamped to the first and last rows.
    float fx = u * pic.width - 0.5f;
    float fy = std::clamp(v * pic.height - 0.5f, 0.0f, float(pic.height - 1));
    // Brings fx into [0, width): with width 4 and u = 0, fx = -0.5 becomes 3.5, so x0 = 3, x1 = 0
    // and tx = 0.5 mix the last and first columns.
    fx -= std::floor(fx / pic.width) * pic.width;
    // The modulo catches fx rounding up to exactly width.
    const int x0 = int(fx) % pic.width;
    const int x1 = (x0 + 1) % pic.width;
    const int y0 = int(fy);
    const int y1 = std::min(y0 + 1, pic.height - 1);
    const float tx = fx - std::floor(fx);
    const float ty = fy - y0;
    const Rgba c00 = unpackColor(pic.at(x0, y0)), c10 = unpackColor(pic.at(x1, y0));
    const Rgba c01 = unpackColor(pic.at(x0, y1)), c11 = unpackColor(pic.at(x1, y1));
    auto mix = [&](float a, float b, float c, float d)
    { return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty; };
    Rgba out;
    out.r = mix(c00.r, c10.r, c01.r, c11.r);
    out.g = mix(c00.g, c10.g, c01.g, c11.g);
    out.b = mix(c00.b, c10.b, c01.b, c11.b);
    out.a = mix(c00.a, c10.a, c01.a, c11.a);
    return out;
}

Picture resizePicture(const Picture& pic, int width, int height)
{
    Picture out(width, height);
    // Average a small grid of samples per target pixel so that shrinking does not alias.
    const int sx = std::max(1, (pic.width + width - 1) / width);
    const int sy = std::max(1, (pic.height + height - 1) / height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            Rgba sum;
            for (int j = 0; j < sy; ++j)
                for (int i = 0; i < sx; ++i)
                {
                    const float u = (x + (i + 0.5f) / sx) / width;
                    const float v = (y + (j + 0.5f) / sy) / height;
                    const Rgba c = samplePicture(pic, u, v);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                    sum.a += c.a;
                }
            const float n = float(sx * sy);
            out.at(x, y) = packColor({sum.r / n, sum.g / n, sum.b / n, sum.a / n});
        }
    return out;
}

bool readWholeFile(const std::string& path, std::vector<unsigned char>& out)
{
    // Reads in 64 KiB chunks; it returns false only when the file cannot be opened, and clears out
    // only after the open succeeds.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    out.clear();
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

std::string stagePath(ToolContext& ctx, const std::string& name)
{
    // Creates the stage directory and each directory along name, ignoring mkdir errors such as a
    // directory that already exists. For media_sky/sky_front.jpg it makes stageDir/media_sky and
    // returns stageDir/media_sky/sky_front.jpg.
    std::string path = ctx.stageDir;
    ::mkdir(path.c_str(), 0755);
    size_t start = 0;
    size_t slash;
    while ((slash = name.find('/', start)) != std::string::npos)
    {
        ::mkdir((path + "/" + name.substr(0, slash)).c_str(), 0755);
        start = slash + 1;
    }
    return path + "/" + name;
}

void packStagedFile(ToolContext& ctx, const std::string& stagedName, const std::string& archiveName)
{
    std::vector<unsigned char> bytes;
    // Reads the staged file back whole so the archive gets exactly the bytes the image writer
    // produced.
    if (!readWholeFile(stagePath(ctx, stagedName), bytes))
    {
        fail(ctx, "cannot read back %s", stagedName.c_str());
        return;
    }
    ctx.zip.addFile(archiveName, bytes);
}

bool writeStagedPicture(ToolContext& ctx, const Picture& pic, const std::string& fileOnDisk,
                        int jpegQuality)
{
    video::IVideoDriver* driver = ctx.device->getVideoDriver();
    // The engine's image keeps pointing at our pixels; A8R8G8B8 is our packing already.
    video::IImage* img = driver->createImageFromData(
        video::ECF_A8R8G8B8, core::dimension2d<u32>(pic.width, pic.height),
        const_cast<uint32_t*>(pic.pixels.data()), true, false);
    const std::string path = stagePath(ctx, fileOnDisk);
    // jpegQuality is passed to the engine's writer as its parameter; the image is dropped below
    // while pic, whose pixels it uses, is still alive.
    const bool ok = img && driver->writeImageToFile(img, path.c_str(), jpegQuality);
    if (img)
        img->drop();
    if (!ok)
        fail(ctx, "cannot write %s", path.c_str());
    return ok;
}

void storePicture(ToolContext& ctx, const Picture& pic, const std::string& archiveName,
                  const std::string& fileOnDisk, int jpegQuality)
{
    // The archive copy is made only when the staged write succeeded.
    if (writeStagedPicture(ctx, pic, fileOnDisk, jpegQuality))
        packStagedFile(ctx, fileOnDisk, archiveName);
}

void storePicture(ToolContext& ctx, const Picture& pic, const std::string& archiveName,
                  int jpegQuality)
{
    // Stages the file under the archive name itself.
    storePicture(ctx, pic, archiveName, archiveName, jpegQuality);
}
