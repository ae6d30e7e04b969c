#include "core/appContext.h"
#include "scene/GameLightObject.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"
#include "scene/bodyPlacement.h"
#include "sky/ephemeris.h"
#include "tests/data/solarSystemFixture.h"
#include "view/bodyLabels.h"
#include "view/sceneSetup.h"

#include <cmath>
#include <functional>
#include <libnova/precession.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>
#include <set>
#include <sstream>
#include <string>

using namespace irr;

namespace
{

struct Orbit
{
    const char* name;
    float distance;    // scene units, as the interface's distance table
    double periodDays; // sidereal
};

const Orbit orbits[] = {
    {"Mercury", 150, 87.9691},  {"Venus", 265, 224.701},   {"Earth", 400, 365.25636},
    {"Mars", 600, 686.98},      {"Ceres", 820, 1681.63},   {"Jupiter", 1200, 4332.59},
    {"Saturn", 1800, 10759.22}, {"Uranus", 2400, 30688.5}, {"Neptune", 3000, 60182.0},
    {"Pluto", 3700, 90560.0},
};

// Sense of a body's spin seen from +Y: +1 counter-clockwise, -1 clockwise. Follows a point of
// its equator over a step short enough to turn it by less than half a turn.
int spinSense(scene::ISceneNode* node, const std::function<void(u32)>& advance, u32 step)
{
    auto equatorPoint = [node]()
    {
        core::vector3df p(1, 0, 0);
        node->getAbsoluteTransformation().transformVect(p);
        return p - node->getAbsolutePosition();
    };
    const double before = angleSeenFromAbove(equatorPoint());
    advance(step);
    const double after = angleSeenFromAbove(equatorPoint());
    const double turned = angleDifference(before, after);
    return turned > 0 ? 1 : (turned < 0 ? -1 : 0);
}

} // namespace

TEST_F(DataArchiveTest, TheSolarSystemLoadsWithoutErrorsAndHoldsEveryNameTheProgramUses)
{
    loadSolarSystem();
    EXPECT_EQ(errorLines(), std::vector<std::string>());
    for (const char* name :
         {"Sun",   "Sun_Volume", "Mercury", "Venus",  "Earth",         "Moon",        "Mars",
          "Ceres", "Jupiter",    "Io",      "Europa", "Ganymede",      "Callisto",    "Saturn",
          "Titan", "Uranus",     "Neptune", "Pluto",  "Asteroid Belt", "Kuiper Belt", "Milky Way"})
        EXPECT_NE(nodeOf(name), nullptr) << name;
    EXPECT_EQ(activeMap->findObject("Sun")->kind, KIND_LIGHT);
    // The Sun's light reaches Pluto: OpenGL weakens it as 1 / (attenuation x distance).
    const video::SLight& sun =
        static_cast<GameLightObject*>(activeMap->findObject("Sun"))->lightNode->getLightData();
    EXPECT_EQ(sun.Type, video::ELT_POINT);
    EXPECT_GT(1.0f / (sun.Attenuation.Y * 3700), 0.5f);
    // The Sun's body glows: it is not lit by the light standing inside it.
    EXPECT_FALSE(nodeOf("Sun_Volume")->getMaterial(0).Lighting);
    EXPECT_TRUE(nodeOf("Earth")->getMaterial(0).Lighting);
    EXPECT_NE(nodeOf("Earth")->getMaterial(0).getTexture(0), nullptr);
}

