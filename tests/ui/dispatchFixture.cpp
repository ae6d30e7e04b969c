/*
 * Implements the InputTest fixture. SetUp adds to the NULL device a reset measurer, the two
 * cameras and the program's GameEventReceiver, wrapped in a RoutingReceiver. The post helpers
 * build key and mouse events and post them to the device so they take the engine's own route.
 * TearDown unhooks the routing receiver from the device before deleting both receivers, and resets
 * the global measurer so it keeps nothing tied to the device that goes away.
 */
#include "tests/ui/dispatchFixture.h"

#include "core/appContext.h"
#include "measurer/GameMeasurer.h"
#include "ui/GameEventReceiver.h"
#include "ui/commands.h"
#include "view/flightCamera.h"
#include "view/viewState.h"

using namespace irr;

// The result of whichever receiver took the event is passed back unchanged. The engine's handling
// therefore depends on the program's answer, and log lines end up in the capture that logged
// reads.
bool RoutingReceiver::OnEvent(const SEvent& event)
{
    if (event.EventType == EET_LOG_TEXT_EVENT)
        return log.OnEvent(event);
    return program.OnEvent(event);
}

SEvent makeKeyEvent(EKEY_CODE key, bool pressedDown)
{
    SEvent event;
    event.EventType = EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = key;
    event.KeyInput.PressedDown = pressedDown;
    // SEvent has no constructor, so every field a receiver might read is set here. Key events
    // carry no character and no modifiers.
    event.KeyInput.Char = 0;
    event.KeyInput.Shift = false;
    event.KeyInput.Control = false;
    return event;
}

void InputTest::SetUp()
{
    NullDeviceTest::SetUp();
    // The fatal-failure check stops SetUp before it uses a device that failed to start.
    ASSERT_FALSE(HasFatalFailure());
    gameMeasurer().init();
    // The speed is FLIGHT_SPEED_SLOW divided by 1000, so this call takes it per millisecond while
    // the tests read flight speed per real second.
    viewState().flightCamera = createFlightCamera(core::vector3df(-400, 0, 0), 50.0f,
                                                  FLIGHT_SPEED_SLOW / 1000.0f, nullptr);
    ASSERT_NE(viewState().flightCamera, nullptr);
    viewState().flightCamera->setFarValue(10000.0f);
    viewState().flightCamera->setInputReceiverEnabled(false);
    viewState().galaxyCamera = gContext.sceneManager->addCameraSceneNode(
        nullptr, core::vector3df(100000, 100080, 99880), core::vector3df(99998, 100005, 99970), -1);
    // The flight camera is made active, which the speed tests check stays so after each command.
    gContext.sceneManager->setActiveCamera(viewState().flightCamera);

    receiver = new GameEventReceiver();
    // The routing receiver holds references to log and to the program's receiver, so both must
    // outlive it.
    routing = new RoutingReceiver(log, *receiver);
    device->setEventReceiver(routing);
}

void InputTest::TearDown()
{
    // The measurer is a global: forget the GUI elements that go with this device.
    gameMeasurer().init();
    if (device)
        device->setEventReceiver(nullptr);
    // The device has already dropped its pointer, so no event can reach the deleted receivers.
    delete routing;
    routing = nullptr;
    delete receiver;
    receiver = nullptr;
    NullDeviceTest::TearDown();
}

bool InputTest::postKey(EKEY_CODE key, bool pressedDown)
{
    return device->postEventFromUser(makeKeyEvent(key, pressedDown));
}

void InputTest::postClick(s32 x, s32 y)
{
    SEvent event;
    event.EventType = EET_MOUSE_INPUT_EVENT;
    event.MouseInput.X = x;
    event.MouseInput.Y = y;
    event.MouseInput.Wheel = 0;
    event.MouseInput.Shift = false;
    event.MouseInput.Control = false;
    // A move comes first so the GUI sees the cursor over the point before the press. Press and
    // release then land at the same spot, making a full click for whatever lies under it.
    event.MouseInput.Event = EMIE_MOUSE_MOVED;
    event.MouseInput.ButtonStates = 0;
    device->postEventFromUser(event);
    event.MouseInput.Event = EMIE_LMOUSE_PRESSED_DOWN;
    event.MouseInput.ButtonStates = EMBSM_LEFT;
    device->postEventFromUser(event);
    event.MouseInput.Event = EMIE_LMOUSE_LEFT_UP;
    event.MouseInput.ButtonStates = 0;
    device->postEventFromUser(event);
}

void InputTest::clickElement(gui::IGUIElement* element)
{
    // The click lands on the centre of the element's screen rectangle, so the element must be
    // visible and not covered.
    const core::position2d<s32> centre = element->getAbsolutePosition().getCenter();
    postClick(centre.X, centre.Y);
}

void InputTest::clickNewButton(s32 id)
{
    // The temporary button at (700, 200) carries the id the receiver maps to a command. It is
    // removed right after the click so later lookups do not find it.
    gui::IGUIButton* button =
        gContext.guiEnvironment->addButton(core::rect<s32>(700, 200, 720, 222), nullptr, id, L"b");
    clickElement(button);
    button->remove();
}

SEvent InputTest::buttonClickedEvent(gui::IGUIElement* caller) const
{
    // The event is built without Element, like guiEvent in the window helpers, for tests that call
    // dispatchEvent directly.
    SEvent event;
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.Caller = caller;
    event.GUIEvent.Element = nullptr;
    event.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    return event;
}
