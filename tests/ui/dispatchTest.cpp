/*
 * Checks how the program's receiver treats input, using the InputTest fixture. It covers speed
 * buttons against their keys, commands while a modal window is open, key releases, keys left to
 * the camera, Escape's exit fade, log events, the end of the modal state and unknown buttons. Some
 * tests post to the device to use the full route, others call dispatchEvent to read its result,
 * which is false wherever the event goes on to the engine. The unchanged values the tests check,
 * MINUTE_PER_SECOND_RATE and FLIGHT_SPEED_SLOW, are the state SetUp leaves.
 */
#include "core/appContext.h"
#include "core/simClock.h"
#include "tests/ui/dispatchFixture.h"
#include "ui/GameEventReceiver.h"
#include "ui/commands.h"
#include "ui/messageBox.h"
#include "view/flightCamera.h"
#include "view/frame.h"
#include "view/interface.h"
#include "view/modalWindows.h"
#include "view/viewState.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

// Pairs a button id with the key meant to do the same, and with the clock rate and flight speed
// both must leave.
struct SpeedCommand
{
    s32 buttonId;
    EKEY_CODE key;
    double rate;     //!< simulated seconds per real second
    f32 flightSpeed; //!< scene units per real second
};

// Starting from an hour a second and fast, so that every command but two visibly changes a value.
const SpeedCommand speedCommands[] = {
    {911, KEY_KEY_1, 60.0, 150.0f},      {912, KEY_KEY_2, 3600.0, 150.0f},
    {913, KEY_KEY_3, 86400.0, 150.0f},   {914, KEY_KEY_4, 604800.0, 150.0f},
    {915, KEY_KEY_5, 2592000.0, 150.0f}, {921, KEY_KEY_Z, 3600.0, 15.0f},
    {922, KEY_KEY_X, 3600.0, 60.0f},     {923, KEY_KEY_C, 3600.0, 150.0f},
};

// A rate of 3600 and a flight speed of 150 make most table entries change a value. Only key 2
// (3600, 150) and key C (3600, 150) leave both as they were.
void startFromHourAndFast()
{
    setSimulatedSecondsPerRealSecond(3600.0);
    setFlightSpeed(viewState().flightCamera, 150.0f);
}

} // namespace

TEST_F(InputTest, SpeedButtonClickDoesExactlyWhatItsKeyDoes)
{
    for (const SpeedCommand& command : speedCommands)
    {
        // The button id in the trace names the failing row.
        SCOPED_TRACE(command.buttonId);

        startFromHourAndFast();
        clickNewButton(command.buttonId);
        EXPECT_EQ(simulatedSecondsPerRealSecond(), command.rate);
        EXPECT_NEAR(flightSpeed(viewState().flightCamera), command.flightSpeed, 1e-3f);
        EXPECT_EQ(gContext.timer->getSpeed(), 1.0f) << "the engine's timer stays on real time";
        EXPECT_EQ(gContext.sceneManager->getActiveCamera(), viewState().flightCamera);

        // State is reset between the click and the key, so the key is judged on its own and not on
        // what the click left.
        startFromHourAndFast();
        EXPECT_TRUE(postKey(command.key, true));
        EXPECT_EQ(simulatedSecondsPerRealSecond(), command.rate);
        EXPECT_NEAR(flightSpeed(viewState().flightCamera), command.flightSpeed, 1e-3f);
        EXPECT_EQ(gContext.timer->getSpeed(), 1.0f);
        EXPECT_EQ(gContext.sceneManager->getActiveCamera(), viewState().flightCamera);
    }
}

TEST_F(InputTest, NothingActsBehindAModalWindow)
{
    showMessageBox(L"Earth", L"Our planet.");
    scene::ICameraSceneNode* before = viewState().flightCamera;

    // 913 and key 5 are speed commands in the table, so the unchanged start rate shows that both
    // were dropped behind the box.
    clickNewButton(913);
    // A false result is what leaves these keys to the engine, so dispatchEvent must not claim them
    // while a modal window is open.
    EXPECT_FALSE(dispatchEvent(makeKeyEvent(KEY_KEY_5, true)));
    EXPECT_FALSE(dispatchEvent(makeKeyEvent(KEY_SPACE, true)));
    EXPECT_FALSE(dispatchEvent(makeKeyEvent(KEY_KEY_0, true)));

    EXPECT_EQ(simulatedSecondsPerRealSecond(), MINUTE_PER_SECOND_RATE);
    EXPECT_FALSE(simulatedClockPaused());
    EXPECT_EQ(viewState().flightCamera, before);
    EXPECT_FALSE(viewState().mouseLook);
    EXPECT_FALSE(fadeState().exitRequested);
    EXPECT_TRUE(modalWindowOpen());
}

