#include "dataTool.h"

#include <algorithm>
#include <cmath>

namespace
{

//! Samples per pixel along each axis; the edges of the disc and the ring are smoothed.
constexpr int SAMPLES = 4;

constexpr float PLANET_RADIUS = 0.56f;
//! The ring's outer ellipse (half-axes) and its inner edge and gap as fractions of it.
constexpr float RING_HALF_WIDTH = 0.94f;
constexpr float RING_HALF_HEIGHT = 0.27f;
constexpr float RING_INNER = 0.68f;
constexpr float GAP_INNER = 0.85f;
constexpr float GAP_OUTER = 0.88f;
//! The ring plane rises to the right by this angle (radians).
constexpr float RING_TILT = 0.38f;

Rgba mixColour(const Rgba& a, const Rgba& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

//! The banded planet, lit from the upper left; alpha 0 outside its disc.
Rgba planetAt(float x, float y, float ringV)
{
    const float d2 = (x * x + y * y) / (PLANET_RADIUS * PLANET_RADIUS);
    if (d2 >= 1.0f)
        return {};
    const float nz = std::sqrt(1.0f - d2);
    const float nx = x / PLANET_RADIUS;
    const float ny = y / PLANET_RADIUS;
    const float lx = -0.48f, ly = -0.56f, lz = 0.68f;
    const float light = std::max(0.12f, nx * lx + ny * ly + nz * lz);
    // Bands run along the ring plane, as a ringed planet's clouds do along its equator.
    const float latitude = ringV / PLANET_RADIUS;
    const float band = 0.5f + 0.5f * std::sin(latitude * 9.0f + 0.8f * std::sin(latitude * 3.0f));
    Rgba colour = mixColour({0.95f, 0.82f, 0.56f, 1}, {0.76f, 0.52f, 0.30f, 1}, band);
    const float shade = light * (0.75f + 0.25f * nz);
    colour.r *= shade;
    colour.g *= shade;
    colour.b *= shade;
    return colour;
}

//! The ring at an ellipse radius (1 = its outer edge); alpha 0 off the ring.
Rgba ringAt(float radius)
{
    if (radius < RING_INNER || radius > 1.0f || (radius > GAP_INNER && radius < GAP_OUTER))
        return {};
    const float grain = 0.5f + 0.5f * std::sin(radius * 70.0f);
    Rgba colour = mixColour({0.70f, 0.64f, 0.52f, 0.75f}, {0.93f, 0.88f, 0.76f, 0.95f}, grain);
    return colour;
}

Rgba over(const Rgba& top, const Rgba& below)
{
    Rgba out;
    out.a = top.a + below.a * (1 - top.a);
    if (out.a <= 0)
        return {};
    out.r = (top.r * top.a + below.r * below.a * (1 - top.a)) / out.a;
    out.g = (top.g * top.a + below.g * below.a * (1 - top.a)) / out.a;
    out.b = (top.b * top.a + below.b * below.a * (1 - top.a)) / out.a;
    return out;
}

//! One sample of the icon at x, y in -1..1 (y down).
Rgba iconAt(float x, float y)
{
    const float c = std::cos(RING_TILT), s = std::sin(RING_TILT);
    const float u = x * c + y * s;
    const float v = -x * s + y * c;
    const float radius = std::sqrt((u / RING_HALF_WIDTH) * (u / RING_HALF_WIDTH) +
                                   (v / RING_HALF_HEIGHT) * (v / RING_HALF_HEIGHT));
    const Rgba ring = ringAt(radius);
    // The ring's far half (above the planet's centre in the ring's frame) lies behind it.
    Rgba colour = v < 0 ? ring : Rgba{};
    colour = over(planetAt(x, y, v), colour);
    if (v >= 0)
        colour = over(ring, colour);
    return colour;
}

Picture drawIcon(int size)
{
    Picture pic(size, size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px)
        {
            SampleMean samples;
            for (int j = 0; j < SAMPLES; ++j)
                for (int i = 0; i < SAMPLES; ++i)
                {
                    const float x = ((px + (i + 0.5f) / SAMPLES) / size) * 2 - 1;
                    const float y = ((py + (j + 0.5f) / SAMPLES) / size) * 2 - 1;
                    samples.add(iconAt(x, y));
                }
            pic.at(px, py) = packColor(samples.mean());
        }
    return pic;
}

} // namespace

void makeIcons(ToolContext& ctx)
{
    // The window's icon comes from the archive; the desktop's icon theme gets all three sizes
    // from the staging folder, where the build installs them from.
    for (const int size : {48, 128})
    {
        const std::string name = "icons/heliovista-" + std::to_string(size) + ".png";
        storePicture(ctx, drawIcon(size), name);
    }
    writeStagedPicture(ctx, drawIcon(256), "icons/heliovista-256.png");
}