TEST_F(DataArchiveTest, PlanetsStandAtTheLongitudesOfThePositionsReportOnTheirTableDistances)
{
    loadSolarSystem();
    for (const char* utc : {"1910-05-18 00:00:00", "2026-12-16 18:18:00", "2099-12-31 23:59:59"})
    {
        const double date = julianDateOfUtc(utc);
        placeAt(date);
        // What `heliovista --positions` prints for the same moment.
        std::istringstream report(skyPositionsReport(date));
        std::string name;
        double longitude, latitude, distance;
        int lines = 0;
        while (report >> name >> longitude >> latitude >> distance)
        {
            const Orbit* orbit = nullptr;
            for (const Orbit& o : orbits)
                if (name == o.name)
                    orbit = &o;
            ASSERT_NE(orbit, nullptr) << name;
            const core::vector3df p = positionOf(name);
            EXPECT_NEAR(p.getLength(), orbit->distance, 0.01f) << name << " " << utc;
            EXPECT_NEAR(angleDifference(longitude, sceneLongitude(p)), 0, 0.002)
                << name << " " << utc;
            EXPECT_NEAR(std::asin(p.Y / orbit->distance) * 180 / M_PI, latitude, 0.002) << name;
            ++lines;
        }
        EXPECT_EQ(lines, 9);
    }
    // Ceres, which the ephemeris lacks, keeps its circle in the plane.
    EXPECT_NEAR(positionOf("Ceres").getLength(), 820, 0.01f);
    EXPECT_NEAR(positionOf("Ceres").Y, 0, 0.01f);
    // The galaxy stands where the galaxy camera looks.
    EXPECT_LT(positionOf("Milky Way").getDistanceFrom(core::vector3df(1e5f, 1e5f, 1e5f)), 1.0f);
}

TEST_F(DataArchiveTest, OrbitsRunCounterClockwiseSeenFromAbove)
{
    loadSolarSystem();
    const double start = julianDateOfUtc("2026-12-16 18:18:00");
    placeAt(start);
    double before[10];
    for (int i = 0; i < 10; ++i)
        before[i] = angleSeenFromAbove(positionOf(orbits[i].name));
    // A tenth of Mercury's year later every body has moved forward, counter-clockwise from +Y.
    placeAt(start + 8.8);
    for (int i = 0; i < 10; ++i)
        EXPECT_GT(angleDifference(before[i], angleSeenFromAbove(positionOf(orbits[i].name))), 0)
            << orbits[i].name;
}

TEST_F(DataArchiveTest, MoonsCircleTheirPlanetsAndShowThemOneFace)
{
    loadSolarSystem();
    // Full Moon of the lunar eclipse of 2000-01-21, 04:44 UT: the Moon stands on Earth's night
    // side, away from the Sun.
    const double fullMoon = julianDateOfUtc("2000-01-21 04:44:00");
    placeAt(fullMoon);
    core::vector3df awayFromSun = positionOf("Earth");
    core::vector3df moonOffset = positionOf("Moon") - positionOf("Earth");
    EXPECT_NEAR(moonOffset.getLength(), 12, 0.01f);
    EXPECT_GT(moonOffset.normalize().dotProduct(awayFromSun.normalize()), 0.999f);

    struct Moon
    {
        const char* name;
        const char* planet;
        double periodDays;
    };
    for (const Moon& m :
         {Moon{"Moon", "Earth", 27.321661}, Moon{"Io", "Jupiter", 1.769138},
          Moon{"Ganymede", "Jupiter", 7.154553}, Moon{"Titan", "Saturn", 15.945421}})
    {
        // The face towards the planet: the moon's local +X axis (longitude 0).
        auto facing = [&]()
        {
            core::vector3df x(1, 0, 0);
            nodeOf(m.name)->getAbsoluteTransformation().rotateVect(x);
            x.normalize();
            core::vector3df towardsPlanet = positionOf(m.planet) - positionOf(m.name);
            towardsPlanet.normalize();
            return x.dotProduct(towardsPlanet);
        };
        // The planet's axis: the circles lie in its equator plane.
        auto planetAxis = [&]()
        {
            core::vector3df north(0, 1, 0);
            nodeOf(m.planet)->getAbsoluteTransformation().rotateVect(north);
            return north.normalize();
        };
        placeAt(fullMoon);
        const core::vector3df offset0 = positionOf(m.name) - positionOf(m.planet);
        const float distance = offset0.getLength();
        EXPECT_GT(distance, 5.0f) << m.name;
        EXPECT_GT(facing(), 0.99f) << m.name;
        placeAt(fullMoon + m.periodDays / 4);
        const core::vector3df offset1 = positionOf(m.name) - positionOf(m.planet);
        EXPECT_NEAR(offset1.getLength(), distance, 0.01f) << m.name;
        EXPECT_GT(facing(), 0.99f) << m.name;
        if (std::string(m.name) == "Moon")
            continue;
        EXPECT_NEAR(offset0.dotProduct(planetAxis()) / distance, 0, 0.001) << m.name;
        EXPECT_NEAR(offset1.dotProduct(planetAxis()) / distance, 0, 0.001) << m.name;
        EXPECT_NEAR(offset0.dotProduct(offset1) / (distance * distance), 0, 0.001) << m.name;
    }
}

