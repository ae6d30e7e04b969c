#include "dataTool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{

struct FontFace
{
    const char* family; //!< archive name up to the size, under media_fonts/
    const char* style;  //!< archive name after the size ("" or "_bold")
    const char* ttf;    //!< file of the fonts folder
    int pixelSize;      //!< em size in pixels at the basic interface scale
};

// The program's four fonts, each baked from the closest DejaVu face.
const FontFace fontFaces[] = {
    {"SegoeUI", "_bold", "DejaVuSans-Bold.ttf", 10},
    {"SegoeUI", "", "DejaVuSans.ttf", 11},
    {"SansSerif", "", "DejaVuSans.ttf", 14},
    {"Impact", "", "DejaVuSansCondensed-Bold.ttf", 11},
};

// Every font is baked once for each interface scale the program offers (percent); the name
// carries the baked size, rounded to the nearest pixel: SegoeUI_10px_bold, SegoeUI_15px_bold,
// SegoeUI_20px_bold.
const int interfaceScales[] = {100, 150, 200};

const int firstChar = 32;
const int lastChar = 255;

struct Glyph
{
    int code = 0;
    int left = 0;    //!< cell start relative to the pen position (underhang, <= 0)
    int width = 0;   //!< cell width in the texture
    int advance = 0; //!< pen advance
    int x = 0, y = 0;
    std::vector<unsigned char> coverage; //!< width x cell height
};

// The value of an XML attribute holding one character. The engine's reader keeps every other
// byte as it is, so characters 128-255 are written as their single Latin-1 byte.
std::string characterAttribute(int code)
{
    switch (code)
    {
    case '"':
        return "&quot;";
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    default:
        return std::string(1, char(code));
    }
}

//! One font at one size.
struct BakedFont
{
    std::string name; //!< archive name without extension
    const char* ttf;
    int pixelSize;
};

BakedFont bakedAt(const FontFace& face, int percent)
{
    const int pixels = int(std::lround(face.pixelSize * (percent / 100.0)));
    return BakedFont{std::string(face.family) + "_" + std::to_string(pixels) + "px" + face.style,
                     face.ttf, pixels};
}

// Renders characters 32-255 into white-on-alpha cells of one height; false without the face.
bool renderGlyphs(ToolContext& ctx, FT_Library library, const BakedFont& baked,
                  std::vector<Glyph>& glyphs, int& cellHeight)
{
    FT_Face face;
    const std::string path = ctx.fontsDir + "/" + baked.ttf;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
    {
        fail(ctx, "cannot open the font %s", path.c_str());
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, baked.pixelSize);
    const int ascender = int((face->size->metrics.ascender + 63) >> 6);
    const int descender = int(-(face->size->metrics.descender) >> 6);
    cellHeight = ascender + descender;
    for (int code = firstChar; code <= lastChar; ++code)
    {
        Glyph g;
        g.code = code;
        // Latin-1 codes are the Unicode code points of the same number.
        const bool loaded = FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER) == 0;
        const FT_Bitmap& bmp = face->glyph->bitmap;
        g.advance = loaded ? int((face->glyph->advance.x + 32) >> 6) : baked.pixelSize / 2;
        const int bitmapLeft = loaded ? face->glyph->bitmap_left : 0;
        const int bitmapWidth = loaded ? int(bmp.width) : 0;
        g.left = std::min(0, bitmapLeft);
        const int right = std::max(g.advance, bitmapLeft + bitmapWidth);
        g.width = std::max(1, right - g.left);
        g.coverage.assign(size_t(g.width) * cellHeight, 0);
        for (unsigned row = 0; loaded && row < bmp.rows; ++row)
        {
            const int y = ascender - face->glyph->bitmap_top + int(row);
            if (y < 0 || y >= cellHeight)
                continue;
            for (unsigned col = 0; col < bmp.width; ++col)
            {
                const int x = bitmapLeft - g.left + int(col);
                g.coverage[size_t(y) * g.width + x] = bmp.buffer[row * bmp.pitch + col];
            }
        }
        glyphs.push_back(g);
    }
    FT_Done_Face(face);
    return true;
}

// Shelf packing into a 256-pixel wide texture, one pixel apart; height a power of two.
Picture packGlyphs(std::vector<Glyph>& glyphs, int cellHeight)
{
    const int textureWidth = 256;
    int x = 1, y = 1;
    for (Glyph& g : glyphs)
    {
        if (x + g.width + 1 > textureWidth)
        {
            x = 1;
            y += cellHeight + 1;
        }
        g.x = x;
        g.y = y;
        x += g.width + 1;
    }
    int textureHeight = 16;
    while (textureHeight < y + cellHeight + 1)
        textureHeight *= 2;
    Picture pic(textureWidth, textureHeight, 0x00ffffffu);
    for (const Glyph& g : glyphs)
        for (int row = 0; row < cellHeight; ++row)
            for (int col = 0; col < g.width; ++col)
                pic.at(g.x + col, g.y + row) =
                    uint32_t(g.coverage[size_t(row) * g.width + col]) << 24 | 0x00ffffffu;
    return pic;
}

// The engine's XML bitmap font: the texture by its full archive path, then one rectangle per
// character with the underhang (u) and overhang (o) that restore the pen advance.
std::string fontXml(const std::vector<Glyph>& glyphs, int cellHeight,
                    const std::string& textureName)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<font type=\"bitmap\">\n";
    xml += "<Texture index=\"0\" filename=\"" + textureName + "\" hasAlpha=\"true\" />\n";
    for (const Glyph& g : glyphs)
    {
        char rect[128];
        std::snprintf(rect, sizeof rect, "\" r=\"%d, %d, %d, %d\"", g.x, g.y, g.x + g.width,
                      g.y + cellHeight);
        xml += "<c c=\"" + characterAttribute(g.code) + rect;
        const int overhang = g.advance - (g.left + g.width);
        if (g.left != 0)
            xml += " u=\"" + std::to_string(g.left) + "\"";
        if (overhang != 0)
            xml += " o=\"" + std::to_string(overhang) + "\"";
        xml += " />\n";
    }
    xml += "</font>\n";
    return xml;
}

void bakeFont(ToolContext& ctx, FT_Library library, const BakedFont& baked)
{
    std::vector<Glyph> glyphs;
    int cellHeight = 0;
    if (!renderGlyphs(ctx, library, baked, glyphs, cellHeight))
        return;
    const std::string textureName = std::string("media_fonts/") + baked.name + ".png";
    storePicture(ctx, packGlyphs(glyphs, cellHeight), textureName);
    const std::string xml = fontXml(glyphs, cellHeight, textureName);
    ctx.zip.addFile(std::string("media_fonts/") + baked.name + ".xml",
                    std::vector<unsigned char>(xml.begin(), xml.end()));
}

} // namespace

void makeFonts(ToolContext& ctx)
{
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
    {
        fail(ctx, "cannot start FreeType");
        return;
    }
    for (const FontFace& face : fontFaces)
    {
        for (int percent : interfaceScales)
            bakeFont(ctx, library, bakedAt(face, percent));
    }
    FT_Done_FreeType(library);
}
