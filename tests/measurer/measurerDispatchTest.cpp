#include "core/appContext.h"
#include "measurer/GameMeasurer.h"
#include "tests/support/nullDevice.h"
#include "ui/GameEventReceiver.h"
#include "view/frame.h"
#include "view/modalWindows.h"
#include "view/viewState.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{
// Log lines go to the capture, everything else takes the engine's real route: the program's
// receiver, then the GUI.
class Routing : public IEventReceiver
{
public:
    Routing(LogCapture& capture, IEventReceiver& receiver) : log(capture), program(receiver) {}

    bool OnEvent(const SEvent& event) override
    {
        if (event.EventType == EET_LOG_TEXT_EVENT)
            return log.OnEvent(event);
        return program.OnEvent(event);
    }

private:
    LogCapture& log;
    IEventReceiver& program;
};
} // namespace

// The main panel's buttons on the NULL device, with the program's receiver installed.
class MeasurerDispatch : public NullDeviceTest
{
protected:
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        gui::IGUIEnvironment* environment = gContext.guiEnvironment;
        labelsButton =
            environment->addButton(core::rect<s32>(174, 4, 254, 23), nullptr, 444, L"Labels");
        measurerButton =
            environment->addButton(core::rect<s32>(342, 4, 422, 23), nullptr, 780, L"Measurer");
        gameMeasurer().init();
        routing = new Routing(log, receiver);
        device->setEventReceiver(routing);
    }

    void TearDown() override
    {
        if (device)
            device->setEventReceiver(nullptr);
        delete routing;
        gameMeasurer().close();
        gameMeasurer().init();
        NullDeviceTest::TearDown();
    }

    void postMouse(EMOUSE_INPUT_EVENT type, s32 x, s32 y, f32 wheel = 0)
    {
        device->postEventFromUser(mouseEvent(type, x, y, wheel));
    }

    void click(s32 x, s32 y)
    {
        postMouse(EMIE_MOUSE_MOVED, x, y);
        postMouse(EMIE_LMOUSE_PRESSED_DOWN, x, y);
        postMouse(EMIE_LMOUSE_LEFT_UP, x, y);
    }

    void postKey(EKEY_CODE key, bool pressedDown)
    {
        SEvent event;
        event.EventType = EET_KEY_INPUT_EVENT;
        event.KeyInput.Key = key;
        event.KeyInput.PressedDown = pressedDown;
        event.KeyInput.Char = 0;
        event.KeyInput.Shift = false;
        event.KeyInput.Control = false;
        device->postEventFromUser(event);
    }

    GameEventReceiver receiver;
    Routing* routing = nullptr;
    gui::IGUIButton* labelsButton = nullptr;
    gui::IGUIButton* measurerButton = nullptr;
};

TEST_F(MeasurerDispatch, TheButtonOpensTheViewWhichTakesEveryEventUntilClose)
{
    click(382, 13);
    ASSERT_TRUE(gameMeasurer().isActive());
    EXPECT_TRUE(modalWindowOpen());
    EXPECT_FALSE(gContext.sceneManager->getRootSceneNode()->isVisible());
    ASSERT_NE(gameMeasurer().closeButton, nullptr);
    EXPECT_EQ(gameMeasurer().closeButton->getRelativePosition(),
              measurerButton->getRelativePosition());

    // A drag through the device pans the view.
    postMouse(EMIE_LMOUSE_PRESSED_DOWN, 300, 300);
    postMouse(EMIE_MOUSE_MOVED, 400, 300);
    postMouse(EMIE_LMOUSE_LEFT_UP, 400, 300);
    EXPECT_NEAR(gameMeasurer().toScreenX(0), 100, 1);

    // Escape and the other buttons do nothing while the view is open.
    postKey(KEY_ESCAPE, true);
    postKey(KEY_ESCAPE, false);
    EXPECT_FALSE(fadeState().exitRequested);
    SEvent labelsClick;
    labelsClick.EventType = EET_GUI_EVENT;
    labelsClick.GUIEvent.Caller = labelsButton;
    labelsClick.GUIEvent.Element = nullptr;
    labelsClick.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    EXPECT_FALSE(dispatchEvent(labelsClick));
    EXPECT_FALSE(viewState().labelsVisible);
    EXPECT_TRUE(gameMeasurer().isActive());
    EXPECT_TRUE(modalWindowOpen());

    // The real click on "Close" removes the button from inside its own event.
    click(382, 13);
    EXPECT_FALSE(gameMeasurer().isActive());
    EXPECT_FALSE(modalWindowOpen());
    EXPECT_TRUE(gContext.sceneManager->getRootSceneNode()->isVisible());

    // The next click on the same spot is the "Measurer" button again, and the view comes back
    // where it was left.
    click(382, 13);
    EXPECT_TRUE(gameMeasurer().isActive());
    EXPECT_NEAR(gameMeasurer().toScreenX(0), 100, 1);
}
