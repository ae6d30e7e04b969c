/*
 * Checks star catalogues in two ways. It reads two zoned catalogue files from a system folder and
 * checks that known stars sit where the catalogues of record put them, that every direction is a
 * unit vector, and that the count of naked-eye stars is plausible. It also checks that damaged or
 * foreign files are refused without appending anything. Finally it checks that the program's own
 * star file survives a round trip and rejects bad sizes, counts and versions, and that equatorial
 * unit vectors turn into ecliptic longitude and latitude.
 */
#include "sky/starCatalogue.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace
{

const char* const catalogueFolder = "/usr/share/stellarium/stars/default/";

std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // Reads the whole file into bytes. A missing or unreadable file gives an empty vector, which
    // the tests assert against before parsing.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

//! Angle in arc-minutes between a star and a right ascension and declination in degrees.
double arcMinutesFrom(const CatalogueStar& star, double ra, double dec)
{
    // Turns the right ascension and declination in degrees into a unit vector in the same frame as
    // the star's x, y and z.
    const double x = std::cos(radians(dec)) * std::cos(radians(ra));
    const double y = std::cos(radians(dec)) * std::sin(radians(ra));
    const double z = std::sin(radians(dec));
    // The length of the cross product is the sine of the angle between the two unit vectors, and
    // the dot product below is its cosine. atan2 of the pair stays accurate for the sub-arc-minute
    // angles tested here, where acos of a value near 1 would not.
    const double cross =
        std::sqrt(std::pow(star.y * z - star.z * y, 2) + std::pow(star.z * x - star.x * z, 2) +
                  std::pow(star.x * y - star.y * x, 2));
    const double along = star.x * x + star.y * y + star.z * z;
    return std::atan2(cross, along) * 180.0 / M_PI * 60.0;
}

double hours(double h, double m, double s)
{
    // Converts hours, minutes and seconds of right ascension to degrees at 15 degrees an hour. For
    // example, Sirius at 6h 45m 8.917s is 6.7524769 h, which is 101.287 degrees.
    return (h + m / 60 + s / 3600) * 15.0;
}

double degrees(double sign, double d, double m, double s)
{
    // The sign is a separate argument so that a declination with zero whole degrees keeps its
    // sign. For example, degrees(-1, 16, 42, 58.02) gives -16.716.
    return sign * (d + m / 60 + s / 3600);
}

} // namespace

TEST(StarCatalogueTest, KnownStarsStandWhereTheCataloguesOfRecordPutThem)
{
    std::vector<CatalogueStar> stars;
    std::string error;
    for (const char* file : {"stars_0_0v0_8.cat", "stars_1_0v0_8.cat"})
    {
        const std::vector<unsigned char> bytes = fileBytes(std::string(catalogueFolder) + file);
        // A missing catalogue stops the test here instead of failing later on every star.
        ASSERT_FALSE(bytes.empty()) << file;
        // Both files append to the same vector, so the search below covers the stars of both.
        ASSERT_TRUE(readZonedCatalogue(bytes.data(), bytes.size(), stars, error)) << error;
    }
    const struct
    {
        const char* name;
        std::uint32_t number;
        double ra, dec, magnitude;
    } known[] = {
        {"Sirius", 32349, hours(6, 45, 8.917), degrees(-1, 16, 42, 58.02), -1.45},
        {"Betelgeuse", 27989, hours(5, 55, 10.305), degrees(1, 7, 24, 25.43), 0.45},
        {"Vega", 91262, hours(18, 36, 56.336), degrees(1, 38, 47, 1.28), 0.03},
        {"Polaris", 11767, hours(2, 31, 49.09), degrees(1, 89, 15, 50.8), 1.97},
        // Double stars: the catalogue gives their brighter component's magnitude.
        {"Alnitak", 26727, hours(5, 40, 45.527), degrees(-1, 1, 56, 33.26), NAN},
        {"Acrux", 60718, hours(12, 26, 35.895), degrees(-1, 63, 5, 56.73), NAN},
    };
    // NAN as the expected magnitude marks a double star whose position is checked but whose
    // magnitude is not.
    for (const auto& k : known)
    {
        // A double star's components share the number: the brightest is the one of record.
        const CatalogueStar* found = nullptr;
        // A linear scan that keeps the lowest magnitude, that is the brightest, among all entries
        // that share the catalogue number.
        for (const CatalogueStar& star : stars)
            if (star.number == k.number && (!found || star.magnitude < found->magnitude))
                found = &star;
        ASSERT_NE(found, nullptr) << k.name;
        EXPECT_LT(arcMinutesFrom(*found, k.ra, k.dec), 1.0) << k.name;
        if (!std::isnan(k.magnitude))
        {
            EXPECT_NEAR(found->magnitude, k.magnitude, 0.05) << k.name;
        }
    }
    // Every direction is a unit vector and the bright end is about what the eye sees.
    size_t visible = 0;
    for (const CatalogueStar& star : stars)
    {
        // Directions are floats, so a unit length is only expected to within 1e-5.
        ASSERT_NEAR(std::sqrt(star.x * star.x + star.y * star.y + star.z * star.z), 1.0, 1e-5);
        visible += star.magnitude <= 6.5f;
    }
    // Counts the stars of magnitude 6.5 or brighter across both files, which must fall between
    // 8500 and 10000.
    EXPECT_GT(visible, 8500u);
    EXPECT_LT(visible, 10000u);
}

