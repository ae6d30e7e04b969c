#include "view/frame.h"

#include "core/appContext.h"
#include "core/settings.h"
#include "core/simClock.h"
#include "scene/GameMap.h"
#include "scene/bodyPlacement.h"
#include "scene/sphereDetail.h"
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

EngineTimerHold& engineTimerHold()
{
    static EngineTimerHold hold;
    return hold;
}

void EngineTimerHold::apply(ITimer* timer)
{
    if (!timer)
        return;
    const u32 now = monotonicMilliseconds();
    if (!held_)
    {
        engineAtStart_ = timer->getTime();
        monotonicAtStart_ = now;
        held_ = true;
    }
    timer->setTime(engineAtStart_ + (now - monotonicAtStart_));
}

FadeState& fadeState()
{
    static FadeState state;
    return state;
}

void updateFader()
{
    gui::IGUIInOutFader* fader = interfaceTexts().fader;
    FadeState& fades = fadeState();
    if (!fader)
        return;
    if (!fades.fadeInStarted)
    {
        if (!fader->isReady())
            return;
        fader->fadeIn(FADE_MILLISECONDS);
        fades.fadeInStarted = true;
    }
    if (fader->isVisible() && fader->isReady())
    {
        if (fades.exitRequested)
            gContext.device->closeDevice();
        else
            fader->setVisible(false);
    }
}

void updateFrame()
{
    engineTimerHold().apply(gContext.timer);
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
    // Chosen for the camera as the last frame left it: a change of detail one frame late is a
    // fraction of a pixel.
    const scene::ICameraSceneNode* camera = gContext.sceneManager->getActiveCamera();
    if (activeMap && camera)
        matchSphereDetail(*activeMap, *camera, gContext.videoDriver->getScreenSize().Height);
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
    const bool faderWasShown = interfaceTexts().fader && interfaceTexts().fader->isVisible();
    gContext.videoDriver->beginScene(gSettings.clearBackBuffer, gSettings.clearZBuffer,
                                     gSettings.clearColor);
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
    if (faderWasShown && interfaceTexts().fader && !interfaceTexts().fader->isVisible())
        logMessage("The start-up fade-in has ended.");
}
