#include "core/appContext.h"
#include "core/simClock.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/bodyPlacement.h"
#include "sky/ephemeris.h"
#include "tests/scene/sceneTest.h"

#include <cmath>
#include <string>

using namespace irr;

namespace
{

//! Each case places with a placer of its own, so no knots are left from an earlier case.
class FollowTest : public SceneTest
{
protected:
    void placeBodies(double julianDate) { placer.place(*activeMap, julianDate); }

    BodyPlacer placer;
};

const double j2000 = 2451545.0; // 2000-01-01 12:00 UT

//! A pivot-sized billboard at (1, 2, 3) with the given children.
std::string billboardMap(const std::string& children)
{
    return "<map><billboard><object><name value=\"B\"/><position x=\"1\" y=\"2\" z=\"3\"/>"
           "</object>" +
           children + "</billboard></map>";
}

} // namespace

TEST_F(FollowTest, AFollowerStandsAtItsBodysLongitudeAndLatitudeAtItsDistance)
{
    loadMapText(billboardMap("<follow body=\"Pluto\" distance=\"3700\"/>"));
    ASSERT_EQ(activeMap->followers.size(), 1u);
    for (double date : {j2000, j2000 + 12345.6})
    {
        placeBodies(date);
        const core::vector3df p = lastObject()->node->getPosition();
        const SkyPlace place = skyBodyPlace(SKY_PLUTO, date);
        EXPECT_NEAR(p.getLength(), 3700, 0.01);
        EXPECT_NEAR(sceneLongitude(p), place.longitude, 0.001);
        EXPECT_NEAR(std::asin(p.Y / 3700) * 180 / M_PI, place.latitude, 0.001);
    }
    // Longitude 0 lies along -X and longitude 90 along -Z: the bodies move counter-clockwise
    // seen from +Y.
    EXPECT_TRUE(scenePosition(SkyPlace{0, 0, 1}, 10).equals(core::vector3df(-10, 0, 0), 1e-4f));
    EXPECT_TRUE(scenePosition(SkyPlace{90, 0, 1}, 10).equals(core::vector3df(0, 0, -10), 1e-4f));
    EXPECT_TRUE(scenePosition(SkyPlace{0, 90, 1}, 10).equals(core::vector3df(0, 10, 0), 1e-4f));
}

TEST_F(FollowTest, UnknownBodiesAreReportedAndLeaveTheObjectWhereTheMapPutIt)
{
    struct Case
    {
        const char* follow;
        const char* error; // empty: no line
    };
    const Case cases[] = {
        {"<follow body=\"Vulcan\" distance=\"10\"/>",
         "ERROR: object B follows unknown body Vulcan!"},
        {"<follow body=\"mars\" distance=\"10\"/>", "ERROR: object B follows unknown body mars!"},
        {"<follow turn=\"Mars\"/>", "ERROR: object B turns with unknown body Mars!"},
        {"<follow/>", ""},
        {"<follow distance=\"10\"></follow>", ""},
        // Distances that are no distance, or beyond the view's reach: the map's place stays.
        {"<follow body=\"Earth\" distance=\"1e39\"/>",
         "ERROR: object B follows Earth at the distance \"1e39\", which is no distance from 0 "
         "to 10000; it stays where the map puts it."},
        {"<follow body=\"Earth\" distance=\"3e38\"/>", "ERROR: object B follows Earth"},
        {"<follow body=\"Earth\" distance=\"10001\"/>", "ERROR: object B follows Earth"},
        {"<follow body=\"Earth\" distance=\"-400\"/>", "ERROR: object B follows Earth"},
        {"<follow body=\"Earth\" distance=\"nan\"/>", "ERROR: object B follows Earth"},
        {"<follow body=\"Earth\" distance=\"-inf\"/>", "ERROR: object B follows Earth"},
        {"<follow body=\"Earth\" distance=\"far\"/>", "ERROR: object B follows Earth"},
        {"<follow body=\"Earth\"/>", "ERROR: object B follows Earth"},
    };
    for (const Case& c : cases)
    {
        log.lines.clear();
        const size_t before = activeMap->followers.size();
        loadMapText(billboardMap(c.follow));
        placeBodies(j2000);
        EXPECT_EQ(activeMap->followers.size(), before) << c.follow;
        EXPECT_TRUE(lastObject()->node->getPosition().equals(core::vector3df(1, 2, 3))) << c.follow;
        EXPECT_EQ(countLinesStartingWith("ERROR: "), *c.error ? 1 : 0) << c.follow;
        if (*c.error)
        {
            EXPECT_EQ(countLinesStartingWith(c.error), 1) << c.follow;
        }
    }
}

