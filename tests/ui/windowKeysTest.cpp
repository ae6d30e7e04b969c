/*
 * Tests that keys, the mouse wheel and window resizes act on the built interface as its buttons
 * and windows do, driven through the InputTest fixture's postKey, clickElement and dispatchEvent.
 * Every test starts with the interface built, the fader hidden, a small description store set up,
 * and the fixture folder as working directory. Escape closes the topmost thing first: an open
 * list, then a message box, then a window, and it ends the program only when nothing is open.
 * Action keys toggle the same state that the buttons show once updateInterfaceButtons has run. The
 * wheel changes the flight camera's field of view, and a resize lays the panels out again and
 * keeps open windows on screen.
 */
#include "core/appContext.h"
#include "measurer/GameMeasurer.h"
#include "scene/MapDescriptions.h"
#include "tests/ui/dispatchFixture.h"
#include "tests/ui/infoWindowsGuiHelpers.h"
#include "ui/GameEventReceiver.h"
#include "ui/cameraDialog.h"
#include "ui/infoWindows.h"
#include "ui/messageBox.h"
#include "ui/optionsDialog.h"
#include "ui/windowSize.h"
#include "view/flightCamera.h"
#include "view/frame.h"
#include "view/interface.h"
#include "view/interfaceLayout.h"
#include "view/modalWindows.h"
#include "view/textPanels.h"
#include "view/viewState.h"

#include <functional>
#include <memory>
#include <string>

using namespace irr;

namespace
{

using Rect = core::rect<s32>;

class WindowKeysTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        cwd = std::make_unique<WorkingDirectorySwitch>(fixtureDir);
        descriptionStore = std::make_unique<MapDescriptions>();
        descriptions = descriptionStore.get();
        addDescription("GUI_Help", "Help", "Keys:\nEscape - close the open window");
        addDescription("Sun", "Sun", "Our star.");
        addDescription("Earth", "Earth", "Our planet.");
        buildInterface();
        // As after the start-up fade.
        interfaceTexts().fader->setVisible(false);
    }
    void TearDown() override
    {
        cwd.reset();
        InputTest::TearDown();
    }

    gui::IGUIElement* root() const { return gContext.guiEnvironment->getRootGUIElement(); }
    gui::IGUIElement* byId(s32 id) const { return root()->getElementFromId(id, true); }
    // Casts to a button, so it is used only with ids of buttons.
    bool pressed(s32 id) const { return static_cast<gui::IGUIButton*>(byId(id))->isPressed(); }

    //! The scale list's drop-down of the open Options window, opened with the mouse.
    gui::IGUIElement* openScaleList()
    {
        // Combo box 420 inside the Options window 9944; the click is meant to open its drop-down
        // list as a child of the combo box.
        gui::IGUIElement* combo = byId(9944)->getElementFromId(420, true);
        clickElement(combo);
        for (gui::IGUIElement* child : combo->getChildren())
        {
            if (child->getType() == gui::EGUIET_LIST_BOX)
                return child;
        }
        // Null when the click opened no list.
        return nullptr;
    }

    std::unique_ptr<WorkingDirectorySwitch> cwd;
};

TEST_F(WindowKeysTest, EscapeClosesTheTopmostWindowAsItsCancelButtonWould)
{
    const struct
    {
        const char* name;
        // Each window's opening function, called with no arguments.
        std::function<void()> open;
        s32 id;
    } windows[] = {
        {"Options", openOptionsDialog, 9944},
        {"Camera", openCameraDialog, 9999},
        {"Help", showHelp, HELP_WINDOW_ID},
    };
    for (const auto& w : windows)
    {
        SCOPED_TRACE(w.name);
        w.open();
        ASSERT_NE(byId(w.id), nullptr);
        ASSERT_TRUE(modalWindowOpen());
        EXPECT_TRUE(postKey(KEY_ESCAPE, true));
        // The release is posted as well, so that no key is left held down into the next pass.
        postKey(KEY_ESCAPE, false);
        EXPECT_EQ(byId(w.id), nullptr);
        EXPECT_FALSE(modalWindowOpen());
        EXPECT_FALSE(fadeState().exitRequested) << "closing a window does not end the program";
    }
    // The Camera window's Cancel keeps the choices as they were.
    EXPECT_EQ(viewState().lookAtSelection, 0);

    // With nothing open, Escape ends the program.
    EXPECT_TRUE(postKey(KEY_ESCAPE, true));
    EXPECT_TRUE(fadeState().exitRequested);
}

