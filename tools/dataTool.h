#pragma once

#include "zipWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace irr
{
class IrrlichtDevice;
}

//! An RGBA picture in memory, 8 bits per channel, packed as the engine's A8R8G8B8.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Picture() = default;
    Picture(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    uint32_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

//! Floating colour with alpha, channels 0..1.
struct Rgba
{
    float r = 0, g = 0, b = 0, a = 0;
};

//! What every generator needs: the engine, the folders and the archive being filled.
struct ToolContext
{
    irr::IrrlichtDevice* device = nullptr;
    std::string dataDir;     //!< the text sources (maps, descriptions)
    std::string texturesDir; //!< the planetary maps and the Milky Way panorama
    std::string fontsDir;    //!< the TrueType fonts to bake
    std::string stageDir;    //!< where generated files are written before packing
    ZipWriter zip;
    bool failed = false; //!< set by any step that could not make its file
};

//! The mean of a pixel's supersamples, summed with premultiplied alpha so that edges blend into
//! transparency without a fringe.
struct SampleMean
{
    Rgba sum;
    int count = 0;

    void add(const Rgba& c)
    {
        sum.r += c.r * c.a;
        sum.g += c.g * c.a;
        sum.b += c.b * c.a;
        sum.a += c.a;
        ++count;
    }
    Rgba mean() const
    {
        if (!(sum.a > 0))
            return Rgba{};
        return Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / float(count)};
    }
};

//! Packs an ARGB colour from 0..1 channels (clamped).
uint32_t packColor(const Rgba& c);
//! Unpacks an ARGB colour into 0..1 channels.
Rgba unpackColor(uint32_t argb);
//! Blends src over dst (straight alpha).
uint32_t blendOver(uint32_t dst, const Rgba& src);

//! Loads a picture through the engine's image loaders; false when it cannot.
bool loadPicture(ToolContext& ctx, const std::string& path, Picture& out);
//! Bilinear sample with u wrapping around and v clamped (equirectangular maps).
Rgba samplePicture(const Picture& pic, float u, float v);
//! Resizes a picture by box/bilinear filtering.
Picture resizePicture(const Picture& pic, int width, int height);

//! Writes a picture (JPEG or PNG by the extension of fileOnDisk) and packs it as archiveName.
void storePicture(ToolContext& ctx, const Picture& pic, const std::string& archiveName,
                  const std::string& fileOnDisk, int jpegQuality = 88);
//! Writes a picture into the staging folder only; false (and the run marked failed) when it
//! cannot.
bool writeStagedPicture(ToolContext& ctx, const Picture& pic, const std::string& fileOnDisk,
                        int jpegQuality = 88);
//! Same as storePicture above, when the archive name's own extension decides the format.
void storePicture(ToolContext& ctx, const Picture& pic, const std::string& archiveName,
                  int jpegQuality = 88);
//! Reads a file of the staging folder and packs it under archiveName.
void packStagedFile(ToolContext& ctx, const std::string& stagedName,
                    const std::string& archiveName);
//! Reads a whole file into memory.
bool readWholeFile(const std::string& path, std::vector<unsigned char>& out);
//! Creates the folders of a file path inside the staging folder and returns the full path.
std::string stagePath(ToolContext& ctx, const std::string& name);
//! Reports a failed step and marks the run as failed.
void fail(ToolContext& ctx, const char* fmt, ...);

//! Planet surface maps, the ring strip, the sky box faces and the measurer bodies.
void makePlanetPictures(ToolContext& ctx);
//! The interface panels, banner, measurer ruler, grid, line and background.
void makeInterfacePictures(ToolContext& ctx);
//! Point-cloud sprites and the textures of the small bodies.
void makeCloudPictures(ToolContext& ctx);
//! The catalogue stars and the constellations, from the data package's star catalogues and
//! sky culture (found beside its textures folder).
void makeSkyCatalogue(ToolContext& ctx);
//! The four bitmap fonts and their textures.
void makeFonts(ToolContext& ctx);
//! The program's icon, a ringed planet: 48 and 128 pixels into the archive (the window's
//! icon) and 48, 128 and 256 pixels into the staging folder (the desktop's icon theme).
void makeIcons(ToolContext& ctx);