TEST_F(DataArchiveTest, EarthsDaySideIsWhereTheSunStandsOverTheMapAtThatUtcTime)
{
    loadSolarSystem();
    // The point of the map under the Sun, worked out apart from the scene: libnova's solar right
    // ascension and declination (which come in the J2000 frame, like its planets) precessed to
    // the date, less Greenwich apparent sidereal time. Moments across the seasons, the times of
    // day and the years the clock reaches.
    for (const char* utc : {"1901-07-04 03:00:00", "1901-09-23 12:00:00", "1950-09-23 12:00:00",
                            "2000-01-01 12:00:00", "2026-03-20 12:00:00", "2026-06-21 12:00:00",
                            "2026-12-21 18:00:00", "2027-11-03 06:00:00", "2099-03-20 21:30:00"})
    {
        const double date = julianDateOfUtc(utc);
        ln_equ_posn sunJ2000, sunOfDate;
        ln_get_solar_equ_coords(date, &sunJ2000);
        ln_get_equ_prec2(&sunJ2000, 2451545.0, date, &sunOfDate);
        const double subSolarLongitude = sunOfDate.ra - ln_get_apparent_sidereal_time(date) * 15.0;
        const double subSolarLatitude = sunOfDate.dec;

        placeAt(date);
        core::matrix4 toEarth;
        nodeOf("Earth")->getAbsoluteTransformation().getInverse(toEarth);
        core::vector3df sun(0, 0, 0);
        toEarth.transformVect(sun);
        sun.normalize();
        // The sphere's texture: longitude 0 along the mesh's +X, east towards +Z, north +Y. The
        // axis keeps the J2000 pole, up to 0.56 degrees from the pole of a date a century away;
        // the latitude can be that far out at the equinoxes and the longitude a fifth of a
        // degree at the solstices; today's error is a third of that.
        const double longitude = std::atan2(sun.Z, sun.X) * 180 / M_PI;
        const double latitude = std::asin(sun.Y) * 180 / M_PI;
        EXPECT_NEAR(angleDifference(subSolarLongitude, longitude), 0, 0.3) << utc;
        EXPECT_NEAR(latitude, subSolarLatitude, 0.6) << utc;
    }
}

TEST_F(DataArchiveTest, VenusAndUranusSpinTheOtherWayRoundFromEarth)
{
    loadSolarSystem();
    double date = julianDateOfUtc("2026-12-16 18:18:00");
    const auto advance = [this, &date](u32 ms)
    {
        date += ms / 86400.0;
        placeAt(date);
    };
    advance(0);
    EXPECT_EQ(spinSense(nodeOf("Earth"), advance, 3 * 3600), 1);
    EXPECT_EQ(spinSense(nodeOf("Jupiter"), advance, 3 * 3600), 1);
    EXPECT_EQ(spinSense(nodeOf("Venus"), advance, 5 * 86400), -1);
    EXPECT_EQ(spinSense(nodeOf("Uranus"), advance, 3 * 3600), -1);
    // Pluto turns counter-clockwise about its pole, which lies south of the ecliptic.
    EXPECT_EQ(spinSense(nodeOf("Pluto"), advance, 12 * 3600), -1);
}

