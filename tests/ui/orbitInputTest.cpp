/*
 * Tests how mouse clicks, keys, the wheel and the camera window start, steer and end the orbit
 * camera. The fixture builds a described sphere body on the line of sight through the middle of
 * the view and a described point-cloud cube. It posts input through the device, so events take the
 * full dispatch path, then checks the orbit phase, body and distance, the Look selections and
 * whether a modal window opened. Picks depend on the last drawn frame, so every node move is
 * followed by redraw, and flyThere jumps the orbit past its flight time into holding.
 */
#include "ui/orbitInput.h"

#include "core/appContext.h"
#include "core/simClock.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"
#include "tests/ui/dispatchFixture.h"
#include "ui/cameraDialog.h"
#include "view/modalWindows.h"
#include "view/orbitCamera.h"
#include "view/scenePick.h"
#include "view/viewState.h"

#include <cmath>

using namespace irr;

namespace
{

// The screen point whose line of sight passes through the body placed in SetUp.
const core::position2d<s32> middle(400, 300);

class OrbitInputTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // Refreshes the absolute position first, so the target set next is taken from where the
        // camera stands now.
        viewState().flightCamera->updateAbsolutePosition();
        viewState().flightCamera->setTarget(core::vector3df(-400, 0, 100));
        // The fixture owns the store; descriptions is a plain pointer to it.
        descriptionStore = std::make_unique<MapDescriptions>();
        descriptions = descriptionStore.get();
        body = addDescribed("Saturn", "Saturn", gContext.sceneManager->addSphereSceneNode(12.0f));
        // On the line of sight through the middle of the view.
        body->node->setPosition(core::vector3df(-400, 0, 300));
        scene::IMeshSceneNode* cloud = gContext.sceneManager->addCubeSceneNode(5.0f);
        cloud->setPosition(core::vector3df(-300, 0, 500));
        // Drawn as points only, so the cube can be picked just at its corners and not across its
        // faces.
        cloud->getMaterial(0).PointCloud = true;
        belt = addDescribed("Belt Cloud", "Asteroid Belt", cloud);
        redraw();
    }

    void TearDown() override { InputTest::TearDown(); }

    // Adds the object to the active map and appends one description item at itemCount, keyed by
    // the object's name and titled separately. The name and title may differ, as they do for the
    // belt.
    GameObject* addDescribed(const char* name, const char* title, scene::ISceneNode* node)
    {
        GameObject* object = new GameObject();
        object->name = name;
        object->node = node;
        activeMap->addObject(object);
        MapDescriptionItem& item = descriptions->items[descriptions->itemCount++];
        item.title = title;
        item.keyCount = 1;
        item.keys[0] = name;
        item.text = "About it";
        return object;
    }

    //! Draws a frame, so that a pick sees the scene as the camera now shows it.
    void redraw()
    {
        gContext.videoDriver->beginScene(true, true, video::SColor(0));
        gContext.sceneManager->drawAll();
        gContext.videoDriver->endScene();
    }

    // ButtonStates holds the buttons still down after the event: EMBSM_LEFT while dragging, 0 on
    // release.
    void postMouse(EMOUSE_INPUT_EVENT type, core::position2d<s32> at, u32 buttons, f32 wheel = 0)
    {
        SEvent event = mouseEvent(type, at.X, at.Y, wheel);
        event.MouseInput.ButtonStates = buttons;
        device->postEventFromUser(event);
    }

    //! Ends the flight as the frames after a real second would.
    void flyThere()
    {
        // Adding the whole flight time to the current time makes this one update finish the
        // flight, so the phase is ORBIT_HOLDING afterwards (asserted in the key loop below).
        orbitCamera().update(monotonicMilliseconds() + GOTO_FLIGHT_MILLISECONDS);
        redraw();
    }

    GameObject* body = nullptr;
    GameObject* belt = nullptr;
};

