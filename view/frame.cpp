#include "view/frame.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "view/bodyLabels.h"
#include "view/hoverFollow.h"
#include "view/orbitOverlay.h"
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
        // The GUI clock runs at the timer's speed: timeSpeed * 1000 virtual ms is one real second.
        fader->fadeIn(static_cast<u32>(timeSpeed * 1000.0f));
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
    updateCursorRestore();
    updateFader();
    updateDateText();
    updateDistanceText();
    updateSysInfoText();
    updateHoverPick();
    updateCameraFollow();
}

void drawFrameContents(bool withGui)
{
    gContext.sceneManager->drawAll();
    drawOrbitOverlay();
    drawBodyLabels();
    if (withGui)
        gContext.guiEnvironment->drawAll();
}

void drawFrame()
{
    gContext.videoDriver->beginScene(gContext.clearBackBuffer, gContext.clearZBuffer,
                                     gContext.clearColor);
    updateFrame();
    drawFrameContents(true);
    gContext.videoDriver->endScene();
}