TEST(StarCatalogueTest, AZonedCatalogueCutShortOrOfAnotherKindIsRefusedWhole)
{
    const std::vector<unsigned char> bytes =
        fileBytes(std::string(catalogueFolder) + "stars_0_0v0_8.cat");
    // The file must be longer than 200 bytes so that the cuts at 40 and 10 bytes, and the cut of
    // one byte, each really shorten it.
    ASSERT_GT(bytes.size(), 200u);
    std::vector<unsigned char> otherType = bytes;
    // The byte at offset 4 is changed to give a file of another kind, and the first byte's bits
    // are flipped to spoil its start.
    otherType[4] = 1;
    std::vector<unsigned char> badMagic = bytes;
    badMagic[0] ^= 0xff;
    const std::vector<std::vector<unsigned char>> broken = {
        std::vector<unsigned char>(bytes.begin(), bytes.end() - 1),
        std::vector<unsigned char>(bytes.begin(), bytes.begin() + 40),
        std::vector<unsigned char>(bytes.begin(), bytes.begin() + 10),
        otherType,
        badMagic,
    };
    for (const auto& file : broken)
    {
        // Pre-filled with three entries, so that any append by a refused read would show as a
        // larger size.
        std::vector<CatalogueStar> stars(3);
        std::string error;
        EXPECT_FALSE(readZonedCatalogue(file.data(), file.size(), stars, error)) << file.size();
        EXPECT_EQ(stars.size(), 3u) << "nothing appended";
        EXPECT_FALSE(error.empty());
    }
}

TEST(StarCatalogueTest, TheStarFileKeepsEveryFieldAndRefusesAMismatchedSize)
{
    // The first direction (0.6, 0.8, 0) and the second (0, 0, -1) are both unit vectors, as a
    // valid file needs.
    const std::vector<CatalogueStar> stars = {
        {0.6f, 0.8f, 0.0f, -1.46f, 0.0f, 32349},
        {0.0f, 0.0f, -1.0f, 6.5f, 1.9f, 0},
    };
    const std::vector<unsigned char> file = encodeStarFile(stars);
    // A 16-byte header plus 24 bytes for each of the two stars.
    ASSERT_EQ(file.size(), 16u + 2 * 24u);
    std::vector<CatalogueStar> read;
    std::string error;
    ASSERT_TRUE(decodeStarFile(file.data(), file.size(), read, error)) << error;
    ASSERT_EQ(read.size(), 2u);
    // memcmp compares the bits, so every field, including -1.46f, must come back exactly.
    EXPECT_EQ(std::memcmp(read.data(), stars.data(), sizeof(CatalogueStar) * 2), 0);

    std::vector<unsigned char> longer = file;
    longer.push_back(0);
    std::vector<unsigned char> moreCounted = file;
    // Sets the byte the test treats as the star count to 3, more than the two records present.
    moreCounted[8] = 3;
    std::vector<unsigned char> newerVersion = file;
    newerVersion[4] = 2;
    std::vector<unsigned char> notUnit = file;
    notUnit[16 + 3] = 0x41; // the first star's x becomes about 8
    const std::vector<std::vector<unsigned char>> broken = {
        longer,
        moreCounted,
        newerVersion,
        notUnit,
        std::vector<unsigned char>(file.begin(), file.begin() + 12),
    };
    for (const auto& bad : broken)
    {
        // One existing entry that a refused decode must leave alone.
        std::vector<CatalogueStar> kept(1);
        EXPECT_FALSE(decodeStarFile(bad.data(), bad.size(), kept, error)) << bad.size();
        EXPECT_EQ(kept.size(), 1u);
    }
}

TEST(StarCatalogueTest, EquatorialDirectionsTurnIntoTheEclipticByTheObliquity)
{
    double longitude = 0, latitude = 0;
    // The north celestial pole lies 23.44 degrees from the ecliptic pole, at longitude 90.
    eclipticOfEquatorial(0, 0, 1, longitude, latitude);
    EXPECT_NEAR(longitude, 90.0, 1e-9);
    EXPECT_NEAR(latitude, 90.0 - J2000_OBLIQUITY_DEGREES, 1e-9);
    // The equinox stays; the solstice point (RA 6h, Dec +23.44) lies on the ecliptic at 90.
    eclipticOfEquatorial(1, 0, 0, longitude, latitude);
    EXPECT_NEAR(longitude, 0.0, 1e-9);
    EXPECT_NEAR(latitude, 0.0, 1e-9);
    // The vector (0, cos e, sin e) is right ascension 90 degrees at declination e, which is the
    // solstice point.
    const double e = radians(J2000_OBLIQUITY_DEGREES);
    eclipticOfEquatorial(0, std::cos(e), std::sin(e), longitude, latitude);
    EXPECT_NEAR(longitude, 90.0, 1e-9);
    EXPECT_NEAR(latitude, 0.0, 1e-9);
}
