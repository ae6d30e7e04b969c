#include "dataTool.h"
#include "sky/starCatalogue.h"

#include <cmath>
#include <cstdio>

namespace
{

const float pi = 3.14159265358979f;

struct SurfaceMap
{
    const char* body;   //!< archive name stem under media_textures/
    const char* source; //!< file of the textures folder
    int width;          //!< stored size (never larger than the source)
};

// The surface maps as the scene uses them; each is stored at most at its source size.
const SurfaceMap surfaceMaps[] = {
    {"sun", "sun.png", 512},
    {"mercury", "mercury.png", 512},
    {"venus", "venus.png", 512},
    {"earth", "earth_cmap.png", 1024},
    {"moon", "moon.png", 1024},
    {"mars", "mars.png", 512},
    {"ceres", "ceres.png", 512},
    {"jupiter", "jupiter.png", 512},
    {"io", "io.png", 512},
    {"europa", "europa.png", 512},
    {"ganymede", "ganymede.png", 512},
    {"callisto", "callisto.png", 512},
    {"saturn", "saturn.png", 512},
    {"titan", "titan.png", 512},
    {"uranus", "uranus.png", 512},
    {"neptune", "neptune.png", 512},
    {"pluto", "pluto.png", 512},
};

struct Vec3
{
    float x, y, z;
};

Vec3 normalized(Vec3 v)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / len, v.y / len, v.z / len};
}

// Direction in the sky seen from the sky box's centre for texture coordinate (u, v) of a face.
// The engine's sky box puts the faces at: front -Z, left +X, back +Z, right -X, top +Y,
// bottom -Y, each with its own corner order; these were measured by rendering a sky box of
// colour-coded faces with OpenGL and reading the colours back along known directions.
Vec3 faceDirection(int face, float u, float v)
{
    const float a = 2 * u - 1, b = 2 * v - 1;
    switch (face)
    {
    case 0: // front
        return {-a, -b, -1};
    case 1: // left
        return {1, -b, -a};
    case 2: // back
        return {a, -b, 1};
    case 3: // right
        return {-1, -b, a};
    case 4: // top
        return {b, 1, -a};
    default: // bottom
        return {-b, -1, -a};
    }
}

// Panorama coordinates of a scene direction. The scene's axes: +Y is the ecliptic's north,
// ecliptic longitude 0 lies along -X and 90 along -Z (as the bodies are placed); the panorama
// is drawn in J2000 right ascension and declination, so the Milky Way stands where it does
// among the catalogue stars.
void skyToPanorama(Vec3 d, float& u, float& v)
{
    d = normalized(d);
    const double longitude = std::atan2(-double(d.z), -double(d.x)) * 180.0 / M_PI;
    const double latitude = std::asin(std::fmax(-1.0, std::fmin(1.0, double(d.y)))) * 180.0 / M_PI;
    double x, y, z, pu, pv;
    equatorialOfEcliptic(longitude, latitude, x, y, z);
    milkyWayPanoramaOf(x, y, z, pu, pv);
    u = float(pu);
    v = float(pv);
}

void makeSkyBox(ToolContext& ctx)
{
    Picture panorama;
    if (!loadPicture(ctx, ctx.texturesDir + "/milkyway.png", panorama))
        return;
    static const char* faceNames[] = {"front", "left", "back", "right", "top", "bottom"};
    const int size = 512;
    for (int face = 0; face < 6; ++face)
    {
        Picture pic(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                float u, v;
                skyToPanorama(faceDirection(face, (x + 0.5f) / size, (y + 0.5f) / size), u, v);
                Rgba c = samplePicture(panorama, u, v);
                c.a = 1;
                pic.at(x, y) = packColor(c);
            }
        storePicture(ctx, pic, std::string("media_sky/sky_") + faceNames[face] + ".jpg", 85);
    }
}

void makeSurfaceMaps(ToolContext& ctx, Picture* saturnOut, Picture* ringsOut,
                     std::vector<std::pair<std::string, Picture>>& maps)
{
    for (const SurfaceMap& m : surfaceMaps)
    {
        Picture source;
        if (!loadPicture(ctx, ctx.texturesDir + "/" + m.source, source))
            continue;
        Picture pic = source.width > m.width ? resizePicture(source, m.width, m.width / 2) : source;
        for (uint32_t& p : pic.pixels)
            p |= 0xff000000u;
        storePicture(ctx, pic, std::string("media_textures/") + m.body + ".jpg", 88);
        maps.emplace_back(m.body, pic);
        if (std::string(m.body) == "saturn" && saturnOut)
            *saturnOut = pic;
    }

    // The ring picture is a radial strip: x runs from the inner to the outer edge.
    Picture strip;
    if (!loadPicture(ctx, ctx.texturesDir + "/saturn_rings_radial.png", strip))
        return;
    Picture rings(512, 8);
    for (int y = 0; y < rings.height; ++y)
        for (int x = 0; x < rings.width; ++x)
        {
            Rgba c = samplePicture(strip, (x + 0.5f) / rings.width, 0.5f);
            // Without an alpha channel of its own, the strip's brightness tells how dense
            // the ring is at that radius.
            if (c.a >= 0.999f)
                c.a = std::fmin(1.0f, (c.r + c.g + c.b) / 3 * 1.4f);
            if (x == 0 || x == rings.width - 1)
                c.a = 0;
            rings.at(x, y) = packColor(c);
        }
    storePicture(ctx, rings, "media_textures/saturn_rings.png");
    if (ringsOut)
        *ringsOut = rings;
}

