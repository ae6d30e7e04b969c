/*
 * Checks where a right click on a map object flies the view. orbitBodyFor maps each picked object
 * to the body it goes to, or to null for the belt clouds, the star shell and an orbit line, and
 * drawnRadius gives that body's drawn size. A second pass walks the Camera window's entries
 * through cameraListObject, starting at position 1 and stopping at the first null, and expects
 * only the two belts to lack a body.
 */
#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"
#include "tests/data/solarSystemFixture.h"
#include "view/hoverFollow.h"
#include "view/orbitCamera.h"

#include <string>

using namespace irr;

namespace
{

TEST_F(DataArchiveTest, EveryListedBodyCanBeFlownToAndTheBeltsCannot)
{
    loadSolarSystem();
    descriptionStore = std::make_unique<MapDescriptions>();
    descriptions = descriptionStore.get();
    // descriptionStore owns the descriptions and descriptions only points into it, so both are set
    // before the file is loaded.
    descriptions->load("maps/_descriptions.xml");

    // What a right click on each object of the shipped maps goes to, and that body's radius.
    const struct
    {
        const char* picked;
        const char* body;
        f32 radius;
    } cases[] = {
        {"Sun_Corona", "Sun_Volume", 41.8f},
        {"Sun_Volume", "Sun_Volume", 41.8f},
        {"Earth", "Earth", 4.0f},
        {"Moon", "Moon", 2.09f},
        {"Ceres", "Ceres", 1.09f},
        {"Saturn_Rings", "Saturn", 12.09f},
        {"Titan", "Titan", 2.54f},
        {"Pluto", "Pluto", 1.73f},
        {"Asteroid Belt Cloud", nullptr, 0},
        {"Kuiper Belt Cloud", nullptr, 0},
        {"Stars", nullptr, 0},
        {"Saturn_Orbit", nullptr, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.picked);
        GameObject* picked = activeMap->findObject(c.picked);
        ASSERT_NE(picked, nullptr);
        GameObject* body = orbitBodyFor(picked);
        // A null body in the table means the pick must go nowhere. The streamed name is read only
        // when the expectation fails, which is when body is not null.
        if (!c.body)
        {
            EXPECT_EQ(body, nullptr) << body->name.c_str();
            continue;
        }
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->name, c.body);
        if (c.radius > 0.0f)
        {
            EXPECT_NEAR(drawnRadius(body->node), c.radius, 0.01f);
        }
    }

    // Every entry of the Camera window's lists except the belts is a body to go to.
    for (s32 position = 1; cameraListObject(position); ++position)
    {
        GameObject* listed = cameraListObject(position);
        SCOPED_TRACE(listed->name.c_str());
        const bool belt = listed->name == "Asteroid Belt" || listed->name == "Kuiper Belt";
        EXPECT_EQ(orbitBodyFor(listed) == nullptr, belt);
    }
}

} // namespace