TEST_F(WindowKeysTest, EscapeClosesAnOpenListFirstAndAMessageBoxBeforeTheWindowBelow)
{
    openOptionsDialog();
    ASSERT_NE(openScaleList(), nullptr) << "the click opened the list";
    EXPECT_TRUE(postKey(KEY_ESCAPE, true));
    EXPECT_TRUE(postKey(KEY_ESCAPE, false));
    EXPECT_EQ(findByType(byId(9944)->getElementFromId(420, true), gui::EGUIET_LIST_BOX), nullptr);
    ASSERT_NE(byId(9944), nullptr) << "only the list closed";

    // A message box over the window is what Escape closes first; the window stays.
    showMessageBox(L"Note", L"Over the Options window");
    // Escape is sent through the dispatcher while both the message box and the Options window are
    // open.
    EXPECT_TRUE(dispatchEvent(makeKeyEvent(KEY_ESCAPE, true)));
    EXPECT_EQ(findByType(root(), gui::EGUIET_MESSAGE_BOX), nullptr);
    EXPECT_NE(byId(9944), nullptr);
    EXPECT_FALSE(fadeState().exitRequested);
}

TEST_F(WindowKeysTest, CommonActionKeysDoWhatTheirButtonsDo)
{
    EXPECT_TRUE(postKey(KEY_KEY_L, true));
    EXPECT_TRUE(viewState().labelsVisible);
    EXPECT_TRUE(postKey(KEY_KEY_R, true));
    EXPECT_TRUE(viewState().rulerMode);
    // The buttons show the new state only after updateInterfaceButtons has run.
    updateInterfaceButtons();
    EXPECT_TRUE(pressed(COMMAND_LABELS));
    EXPECT_TRUE(pressed(COMMAND_RULER));
    // A second press of each key toggles its setting back off.
    EXPECT_TRUE(postKey(KEY_KEY_L, true));
    EXPECT_TRUE(postKey(KEY_KEY_R, true));
    updateInterfaceButtons();
    EXPECT_FALSE(pressed(COMMAND_LABELS));
    EXPECT_FALSE(pressed(COMMAND_RULER));

    EXPECT_TRUE(postKey(KEY_F1, true));
    EXPECT_NE(byId(HELP_WINDOW_ID), nullptr);
    EXPECT_TRUE(postKey(KEY_ESCAPE, true));

    // The NULL driver gives no picture, so the screenshot key ends in the Screenshot message box.
    EXPECT_TRUE(postKey(KEY_SNAPSHOT, true));
    std::wstring caption;
    std::wstring text;
    EXPECT_TRUE(openMessageBox(gContext.guiEnvironment, caption, text));
    EXPECT_EQ(caption, L"Screenshot");
    findByType(root(), gui::EGUIET_MESSAGE_BOX)->remove();

    EXPECT_TRUE(postKey(KEY_KEY_M, true));
    EXPECT_TRUE(gameMeasurer().isActive());
    EXPECT_TRUE(modalWindowOpen());
}

TEST_F(WindowKeysTest, SpeedButtonsShowTheSpeedInUseAsPressed)
{
    const struct
    {
        EKEY_CODE key;
        s32 pressedTime;
        s32 pressedCamera;
    } cases[] = {
        {KEY_KEY_3, COMMAND_TIME_DAY, COMMAND_CAMERA_SLOW},
        {KEY_KEY_C, COMMAND_TIME_DAY, COMMAND_CAMERA_FAST},
        {KEY_KEY_5, COMMAND_TIME_MONTH, COMMAND_CAMERA_FAST},
        {KEY_KEY_X, COMMAND_TIME_MONTH, COMMAND_CAMERA_NORMAL},
    };
    // Across all eight ids, only the two named in the case may be pressed.
    const s32 speedButtons[] = {911, 912, 913, 914, 915, 921, 922, 923};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        postKey(c.key, true);
        updateInterfaceButtons();
        for (s32 id : speedButtons)
            EXPECT_EQ(pressed(id), id == c.pressedTime || id == c.pressedCamera) << id;
    }
    // A click on the button already in use leaves it pressed.
    clickElement(byId(COMMAND_TIME_MONTH));
    updateInterfaceButtons();
    EXPECT_TRUE(pressed(COMMAND_TIME_MONTH));
}

