#include "ui/keyboard.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "core/simClock.h"
#include "tests/ui/dispatchFixture.h"
#include "ui/GameEventReceiver.h"

#include <ctime>
#include <gtest/gtest.h>

using namespace irr;

namespace
{

core::vector3df viewDirection(const scene::ICameraSceneNode* camera)
{
    return (camera->getTarget() - camera->getAbsolutePosition()).normalize();
}

void expectNear(const core::vector3df& actual, const core::vector3df& expected, f32 tolerance)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

} // namespace

class KeyboardTest : public InputTest
{
protected:
    //! One frame's animation at the current virtual time.
    void animate() { advanceVirtualTime(0); }

    //! Flies forward with W held for one second of real time; the distance covered.
    f32 flyOneRealSecond()
    {
        animate(); // a new camera's first animation only takes its bearings
        postKey(KEY_KEY_W, true);
        const core::vector3df start = flightCamera->getAbsolutePosition();
        advanceVirtualTime(1000); // the engine's timer runs at real speed
        postKey(KEY_KEY_W, false);
        return flightCamera->getAbsolutePosition().getDistanceFrom(start);
    }
};

TEST_F(KeyboardTest, RebuiltCameraStandsAndLooksWhereTheOldOneDid)
{
    for (bool look : {false, true})
    {
        SCOPED_TRACE(look ? "mouse look" : "no mouse look");
        if (mouseLook != look)
        {
            ASSERT_TRUE(postKey(KEY_SPACE, true));
        }
        flightCamera->setPosition(core::vector3df(120, -35, 610));
        flightCamera->updateAbsolutePosition();
        flightCamera->setTarget(core::vector3df(20, 15, 900));
        flightCamera->setFarValue(4321.0f);
        flightCamera->setUpVector(core::vector3df(0.1f, 1.0f, 0.0f));
        animate();
        const core::vector3df position = flightCamera->getAbsolutePosition();
        const core::vector3df direction = viewDirection(flightCamera);
        const core::vector3df up = flightCamera->getUpVector();
        // The rotation of an FPS camera follows its target; both must point the same way.
        expectNear(flightCamera->getRotation().rotationToDirection(), direction, 1e-3f);
        scene::ICameraSceneNode* old = flightCamera;

        ASSERT_TRUE(postKey(KEY_KEY_4, true));
        ASSERT_NE(flightCamera, old);
        EXPECT_EQ(gContext.sceneManager->getActiveCamera(), flightCamera);
        EXPECT_EQ(flightCamera->isInputReceiverEnabled(), look);
        // The old camera has left the scene.
        EXPECT_EQ(gContext.sceneManager->getRootSceneNode()->getChildren().size(), 2u);

        animate();
        animate();
        expectNear(flightCamera->getAbsolutePosition(), position, 1e-3f);
        expectNear(viewDirection(flightCamera), direction, 1e-4f);
        expectNear(flightCamera->getRotation().rotationToDirection(), direction, 1e-3f);
        expectNear(flightCamera->getUpVector(), up, 1e-6f);
        EXPECT_EQ(flightCamera->getFarValue(), 4321.0f);
    }
}

TEST_F(KeyboardTest, RebuildInGalaxyViewKeepsTheGalaxyCameraActive)
{
    flightCamera->setPosition(core::vector3df(-800, 40, 300));
    animate();
    const core::vector3df position = flightCamera->getAbsolutePosition();
    galaxyView = true;
    gContext.sceneManager->setActiveCamera(galaxyCamera);

    ASSERT_TRUE(postKey(KEY_KEY_X, true));
    EXPECT_EQ(gContext.sceneManager->getActiveCamera(), galaxyCamera);
    EXPECT_EQ(cameraSpeed, 1000.0f);

    galaxyView = false;
    gContext.sceneManager->setActiveCamera(flightCamera);
    animate();
    expectNear(flightCamera->getAbsolutePosition(), position, 1e-3f);
}