TEST_F(OrbitInputTest, RightClickOrGOnABodyFliesThereAndTakesOverTheCamera)
{
    // Empty sky and a point cloud are no place to go.
    postMouse(EMIE_RMOUSE_PRESSED_DOWN, core::position2d<s32>(600, 150), EMBSM_RIGHT);
    EXPECT_EQ(orbitCamera().phase(), ORBIT_OFF);
    // A corner of the cloud's cube is one of its points.
    const core::position2d<s32> onCloud =
        gContext.collisionManager->getScreenCoordinatesFrom3DPosition(
            core::vector3df(-302.5f, 2.5f, 497.5f), viewState().flightCamera);
    // Confirms the pick really hits the belt, so the next check shows that a hit cloud is refused
    // rather than missed.
    ASSERT_EQ(pickObjectAt(onCloud), belt);
    postMouse(EMIE_RMOUSE_PRESSED_DOWN, onCloud, EMBSM_RIGHT);
    EXPECT_EQ(orbitCamera().phase(), ORBIT_OFF);

    // With a point of the cloud right in front of the body, the body is still gone to.
    belt->node->setPosition(core::vector3df(-402.5f, -2.5f, 147.5f));
    redraw();
    // The plain pick now finds the belt, yet the right-click below flies to the body behind it.
    ASSERT_EQ(pickObjectAt(middle), belt);
    // Nonzero Look selections, to show that going to a body resets both to 0.
    viewState().lookFromSelection = 3;
    viewState().lookAtSelection = 2;
    postMouse(EMIE_RMOUSE_PRESSED_DOWN, middle, EMBSM_RIGHT);
    EXPECT_EQ(orbitCamera().phase(), ORBIT_FLYING);
    EXPECT_EQ(orbitCamera().body(), body);
    EXPECT_EQ(viewState().lookFromSelection, 0);
    EXPECT_EQ(viewState().lookAtSelection, 0);

    // G goes where the cursor points, and not in the galaxy view.
    orbitCamera().stop();
    gContext.cursorControl->setPosition(middle);
    viewState().mode = ViewMode::Galaxy;
    postKey(KEY_KEY_G, true);
    EXPECT_EQ(orbitCamera().phase(), ORBIT_OFF);
    viewState().mode = ViewMode::Solar;
    postKey(KEY_KEY_G, true);
    EXPECT_EQ(orbitCamera().phase(), ORBIT_FLYING);
    EXPECT_FALSE(modalWindowOpen()) << "going to a body opened its description";
}

TEST_F(OrbitInputTest, DragTurnsTheCameraAndAClickInPlaceStillDescribes)
{
    postMouse(EMIE_RMOUSE_PRESSED_DOWN, middle, EMBSM_RIGHT);
    // Ends in ORBIT_HOLDING around the body, which is the state in which a drag turns the camera.
    flyThere();
    const core::vector3df centre = body->node->getAbsolutePosition();
    const core::vector3df before = viewState().flightCamera->getAbsolutePosition();

    // A 120-pixel horizontal drag, sent as two moves while the left button is held.
    const core::position2d<s32> from(300, 450), to(420, 450);
    postMouse(EMIE_LMOUSE_PRESSED_DOWN, from, EMBSM_LEFT);
    postMouse(EMIE_MOUSE_MOVED, core::position2d<s32>(360, 450), EMBSM_LEFT);
    postMouse(EMIE_MOUSE_MOVED, to, EMBSM_LEFT);
    postMouse(EMIE_LMOUSE_LEFT_UP, to, 0);
    // Applies the turn from the drag to the flight camera before its position is read.
    orbitCamera().update(monotonicMilliseconds());
    redraw();
    const core::vector3df after = viewState().flightCamera->getAbsolutePosition();
    EXPECT_FALSE(modalWindowOpen()) << "a drag opened a description";
    EXPECT_EQ(orbitCamera().phase(), ORBIT_HOLDING);
    // A drag turns the camera about the body without bringing it nearer or farther.
    EXPECT_NEAR(after.getDistanceFrom(centre), before.getDistanceFrom(centre), 1e-2f);
    // 120 pixels at 0.3 degrees each.
    const f32 turned =
        std::acos((before - centre).normalize().dotProduct((after - centre).normalize()));
    EXPECT_NEAR(turned * core::RADTODEG, 36.0f, 0.5f);

    // A press and release that move less than the drag threshold are a click on the body.
    postMouse(EMIE_LMOUSE_PRESSED_DOWN, middle, EMBSM_LEFT);
    EXPECT_FALSE(modalWindowOpen()) << "the description must wait for the release";
    // A move of 2 pixels across and 1 down stays under the drag threshold.
    postMouse(EMIE_MOUSE_MOVED, core::position2d<s32>(402, 301), EMBSM_LEFT);
    postMouse(EMIE_LMOUSE_LEFT_UP, core::position2d<s32>(402, 301), 0);
    EXPECT_TRUE(modalWindowOpen()) << "no description after a click on the orbited body";
    // The click leaves the camera where the drag put it.
    EXPECT_EQ(viewState().flightCamera->getAbsolutePosition(), after);
}

