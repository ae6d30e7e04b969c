#include "sky/ephemeris.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace
{

double at(const char* utc)
{
    double julianDate = 0;
    EXPECT_TRUE(parseUtcDateTime(utc, &julianDate)) << utc;
    return julianDate;
}

double angleBetween(double a, double b)
{
    double d = std::fmod(b - a, 360.0);
    if (d <= -180)
        d += 360;
    if (d > 180)
        d -= 360;
    return d;
}

} // namespace

TEST(Ephemeris, PlacesMatchLibnovaAtFixedDates)
{
    // Reference figures printed by libnova 0.16 (Debian's libnova-dev) for these UTC moments,
    // at the matching dynamical time; kept here so that a change of frame, time scale or
    // longitude range shows up.
    struct Reference
    {
        const char* utc;
        int body;
        double longitude, latitude, distance;
    };
    const Reference references[] = {
        {"1900-01-01 00:00:00", SKY_MERCURY, 202.777, 3.051, 0.420737},
        {"1900-01-01 00:00:00", SKY_PLUTO, 77.151, -9.578, 46.959598},
        {"2000-01-01 12:00:00", SKY_EARTH, 100.379, 0.0, 0.983328},
        {"2000-01-01 12:00:00", SKY_MARS, 359.448, -1.420, 1.391208},
        {"2026-12-16 18:18:00", SKY_JUPITER, 137.224, 0.779, 5.331158},
        {"2026-12-16 18:18:00", SKY_NEPTUNE, 3.114, -1.382, 29.876171},
        {"2099-12-31 23:59:59", SKY_SATURN, 198.593, 2.480, 9.666129},
        {"2099-12-31 23:59:59", SKY_PLUTO, 32.118, -16.800, 48.932367},
    };
    for (const Reference& r : references)
    {
        const SkyPlace place = skyBodyPlace(r.body, at(r.utc));
        EXPECT_NEAR(place.longitude, r.longitude, 0.0006) << skyBodyName(r.body) << " " << r.utc;
        EXPECT_NEAR(place.latitude, r.latitude, 0.0006) << skyBodyName(r.body) << " " << r.utc;
        EXPECT_NEAR(place.distance, r.distance, 0.000002) << skyBodyName(r.body) << " " << r.utc;
    }
}

TEST(Ephemeris, TheMoonShowsItsPhasesOnTheRealDates)
{
    // New Moon on 2000-01-06 at 18:14 UT and the total lunar eclipse (full Moon) of 2000-01-21
    // at 04:44 UT: the Moon's geocentric longitude meets the Sun's, then stands opposite it.
    const double newMoon = at("2000-01-06 18:14:00"), fullMoon = at("2000-01-21 04:44:00");
    const double sunAtNew = skyBodyPlace(SKY_EARTH, newMoon).longitude + 180;
    const double sunAtFull = skyBodyPlace(SKY_EARTH, fullMoon).longitude + 180;
    EXPECT_NEAR(angleBetween(sunAtNew, skyBodyPlace(SKY_MOON, newMoon).longitude), 0, 0.5);
    EXPECT_NEAR(std::fabs(angleBetween(sunAtFull, skyBodyPlace(SKY_MOON, fullMoon).longitude)), 180,
                0.5);
    // During the eclipse the Moon stands close to the ecliptic, some 370,000 km away.
    EXPECT_LT(std::fabs(skyBodyPlace(SKY_MOON, fullMoon).latitude), 0.5);
    EXPECT_NEAR(skyBodyPlace(SKY_MOON, fullMoon).distance, 360000, 30000);
}

TEST(Ephemeris, CirclingMoonsRunAtTheirPeriodsAndSiderealTimeAtItsRate)
{
    const double start = at("2026-12-16 18:18:00");
    const double io = skyBodyPlace(SKY_IO, start).longitude;
    EXPECT_NEAR(angleBetween(io, skyBodyPlace(SKY_IO, start + 1.769138 / 4).longitude), 90, 0.01);
    EXPECT_NEAR(angleBetween(skyBodyPlace(SKY_TITAN, start).longitude,
                             skyBodyPlace(SKY_TITAN, start + 15.945421).longitude),
                0, 0.01);
    // Greenwich mean sidereal time at 2000-01-01 12:00 UT is 280.46062 degrees.
    EXPECT_NEAR(greenwichSiderealDegrees(2451545.0), 280.46062, 0.0001);
    // A mean solar day turns Earth by a day and a little more than a degree.
    EXPECT_NEAR(angleBetween(greenwichSiderealDegrees(start), greenwichSiderealDegrees(start + 1)),
                0.9856, 0.0001);
}

TEST(Ephemeris, BodiesAreFoundByTheirExactNames)
{
    EXPECT_EQ(findSkyBody("Mercury"), SKY_MERCURY);
    EXPECT_EQ(findSkyBody("Pluto"), SKY_PLUTO);
    EXPECT_EQ(findSkyBody("Moon"), SKY_MOON);
    EXPECT_EQ(findSkyBody("Titan"), SKY_TITAN);
    for (const char* unknown : {"mars", "Ceres", "", "Mars "})
        EXPECT_EQ(findSkyBody(unknown), -1) << unknown;
    EXPECT_EQ(findSkyBody(nullptr), -1);
}

