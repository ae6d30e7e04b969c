#include "dataTool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{

// The panels' colour: a dark blue, semi-opaque, so white text reads over any part of the sky.
const Rgba panelFill = {0.05f, 0.11f, 0.25f, 0.62f};
const Rgba panelEdge = {0.35f, 0.55f, 0.95f, 0.8f};

void blendPixel(Picture& pic, int x, int y, const Rgba& c)
{
    if (x >= 0 && y >= 0 && x < pic.width && y < pic.height)
        pic.at(x, y) = blendOver(pic.at(x, y), c);
}

// Coverage of a rounded rectangle at a pixel centre, with one pixel of soft edge.
float roundedCoverage(float px, float py, float x0, float y0, float x1, float y1, float radius)
{
    const float cx = std::clamp(px, x0 + radius, x1 - radius);
    const float cy = std::clamp(py, y0 + radius, y1 - radius);
    const float d = std::hypot(px - cx, py - cy) - radius;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// A rounded panel with a vertical gloss and a thin light edge.
void drawPanel(Picture& pic, float x0, float y0, float x1, float y1, float radius)
{
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float outer = roundedCoverage(px, py, x0, y0, x1, y1, radius);
            if (outer <= 0)
                continue;
            const float inner =
                roundedCoverage(px, py, x0 + 1.2f, y0 + 1.2f, x1 - 1.2f, y1 - 1.2f, radius - 1);
            const float t = (py - y0) / (y1 - y0);
            Rgba fill = panelFill;
            fill.r += 0.06f * (1 - t);
            fill.g += 0.08f * (1 - t);
            fill.b += 0.12f * (1 - t);
            Rgba c;
            c.r = fill.r * inner + panelEdge.r * (1 - inner);
            c.g = fill.g * inner + panelEdge.g * (1 - inner);
            c.b = fill.b * inner + panelEdge.b * (1 - inner);
            c.a = (fill.a * inner + panelEdge.a * (1 - inner)) * outer;
            blendPixel(pic, x, y, c);
        }
}

void fillDisc(Picture& pic, float cx, float cy, float r, const Rgba& colour)
{
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x)
        {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            Rgba c = colour;
            c.a *= std::clamp(r + 0.5f - d, 0.0f, 1.0f);
            if (c.a > 0)
                blendPixel(pic, x, y, c);
        }
}

void drawLine(Picture& pic, float x0, float y0, float x1, float y1, const Rgba& colour)
{
    const int steps = int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 2) + 1;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = float(i) / steps;
        fillDisc(pic, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 0.6f, colour);
    }
}

void fillRect(Picture& pic, int x0, int y0, int x1, int y1, const Rgba& colour)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            blendPixel(pic, x, y, colour);
}

class TextPainter
{
public:
    TextPainter(ToolContext& context, const std::string& ttf) : ctx(context)
    {
        ok = FT_Init_FreeType(&library) == 0 &&
             FT_New_Face(library, (ctx.fontsDir + "/" + ttf).c_str(), 0, &face) == 0;
        if (!ok)
            fail(ctx, "cannot open the font %s", ttf.c_str());
    }
    ~TextPainter()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    //! Width in pixels of a text at a pixel size.
    int measure(const std::string& text, int size)
    {
        if (!ok)
            return 0;
        FT_Set_Pixel_Sizes(face, 0, size);
        int width = 0;
        for (unsigned char ch : text)
            if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT) == 0)
                width += int((face->glyph->advance.x + 32) >> 6);
        return width;
    }

    //! Draws a text with its baseline at y; colour may vary along the height (top, bottom).
    void draw(Picture& pic, const std::string& text, int size, int x, int baseline, const Rgba& top,
              const Rgba& bottom)
    {
        if (!ok)
            return;
        FT_Set_Pixel_Sizes(face, 0, size);
        for (unsigned char ch : text)
        {
            if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0)
                continue;
            const FT_Bitmap& bmp = face->glyph->bitmap;
            for (unsigned row = 0; row < bmp.rows; ++row)
                for (unsigned col = 0; col < bmp.width; ++col)
                {
                    const float cover = bmp.buffer[row * bmp.pitch + col] / 255.0f;
                    if (cover <= 0)
                        continue;
                    const int py = baseline - face->glyph->bitmap_top + int(row);
                    const float t = std::clamp(float(baseline - py) / size, 0.0f, 1.0f);
                    Rgba c = {bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                              bottom.b + (top.b - bottom.b) * t, cover};
                    c.a *= bottom.a + (top.a - bottom.a) * t;
                    blendPixel(pic, x + face->glyph->bitmap_left + int(col), py, c);
                }
            x += int((face->glyph->advance.x + 32) >> 6);
        }
    }