TEST_F(KeyboardTest, CameraFliesAtItsRealSpeedAtEveryTimeSpeed)
{
    struct Case
    {
        EKEY_CODE timeKey;
        EKEY_CODE cameraKey;
        f32 unitsPerRealSecond;
    };
    const Case cases[] = {
        {KEY_KEY_1, KEY_KEY_Z, 15.0f},  {KEY_KEY_1, KEY_KEY_X, 60.0f},
        {KEY_KEY_1, KEY_KEY_C, 150.0f}, {KEY_KEY_3, KEY_KEY_Z, 15.0f},
        {KEY_KEY_3, KEY_KEY_X, 60.0f},  {KEY_KEY_3, KEY_KEY_C, 150.0f},
        {KEY_KEY_5, KEY_KEY_Z, 15.0f},  {KEY_KEY_5, KEY_KEY_X, 60.0f},
        {KEY_KEY_5, KEY_KEY_C, 150.0f},
    };
    ASSERT_TRUE(postKey(KEY_SPACE, true));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "keys " << char(c.timeKey) << char(c.cameraKey));
        // Either order of the two commands gives the same camera.
        ASSERT_TRUE(postKey(c.cameraKey, true));
        ASSERT_TRUE(postKey(c.timeKey, true));
        EXPECT_NEAR(flyOneRealSecond(), c.unitsPerRealSecond, c.unitsPerRealSecond * 0.005f);
        ASSERT_TRUE(postKey(c.timeKey, true));
        ASSERT_TRUE(postKey(c.cameraKey, true));
        EXPECT_NEAR(flyOneRealSecond(), c.unitsPerRealSecond, c.unitsPerRealSecond * 0.005f);
    }
}

TEST_F(KeyboardTest, MouseLookSwitchesCursorAndCameraInput)
{
    ASSERT_TRUE(postKey(KEY_SPACE, true));
    EXPECT_TRUE(mouseLook);
    EXPECT_FALSE(gContext.cursorControl->isVisible());
    EXPECT_TRUE(flightCamera->isInputReceiverEnabled());

    ASSERT_TRUE(postKey(KEY_SPACE, true));
    EXPECT_FALSE(mouseLook);
    EXPECT_TRUE(gContext.cursorControl->isVisible());
    EXPECT_FALSE(flightCamera->isInputReceiverEnabled());

    // Without mouse look a held W never reaches the camera.
    animate();
    postKey(KEY_KEY_W, true);
    const core::vector3df start = flightCamera->getAbsolutePosition();
    advanceVirtualTime(1000);
    expectNear(flightCamera->getAbsolutePosition(), start, 1e-6f);
}

TEST_F(KeyboardTest, SwitchingMouseLookReleasesHeldKeys)
{
    ASSERT_TRUE(postKey(KEY_SPACE, true));
    animate();
    postKey(KEY_KEY_W, true);
    postKey(KEY_KEY_D, true);
    // Off and on again before the camera animates: the keys' releases happened meanwhile, where
    // the camera could not see them.
    ASSERT_TRUE(postKey(KEY_SPACE, true));
    ASSERT_TRUE(postKey(KEY_SPACE, true));

    const core::vector3df start = flightCamera->getAbsolutePosition();
    advanceVirtualTime(1000);
    expectNear(flightCamera->getAbsolutePosition(), start, 1e-6f);
}

TEST_F(KeyboardTest, ButtonKeyWinsOverTheEventsOwnKey)
{
    // A speed button's key acts even on an event that is no key press at all.
    pendingKey = KEY_KEY_2;
    EXPECT_TRUE(handleKey(makeKeyEvent(KEY_KEY_5, false)));
    EXPECT_EQ(timeSpeed, 3.6f);

    pendingKey = 0;
    EXPECT_FALSE(handleKey(makeKeyEvent(KEY_KEY_5, false)));
    EXPECT_EQ(timeSpeed, 3.6f);
}