TEST_F(FollowTest, AMoonFacesWhatItCirclesAndEarthTurnsWithSiderealTime)
{
    loadMapText("<map><billboard><object><name value=\"Moon\"/></object>"
                "<follow body=\"Moon\" distance=\"12\"/></billboard>"
                "<billboard><object><name value=\"Globe\"/><rotation z=\"23.44\"/></object>"
                "<follow turn=\"Earth\"/></billboard></map>");
    scene::ISceneNode* moon = object(0)->node;
    scene::ISceneNode* globe = object(1)->node;
    for (double date : {j2000, j2000 + 0.25, j2000 + 10.3})
    {
        placeBodies(date);
        moon->updateAbsolutePosition();
        core::vector3df face(1, 0, 0);
        moon->getAbsoluteTransformation().rotateVect(face);
        core::vector3df home = -moon->getPosition();
        EXPECT_GT(face.normalize().dotProduct(home.normalize()), 0.99f) << date;

        // The globe keeps its tilt; a quarter of a sidereal day later it has turned a quarter.
        EXPECT_FLOAT_EQ(globe->getRotation().Z, 23.44f);
        const f32 turn = globe->getRotation().Y;
        placeBodies(date + 0.99727 / 4);
        double turned = std::fmod(double(globe->getRotation().Y) - turn + 540.0, 360.0) - 180.0;
        EXPECT_NEAR(turned, -90, 0.01) << date;
    }
}

TEST_F(FollowTest, FollowersKeepToTheTheoryAtEveryTimeSpeedAndAfterLeaps)
{
    // The fastest bodies, a middle one and a slow one; the placement reads them off knots while
    // the clock creeps and asks the theory itself when it leaps.
    const int bodies[] = {SKY_MERCURY, SKY_MOON, SKY_MARS, SKY_JUPITER};
    std::string children;
    for (int body : bodies)
        children += "<billboard><object><name value=\"" + std::string(skyBodyName(body)) +
                    "\"/></object><follow body=\"" + skyBodyName(body) +
                    "\" distance=\"100\"/></billboard>";
    loadMapText("<map>" + children + "</map>");
    // Days per frame at 60 frames a second: a minute, an hour, a day, a week and a month per
    // second; then the same dates backwards, and leaps of the clock between the runs.
    double date = j2000 - 30000;
    for (double step : {60.0, 3600.0, 86400.0, 604800.0, 2592000.0, -86400.0, -3600.0})
    {
        date += 12345.678; // a leap
        for (int frame = 0; frame < 400; ++frame, date += step / 60 / 86400)
        {
            placeBodies(date);
            for (int i = 0; i < 4; ++i)
            {
                const SkyPlace truth = skyBodyPlace(bodies[i], date);
                const core::vector3df p = object(i)->node->getPosition();
                double off = std::fmod(sceneLongitude(p) - truth.longitude + 540.0, 360.0) - 180.0;
                ASSERT_NEAR(off, 0, 0.0006) << skyBodyName(bodies[i]) << " " << step << " " << date;
                ASSERT_NEAR(std::asin(p.Y / 100) * 180 / M_PI, truth.latitude, 0.0006)
                    << skyBodyName(bodies[i]) << " " << step << " " << date;
            }
        }
    }
}

TEST_F(FollowTest, AClockTurnedBackAndForthCrossesKnotsBothWaysAndKeepsToTheTheory)
{
    // The clock itself runs at a day per second, 60 frames a second, and J turns it every 170
    // frames: Moon and Mercury cross several knots each way, Mars one of its two-day knots, and
    // each turn re-enters a cell from the side it left.
    const int bodies[] = {SKY_MERCURY, SKY_MOON, SKY_MARS};
    std::string children;
    for (int body : bodies)
        children += "<billboard><object><name value=\"" + std::string(skyBodyName(body)) +
                    "\"/></object><follow body=\"" + skyBodyName(body) +
                    "\" distance=\"100\"/></billboard>";
    loadMapText("<map>" + children + "</map>");
    setSimulatedSecondsPerRealSecond(DAY_PER_SECOND_RATE);
    startSimulatedClock((j2000 + 3.5 - UNIX_EPOCH_JULIAN_DATE) * 86400.0);
    for (int turn = 0; turn < 8; ++turn)
    {
        setSimulatedClockReversed(turn % 2 == 0);
        for (int frame = 0; frame < 170 + 30 * (turn % 3); ++frame)
        {
            advanceSimulatedClock(1.0 / 60);
            const double date = simulatedJulianDate();
            placeBodies(date);
            for (int i = 0; i < 3; ++i)
            {
                const SkyPlace truth = skyBodyPlace(bodies[i], date);
                const core::vector3df p = object(i)->node->getPosition();
                const double off =
                    std::fmod(sceneLongitude(p) - truth.longitude + 540.0, 360.0) - 180.0;
                ASSERT_NEAR(off, 0, 0.0006) << skyBodyName(bodies[i]) << " turn " << turn;
                ASSERT_NEAR(std::asin(p.Y / 100) * 180 / M_PI, truth.latitude, 0.0006)
                    << skyBodyName(bodies[i]) << " turn " << turn;
            }
        }
    }
    setSimulatedClockReversed(false);
}