TEST_F(DataArchiveTest, TiltedBodiesKeepTheirAxisWhileTheySpin)
{
    loadSolarSystem();
    auto axis = [this]()
    {
        core::vector3df north(0, 1, 0);
        nodeOf("Earth")->getAbsoluteTransformation().rotateVect(north);
        return north.normalize();
    };
    const double date = julianDateOfUtc("2026-12-16 18:18:00");
    placeAt(date);
    const core::vector3df before = axis();
    EXPECT_NEAR(std::acos(before.Y) * 180 / M_PI, 23.44, 0.05);
    placeAt(date + 5.0 / 24);
    EXPECT_GT(axis().dotProduct(before), 0.99999f);
}

TEST_F(DataArchiveTest, EveryDescriptionNamesAnObjectOfTheMaps)
{
    loadSolarSystem();
    MapDescriptions loaded;
    loaded.load("maps/_descriptions.xml");
    EXPECT_EQ(errorLines(), std::vector<std::string>());
    ASSERT_GE(loaded.itemCount, 20);
    bool help = false, milkyWay = false;
    for (s32 i = 0; i < loaded.itemCount; ++i)
    {
        const MapDescriptionItem& item = loaded.items[i];
        ASSERT_GE(item.keyCount, 1) << item.title.c_str();
        EXPECT_FALSE(item.text.empty()) << item.title.c_str();
        if (item.keys[0] == "GUI_Help")
        {
            help = item.title == "Help";
            continue;
        }
        milkyWay = milkyWay || item.title == "Milky Way";
        for (s32 k = 0; k < item.keyCount; ++k)
            EXPECT_NE(activeMap->findObject(item.keys[k]), nullptr) << item.keys[k].c_str();
    }
    EXPECT_TRUE(help);
    EXPECT_TRUE(milkyWay);
    core::stringc title, text;
    loaded.lookup("Sun_Volume", title, text);
    EXPECT_EQ(title, "Sun");
    loaded.lookup("Sun", title, text);
    EXPECT_EQ(title, "Sun");
    EXPECT_EQ(loaded.items[0].keys[0], "Sun_Volume");
}

TEST_F(DataArchiveTest, BodiesAreLabelledButBeltsStarsAndTheGalaxyAreNot)
{
    loadSolarSystem();
    descriptionStore = std::make_unique<MapDescriptions>();
    descriptions = descriptionStore.get();
    descriptions->load("maps/_descriptions.xml");
    addBodyLabels();
    std::set<std::string> labelled;
    for (const BodyLabel& label : bodyLabelSet().labels)
        labelled.insert(core::stringc(label.text).c_str());
    for (const char* body : {"Sun", "Earth", "Moon", "Io", "Ceres", "Pluto", "Neptune"})
        EXPECT_EQ(labelled.count(body), 1u) << body;
    // The Kuiper belt's label hung on a point of the belt, over Io's place in one view.
    for (const char* cloud : {"Kuiper Belt", "Asteroid Belt", "Milky Way", "Help"})
        EXPECT_EQ(labelled.count(cloud), 0u) << cloud;
    descriptions = nullptr;
}