private:
    ToolContext& ctx;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool ok = false;
};

const Rgba white = {1, 1, 1, 1};
const Rgba paleBlue = {0.7f, 0.82f, 1, 1};

// Bottom-left panel behind the distance text; the icon (Sun, arrow, planet) fills the part
// left of the text, which starts 42 pixels in.
Picture distancePanel()
{
    Picture pic(256, 32);
    drawPanel(pic, 0.5f, 0.5f, 255.5f, 31.5f, 7);
    fillDisc(pic, 10, 16, 5, {1.0f, 0.8f, 0.3f, 1});
    drawLine(pic, 17, 16, 31, 16, paleBlue);
    drawLine(pic, 27, 13, 31, 16, paleBlue);
    drawLine(pic, 27, 19, 31, 16, paleBlue);
    fillDisc(pic, 35, 16, 2.5f, {0.4f, 0.7f, 1.0f, 1});
    return pic;
}

// Bottom-right panel behind the date text, with a clock face left of the text.
Picture timePanel()
{
    Picture pic(256, 32);
    drawPanel(pic, 0.5f, 0.5f, 255.5f, 31.5f, 7);
    fillDisc(pic, 20, 16, 10, paleBlue);
    fillDisc(pic, 20, 16, 8.6f, {0.08f, 0.15f, 0.32f, 1});
    drawLine(pic, 20, 16, 20, 10, white);
    drawLine(pic, 20, 16, 24.5f, 18, white);
    return pic;
}

Picture banner(TextPainter& bold, TextPainter& regular)
{
    Picture pic(256, 64);
    drawPanel(pic, 0.5f, 0.5f, 255.5f, 63.5f, 10);
    // A small sun and an orbit arc on the left.
    for (int i = 0; i <= 60; ++i)
    {
        const float a = -1.2f + 2.4f * i / 60;
        fillDisc(pic, 30 + 24 * std::cos(a) - 16, 32 + 24 * std::sin(a), 0.6f,
                 {0.5f, 0.65f, 1, 0.8f});
    }
    fillDisc(pic, 14, 32, 9, {1.0f, 0.75f, 0.25f, 1});
    fillDisc(pic, 12, 30, 5, {1.0f, 0.92f, 0.6f, 0.8f});
    fillDisc(pic, 38, 22, 3.5f, {0.35f, 0.65f, 1.0f, 1});
    const std::string name = "Heliovista";
    const int size = 28;
    const int width = bold.measure(name, size);
    const int x = 50 + (200 - width) / 2;
    // Soft glow under the letters, then the letters in a gold-to-white gradient.
    bold.draw(pic, name, size, x + 1, 37, {0, 0, 0, 0.6f}, {0, 0, 0, 0.6f});
    bold.draw(pic, name, size, x, 36, {1, 1, 1, 1}, {1.0f, 0.78f, 0.35f, 1});
    const std::string line = "the solar system in real time";
    regular.draw(pic, line, 10, 50 + (200 - regular.measure(line, 10)) / 2, 53, paleBlue, paleBlue);
    return pic;
}

// Side panel behind a column of speed buttons (at x 6..26, y 48..205 of the picture).
Picture speedPanel(TextPainter& bold, const std::string& label)
{
    Picture pic(32, 220);
    drawPanel(pic, 0.5f, 0.5f, 31.5f, 219.5f, 6);
    const int size = 9;
    bold.draw(pic, label, size, (32 - bold.measure(label, size)) / 2, 20, white, paleBlue);
    drawLine(pic, 6, 30, 26, 30, {0.5f, 0.65f, 1, 0.7f});
    // A faint groove behind the buttons.
    fillRect(pic, 5, 46, 27, 208, {0.0f, 0.02f, 0.08f, 0.35f});
    return pic;
}

