#include "ui/keyboard.h"

#include "core/appContext.h"
#include "core/simClock.h"
#include "ui/commands.h"
#include "ui/infoWindows.h"
#include "ui/orreryControls.h"
#include "ui/screenshot.h"
#include "ui/timeLapse.h"
#include "view/constellations.h"
#include "view/flightCamera.h"
#include "view/orbitCamera.h"
#include "view/scenePick.h"
#include "view/viewState.h"

using namespace irr;

namespace
{

//! Key codes the release sweep sends, 0 to 254.
constexpr s32 RELEASED_KEY_COUNT = 255;

//! Sends a key-up for every key code to each event-receiving animator of the camera, so that a
//! key still held when input was switched does not keep the camera moving.
void releaseHeldKeys(scene::ICameraSceneNode* camera)
{
    if (!camera)
        return;
    SEvent release;
    release.EventType = EET_KEY_INPUT_EVENT;
    release.KeyInput.Char = 0;
    release.KeyInput.PressedDown = false;
    release.KeyInput.Shift = false;
    release.KeyInput.Control = false;

    const core::list<scene::ISceneNodeAnimator*>& animators = camera->getAnimators();
    for (core::list<scene::ISceneNodeAnimator*>::ConstIterator it = animators.begin();
         it != animators.end(); ++it)
    {
        if (!(*it)->isEventReceiverEnabled())
            continue;
        for (s32 code = 0; code < RELEASED_KEY_COUNT; ++code)
        {
            release.KeyInput.Key = static_cast<EKEY_CODE>(code);
            (*it)->OnEvent(release);
        }
    }
}

} // namespace

bool handleSpeedKey(EKEY_CODE key)
{
    // The clock and the flight animator take the new rate as they are: the camera stays where
    // it stands, looks where it looked and keeps its input.
    switch (key)
    {
    case KEY_KEY_K:
        setSimulatedSecondsPerRealSecond(REAL_TIME_RATE);
        return true;
    case KEY_KEY_1:
        setSimulatedSecondsPerRealSecond(MINUTE_PER_SECOND_RATE);
        return true;
    case KEY_KEY_2:
        setSimulatedSecondsPerRealSecond(HOUR_PER_SECOND_RATE);
        return true;
    case KEY_KEY_3:
        setSimulatedSecondsPerRealSecond(DAY_PER_SECOND_RATE);
        return true;
    case KEY_KEY_4:
        setSimulatedSecondsPerRealSecond(WEEK_PER_SECOND_RATE);
        return true;
    case KEY_KEY_5:
        setSimulatedSecondsPerRealSecond(THIRTY_DAYS_PER_SECOND_RATE);
        return true;
    case KEY_KEY_Z:
        setFlightSpeed(viewState().flightCamera, FLIGHT_SPEED_SLOW);
        return true;
    case KEY_KEY_X:
        setFlightSpeed(viewState().flightCamera, FLIGHT_SPEED_NORMAL);
        return true;
    case KEY_KEY_C:
        setFlightSpeed(viewState().flightCamera, FLIGHT_SPEED_FAST);
        return true;
    default:
        return false;
    }
}

bool handleKey(const SEvent& event)
{
    if (event.EventType != EET_KEY_INPUT_EVENT || !event.KeyInput.PressedDown)
        return false;

    switch (event.KeyInput.Key)
    {
    case KEY_ESCAPE:
        requestExit();
        return true;
    case KEY_KEY_L:
        toggleLabels();
        return true;
    case KEY_KEY_R:
        toggleRulerMode();
        return true;
    case KEY_KEY_M:
        openMeasurer();
        return true;
    case KEY_KEY_H:
        returnHome();
        return true;
    case KEY_F1:
        showHelp();
        return true;
    case KEY_SNAPSHOT:
    case KEY_PRINT:
        screenshotCommand();
        return true;
    case KEY_SPACE:
        // A Look choice holds the camera where mouse look cannot turn it: Space lets it go.
        viewState().lookFromSelection = 0;
        viewState().lookAtSelection = 0;
        // From the orrery, Space flies again: the view it replaced comes back with mouse look on.
        if (viewState().mode == ViewMode::Orrery)
        {
            closeOrreryView(true);
            if (!viewState().mouseLook)
                toggleMouseLook();
            return true;
        }
        toggleMouseLook();
        return true;
    case KEY_KEY_O:
        toggleOrreryView();
        return true;
    case KEY_KEY_0:
        setSimulatedClockPaused(!simulatedClockPaused());
        return true;
    case KEY_KEY_N:
        startSimulatedClockFromWallClock();
        return true;
    case KEY_KEY_T:
        toggleTimeLapse();
        return true;
    case KEY_KEY_V:
        toggleConstellations();
        return true;
    case KEY_KEY_J:
        setSimulatedClockReversed(!simulatedClockReversed());
        return true;
    default:
        return handleSpeedKey(event.KeyInput.Key);
    }
}

bool handleFlightWheel(const SEvent& event)
{
    if (event.EventType != EET_MOUSE_INPUT_EVENT || event.MouseInput.Event != EMIE_MOUSE_WHEEL ||
        !viewState().flightCamera || viewState().mode != ViewMode::Solar ||
        orbitCamera().phase() != ORBIT_OFF)
        return false;
    if (!viewState().mouseLook &&
        isOverInterface(core::position2d<s32>(event.MouseInput.X, event.MouseInput.Y)))
        return false;
    viewState().flightCamera->setFOV(
        zoomedFieldOfView(viewState().flightCamera->getFOV(), event.MouseInput.Wheel));
    return true;
}

void returnHome()
{
    orbitCamera().stop();
    closeOrreryView(false);
    activateViewCamera(ViewMode::Solar);
    viewState().lookFromSelection = 0;
    viewState().lookAtSelection = 0;
    if (viewState().mouseLook)
        toggleMouseLook();
    scene::ICameraSceneNode* camera = viewState().flightCamera;
    if (!camera)
        return;
    // The camera that flies on stands, looks and sees as it did at start; its flight speed stays.
    camera->setPosition(FLIGHT_START_POSITION);
    camera->updateAbsolutePosition();
    camera->setUpVector(core::vector3df(0.0f, 1.0f, 0.0f));
    camera->setTarget(FLIGHT_START_TARGET);
    camera->setFarValue(FLIGHT_FAR_VALUE);
    camera->setFOV(FLIGHT_START_FOV);
}

void toggleMouseLook()
{
    viewState().mouseLook = !viewState().mouseLook;
    if (gContext.cursorControl)
    {
        gContext.cursorControl->setVisible(!viewState().mouseLook);
        if (viewState().mouseLook)
            gContext.cursorControl->setPosition(0.5f, 0.5f);
    }
    if (viewState().flightCamera)
    {
        viewState().flightCamera->setInputReceiverEnabled(viewState().mouseLook);
        releaseHeldKeys(viewState().flightCamera);
    }
}