TEST_F(WindowKeysTest, WheelZoomsTheFlightViewAndHomeBringsTheStartBack)
{
    const f32 start = viewState().flightCamera->getFOV();
    // Wheel steps of +1 and -1 at 400,300, which lies over the view rather than over a button.
    const SEvent up = mouseEvent(EMIE_MOUSE_WHEEL, 400, 300, 1.0f);
    const SEvent down = mouseEvent(EMIE_MOUSE_WHEEL, 400, 300, -1.0f);
    EXPECT_TRUE(dispatchEvent(up));
    // Each step toward the screen multiplies the field of view by 0.9.
    EXPECT_NEAR(viewState().flightCamera->getFOV(), start * 0.9f, 1e-4f) << "rolled away: nearer";
    for (int i = 0; i < 40; ++i)
        dispatchEvent(up);
    // Forty more steps stop at a floor of 10 degrees, and the sixty down steps below stop at a
    // ceiling of 90.
    EXPECT_NEAR(viewState().flightCamera->getFOV() * core::RADTODEG, 10.0f, 1e-3f);
    for (int i = 0; i < 60; ++i)
        dispatchEvent(down);
    EXPECT_NEAR(viewState().flightCamera->getFOV() * core::RADTODEG, 90.0f, 1e-3f);
    // A speed change keeps the field of view.
    postKey(KEY_KEY_2, true);
    EXPECT_NEAR(viewState().flightCamera->getFOV() * core::RADTODEG, 90.0f, 1e-3f);
    // Over a button the wheel is not the camera's.
    const SEvent overButton = mouseEvent(EMIE_MOUSE_WHEEL, 20, 10, 1.0f);
    // Returns false, so the wheel over a button does not reach the camera.
    EXPECT_FALSE(dispatchEvent(overButton));

    // Away from the start, in the galaxy view, with a Look choice: H brings the start back.
    viewState().flightCamera->setPosition(core::vector3df(900, 50, 20));
    // The camera is moved away from its start, and its absolute position is updated so that the
    // move counts at once.
    viewState().flightCamera->updateAbsolutePosition();
    viewState().lookAtSelection = 1;
    postKey(KEY_SPACE, true);
    EXPECT_EQ(viewState().lookAtSelection, 0) << "Space lets the Look choice go";
    EXPECT_TRUE(viewState().mouseLook);
    viewState().lookFromSelection = 2;
    clickElement(byId(COMMAND_GALAXY));
    ASSERT_EQ(viewState().mode, ViewMode::Galaxy);
    viewState().flightCamera->setTarget(core::vector3df(900, -400, 20));
    // H returns every changed setting to its start: the view mode, mouse look, the Look choice,
    // the active camera and each flight camera value.
    EXPECT_TRUE(postKey(KEY_KEY_H, true));
    EXPECT_NE(viewState().mode, ViewMode::Galaxy);
    EXPECT_FALSE(viewState().mouseLook);
    EXPECT_EQ(viewState().lookFromSelection, 0);
    EXPECT_EQ(gContext.sceneManager->getActiveCamera(), viewState().flightCamera);
    EXPECT_EQ(viewState().flightCamera->getPosition(), FLIGHT_START_POSITION);
    EXPECT_FLOAT_EQ(viewState().flightCamera->getFOV(), FLIGHT_START_FOV);
    EXPECT_FLOAT_EQ(viewState().flightCamera->getFarValue(), FLIGHT_FAR_VALUE);
    EXPECT_EQ(viewState().flightCamera->getTarget(), FLIGHT_START_TARGET);
}