TEST_F(InputTest, KeyReleasesNeverRunACommand)
{
    scene::ICameraSceneNode* before = viewState().flightCamera;
    // The list mixes Escape, Space and two table keys, each sent as a release only.
    for (EKEY_CODE key : {KEY_ESCAPE, KEY_SPACE, KEY_KEY_3, KEY_KEY_C})
    {
        SCOPED_TRACE(key);
        EXPECT_FALSE(dispatchEvent(makeKeyEvent(key, false)));
    }
    EXPECT_EQ(simulatedSecondsPerRealSecond(), MINUTE_PER_SECOND_RATE);
    // The flight speed is still the one SetUp gave the camera, so the release of C changed
    // nothing.
    EXPECT_TRUE(fliesAt(viewState().flightCamera, FLIGHT_SPEED_SLOW));
    EXPECT_EQ(viewState().flightCamera, before);
    EXPECT_FALSE(viewState().mouseLook);
    EXPECT_FALSE(fadeState().exitRequested);
}

TEST_F(InputTest, KeysOutsideTheTableGoOnToTheCamera)
{
    // These are movement keys and one unmapped key. A false result passes them on, so the flight
    // camera can still act on them.
    for (EKEY_CODE key : {KEY_KEY_W, KEY_KEY_A, KEY_UP, KEY_KEY_Q, KEY_F2})
    {
        SCOPED_TRACE(key);
        EXPECT_FALSE(dispatchEvent(makeKeyEvent(key, true)));
    }
}

TEST_F(InputTest, EscapeStartsTheExitFade)
{
    // The fader starts hidden, so its visibility afterwards shows that Escape started it. isReady
    // being false means the fade is still running.
    interfaceTexts().fader = gContext.guiEnvironment->addInOutFader();
    interfaceTexts().fader->setVisible(false);

    EXPECT_TRUE(postKey(KEY_ESCAPE, true));

    EXPECT_TRUE(fadeState().exitRequested);
    EXPECT_TRUE(interfaceTexts().fader->isVisible());
    EXPECT_FALSE(interfaceTexts().fader->isReady());
}

TEST_F(InputTest, LogEventsPassStraightThrough)
{
    SEvent event;
    event.EventType = EET_LOG_TEXT_EVENT;
    event.LogEvent.Text = "engine line";
    event.LogEvent.Level = ELL_INFORMATION;
    // Log events return false and leave the clock alone.
    EXPECT_FALSE(dispatchEvent(event));
    EXPECT_EQ(simulatedSecondsPerRealSecond(), MINUTE_PER_SECOND_RATE);

    // logMessage goes through the engine's logger and reaches the capture through RoutingReceiver.
    logMessage("a line through the logger");
    EXPECT_TRUE(logged("a line through the logger"));
}

TEST_F(InputTest, ClosingAMessageBoxEndsTheModalState)
{
    showMessageBox(L"Earth", L"The third planet.");
    ASSERT_TRUE(modalWindowOpen());

    // The box's report that it closes is not what ends the state: the box going is.
    SEvent cancel;
    cancel.EventType = EET_GUI_EVENT;
    cancel.GUIEvent.Caller = nullptr;
    cancel.GUIEvent.Element = nullptr;
    cancel.GUIEvent.EventType = gui::EGET_MESSAGEBOX_CANCEL;
    // dispatchEvent takes the report, yet the modal state outlives it.
    EXPECT_TRUE(dispatchEvent(cancel));
    EXPECT_TRUE(modalWindowOpen());
    gui::IGUIElement* box = topMessageBox();
    ASSERT_NE(box, nullptr);
    // The first button that is not the title bar's close button is the box's own button, and
    // clicking it removes the box.
    for (gui::IGUIElement* child : box->getChildren())
        if (child->getType() == gui::EGUIET_BUTTON &&
            child != static_cast<gui::IGUIWindow*>(box)->getCloseButton())
        {
            clickElement(child);
            break;
        }
    EXPECT_FALSE(modalWindowOpen());

    // Keys act again once the box is gone.
    EXPECT_TRUE(postKey(KEY_KEY_2, true));
    // Key 2 now sets an hour a second, as the speed table lists for it.
    EXPECT_EQ(simulatedSecondsPerRealSecond(), HOUR_PER_SECOND_RATE);
}

TEST_F(InputTest, UnknownButtonsAreLeftToTheInterface)
{
    gui::IGUIButton* button =
        gContext.guiEnvironment->addButton(core::rect<s32>(10, 10, 40, 30), nullptr, 4242, L"?");
    // The id 4242 matches no command, so the receiver returns false and changes no state.
    EXPECT_FALSE(dispatchEvent(buttonClickedEvent(button)));
    EXPECT_EQ(simulatedSecondsPerRealSecond(), MINUTE_PER_SECOND_RATE);
    EXPECT_FALSE(fadeState().exitRequested);
}
