/*
 * Generates the textures of the small bodies and the point-cloud glow sprites from procedural
 * noise and radial falloff, then hands each to storePicture under media_pointcloud. latticeValue
 * hashes a lattice point wrapped by a period. smoothNoise blends four such points, and
 * fractalNoise sums octaves of it. surfaceTexture turns that noise into a dark-to-light colour
 * ramp with darkened pits, while glowTexture needs no noise. makeCloudPictures drives both with
 * fixed seeds and palettes, so every run yields the same pictures.
 */
#include "dataTool.h"

#include <cmath>
#include <cstdint>

namespace
{

// Smooth value noise on a wrapping lattice, so that textures tile around a sphere.
float latticeValue(int x, int y, int period, uint32_t seed)
{
    // The double modulo keeps negative coordinates inside 0..period-1: x = -1, period 4 gives -1 %
    // 4 = -1, then (-1 + 4) % 4 = 3, so the lattice wraps rather than breaks at the edges.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps the low 16 bits of the mixed hash and divides by 65535, giving 0..1 inclusive.
    return float((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

float smoothNoise(float x, float y, int period, uint32_t seed)
{
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float tx = x - x0, ty = y - y0;
    // Smoothstep 3t²-2t³ flattens the slope at lattice points so cells join without creases; t =
    // 0.5 stays 0.5, t = 0.25 becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = latticeValue(x0, y0, period, seed), b = latticeValue(x0 + 1, y0, period, seed);
    const float c = latticeValue(x0, y0 + 1, period, seed);
    const float d = latticeValue(x0 + 1, y0 + 1, period, seed);
    return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
}

// Fractal sum of octaves, 0..1.
float fractalNoise(float u, float v, int octaves, uint32_t seed)
{
    float sum = 0, weight = 1, total = 0;
    int period = 4;
    for (int o = 0; o < octaves; ++o)
    {
        // Each octave gets its own seed and a doubled period (4, 8, 16...), so u in 0..1 spans
        // exactly one period and the texture tiles in u and v.
        sum += weight * smoothNoise(u * period, v * period, period, seed + o);
        total += weight;
        weight *= 0.5f;
        period *= 2;
    }
    // Dividing by the summed weights keeps the result in 0..1; for 5 octaves the total is 1.9375.
    return sum / total;
}

// Surface of a small body: mottled noise with a few dark crater rings.
Picture surfaceTexture(uint32_t seed, Rgba dark, Rgba light, float craters)
{
    const int size = 128;
    Picture pic(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            float t = fractalNoise(u, v, 5, seed);
            // Stretches contrast: t = 0.25 maps to 0, t = 0.5 to 0.45, and t above about 0.806
            // clamps to 1.
            t = std::fmin(1.0f, std::fmax(0.0f, (t - 0.25f) * 1.8f));
            // Pits: where a coarse noise is near its maximum, darken in a ring.
            const float pit = fractalNoise(u + 0.37f, v + 0.11f, 3, seed + 17);
            // Darkening ramps from nothing at pit 0.72 to the full craters factor at about 0.883;
            // with craters 0.6 and pit 0.8, t is scaled by 1 - 0.6 × 0.48 = 0.712.
            if (pit > 0.72f)
                t *= 1.0f - craters * std::fmin(1.0f, (pit - 0.72f) * 6);
            const Rgba c = {dark.r + (light.r - dark.r) * t, dark.g + (light.g - dark.g) * t,
                            dark.b + (light.b - dark.b) * t, 1};
            pic.at(x, y) = packColor(c);
        }
    return pic;
}

// A soft round glow on black, for additive sprites: bright core, long faint halo.
Picture glowTexture(int size, Rgba tint, float core, float halo)
{
    Picture pic(size, size);
    const float centre = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Normalised so r = 1 at the middle of each edge and about 1.41 at the corners.
            const float dx = (x + 0.5f - centre) / centre, dy = (y + 0.5f - centre) / centre;
            const float r = std::sqrt(dx * dx + dy * dy);
            // A Gaussian core plus a 0.35-weighted exponential halo; at r = 0 this is 1.35, which
            // the clamp below cuts to 1.
            float i = std::exp(-r * r / (core * core)) + 0.35f * std::exp(-r / halo);
            // Fade to exact black at the edge so the square never shows.
            i *= std::fmax(0.0f, 1 - r * r);
            i = std::fmin(1.0f, i);
            pic.at(x, y) = packColor({tint.r * i, tint.g * i, tint.b * i, 1});
        }
    return pic;
}

} // namespace

void makeCloudPictures(ToolContext& ctx)
{
    const Rgba rockDark[] = {{0.18f, 0.16f, 0.14f, 1},
                             {0.22f, 0.18f, 0.15f, 1},
                             {0.15f, 0.15f, 0.16f, 1},
                             {0.25f, 0.21f, 0.17f, 1}};
    const Rgba rockLight[] = {{0.62f, 0.57f, 0.5f, 1},
                              {0.7f, 0.6f, 0.48f, 1},
                              {0.55f, 0.55f, 0.56f, 1},
                              {0.66f, 0.58f, 0.5f, 1}};
    for (int i = 0; i < 4; ++i)
        storePicture(ctx, surfaceTexture(11 + i, rockDark[i], rockLight[i], 0.6f),
                     "media_pointcloud/rock" + std::to_string(i) + ".jpg", 85);
    const Rgba iceDark[] = {
        {0.45f, 0.5f, 0.58f, 1}, {0.5f, 0.42f, 0.4f, 1}, {0.4f, 0.45f, 0.5f, 1}};
    const Rgba iceLight[] = {
        {0.88f, 0.92f, 0.98f, 1}, {0.85f, 0.75f, 0.7f, 1}, {0.8f, 0.86f, 0.9f, 1}};
    for (int i = 0; i < 3; ++i)
        storePicture(ctx, surfaceTexture(41 + i, iceDark[i], iceLight[i], 0.3f),
                     "media_pointcloud/ice" + std::to_string(i) + ".jpg", 85);

    // Star-cloud glows of the galaxy: white-yellow, blue-white, pink nebula, pale blue.
    const Rgba tints[] = {{1.0f, 0.92f, 0.75f, 1},
                          {0.75f, 0.85f, 1.0f, 1},
                          {1.0f, 0.55f, 0.7f, 1},
                          {0.6f, 0.7f, 1.0f, 1}};
    for (int i = 0; i < 4; ++i)
        storePicture(ctx, glowTexture(64, tints[i], 0.25f, 0.3f),
                     "media_pointcloud/glow" + std::to_string(i) + ".png");
    // The corona is twice the size of the glows, with a wider core of 0.42.
    storePicture(ctx, glowTexture(128, {1.0f, 0.85f, 0.55f, 1}, 0.42f, 0.3f),
                 "media_pointcloud/corona.png");
}