TEST_F(OrbitInputTest, WheelMovesNearerAndFlightKeysOrSpaceGiveTheCameraBack)
{
    postMouse(EMIE_RMOUSE_PRESSED_DOWN, middle, EMBSM_RIGHT);
    flyThere();
    const f32 start = orbitCamera().distance();
    // A positive step moves the camera nearer. The two negative steps below leave it one step
    // farther than at the start.
    postMouse(EMIE_MOUSE_WHEEL, middle, 0, 1.0f);
    EXPECT_LT(orbitCamera().distance(), start);
    postMouse(EMIE_MOUSE_WHEEL, middle, 0, -1.0f);
    postMouse(EMIE_MOUSE_WHEEL, middle, 0, -1.0f);
    EXPECT_GT(orbitCamera().distance(), start);

    const EKEY_CODE keys[] = {KEY_KEY_W, KEY_KEY_A, KEY_KEY_S, KEY_KEY_D,
                              KEY_UP,    KEY_DOWN,  KEY_LEFT,  KEY_RIGHT};
    // Each flight key is tried from a fresh orbit in ORBIT_HOLDING.
    for (EKEY_CODE key : keys)
    {
        SCOPED_TRACE(key);
        postMouse(EMIE_RMOUSE_PRESSED_DOWN, middle, EMBSM_RIGHT);
        flyThere();
        ASSERT_EQ(orbitCamera().phase(), ORBIT_HOLDING);
        const core::vector3df stood = viewState().flightCamera->getAbsolutePosition();
        const core::vector3df target = viewState().flightCamera->getTarget();
        postKey(key, true);
        EXPECT_EQ(orbitCamera().phase(), ORBIT_OFF);
        // Moves the body after the key press, so a camera still following it would no longer match
        // stood and target.
        body->node->setPosition(body->node->getPosition() + core::vector3df(5, 0, 0));
        orbitCamera().update(monotonicMilliseconds());
        EXPECT_EQ(viewState().flightCamera->getAbsolutePosition(), stood);
        EXPECT_EQ(viewState().flightCamera->getTarget(), target);
        // Puts the body and camera back where the fixture had them, so the next key starts from
        // the same view.
        body->node->setPosition(core::vector3df(-400, 0, 300));
        viewState().flightCamera->setPosition(core::vector3df(-400, 0, 0));
        viewState().flightCamera->updateAbsolutePosition();
        viewState().flightCamera->setTarget(core::vector3df(-400, 0, 100));
        redraw();
    }

    // Space is pressed during the flight itself, with no flyThere, and still ends the orbit.
    postMouse(EMIE_RMOUSE_PRESSED_DOWN, middle, EMBSM_RIGHT);
    postKey(KEY_SPACE, true);
    EXPECT_EQ(orbitCamera().phase(), ORBIT_OFF);
    EXPECT_TRUE(viewState().mouseLook) << "Space still switches mouse look on";
}

TEST_F(OrbitInputTest, CameraWindowGoesToABodyAndALookChoiceEndsTheOrbit)
{
    openCameraDialog();
    ASSERT_NE(cameraDialog().goToList, nullptr);
    // Item 0 is the entry for nothing chosen and item 1 is the only body, since the point-cloud
    // belt is left out.
    ASSERT_EQ(cameraDialog().goToList->getItemCount(), 2u) << "the belt is no place to go";
    EXPECT_STREQ(cameraDialog().goToList->getItem(1), L"Saturn");
    gui::IGUIElement* window = cameraDialog().goToList->getParent();
    // A Look From choice made together with the go-to, to show that it is reset to 0.
    cameraDialog().lookFromList->setSelected(2);
    cameraDialog().goToList->setSelected(1);
    // The control with id 1 in the dialog window is clicked as its OK button.
    receiver->OnEvent(buttonClickedEvent(window->getElementFromId(1, true)));
    EXPECT_EQ(orbitCamera().phase(), ORBIT_FLYING);
    EXPECT_EQ(orbitCamera().body(), body);
    EXPECT_EQ(viewState().lookFromSelection, 0) << "going to a body lets go of the Look choices";
    EXPECT_FALSE(modalWindowOpen());

    // OK with nothing chosen keeps the orbit; a Look choice ends it.
    openCameraDialog();
    // The go-to list opens with nothing chosen, so OK alone starts no new flight.
    EXPECT_EQ(cameraDialog().goToList->getSelected(), 0);
    receiver->OnEvent(
        buttonClickedEvent(cameraDialog().goToList->getParent()->getElementFromId(1, true)));
    EXPECT_EQ(orbitCamera().phase(), ORBIT_FLYING);
    openCameraDialog();
    cameraDialog().lookAtList->setSelected(1);
    receiver->OnEvent(
        buttonClickedEvent(cameraDialog().goToList->getParent()->getElementFromId(1, true)));
    EXPECT_EQ(orbitCamera().phase(), ORBIT_OFF);
    EXPECT_EQ(viewState().lookAtSelection, 1);
}

} // namespace
