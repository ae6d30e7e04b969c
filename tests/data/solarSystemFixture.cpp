/*
 * Helpers for tests against the built data archive. SetUp mounts the archive and clears the log,
 * loadSolarSystem loads the maps, and placeAt moves the clock and bodies to a Julian date before
 * nodeOf and positionOf read them. errorLines filters what was logged since SetUp.
 */
#include "tests/data/solarSystemFixture.h"

#include "core/appContext.h"
#include "core/simClock.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/bodyPlacement.h"
#include "scene/programMeshes.h"
#include "sky/ephemeris.h"

#include <cmath>

using namespace irr;

void DataArchiveTest::SetUp()
{
    NullDeviceTest::SetUp();
    // Names in the archive are matched case-insensitively; without the archive no map could load,
    // so the test stops here.
    ASSERT_TRUE(
        gContext.fileSystem->addFileArchive(HELIOVISTA_DATA_ARCHIVE, true, false, io::EFAT_ZIP))
        << "the build did not produce " << HELIOVISTA_DATA_ARCHIVE;
    registerPointcloudObjects(*activeMap);
    // Setup's own lines are dropped, so errorLines reports only what the test causes.
    log.lines.clear();
}

void DataArchiveTest::loadSolarSystem()
{
    static const char* maps[] = {
        "maps/sun.xml",     "maps/mercury.xml", "maps/venus.xml",         "maps/earth.xml",
        "maps/mars.xml",    "maps/jupiter.xml", "maps/saturn.xml",        "maps/uranus.xml",
        "maps/neptune.xml", "maps/pluto.xml",   "maps/asteroid_belt.xml", "maps/kuiper_belt.xml",
        "maps/stars.xml",   "maps/galaxy.xml"};
    addProgramMeshes(gContext.sceneManager);
    for (const char* file : maps)
        activeMap->loadMap(file);
    advanceSimulatedTime(0);
}

scene::ISceneNode* DataArchiveTest::nodeOf(const std::string& name)
{
    GameObject* object = activeMap->findObject(name.c_str());
    EXPECT_NE(object, nullptr) << name;
    EXPECT_TRUE(object == nullptr || object->node != nullptr) << name;
    return object ? object->node : nullptr;
}

// The clock takes seconds since the Unix epoch, so each day past it adds 86400.
void DataArchiveTest::placeAt(double julianDate)
{
    // The clock stands at the date too, so what its animators move (Ceres, the spins) agrees.
    startSimulatedClock((julianDate - UNIX_EPOCH_JULIAN_DATE) * 86400.0);
    placeBodies(julianDate);
    advanceSimulatedTime(0);
}

core::vector3df DataArchiveTest::positionOf(const std::string& name)
{
    scene::ISceneNode* node = nodeOf(name);
    // NaN coordinates make every numeric check on a missing object fail rather than pass at the
    // origin.
    return node ? node->getAbsolutePosition() : core::vector3df(NAN, NAN, NAN);
}

std::vector<std::string> DataArchiveTest::errorLines() const
{
    std::vector<std::string> errors;
    for (const std::string& line : log.lines)
        if (line.find("ERROR") != std::string::npos ||
            line.find("Could not") != std::string::npos ||
            line.find("Unable") != std::string::npos || line.find("failed") != std::string::npos)
            errors.push_back(line);
    return errors;
}

double angleSeenFromAbove(const core::vector3df& v)
{
    // Seen from +Y in the engine's left-handed frame, +X points right and +Z up.
    return std::atan2(double(v.Z), double(v.X)) * 180.0 / M_PI;
}

double angleDifference(double a, double b)
{
    // For a = 170, b = -170, fmod gives -340, which is folded up to 20; for a = -170, b = 170 it
    // gives 340, which is folded to -20.
    double d = std::fmod(b - a, 360.0);
    if (d <= -180)
        d += 360;
    if (d > 180)
        d -= 360;
    return d;
}

double julianDateOfUtc(const char* utc)
{
    double julianDate = 0;
    // A malformed text fails the expectation and returns 0.
    EXPECT_TRUE(parseUtcDateTime(utc, &julianDate)) << utc;
    return julianDate;
}
