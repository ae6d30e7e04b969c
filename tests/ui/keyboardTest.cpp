#include "ui/keyboard.h"

#include "core/appContext.h"
#include "core/simClock.h"
#include "tests/ui/dispatchFixture.h"
#include "ui/GameEventReceiver.h"
#include "view/flightCamera.h"
#include "view/viewState.h"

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
        const core::vector3df start = viewState().flightCamera->getAbsolutePosition();
        advanceVirtualTime(1000); // the engine's timer runs at real speed
        postKey(KEY_KEY_W, false);
        return viewState().flightCamera->getAbsolutePosition().getDistanceFrom(start);
    }
};

TEST_F(KeyboardTest, SpeedKeysLeaveTheCameraWhereItStandsAndLooks)
{
    for (bool look : {false, true})
    {
        SCOPED_TRACE(look ? "mouse look" : "no mouse look");
        if (viewState().mouseLook != look)
        {
            ASSERT_TRUE(postKey(KEY_SPACE, true));
        }
        viewState().flightCamera->setPosition(core::vector3df(120, -35, 610));
        viewState().flightCamera->updateAbsolutePosition();
        viewState().flightCamera->setTarget(core::vector3df(20, 15, 900));
        viewState().flightCamera->setFarValue(4321.0f);
        viewState().flightCamera->setFOV(0.7f);
        viewState().flightCamera->setUpVector(core::vector3df(0.1f, 1.0f, 0.0f));
        animate();
        const core::vector3df position = viewState().flightCamera->getAbsolutePosition();
        const core::vector3df direction = viewDirection(viewState().flightCamera);
        const core::vector3df up = viewState().flightCamera->getUpVector();
        const u32 nodes = gContext.sceneManager->getRootSceneNode()->getChildren().size();

        for (EKEY_CODE key : {KEY_KEY_4, KEY_KEY_X, KEY_KEY_K, KEY_KEY_C})
        {
            SCOPED_TRACE(char(key));
            ASSERT_TRUE(postKey(key, true));
            animate();
            animate();
            EXPECT_EQ(gContext.sceneManager->getActiveCamera(), viewState().flightCamera);
            EXPECT_EQ(viewState().flightCamera->isInputReceiverEnabled(), look);
            EXPECT_EQ(gContext.sceneManager->getRootSceneNode()->getChildren().size(), nodes);
            expectNear(viewState().flightCamera->getAbsolutePosition(), position, 1e-3f);
            expectNear(viewDirection(viewState().flightCamera), direction, 1e-4f);
            expectNear(viewState().flightCamera->getRotation().rotationToDirection(), direction,
                       1e-3f);
            expectNear(viewState().flightCamera->getUpVector(), up, 1e-6f);
            EXPECT_EQ(viewState().flightCamera->getFarValue(), 4321.0f);
            EXPECT_EQ(viewState().flightCamera->getFOV(), 0.7f);
        }
        EXPECT_EQ(simulatedSecondsPerRealSecond(), REAL_TIME_RATE);
        EXPECT_TRUE(fliesAt(viewState().flightCamera, FLIGHT_SPEED_FAST));
    }
}

TEST_F(KeyboardTest, CameraSpeedKeyInGalaxyViewKeepsTheGalaxyCameraActive)
{
    viewState().flightCamera->setPosition(core::vector3df(-800, 40, 300));
    animate();
    const core::vector3df position = viewState().flightCamera->getAbsolutePosition();
    ASSERT_TRUE(activateViewCamera(ViewMode::Galaxy));

    ASSERT_TRUE(postKey(KEY_KEY_X, true));
    EXPECT_EQ(gContext.sceneManager->getActiveCamera(), viewState().galaxyCamera);

    // Back in flight the camera stands where it stood and flies at the new speed.
    ASSERT_TRUE(activateViewCamera(ViewMode::Solar));
    ASSERT_TRUE(postKey(KEY_SPACE, true));
    animate();
    expectNear(viewState().flightCamera->getAbsolutePosition(), position, 1e-3f);
    EXPECT_NEAR(flyOneRealSecond(), FLIGHT_SPEED_NORMAL, FLIGHT_SPEED_NORMAL * 0.005f);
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
    EXPECT_TRUE(viewState().mouseLook);
    EXPECT_FALSE(gContext.cursorControl->isVisible());
    EXPECT_TRUE(viewState().flightCamera->isInputReceiverEnabled());

    ASSERT_TRUE(postKey(KEY_SPACE, true));
    EXPECT_FALSE(viewState().mouseLook);
    EXPECT_TRUE(gContext.cursorControl->isVisible());
    EXPECT_FALSE(viewState().flightCamera->isInputReceiverEnabled());

    // Without mouse look a held W never reaches the camera.
    animate();
    postKey(KEY_KEY_W, true);
    const core::vector3df start = viewState().flightCamera->getAbsolutePosition();
    advanceVirtualTime(1000);
    expectNear(viewState().flightCamera->getAbsolutePosition(), start, 1e-6f);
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

    const core::vector3df start = viewState().flightCamera->getAbsolutePosition();
    advanceVirtualTime(1000);
    expectNear(viewState().flightCamera->getAbsolutePosition(), start, 1e-6f);
}

TEST_F(KeyboardTest, ZeroPausesAndNReturnsToTheWallClock)
{
    ASSERT_TRUE(postKey(KEY_KEY_4, true));
    const f32 flight = flightSpeed(viewState().flightCamera);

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
    // time() reads a coarse clock that may lag the clock's own reading of now by a tick, across
    // a second's boundary too: a second more is allowed after.
    EXPECT_GE(simulatedUnixSeconds(), static_cast<double>(before));
    EXPECT_LE(simulatedUnixSeconds(), static_cast<double>(std::time(nullptr) + 2));
    EXPECT_FALSE(simulatedClockPaused());

    EXPECT_EQ(simulatedSecondsPerRealSecond(), WEEK_PER_SECOND_RATE);
    EXPECT_EQ(flightSpeed(viewState().flightCamera), flight);
}

TEST_F(KeyboardTest, JTurnsTimeBackKeepingTheSpeedAndKSetsRealTime)
{
    ASSERT_TRUE(postKey(KEY_KEY_3, true));
    startSimulatedClock(1.0e9);

    // J: a day per second backwards; the speed, the pause and the camera stay.
    ASSERT_TRUE(postKey(KEY_KEY_J, true));
    EXPECT_TRUE(simulatedClockReversed());
    advanceSimulatedClock(1.0);
    EXPECT_NEAR(simulatedUnixSeconds(), 1.0e9 - 86400.0, 1e-3);
    EXPECT_EQ(simulatedSecondsPerRealSecond(), DAY_PER_SECOND_RATE);

    // K: real time, still backwards, until J turns it forward again.
    ASSERT_TRUE(postKey(KEY_KEY_K, true));
    EXPECT_EQ(simulatedSecondsPerRealSecond(), 1.0);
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

TEST_F(KeyboardTest, SpeedKeysLeaveTheCursorAlone)
{
    // Without mouse look the cursor is the user's: a speed change must not jump it to the middle.
    animate();
    gContext.cursorControl->setPosition(123, 234);
    const core::position2d<s32> cursor = gContext.cursorControl->getPosition();

    for (EKEY_CODE key : {KEY_KEY_1, KEY_KEY_5, KEY_KEY_Z, KEY_KEY_C, KEY_KEY_K})
    {
        SCOPED_TRACE(char(key));
        ASSERT_TRUE(postKey(key, true));
        animate();
        animate();
        EXPECT_EQ(gContext.cursorControl->getPosition(), cursor);
    }
}