TEST_F(DataArchiveTest, AClickOnAPlanetFindsThePlanetNotABeltOrTheStarsAroundIt)
{
    // The hover pick takes the nearest bounding box along the ray, and from a camera inside a
    // box the point where the ray leaves it. The belts and star shells are laid out so that,
    // from anywhere near the plane of the orbits, a planet comes before them.
    loadSolarSystem();
    MapDescriptions loaded;
    loaded.load("maps/_descriptions.xml");
    scene::ISceneManager* smgr = gContext.sceneManager;
    scene::ICameraSceneNode* camera = smgr->addCameraSceneNode();
    camera->setFarValue(10000);
    scene::ISceneCollisionManager* collision = smgr->getSceneCollisionManager();
    const core::vector3df cameras[] = {
        {-400, 0, 0}, {200, 4, -700}, {-1500, 0, 900}, {3000, -3, 2500}};
    int checked = 0;
    for (const core::vector3df& from : cameras)
        for (const Orbit& orbit : orbits)
        {
            scene::ISceneNode* body = nodeOf(orbit.name);
            const core::vector3df centre = body->getAbsolutePosition();
            // A planet seen just past the Sun's glow is rightly covered by the Sun.
            const core::line3df sight(from, centre);
            if (sight.getClosestPoint(core::vector3df(0, 0, 0)).getLength() < 100)
                continue;
            const float radius = body->getScale().X;
            camera->setPosition(from);
            camera->updateAbsolutePosition();
            camera->setTarget(centre);
            camera->render();
            // Aim at the upper half of the disc, clear of the moons circling in its plane.
            const core::position2di aim = collision->getScreenCoordinatesFrom3DPosition(
                centre + core::vector3df(0, radius * 0.3f, 0), camera);
            // The camera's own view box starts at the camera and would answer first.
            camera->setVisible(false);
            scene::ISceneNode* picked = collision->getSceneNodeFromScreenCoordinatesBB(aim, 0);
            camera->setVisible(true);
            core::stringc title = "(nothing)", text;
            scene::ISceneNode* front = nullptr;
            for (u32 i = 0; i < activeMap->objects.size(); ++i)
                if (activeMap->objects[i]->node == picked)
                {
                    loaded.lookup(activeMap->objects[i]->name, title, text);
                    front = picked;
                }
            // Another body truly in front (a moon before its planet) may answer instead.
            if (front && title != orbit.name)
            {
                const core::vector3df p = front->getAbsolutePosition();
                if (from.getDistanceFrom(p) < from.getDistanceFrom(centre) &&
                    sight.getClosestPoint(p).getDistanceFrom(p) < front->getScale().X * 2 + 1)
                    continue;
            }
            EXPECT_EQ(std::string(title.c_str()), orbit.name)
                << "seen from " << from.X << ", " << from.Y << ", " << from.Z;
            ++checked;
        }
    EXPECT_GE(checked, 25);
}

TEST_F(DataArchiveTest, BodiesAreEnlargedButKeepTheTrueOrderOfSizes)
{
    loadSolarSystem();
    // Mean radii in km, smallest first.
    const std::pair<const char*, double> bodies[] = {
        {"Ceres", 469.7},        {"Pluto", 1188.3},    {"Europa", 1560.8},  {"Moon", 1737.4},
        {"Io", 1821.6},          {"Callisto", 2410.3}, {"Mercury", 2439.7}, {"Titan", 2574.7},
        {"Ganymede", 2634.1},    {"Mars", 3389.5},     {"Venus", 6051.8},   {"Earth", 6371.0},
        {"Neptune", 24622.0},    {"Uranus", 25362.0},  {"Saturn", 58232.0}, {"Jupiter", 69911.0},
        {"Sun_Volume", 695700.0}};
    float previous = 0;
    for (const auto& body : bodies)
    {
        // The sphere mesh has radius 1, so the node's scale is the drawn radius.
        const core::vector3df scale = nodeOf(body.first)->getScale();
        EXPECT_GT(scale.X, previous) << body.first;
        EXPECT_FLOAT_EQ(scale.Y, scale.X) << body.first;
        previous = scale.X;
    }
    // Enlarged: even the smallest is visible from a few hundred units, and the Sun still fits
    // well inside Mercury's orbit.
    EXPECT_GT(nodeOf("Ceres")->getScale().X, 0.5f);
    EXPECT_LT(nodeOf("Sun_Volume")->getScale().X, 150.0f / 2);
}
