/*
 * Turns a zoned binary star catalogue into unit direction vectors. It rebuilds the file's
 * icosahedral zone grid at the stored level, then maps each record's two tangent-plane coordinates
 * through its zone's frame. It also writes and reads a flat "HVSC" star file of 24-byte records,
 * and converts directions between equatorial and J2000 ecliptic coordinates and into panorama
 * texture coordinates. readZonedCatalogue appends to the caller's vector, while decodeStarFile
 * replaces it only when every record passes.
 */
#include "sky/starCatalogue.h"

#include <cmath>
#include <cstring>

namespace
{

// The zoned header is 32 bytes: magic, record type at 4, zone level at 16, and the signed
// magnitude base, range and step count at 20, 24 and 28. Each 28-byte record holds the number in
// the low 24 bits of its first word, two signed positions at 4 and 8, and colour and magnitude
// bytes at 12 and 13.
constexpr std::uint32_t ZONED_MAGIC = 0x835f040a;
constexpr std::size_t ZONED_HEADER = 32;
constexpr std::size_t ZONED_RECORD = 28;
//! More levels than any catalogue of bright stars uses; bounds the zone table.
constexpr std::uint32_t MAX_ZONE_LEVEL = 7;

// The star file header is "HVSC", version, star count and record size, 16 bytes in all; each
// record is five floats and one number, 24 bytes.
constexpr std::uint32_t STAR_FILE_VERSION = 1;
constexpr std::size_t STAR_FILE_HEADER = 16;
constexpr std::size_t STAR_FILE_RECORD = 24;

struct Vec
{
    double x, y, z;
};

Vec operator+(Vec a, Vec b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator-(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec operator*(Vec a, double k)
{
    return {a.x * k, a.y * k, a.z * k};
}
double dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec cross(Vec a, Vec b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec unit(Vec a)
{
    return a * (1.0 / std::sqrt(dot(a, a)));
}

struct Zone
{
    Vec c0, c1, c2;
};

//! The zones of a level in the catalogue's order: the twenty faces of the icosahedron, each
//! face's children numbered 4z to 4z + 3 at the next level.
std::vector<Zone> zonesOfLevel(std::uint32_t level)
{
    const double phi = (1.0 + std::sqrt(5.0)) / 2.0;
    const Vec corners[12] = {
        {0, phi, 1},  {phi, 1, 0},  {1, 0, phi},  {0, phi, -1},  {phi, -1, 0},  {-1, 0, phi},
        {0, -phi, 1}, {-phi, 1, 0}, {1, 0, -phi}, {0, -phi, -1}, {-phi, -1, 0}, {-1, 0, -phi},
    };
    static const int faces[20][3] = {
        {1, 4, 8},  {4, 1, 2},  {4, 2, 6},   {2, 5, 6},   {4, 9, 8},  {6, 9, 4},  {9, 6, 10},
        {6, 5, 10}, {11, 8, 9}, {9, 10, 11}, {10, 7, 11}, {7, 10, 5}, {8, 11, 3}, {7, 3, 11},
        {0, 3, 7},  {7, 5, 0},  {3, 1, 8},   {3, 0, 1},   {0, 2, 1},  {5, 2, 0},
    };
    std::vector<Zone> zones;
    for (const auto& f : faces)
        zones.push_back({unit(corners[f[0]]), unit(corners[f[1]]), unit(corners[f[2]])});
    // Each level splits every face into four triangles at its normalized edge midpoints, in the
    // child order the catalogue numbers them. The zone count is therefore 20 times 4 to the level:
    // 320 at level 2, and 327680 at MAX_ZONE_LEVEL.
    for (std::uint32_t l = 0; l < level; ++l)
    {
        std::vector<Zone> children;
        children.reserve(zones.size() * 4);
        for (const Zone& z : zones)
        {
            const Vec e0 = unit(z.c1 + z.c2);
            const Vec e1 = unit(z.c2 + z.c0);
            const Vec e2 = unit(z.c0 + z.c1);
            children.push_back({z.c0, e2, e1});
            children.push_back({e2, z.c1, e0});
            children.push_back({e1, e0, z.c2});
            children.push_back({e0, e1, e2});
        }
        zones.swap(children);
    }
    return zones;
}

//! A zone's tangent frame: its centre, two axes across it and the size of one unit of the
//! records' positions (the farthest corner's offset in the tangent plane is the largest
//! position a record can hold).
struct ZoneFrame
{
    Vec centre, axis0, axis1;
    double scale;
};

ZoneFrame frameOf(const Zone& zone)
{
    ZoneFrame frame;
    frame.centre = unit(zone.c0 + zone.c1 + zone.c2);
    frame.axis0 = unit(cross(Vec{0, 0, 1}, frame.centre));
    frame.axis1 = cross(frame.centre, frame.axis0);
    double largest = 0;
    for (const Vec& c : {zone.c0, zone.c1, zone.c2})
    {
        // Scales the corner so that its dot product with the centre is 1, which puts it on the
        // tangent plane, then takes its offset from the centre. The largest such offset is stored
        // so that the int32 maximum reaches the farthest corner.
        const Vec offset = c * (1.0 / dot(c, frame.centre)) - frame.centre;
        largest = std::fmax(largest, std::sqrt(dot(offset, offset)));
    }
    frame.scale = largest / 2147483647.0;
    return frame;
}

// Assembles the word little-endian whatever the host's byte order, so files read the same on every
// machine.
std::uint32_t u32At(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Copies the bits instead of converting the value, so 0xffffffff reads as -1.
std::int32_t i32At(const unsigned char* p)
{
    const std::uint32_t u = u32At(p);
    std::int32_t value;
    std::memcpy(&value, &u, sizeof value);
    return value;
}

void putU32(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

void putFloat(std::vector<unsigned char>& out, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    putU32(out, bits);
}

float floatAt(const unsigned char* p)
{
    const std::uint32_t bits = u32At(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

bool readZonedCatalogue(const unsigned char* bytes, std::size_t size,
                        std::vector<CatalogueStar>& stars, std::string& error)
{
    if (size < ZONED_HEADER || u32At(bytes) != ZONED_MAGIC)
    {
        error = "not a zoned star catalogue";
        return false;
    }
    const std::uint32_t type = u32At(bytes + 4);
    const std::uint32_t level = u32At(bytes + 16);
    const std::int32_t magMin = i32At(bytes + 20);
    const std::uint32_t magRange = u32At(bytes + 24);
    const std::uint32_t magSteps = u32At(bytes + 28);
    if (type != 0 || level > MAX_ZONE_LEVEL || magSteps == 0)
    {
        error = "unsupported record type, zone level or magnitude steps";
        return false;
    }
    const std::vector<Zone> zones = zonesOfLevel(level);
    const std::size_t countsEnd = ZONED_HEADER + 4 * zones.size();
    if (size < countsEnd)
    {
        error = "zone table cut short";
        return false;
    }
    // The sum is 64-bit, so 327680 counts near 2^32 cannot wrap it. Dividing the remaining size by
    // the record size, rather than multiplying the total, keeps the comparison free of overflow
    // too.
    std::uint64_t total = 0;
    for (std::size_t z = 0; z < zones.size(); ++z)
        total += u32At(bytes + ZONED_HEADER + 4 * z);
    if ((size - countsEnd) / ZONED_RECORD < total)
    {
        error = "fewer records than the zone table counts";
        return false;
    }

    const unsigned char* record = bytes + countsEnd;
    const std::size_t first = stars.size();
    stars.reserve(first + total);
    for (std::size_t z = 0; z < zones.size(); ++z)
    {
        const ZoneFrame frame = frameOf(zones[z]);
        const std::uint32_t count = u32At(bytes + ZONED_HEADER + 4 * z);
        for (std::uint32_t i = 0; i < count; ++i, record += ZONED_RECORD)
        {
            const double x0 = i32At(record + 4);
            const double x1 = i32At(record + 8);
            // Undoes the gnomonic projection: the point on the tangent plane is centre plus scaled
            // offsets, and normalizing it returns the direction on the sphere.
            const Vec d = unit(frame.centre + (frame.axis0 * x0 + frame.axis1 * x1) * frame.scale);
            CatalogueStar star;
            star.x = float(d.x);
            star.y = float(d.y);
            star.z = float(d.z);
            // A colour byte of 0 gives -0.5 and 127 gives 3.5. The magnitude counts thousandths
            // from magMin in magRange/magSteps steps; for example, base -1000, range 8000, 200
            // steps and byte 50 give (-1000 + 2000) / 1000 = 1.0.
            star.colourIndex = float(record[12] * 4.0 / 127.0 - 0.5);
            star.magnitude = float((magMin + double(record[13]) * magRange / magSteps) / 1000.0);
            star.number = u32At(record) & 0xffffff;
            stars.push_back(star);
        }
    }
    return true;
}

std::vector<unsigned char> encodeStarFile(const std::vector<CatalogueStar>& stars)
{
    std::vector<unsigned char> out;
    out.reserve(STAR_FILE_HEADER + STAR_FILE_RECORD * stars.size());
    for (const char letter : {'H', 'V', 'S', 'C'})
        out.push_back(static_cast<unsigned char>(letter));
    putU32(out, STAR_FILE_VERSION);
    putU32(out, static_cast<std::uint32_t>(stars.size()));
    putU32(out, STAR_FILE_RECORD);
    for (const CatalogueStar& s : stars)
    {
        putFloat(out, s.x);
        putFloat(out, s.y);
        putFloat(out, s.z);
        putFloat(out, s.magnitude);
        putFloat(out, s.colourIndex);
        putU32(out, s.number);
    }
    return out;
}

bool decodeStarFile(const unsigned char* bytes, std::size_t size, std::vector<CatalogueStar>& stars,
                    std::string& error)
{
    if (size < STAR_FILE_HEADER || std::memcmp(bytes, "HVSC", 4) != 0)
    {
        error = "not a star file";
        return false;
    }
    if (u32At(bytes + 4) != STAR_FILE_VERSION || u32At(bytes + 12) != STAR_FILE_RECORD)
    {
        error = "unknown star file version or record size";
        return false;
    }
    const std::uint64_t count = u32At(bytes + 8);
    // size is at least 16 here, so the subtraction cannot wrap, and the count is 64-bit, so times
    // 24 it cannot overflow.
    if (size - STAR_FILE_HEADER != count * STAR_FILE_RECORD)
    {
        error = "file size does not match the star count";
        return false;
    }
    // Records are decoded into a separate vector and swapped in only after all pass, so on any
    // error the caller's stars stay as they were.
    std::vector<CatalogueStar> read(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const unsigned char* r = bytes + STAR_FILE_HEADER + i * STAR_FILE_RECORD;
        CatalogueStar& s = read[i];
        s.x = floatAt(r);
        s.y = floatAt(r + 4);
        s.z = floatAt(r + 8);
        s.magnitude = floatAt(r + 12);
        s.colourIndex = floatAt(r + 16);
        s.number = u32At(r + 20);
        const double length = std::sqrt(double(s.x) * s.x + double(s.y) * s.y + double(s.z) * s.z);
        // The negated test also rejects a NaN length, which fails every comparison.
        if (!(std::fabs(length - 1.0) < 1e-3) || !std::isfinite(s.magnitude) ||
            !std::isfinite(s.colourIndex))
        {
            error = "star " + std::to_string(i) + " has no unit direction or no finite magnitude";
            return false;
        }
    }
    stars.swap(read);
    return true;
}

// Rotates about the x axis (the equinox direction) by the J2000 obliquity. The input is taken as a
// unit vector: ez is not divided by the length, only clamped for asin against rounding.
void eclipticOfEquatorial(double x, double y, double z, double& longitude, double& latitude)
{
    const double e = J2000_OBLIQUITY_DEGREES * M_PI / 180.0;
    const double ex = x;
    const double ey = y * std::cos(e) + z * std::sin(e);
    const double ez = -y * std::sin(e) + z * std::cos(e);
    longitude = std::atan2(ey, ex) * 180.0 / M_PI;
    if (longitude < 0)
        longitude += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360.0; this keeps the longitude in [0,
    // 360).
    if (longitude >= 360.0)
        longitude = 0.0;
    latitude = std::asin(std::fmax(-1.0, std::fmin(1.0, ez))) * 180.0 / M_PI;
}

void equatorialOfEcliptic(double longitude, double latitude, double& x, double& y, double& z)
{
    const double e = J2000_OBLIQUITY_DEGREES * M_PI / 180.0;
    const double l = longitude * M_PI / 180.0, b = latitude * M_PI / 180.0;
    const double ex = std::cos(b) * std::cos(l), ey = std::cos(b) * std::sin(l), ez = std::sin(b);
    x = ex;
    y = ey * std::cos(e) - ez * std::sin(e);
    z = ey * std::sin(e) + ez * std::cos(e);
}

// u grows as right ascension falls, as the sky looks from inside, with u = 0 at 86 degrees: right
// ascension 0 gives u = 86/360, about 0.239. v runs from 0 at the north pole to 1 at the south.
// The vector need not be unit length here, since z is divided by it.
void milkyWayPanoramaOf(double x, double y, double z, double& u, double& v)
{
    // The left edge's right ascension was measured on the picture: with it the brightest part
    // of the band falls on the galactic centre and the band follows the galactic equator.
    constexpr double LEFT_EDGE_DEGREES = 86.0;
    const double length = std::sqrt(x * x + y * y + z * z);
    const double rightAscension = std::atan2(y, x) * 180.0 / M_PI;
    const double declination =
        std::asin(std::fmax(-1.0, std::fmin(1.0, z / length))) * 180.0 / M_PI;
    u = std::fmod((LEFT_EDGE_DEGREES - rightAscension) / 360.0, 1.0);
    if (u < 0)
        u += 1.0;
    v = 0.5 - declination / 180.0;
}

// The star's direction is taken as unit length; z is only clamped so that rounding cannot push
// asin outside its domain.
void rightAscensionOf(const CatalogueStar& star, double& rightAscension, double& declination)
{
    rightAscension = std::atan2(double(star.y), double(star.x)) * 180.0 / M_PI;
    if (rightAscension < 0)
        rightAscension += 360.0;
    declination = std::asin(std::fmax(-1.0, std::fmin(1.0, double(star.z)))) * 180.0 / M_PI;
}