TEST_F(KeyboardTest, ZeroPausesAndNReturnsToTheWallClock)
{
    ASSERT_TRUE(postKey(KEY_KEY_4, true));
    cursorRestoreCountdown = -1;
    scene::ICameraSceneNode* camera = flightCamera;

    // '0' stops the clock and starts it again; the speeds and the camera stay as they are.
    ASSERT_TRUE(postKey(KEY_KEY_0, true));
    EXPECT_TRUE(simulatedClockPaused());
    const double held = simulatedUnixSeconds();
    advanceSimulatedClock(10.0);
    EXPECT_EQ(simulatedUnixSeconds(), held);
    ASSERT_TRUE(postKey(KEY_KEY_0, true));
    EXPECT_FALSE(simulatedClockPaused());
    advanceSimulatedClock(1.0);
    EXPECT_NEAR(simulatedUnixSeconds() - held, 604800.0, 1e-3);

    // 'N' brings a clock weeks ahead back to now, keeping its speed.
    advanceSimulatedClock(100.0);
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(postKey(KEY_KEY_N, true));
    EXPECT_GE(simulatedUnixSeconds(), static_cast<double>(before));
    EXPECT_LE(simulatedUnixSeconds(), static_cast<double>(std::time(nullptr) + 1));
    EXPECT_FALSE(simulatedClockPaused());

    EXPECT_EQ(timeSpeed, 604.8f);
    EXPECT_EQ(cameraSpeed, 250.0f);
    EXPECT_EQ(flightCamera, camera);
    EXPECT_EQ(cursorRestoreCountdown, -1);
}

TEST_F(KeyboardTest, JTurnsTimeBackKeepingTheSpeedAndKSetsRealTime)
{
    ASSERT_TRUE(postKey(KEY_KEY_3, true));
    cursorRestoreCountdown = -1;
    scene::ICameraSceneNode* camera = flightCamera;
    startSimulatedClock(1.0e9);

    // J: a day per second backwards; the speed, the pause and the camera stay.
    ASSERT_TRUE(postKey(KEY_KEY_J, true));
    EXPECT_TRUE(simulatedClockReversed());
    advanceSimulatedClock(1.0);
    EXPECT_NEAR(simulatedUnixSeconds(), 1.0e9 - 86400.0, 1e-3);
    EXPECT_EQ(timeSpeed, 86.4f);
    EXPECT_EQ(flightCamera, camera);
    EXPECT_EQ(cursorRestoreCountdown, -1);

    // K: real time, still backwards, until J turns it forward again.
    ASSERT_TRUE(postKey(KEY_KEY_K, true));
    EXPECT_EQ(simulatedSecondsPerRealSecond(), 1.0);
    EXPECT_NE(flightCamera, camera) << "a speed change rebuilds the camera as 1-5 do";
    advanceSimulatedClock(10.0);
    EXPECT_NEAR(simulatedUnixSeconds(), 1.0e9 - 86410.0, 1e-3);
    ASSERT_TRUE(postKey(KEY_KEY_J, true));
    EXPECT_FALSE(simulatedClockReversed());
    advanceSimulatedClock(10.0);
    EXPECT_NEAR(simulatedUnixSeconds(), 1.0e9 - 86400.0, 1e-3);

    // Neither key acts on its release.
    EXPECT_FALSE(postKey(KEY_KEY_J, false));
    EXPECT_FALSE(simulatedClockReversed());
}

TEST_F(KeyboardTest, SpeedChangeSavesTheCursorForTheFrameStep)
{
    gContext.cursorControl->setPosition(123, 234);
    const core::position2d<s32> cursor = gContext.cursorControl->getPosition();

    ASSERT_TRUE(postKey(KEY_KEY_1, true)); // unchanged value, full command all the same
    EXPECT_EQ(savedCursorPos, cursor);
    EXPECT_EQ(cursorRestoreCountdown, 2);
}
