#include "sky/ephemeris.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

double turn(double from, double to)
{
    return std::fmod(to - from + 540.0, 360.0) - 180.0;
}

} // namespace

TEST(PlutoTest, PlutoGoesOnWithoutAStepWhereItsTheoryEnds)
{
    // 1885-01-01 and 2099-12-31 0h; the span's ends lie within a hundredth of a day of these
    // in UT.
    for (double end : {2408811.5, 2488433.5})
    {
        const SkyPlace before = skyBodyPlace(SKY_PLUTO, end - 0.01);
        const SkyPlace after = skyBodyPlace(SKY_PLUTO, end + 0.01);
        EXPECT_LT(std::fabs(turn(before.longitude, after.longitude)), 0.01) << end;
        EXPECT_LT(std::fabs(after.latitude - before.latitude), 0.01) << end;
        EXPECT_LT(std::fabs(after.distance - before.distance), 1e-4) << end;
    }
}

TEST(PlutoTest, TheElementsFollowTheTheoryWithinItsSpanAndPlutoMovesOnBeyondIt)
{
    // The mean elements alone stay within half a degree and a tenth of an au of the theory
    // where both hold: a check of the elements themselves.
    for (double year : {1890.0, 1950.0, 2000.0, 2050.0, 2095.0})
    {
        const double date = 2451545.0 + (year - 2000.0) * 365.25;
        const SkyPlace theory = skyBodyPlace(SKY_PLUTO, date);
        const SkyPlace elements = plutoPlaceFromElements(date);
        EXPECT_LT(std::fabs(turn(theory.longitude, elements.longitude)), 0.5) << year;
        EXPECT_LT(std::fabs(theory.latitude - elements.latitude), 0.5) << year;
        EXPECT_LT(std::fabs(theory.distance - elements.distance), 0.1) << year;
    }
    // Far from the span Pluto keeps to its orbit: 29.6 to 49.4 au from the Sun, at most 17.2
    // degrees from the ecliptic, and a year later a little further along, never back.
    for (double year : {-3000.0, 1000.0, 1800.0, 2200.0, 3000.0})
    {
        const double date = 2451545.0 + (year - 2000.0) * 365.25;
        const SkyPlace place = skyBodyPlace(SKY_PLUTO, date);
        const SkyPlace later = skyBodyPlace(SKY_PLUTO, date + 365.25);
        EXPECT_GT(place.distance, 29.0) << year;
        EXPECT_LT(place.distance, 50.0) << year;
        EXPECT_LT(std::fabs(place.latitude), 17.5) << year;
        EXPECT_GT(turn(place.longitude, later.longitude), 0.5) << year;
        EXPECT_LT(turn(place.longitude, later.longitude), 3.5) << year;
    }
}
