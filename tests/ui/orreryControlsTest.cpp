/*
 * Tests the orrery view's controls: the O key and the orrery button switch it on and off, the
 * wheel zooms it, it interacts with the galaxy view, speed keys and Space act inside it, and a
 * body is picked by its dot. CameraState snapshots the active camera, the flight camera's
 * position, target, up vector and far value, mouse look, camera input and galaxy mode. expectSame
 * compares two snapshots field by field, so tests take one before opening the orrery and compare
 * after closing it. SetUp gives the flight camera an unusual position, tilt and far value, so a
 * restore to defaults would show up as a mismatch.
 */
#include "ui/orreryControls.h"

#include "core/appContext.h"
#include "core/bodyScaleTable.h"
#include "core/simClock.h"
#include "scene/MapDescriptions.h"
#include "tests/ui/dispatchFixture.h"
#include "tests/ui/infoWindowsGuiHelpers.h"
#include "ui/GameEventReceiver.h"
#include "ui/commands.h"
#include "ui/messageBox.h"
#include "view/flightCamera.h"
#include "view/orbitCamera.h"
#include "view/orreryView.h"
#include "view/viewState.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

//! Everything about the flight camera that the orrery must give back.
struct CameraState
{
    scene::ICameraSceneNode* active;
    core::vector3df position;
    core::vector3df target;
    core::vector3df up;
    f32 farValue;
    bool mouseLook;
    bool input;
    bool galaxy;
};

// Reads each field fresh from the scene manager and the view state, so a snapshot is a copy at
// call time.
CameraState cameraState()
{
    return CameraState{gContext.sceneManager->getActiveCamera(),
                       viewState().flightCamera->getAbsolutePosition(),
                       viewState().flightCamera->getTarget(),
                       viewState().flightCamera->getUpVector(),
                       viewState().flightCamera->getFarValue(),
                       viewState().mouseLook,
                       viewState().flightCamera->isInputReceiverEnabled(),
                       viewState().mode == ViewMode::Galaxy};
}

void expectSame(const CameraState& before, const CameraState& after)
{
    EXPECT_EQ(after.active, before.active);
    EXPECT_EQ(after.position, before.position);
    EXPECT_EQ(after.target, before.target);
    EXPECT_EQ(after.up, before.up);
    EXPECT_EQ(after.farValue, before.farValue);
    EXPECT_EQ(after.mouseLook, before.mouseLook);
    EXPECT_EQ(after.input, before.input);
    EXPECT_EQ(after.galaxy, before.galaxy);
}

class OrreryControlsTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // A camera somewhere out of the way, tilted, with a far value of its own.
        viewState().flightCamera->setPosition(core::vector3df(-812, 140, 333));
        viewState().flightCamera->updateAbsolutePosition();
        viewState().flightCamera->setUpVector(core::vector3df(0.1f, 1.0f, 0.0f));
        viewState().flightCamera->setTarget(core::vector3df(-500, 90, 300));
        viewState().flightCamera->setFarValue(23456.0f);
    }

    void pressO() { postKey(KEY_KEY_O, true); }

    // Posts the wheel at a fixed point (400, 300). Positive steps zoom in, as the zoom test shows.
    void wheel(f32 steps)
    {
        SEvent event = mouseEvent(EMIE_MOUSE_WHEEL, 400, 300, steps);
        device->postEventFromUser(event);
    }

    void expectOrreryShown()
    {
        EXPECT_EQ(viewState().mode, ViewMode::Orrery);
        // An ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_NE(viewState().orreryCamera, nullptr);
        EXPECT_EQ(gContext.sceneManager->getActiveCamera(), viewState().orreryCamera);
        EXPECT_NE(viewState().mode, ViewMode::Galaxy);
        EXPECT_FALSE(viewState().mouseLook);
        EXPECT_TRUE(gContext.cursorControl->isVisible());
    }
};