// The measurer's ruler: 1024 wide; its end ticks lie exactly 640 pixels apart, centred.
Picture ruler()
{
    Picture pic(1024, 40);
    const int left = (1024 - 640) / 2, right = left + 640;
    const Rgba line = {1, 1, 1, 0.75f};
    const Rgba faint = {1, 1, 1, 0.45f};
    fillRect(pic, left, 19, right + 1, 21, line);
    for (int i = 0; i <= 20; ++i)
    {
        const int x = left + i * 32;
        const bool end = i == 0 || i == 20;
        const bool major = i % 2 == 0;
        const int half = end ? 16 : (major ? 8 : 4);
        fillRect(pic, x, 20 - half, x + 1, 21 + half, end ? line : (major ? line : faint));
    }
    // Small arrow heads outside the end ticks point at the measured span.
    for (int d = 0; d < 6; ++d)
    {
        fillRect(pic, left - 3 - d, 20 - (5 - d), left - 2 - d, 21 + (5 - d), faint);
        fillRect(pic, right + 3 + d, 20 - (5 - d), right + 4 + d, 21 + (5 - d), faint);
    }
    return pic;
}

// A faint grid over the measurer's middle; the bodies must read through it.
Picture net()
{
    Picture pic(1024, 512);
    const Rgba grid = {0.6f, 0.75f, 1, 0.16f};
    for (int x = 0; x < 1024; x += 64)
        fillRect(pic, x, 0, x + 1, 512, grid);
    for (int y = 0; y < 512; y += 64)
        fillRect(pic, 0, y, 1024, y + 1, grid);
    fillRect(pic, 1023, 0, 1024, 512, grid);
    fillRect(pic, 0, 511, 1024, 512, grid);
    return pic;
}

Picture centreLine()
{
    Picture pic(1024, 3);
    for (int x = 0; x < 1024; ++x)
    {
        // Fades out towards both ends.
        const float edge = std::min(1.0f, std::min(x, 1023 - x) / 96.0f);
        pic.at(x, 0) = packColor({1, 1, 1, 0.12f * edge});
        pic.at(x, 1) = packColor({1, 1, 1, 0.4f * edge});
        pic.at(x, 2) = packColor({1, 1, 1, 0.12f * edge});
    }
    return pic;
}

// The measurer's background: almost black, with faint scattered stars.
Picture space()
{
    Picture pic(1024, 768, packColor({0.0f, 0.0f, 0.012f, 1}));
    uint32_t state = 20070607u;
    auto next = [&state]()
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 1400; ++i)
    {
        const float x = next() * 1024, y = next() * 768;
        const float b = 0.15f + 0.6f * std::pow(next(), 3.0f);
        const float tint = next();
        const Rgba c = {b * (0.85f + 0.15f * tint), b * 0.9f, b * (1.0f - 0.15f * tint), 1};
        fillDisc(pic, x, y, b > 0.5f ? 0.9f : 0.55f, c);
    }
    return pic;
}

} // namespace

void makeInterfacePictures(ToolContext& ctx)
{
    TextPainter bold(ctx, "DejaVuSans-Bold.ttf");
    TextPainter regular(ctx, "DejaVuSans.ttf");
    storePicture(ctx, distancePanel(), "media_gui/gui_panel_distance.png");
    storePicture(ctx, timePanel(), "media_gui/gui_panel_time.png");
    storePicture(ctx, banner(bold, regular), "media_gui/gui_banner.png");
    storePicture(ctx, speedPanel(bold, "CAM"), "media_gui/gui_panel_speedcontrols.png");
    storePicture(ctx, speedPanel(bold, "TIME"), "media_gui/gui_panel_timecontrols.png");
    storePicture(ctx, ruler(), "media_gui/gui_measurer_ruler.png");
    storePicture(ctx, net(), "media_gui/gui_measurer_net.png");
    storePicture(ctx, centreLine(), "media_gui/gui_measurer_line.png");
    storePicture(ctx, space(), "media_measurer/space.png");
}
