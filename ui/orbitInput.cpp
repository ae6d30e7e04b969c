#include "ui/orbitInput.h"

#include "core/appContext.h"
#include "core/simClock.h"
#include "ui/commands.h"
#include "ui/keyboard.h"
#include "ui/orreryControls.h"
#include "view/orbitCamera.h"
#include "view/scenePick.h"
#include "view/viewState.h"

#include <cstdlib>

using namespace irr;

namespace
{

// A press that moves farther than this (in pixels, along either axis) before its release is a
// drag, not a click.
constexpr s32 DRAG_THRESHOLD_PIXELS = 4;
// Degrees the camera turns around the body per pixel dragged.
constexpr f32 DEGREES_PER_PIXEL = 0.3f;
// One wheel step takes the camera this many times nearer or farther.
constexpr f32 WHEEL_STEP_FACTOR = 1.15f;

//! The flight camera's scene lies under the position and the cursor is free to point at it.
bool sceneUnder(const core::position2d<s32>& at)
{
    return !viewState().mouseLook && viewState().mode == ViewMode::Solar && !isOverInterface(at);
}

bool canGoTo(GameObject* object)
{
    return orbitBodyFor(object) != nullptr;
}

//! Only bodies count: the points of a belt drawn in front of a small planet do not stop the
//! camera from going to it.
bool goToPickedAt(const core::position2d<s32>& at)
{
    return sceneUnder(at) && goToBody(pickObjectAt(at, canGoTo));
}

bool pressOnScene(const core::position2d<s32>& at)
{
    if (orbitCamera().phase() == ORBIT_OFF || !sceneUnder(at))
        return false;
    orbitDrag().press(at);
    return true;
}

bool handleMouse(const SEvent::SMouseInput& mouse)
{
    const core::position2d<s32> at(mouse.X, mouse.Y);
    switch (mouse.Event)
    {
    case EMIE_RMOUSE_PRESSED_DOWN:
        return goToPickedAt(at);
    case EMIE_LMOUSE_PRESSED_DOWN:
        return pressOnScene(at);
    case EMIE_MOUSE_MOVED:
        return orbitDrag().moveTo(mouse);
    case EMIE_LMOUSE_LEFT_UP:
        return orbitDrag().release();
    case EMIE_MOUSE_WHEEL:
        if (orbitCamera().phase() == ORBIT_OFF || !sceneUnder(at))
            return false;
        // The wheel rolled away from the user brings the camera nearer.
        orbitCamera().zoom(mouse.Wheel > 0.0f ? 1.0f / WHEEL_STEP_FACTOR : WHEEL_STEP_FACTOR);
        return true;
    default:
        return false;
    }
}

bool handleKeyPress(EKEY_CODE key)
{
    switch (key)
    {
    case KEY_KEY_G:
        return gContext.cursorControl && goToPickedAt(gContext.cursorControl->getPosition());
    // Mouse look and the flight keys take the camera back where it stands; the keys themselves
    // go on to do what they always do.
    case KEY_SPACE:
    case KEY_KEY_W:
    case KEY_KEY_A:
    case KEY_KEY_S:
    case KEY_KEY_D:
    case KEY_UP:
    case KEY_DOWN:
    case KEY_LEFT:
    case KEY_RIGHT:
        orbitCamera().stop();
        return false;
    default:
        return false;
    }
}

} // namespace

OrbitDrag& orbitDrag()
{
    static OrbitDrag drag;
    return drag;
}

void OrbitDrag::press(const core::position2d<s32>& at)
{
    *this = OrbitDrag();
    held_ = true;
    pressedAt_ = at;
    last_ = at;
}

bool OrbitDrag::moveTo(const SEvent::SMouseInput& mouse)
{
    if (!held_)
        return false;
    // The release may have happened outside the window, where no event reports it.
    if (!mouse.isLeftPressed())
    {
        *this = OrbitDrag();
        return false;
    }
    const core::position2d<s32> at(mouse.X, mouse.Y);
    if (!dragging_)
    {
        if (std::abs(at.X - pressedAt_.X) <= DRAG_THRESHOLD_PIXELS &&
            std::abs(at.Y - pressedAt_.Y) <= DRAG_THRESHOLD_PIXELS)
            return true;
        dragging_ = true;
    }
    // Dragging right swings the body's near side to the right, as if turning it by hand.
    orbitCamera().turn(-(at.X - last_.X) * DEGREES_PER_PIXEL, (at.Y - last_.Y) * DEGREES_PER_PIXEL);
    last_ = at;
    return true;
}

bool OrbitDrag::release()
{
    if (!held_)
        return false;
    const OrbitDrag ended = *this;
    *this = OrbitDrag();
    if (ended.dragging_)
        return true;
    // A press and release in one place is the click that shows a description.
    SEvent click;
    click.EventType = EET_MOUSE_INPUT_EVENT;
    click.MouseInput.Event = EMIE_LMOUSE_PRESSED_DOWN;
    click.MouseInput.X = ended.pressedAt_.X;
    click.MouseInput.Y = ended.pressedAt_.Y;
    click.MouseInput.Wheel = 0.0f;
    click.MouseInput.Shift = false;
    click.MouseInput.Control = false;
    click.MouseInput.ButtonStates = EMBSM_LEFT;
    handleObjectClick(click);
    return true;
}

bool goToBody(GameObject* picked)
{
    GameObject* body = orbitBodyFor(picked);
    if (!body || !gContext.timer || !orbitCamera().startGoTo(body, monotonicMilliseconds()))
        return false;
    // The flight is seen through the flight camera (the Camera window's Go to list can be
    // chosen while the orrery is open).
    closeOrreryView(false);
    if (viewState().mouseLook)
        toggleMouseLook();
    // Riding or aiming at a body would pull the camera away every frame.
    viewState().lookFromSelection = 0;
    viewState().lookAtSelection = 0;
    return true;
}

bool handleOrbitInput(const SEvent& event)
{
    if (event.EventType == EET_MOUSE_INPUT_EVENT)
        return handleMouse(event.MouseInput);
    if (event.EventType == EET_KEY_INPUT_EVENT && event.KeyInput.PressedDown)
        return handleKeyPress(event.KeyInput.Key);
    return false;
}
