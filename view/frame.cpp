#include "view/frame.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "core/settings.h"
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
#include "view/viewState.h"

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
    orbitCamera().update(monotonicMilliseconds());
}

void drawFrameContents(bool withGui)
{
    // The orrery writes its own names, so the body labels stay away.
    if (viewState().mode == ViewMode::Orrery)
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
    gContext.videoDriver->beginScene(gSettings.clearBackBuffer, gSettings.clearZBuffer,
                                     gSettings.clearColor);
    updateFrame();
    drawFrameContents(false);
    // The picture without the interface is in the frame now (the time-lapse reads it here).
    if (beforeInterface)
        beforeInterface();
    gContext.guiEnvironment->drawAll();
    gContext.videoDriver->endScene();
}