TEST(Ephemeris, TheDateParserTakesOnlyRealUtcDatesInTheOneForm)
{
    double julianDate = 0;
    EXPECT_TRUE(parseUtcDateTime("2000-01-01 12:00:00", &julianDate));
    EXPECT_DOUBLE_EQ(julianDate, 2451545.0);
    EXPECT_TRUE(parseUtcDateTime("2024-02-29 23:59:59", &julianDate));
    EXPECT_NEAR(julianDate, 2460370.5 - 1.0 / 86400, 1e-7);
    EXPECT_TRUE(parseUtcDateTime("2000-02-29 00:00:00", &julianDate));

    const char* bad[] = {
        "",
        "2026-12-16",
        "2026-12-16 18:18",
        "2026-12-16T18:18:00",
        "2026/12/16 18:18:00",
        " 2026-12-16 18:18:00",
        "2026-12-16 18:18:00 ",
        "2026-1-16 18:18:00",
        "2026-12-16 8:18:00x",
        "abcd-12-16 18:18:00",
        "2026-00-10 00:00:00",
        "2026-13-01 00:00:00",
        "2026-12-00 00:00:00",
        "2026-02-29 00:00:00", // not a leap year
        "1900-02-29 00:00:00", // nor is a century not divisible by 400
        "2027-04-31 00:00:00",
        "2026-12-16 24:00:00",
        "2026-12-16 23:60:00",
        "2026-12-16 23:59:60",
        "2026-12-16 +1:00:00",
    };
    for (const char* text : bad)
    {
        julianDate = 7;
        EXPECT_FALSE(parseUtcDateTime(text, &julianDate)) << '"' << text << '"';
        EXPECT_EQ(julianDate, 7) << text;
    }
    EXPECT_FALSE(parseUtcDateTime(nullptr, &julianDate));
}

TEST(Ephemeris, OneCalendarAcrossTheGregorianReform)
{
    // The parser's dates are Gregorian before 1582 as well (it refuses 1500-02-29), and so are
    // the days the ephemeris is asked for.
    const auto dayOf = [](const char* utc)
    {
        double julianDate = 0;
        EXPECT_TRUE(parseUtcDateTime(utc, &julianDate)) << utc;
        return julianDate;
    };
    EXPECT_DOUBLE_EQ(dayOf("1582-10-15 00:00:00"), 2299160.5);
    EXPECT_DOUBLE_EQ(dayOf("1582-10-04 00:00:00"), 2299149.5);
    EXPECT_DOUBLE_EQ(dayOf("1582-10-04 00:00:00") - dayOf("1582-10-03 00:00:00"), 1.0);
    EXPECT_DOUBLE_EQ(dayOf("1500-03-01 00:00:00") - dayOf("1500-02-28 00:00:00"), 1.0);
    EXPECT_DOUBLE_EQ(julianDateOf(-4713, 11, 24, 12, 0, 0), 0.0);
    EXPECT_NEAR(julianDateOf(1582, 10, 4, 6, 30, 15.25) - 2299149.5, (6.5 * 3600 + 15.25) / 86400,
                1e-9);

    // Earth moves on by about a degree a day through the reform and through 1500's February.
    const char* days[][2] = {{"1582-10-03 00:00:00", "1582-10-04 00:00:00"},
                             {"1582-10-14 00:00:00", "1582-10-15 00:00:00"},
                             {"1500-02-28 00:00:00", "1500-03-01 00:00:00"}};
    for (const auto& pair : days)
    {
        const double before = skyBodyPlace(SKY_EARTH, dayOf(pair[0])).longitude;
        const double after = skyBodyPlace(SKY_EARTH, dayOf(pair[1])).longitude;
        const double step = std::fmod(after - before + 540.0, 360.0) - 180.0;
        EXPECT_NEAR(step, 1.0, 0.05) << pair[0];
    }
}

TEST(Ephemeris, TheReportHasOneLineForEachPlanetAndPlutoInOrderFromTheSun)
{
    std::istringstream report(skyPositionsReport(at("2000-01-01 12:00:00")));
    std::string line;
    int body = 0;
    while (std::getline(report, line))
    {
        std::istringstream fields(line);
        std::string name, rest;
        double longitude, latitude, distance;
        ASSERT_TRUE(bool(fields >> name >> longitude >> latitude >> distance)) << line;
        EXPECT_FALSE(fields >> rest) << line;
        ASSERT_LT(body, SKY_PLANET_COUNT) << line;
        EXPECT_EQ(name, skyBodyName(body));
        EXPECT_GE(longitude, 0);
        EXPECT_LT(longitude, 360);
        ++body;
    }
    EXPECT_EQ(body, SKY_PLANET_COUNT);
    // No "-0.000": Earth's latitude at J2000 rounds to zero.
    EXPECT_NE(skyPositionsReport(2451545.0).find("Earth 100.379 0.000 0.983328\n"),
              std::string::npos);
}
