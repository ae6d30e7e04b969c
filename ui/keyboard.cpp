#include "ui/keyboard.h"

#include "core/appContext.h"
#include "core/globals.h"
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

//! A new time or camera speed: the camera is rebuilt (the simulated clock reads timeSpeed).
void applySpeedChange()
{
    if (gContext.cursorControl)
        savedCursorPos = gContext.cursorControl->getPosition();
    // The new camera centres the cursor on its first animation; the frame step puts it back.
    cursorRestoreCountdown = 2;
    recreateFlightCamera();
}

} // namespace

bool handleKey(const SEvent& event)
{
    s32 key = pendingKey;
    if (key == 0)
    {
        if (event.EventType != EET_KEY_INPUT_EVENT || !event.KeyInput.PressedDown)
            return false;
        key = event.KeyInput.Key;
    }

    switch (key)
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
        lookFromSelection = 0;
        lookAtSelection = 0;
        // From the orrery, Space flies again: the view it replaced comes back with mouse look on.
        if (orreryView)
        {
            closeOrreryView(true);
            if (!mouseLook)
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
    case KEY_KEY_K:
        timeSpeed = REAL_TIME_SPEED; // a simulated second per real second
        break;
    case KEY_KEY_1:
        timeSpeed = 0.06f; // a simulated minute per real second
        break;
    case KEY_KEY_2:
        timeSpeed = 3.6f; // an hour
        break;
    case KEY_KEY_3:
        timeSpeed = 86.4f; // a day
        break;
    case KEY_KEY_4:
        timeSpeed = 604.8f; // a week
        break;
    case KEY_KEY_5:
        timeSpeed = 2592.0f; // thirty days
        break;
    case KEY_KEY_Z:
        cameraSpeed = 250.0f;
        break;
    case KEY_KEY_X:
        cameraSpeed = 1000.0f;
        break;
    case KEY_KEY_C:
        cameraSpeed = 2500.0f;
        break;
    default:
        return false;
    }
    applySpeedChange();
    return true;
}

bool handleFlightWheel(const SEvent& event)
{
    if (event.EventType != EET_MOUSE_INPUT_EVENT || event.MouseInput.Event != EMIE_MOUSE_WHEEL ||
        !flightCamera || galaxyView || orreryView || orbitPhase() != ORBIT_OFF)
        return false;
    if (!mouseLook &&
        isOverInterface(core::position2d<s32>(event.MouseInput.X, event.MouseInput.Y)))
        return false;
    flightCamera->setFOV(zoomedFieldOfView(flightCamera->getFOV(), event.MouseInput.Wheel));
    return true;
}

void returnHome()
{
    stopOrbit();
    closeOrreryView(false);
    if (galaxyView)
        toggleGalaxyView();
    lookFromSelection = 0;
    lookAtSelection = 0;
    if (mouseLook)
        toggleMouseLook();
    // A new camera stands and looks as the first one did. It centres the cursor on its first
    // animation; the frame step puts the cursor back.
    if (gContext.cursorControl)
        savedCursorPos = gContext.cursorControl->getPosition();
    cursorRestoreCountdown = 2;
    scene::ICameraSceneNode* camera =
        createFlightCamera(FLIGHT_START_POSITION, 50.0f, flightCameraMoveSpeed(), nullptr);
    if (!camera)
        return;
    camera->setFarValue(FLIGHT_FAR_VALUE);
    camera->setFOV(FLIGHT_START_FOV);
    camera->setInputReceiverEnabled(mouseLook);
    if (flightCamera)
        flightCamera->remove();
    flightCamera = camera;
}

void toggleMouseLook()
{
    mouseLook = !mouseLook;
    if (gContext.cursorControl)
    {
        gContext.cursorControl->setVisible(!mouseLook);
        if (mouseLook)
            gContext.cursorControl->setPosition(0.5f, 0.5f);
    }
    if (flightCamera)
    {
        flightCamera->setInputReceiverEnabled(mouseLook);
        releaseHeldKeys(flightCamera);
    }
}

void recreateFlightCamera()
{
    scene::ICameraSceneNode* oldCamera = flightCamera;
    scene::ICameraSceneNode* camera =
        createFlightCamera(core::vector3df(-500, 0, -200), 50.0f, flightCameraMoveSpeed(), nullptr);
    if (!camera)
        return;
    // The engine made the new camera active.
    if (galaxyView)
        gContext.sceneManager->setActiveCamera(galaxyCamera);
    if (orreryView)
        gContext.sceneManager->setActiveCamera(orreryCamera);
    camera->setInputReceiverEnabled(mouseLook);

    if (oldCamera)
    {
        // An FPS camera binds its rotation to its target, and the target is read against the
        // absolute position: place the camera first, then aim it at the old target.
        camera->setFarValue(oldCamera->getFarValue());
        camera->setFOV(oldCamera->getFOV());
        camera->setPosition(oldCamera->getPosition());
        camera->updateAbsolutePosition();
        camera->setUpVector(oldCamera->getUpVector());
        camera->setTarget(oldCamera->getTarget());
        oldCamera->remove();
    }
    flightCamera = camera;
}