TEST_F(OrreryControlsTest, OAndTheButtonOpenTheOrreryAndGiveTheCameraBackAsItWas)
{
    // Every pairing of mouse look and open control; the same control closes the orrery again.
    const struct
    {
        bool mouseLook;
        bool button;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mouse look " << c.mouseLook << ", button " << c.button);
        // Space toggles mouse look, bringing it to the state this case needs before the snapshot.
        if (viewState().mouseLook != c.mouseLook)
            postKey(KEY_SPACE, true);
        const CameraState before = cameraState();
        if (c.button)
            clickNewButton(COMMAND_ORRERY);
        else
            pressO();
        expectOrreryShown();
        // Time runs on in the orrery: the flight camera is not moved meanwhile.
        advanceVirtualTime(500);
        // A zoom inside the orrery, which must not reach the flight camera restored afterwards.
        wheel(3.0f);
        if (c.button)
            clickNewButton(COMMAND_ORRERY);
        else
            pressO();
        EXPECT_NE(viewState().mode, ViewMode::Orrery);
        expectSame(before, cameraState());
    }
}

TEST_F(OrreryControlsTest, WheelZoomsOnlyWhileTheOrreryIsOpen)
{
    // With the orrery closed the wheel leaves the framed radius unchanged.
    const f32 closed = orreryFramedRadius();
    wheel(2.0f);
    EXPECT_EQ(orreryFramedRadius(), closed);
    pressO();
    EXPECT_FLOAT_EQ(orreryFramedRadius(), orreryStartRadius());
    wheel(1.0f);
    // One step in from the start radius frames 2400 scene units.
    EXPECT_NEAR(orreryFramedRadius(), 2400.0f, 0.01f);
    wheel(-4.0f);
    // Four steps out from 2400 end exactly at Pluto's scene distance.
    EXPECT_FLOAT_EQ(orreryFramedRadius(), bodyScaleTable[BODY_PLUTO].sceneDistance);
    // Behind a modal window the wheel is not the orrery's.
    showMessageBox(L"Earth", L"Our planet.");
    wheel(1.0f);
    EXPECT_FLOAT_EQ(orreryFramedRadius(), bodyScaleTable[BODY_PLUTO].sceneDistance);
}

TEST_F(OrreryControlsTest, GalaxyViewComesBackAfterTheOrreryAndGalaxyLeavesIt)
{
    // Starting in galaxy view, so closing the orrery must restore the galaxy camera and not the
    // flight camera.
    toggleGalaxyView();
    const CameraState inGalaxy = cameraState();
    pressO();
    expectOrreryShown();
    pressO();
    expectSame(inGalaxy, cameraState());
    EXPECT_EQ(gContext.sceneManager->getActiveCamera(), viewState().galaxyCamera);

    // Galaxy pressed in the orrery goes to the galaxy view; leaving it finds the flight camera.
    toggleGalaxyView();
    pressO();
    toggleGalaxyView();
    EXPECT_NE(viewState().mode, ViewMode::Orrery);
    EXPECT_EQ(viewState().mode, ViewMode::Galaxy);
    EXPECT_EQ(gContext.sceneManager->getActiveCamera(), viewState().galaxyCamera);
    toggleGalaxyView();
    // Leaving galaxy view after the orrery has been closed this way brings back the flight camera.
    EXPECT_EQ(gContext.sceneManager->getActiveCamera(), viewState().flightCamera);
}

