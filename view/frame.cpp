#include "view/frame.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "core/simClock.h"
#include "scene/bodyPlacement.h"
#include "view/bodyLabels.h"
#include "view/hoverFollow.h"
#include "view/interface.h"
#include "view/orbitCamera.h"
#include "view/orbitOverlay.h"
#include "view/orreryView.h"
#include "view/textPanels.h"

using namespace irr;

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
    advanceSimulatedClockToTimer(gContext.timer->getTime());
    // The bodies first: the panels, the hover pick and the camera follow read where they stand.
    placeBodies(simulatedJulianDate());
    updateCursorRestore();
    updateFader();
    updateDateText();
    updateClockPausedMark();
    updateCameraChoiceText();
    updateInterfaceButtons();
    updateDistanceText();
    updateSysInfoText();
    updateHoverPick();
    updateCameraFollow();
    updateOrbitCamera(gContext.timer->getRealTime());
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
        drawOrbitOverlay();
        drawBodyLabels();
    }
    if (withGui)
        gContext.guiEnvironment->drawAll();
}

void drawFrame(void (*beforeInterface)())
{
    gContext.videoDriver->beginScene(gContext.clearBackBuffer, gContext.clearZBuffer,
                                     gContext.clearColor);
    updateFrame();
    drawFrameContents(false);
    // The picture without the interface is in the frame now (the time-lapse reads it here).
    if (beforeInterface)
        beforeInterface();
    gContext.guiEnvironment->drawAll();
    gContext.videoDriver->endScene();
}