TEST_F(WindowKeysTest, CameraPanelSaysWhichLookChoiceHoldsTheCamera)
{
    const struct
    {
        s32 from, at;
        const wchar_t* text; // null: hidden
    } cases[] = {
        {0, 0, nullptr},
        {0, 1, L"LOOK AT: Sun"},
        {2, 0, L"LOOK FROM: Earth"},
        {2, 1, L"LOOK FROM: Earth\nLOOK AT: Sun"},
    };
    for (const auto& c : cases)
    {
        viewState().lookFromSelection = c.from;
        viewState().lookAtSelection = c.at;
        // The text is rebuilt from both selections; when both are 0 it is hidden.
        updateCameraChoiceText();
        EXPECT_EQ(interfaceTexts().cameraChoiceText->isVisible(), c.text != nullptr)
            << c.from << c.at;
        if (c.text)
        {
            EXPECT_EQ(wide(interfaceTexts().cameraChoiceText->getText()), c.text);
        }
    }
}

TEST_F(WindowKeysTest, ResizeLaysTheInterfaceOutAgainAndKeepsWindowsInside)
{
    // Starts large, so that windows can be dragged to positions that a smaller screen no longer
    // contains.
    applyWindowSize(1920, 1080);
    openOptionsDialog();
    // Dragged to the far corner of the large window.
    gui::IGUIElement* options = byId(9944);
    // Moving by the difference between the target and the current corner puts the window's
    // upper-left corner at 1400,650.
    options->move(core::position2d<s32>(1400, 650) -
                  options->getAbsolutePosition().UpperLeftCorner);
    showMessageBox(L"Note", L"A box near the corner");
    gui::IGUIElement* box = findByType(root(), gui::EGUIET_MESSAGE_BOX);
    box->move(core::position2d<s32>(1700, 900) - box->getAbsolutePosition().UpperLeftCorner);

    const struct
    {
        s32 width, height;
    } sizes[] = {{1280, 720}, {2400, 1500}, {800, 600}};
    for (const auto& size : sizes)
    {
        SCOPED_TRACE(size.width);
        applyWindowSize(size.width, size.height);
        gContext.guiEnvironment->drawAll();
        const Rect screen(0, 0, size.width, size.height);
        EXPECT_EQ(root()->getAbsolutePosition(), screen);
        // The panels stand at their edges.
        EXPECT_EQ(interfaceTexts().dateText->getAbsolutePosition(),
                  Rect(size.width - 224, size.height - 36, size.width - 10, size.height - 8));
        // Like the date text above, which at 800x600 spans 576,564 to 790,592, the month button
        // keeps its right edge 10 pixels from the screen's right at every size.
        EXPECT_EQ(byId(COMMAND_TIME_MONTH)->getAbsolutePosition().LowerRightCorner.X,
                  size.width - 10);
        EXPECT_EQ(byId(PANEL_BANNER)->getAbsolutePosition().UpperLeftCorner.X, size.width - 266);
        EXPECT_EQ(interfaceTexts().fader->getAbsolutePosition(), screen);
        // The Options window and the message box dragged near the corner must both be pulled back
        // inside each new screen.
        for (gui::IGUIElement* window : {byId(9944), box})
        {
            const Rect area = window->getAbsolutePosition();
            EXPECT_TRUE(area.UpperLeftCorner.X >= 0 && area.UpperLeftCorner.Y >= 0 &&
                        area.LowerRightCorner.X <= size.width &&
                        area.LowerRightCorner.Y <= size.height)
                << window->getType();
        }
        // Both cameras take the new width over height, for example 1280/720, about 1.778.
        EXPECT_FLOAT_EQ(viewState().flightCamera->getAspectRatio(),
                        static_cast<f32>(size.width) / static_cast<f32>(size.height));
        EXPECT_FLOAT_EQ(viewState().galaxyCamera->getAspectRatio(),
                        static_cast<f32>(size.width) / static_cast<f32>(size.height));
    }
}

} // namespace