TEST_F(OrreryControlsTest, SpeedKeysKeepTheOrreryAndSpaceFliesAgain)
{
    const CameraState before = cameraState();
    pressO();
    postKey(KEY_KEY_5, true); // a month per second
    postKey(KEY_KEY_C, true); // the flight camera behind the orrery flies fast
    expectOrreryShown();
    EXPECT_EQ(simulatedSecondsPerRealSecond(), THIRTY_DAYS_PER_SECOND_RATE);
    // The speed key applies to the flight camera even while the orrery is shown.
    EXPECT_TRUE(fliesAt(viewState().flightCamera, FLIGHT_SPEED_FAST));

    // Space leaves the orrery straight into mouse-look flight, with position and far value as they
    // were before.
    postKey(KEY_SPACE, true);
    EXPECT_NE(viewState().mode, ViewMode::Orrery);
    EXPECT_EQ(gContext.sceneManager->getActiveCamera(), viewState().flightCamera);
    EXPECT_TRUE(viewState().mouseLook);
    EXPECT_TRUE(viewState().flightCamera->isInputReceiverEnabled());
    EXPECT_EQ(viewState().flightCamera->getAbsolutePosition(), before.position);
    EXPECT_EQ(viewState().flightCamera->getFarValue(), before.farValue);
}

TEST_F(OrreryControlsTest, ADotShowsItsPlanetAndARightClickFliesThere)
{
    scene::ISceneNode* earth = gContext.sceneManager->addSphereSceneNode(5.0f, 16);
    earth->setPosition(core::vector3df(-400, 0, 0));
    addObject("Earth", earth);
    // The Earth needs a description keyed by its name, so that a left click on its dot has text to
    // show.
    descriptionStore = std::make_unique<MapDescriptions>();
    descriptions = descriptionStore.get();
    MapDescriptionItem& item = descriptions->items[descriptions->itemCount++];
    item.keyCount = 1;
    item.keys[0] = "Earth";
    item.title = "Earth";
    item.text = "Our planet.";

    pressO();
    ASSERT_EQ(viewState().mode, ViewMode::Orrery);
    // Two frames: the first places the camera, the second draws the dots where they stand.
    for (int frame = 0; frame < 2; ++frame)
    {
        gContext.sceneManager->drawAll();
        drawOrreryContents();
    }
    // Projects the Earth through the orrery camera to find where its dot is drawn on screen.
    const core::position2d<s32> dot = gContext.collisionManager->getScreenCoordinatesFrom3DPosition(
        earth->getAbsolutePosition(), viewState().orreryCamera);
    EXPECT_STREQ(orreryBodyAt(dot), "Earth");
    // A dot is picked within a few pixels of its centre but not 60 pixels away.
    EXPECT_STREQ(orreryBodyAt(dot + core::position2d<s32>(4, -3)), "Earth") << "near the dot";
    EXPECT_EQ(orreryBodyAt(dot + core::position2d<s32>(60, 0)), nullptr);

    // Away from a dot a click does nothing here.
    EXPECT_FALSE(handleOrreryClick(mouseEvent(EMIE_LMOUSE_PRESSED_DOWN, dot.X + 60, dot.Y)));
    EXPECT_TRUE(dispatchEvent(mouseEvent(EMIE_LMOUSE_PRESSED_DOWN, dot.X, dot.Y)));
    std::wstring caption;
    std::wstring text;
    ASSERT_TRUE(openMessageBox(gContext.guiEnvironment, caption, text));
    EXPECT_EQ(text, L"Our planet.");
    EXPECT_EQ(viewState().mode, ViewMode::Orrery) << "the description opens over the orrery";
    // Removes the modal box first; while it is open, input is not the orrery's.
    findByType(gContext.guiEnvironment->getRootGUIElement(), gui::EGUIET_MESSAGE_BOX)->remove();

    // A right click on the dot closes the orrery and starts a flight to the Earth.
    EXPECT_TRUE(dispatchEvent(mouseEvent(EMIE_RMOUSE_PRESSED_DOWN, dot.X, dot.Y)));
    EXPECT_NE(viewState().mode, ViewMode::Orrery);
    EXPECT_EQ(gContext.sceneManager->getActiveCamera(), viewState().flightCamera);
    EXPECT_NE(orbitCamera().phase(), ORBIT_OFF) << "the camera flies to the Earth";
    descriptions = nullptr;
}

} // namespace
