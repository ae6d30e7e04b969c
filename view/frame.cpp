#include "view/frame.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "core/simClock.h"
#include "scene/bodyPlacement.h"
#include "view/bodyLabels.h"
#include "view/constellations.h"
#include "view/hoverFollow.h"
#include "view/interface.h"
#include "view/modalWindows.h"
#include "view/orbitCamera.h"
#include "view/orbitOverlay.h"
#include "view/orreryView.h"
#include "view/textPanels.h"

using namespace irr;

namespace
{

//! The engine's time and the monotonic clock's when frames began to set the engine's timer.
bool engineTimerHeld = false;
u32 engineTimeAtStart = 0;
u32 monotonicAtStart = 0;

//! The engine's timer follows the wall clock: a step of it (a time server's correction, a
//! manual change, a resumed virtual machine) made the engine's animators take one long step,
//! and the flight camera, whose step is its speed times that time, left the solar system.
//! The timer is set from the monotonic clock before anything of the frame reads it.
void holdEngineTimerToMonotonicClock()
{
    const u32 now = monotonicMilliseconds();
    if (!engineTimerHeld)
    {
        engineTimeAtStart = gContext.timer->getTime();
        monotonicAtStart = now;
        engineTimerHeld = true;
    }
    gContext.timer->setTime(engineTimeAtStart + (now - monotonicAtStart));
}

} // namespace

void updateCursorRestore()
{
    if (cursorRestoreCountdown > 0)
        --cursorRestoreCountdown;
    if (cursorRestoreCountdown == 0)
    {
        if (gContext.cursorControl)
            gContext.cursorControl->setPosition(savedCursorPos);
        cursorRestoreCountdown = -1;
    }
}

void updateFader()
{
    if (!fader)
        return;
    if (!fadeInStarted)
    {
        if (!fader->isReady())
            return;
        fader->fadeIn(FADE_MILLISECONDS);
        fadeInStarted = true;
    }
    if (fader->isVisible() && fader->isReady())
    {
        if (exitRequested)
            gContext.device->closeDevice();
        else
            fader->setVisible(false);
    }
}

void updateFrame()
{
    holdEngineTimerToMonotonicClock();
    advanceSimulatedClockToNow();
    // The bodies first: the panels, the hover pick and the camera follow read where they stand.
    placeBodies(simulatedJulianDate());
    updateCursorRestore();
    updateFader();
    keepModalWindowsInsideWindow();
    updateDateText();
    updateClockPausedMark();
    updateCameraChoiceText();
    updateInterfaceButtons();
    updateDistanceText();
    updateSysInfoText();
    updateHoverPick();
    updateCameraFollow();
    updateOrbitCamera(monotonicMilliseconds());
}

void drawFrameContents(bool withGui)
{
    // The orrery writes its own names, so the body labels stay away.
    if (orreryView)
    {
        drawOrreryContents();
    }
    else
    {
        gContext.sceneManager->drawAll();
        drawConstellations();
        drawOrbitOverlay();
        drawBodyLabels();
    }
    if (withGui)
        gContext.guiEnvironment->drawAll();
}

void drawFrame(void (*beforeInterface)())
{
    const bool faderWasShown = fader && fader->isVisible();
    gContext.videoDriver->beginScene(gContext.clearBackBuffer, gContext.clearZBuffer,
                                     gContext.clearColor);
    updateFrame();
    drawFrameContents(false);
    // The picture without the interface is in the frame now (the time-lapse reads it here).
    if (beforeInterface)
        beforeInterface();
    gContext.guiEnvironment->drawAll();
    gContext.videoDriver->endScene();
    // Only the end of the start-up fade hides the fader (the exit fade closes the device
    // instead). Said once the first uncovered frame is shown, so that whoever reads the log
    // knows the view is no longer dimmed.
    if (faderWasShown && fader && !fader->isVisible())
        logMessage("The start-up fade-in has ended.");
}
