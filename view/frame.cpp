#include "view/frame.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "scene/bodyPlacement.h"
#include "view/bodyLabels.h"
#include "view/hoverFollow.h"
#include "view/orbitOverlay.h"
#include "view/textPanels.h"

#include <ctime>

using namespace irr;

namespace
{

//! Julian date (UT) of the simulated clock: the engine timer counts simulated seconds from
//! 7 June 2007, 00:00:00 local time.
double clockJulianDate()
{
    std::tm epoch = {};
    epoch.tm_year = 2007 - 1900;
    epoch.tm_mon = 5;
    epoch.tm_mday = 7;
    epoch.tm_isdst = -1;
    const double unixSeconds = double(std::mktime(&epoch)) + double(gContext.timer->getTime());
    return 2440587.5 + unixSeconds / 86400.0;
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
    // The bodies first: the panels, the hover pick and the camera follow read where they stand.
    placeBodies(clockJulianDate());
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