// An orthographic view of a textured, lit sphere; the Sun is drawn self-luminous.
Rgba shadeSphere(const Picture& map, float nx, float ny, bool star)
{
    const float nz = std::sqrt(std::fmax(0.0f, 1 - nx * nx - ny * ny));
    // Longitude 0 (the middle of the map) faces the viewer.
    const float lon = std::atan2(nx, nz);
    const float lat = std::asin(std::fmax(-1.0f, std::fmin(1.0f, -ny)));
    Rgba c = samplePicture(map, 0.5f + lon / (2 * pi), 0.5f - lat / pi);
    float light;
    if (star)
        light = 0.55f + 0.45f * std::pow(nz, 0.5f);
    else
    {
        // The Sun lies to the left along the measurer's line, slightly in front.
        const Vec3 l = normalized({-0.75f, 0.15f, 0.65f});
        const float lambert = std::fmax(0.0f, nx * l.x - ny * l.y + nz * l.z);
        light = 0.12f + 0.95f * lambert;
    }
    c.r *= light;
    c.g *= light;
    c.b *= light;
    c.a = 1;
    return c;
}

// Saturn's rings seen 20 degrees from their plane, over what the sample shows already: the
// near half passes in front of the disc, the far half behind it and in its shadow. The
// offsets are from the picture's centre, in pixels; the rings' outer edge is at outer.
Rgba overRings(Rgba c, const Picture& rings, float px, float py, float outer, float inner,
               bool onDisc)
{
    const float opening = std::sin(20.0f * pi / 180.0f);
    const float r = std::sqrt(px * px + (py / opening) * (py / opening)) / outer;
    const bool behind = py < 0;
    if (r < inner || r > 1 || (onDisc && behind))
        return c;
    Rgba rc = samplePicture(rings, (r - inner) / (1 - inner), 0.5f);
    const float lit = behind ? 0.8f : 1.0f;
    const float a = rc.a;
    Rgba out;
    out.a = a + c.a * (1 - a);
    if (out.a > 0)
    {
        out.r = (rc.r * lit * a + c.r * (1 - a) * c.a) / out.a;
        out.g = (rc.g * lit * a + c.g * (1 - a) * c.a) / out.a;
        out.b = (rc.b * lit * a + c.b * (1 - a) * c.a) / out.a;
    }
    return out;
}

// Anti-aliased disc: each pixel is sampled 3x3 times; misses count as transparent.
Picture renderBody(const Picture& map, int size, float discFraction, bool star,
                   const Picture* rings, float ringInner)
{
    Picture pic(size, size);
    const float radius = discFraction * size / 2;
    const float centre = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            SampleMean samples;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                {
                    const float px = x + (i + 0.5f) / 3 - centre;
                    const float py = y + (j + 0.5f) / 3 - centre;
                    Rgba c;
                    const float nx = px / radius, ny = py / radius;
                    const bool onDisc = nx * nx + ny * ny <= 1;
                    if (onDisc)
                        c = shadeSphere(map, nx, ny, star);
                    if (rings)
                        c = overRings(c, *rings, px, py, size / 2.0f, ringInner, onDisc);
                    samples.add(c);
                }
            pic.at(x, y) = packColor(samples.mean());
        }
    return pic;
}

void makeMeasurerBodies(ToolContext& ctx, const std::vector<std::pair<std::string, Picture>>& maps,
                        const Picture& rings)
{
    static const char* bodies[] = {"sun",     "mercury", "venus",  "earth",  "mars",
                                   "jupiter", "saturn",  "uranus", "neptune"};
    for (const char* body : bodies)
    {
        const Picture* map = nullptr;
        for (const auto& m : maps)
            if (m.first == body)
                map = &m.second;
        if (!map)
        {
            fail(ctx, "no surface map for the measurer picture of %s", body);
            continue;
        }
        const bool saturn = std::string(body) == "saturn";
        const bool sun = std::string(body) == "sun";
        // Saturn's picture spans its rings: 277.2328 thousand km, the globe 120.536.
        const float disc = saturn ? 120.536f / 277.2328f : 1.0f;
        const Picture pic = renderBody(*map, sun ? 512 : 384, disc, sun,
                                       saturn && rings.width ? &rings : nullptr, 74.5f / 138.6f);
        // PNG with the disc's coverage as alpha: around the disc the background shows, and a
        // dark texel on the disc stays as dark as it is.
        storePicture(ctx, pic, std::string("media_measurer/") + body + ".png");
    }
}

} // namespace

void makePlanetPictures(ToolContext& ctx)
{
    std::vector<std::pair<std::string, Picture>> maps;
    Picture rings;
    makeSurfaceMaps(ctx, nullptr, &rings, maps);
    makeMeasurerBodies(ctx, maps, rings);
    makeSkyBox(ctx);
}
