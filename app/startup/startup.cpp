#include "app/startup/startup.h"

#include "app/core/appContext.h"
#include "app/core/globals.h"
#include "app/frame.h"
#include "app/sceneSetup.h"
#include "app/startup/engineDevice.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"
#include "scene/MapDescriptions.h"
#include "ui/GameEventReceiver.h"

#include <cstdio>

using namespace irr;

namespace
{

void runMainLoop()
{
    bool rotationsWrapped = false;
    while (gContext.device->run())
    {
        if (!gContext.device->isWindowActive() && !gContext.backgroundRendering)
        {
            // Nothing is drawn while the window is in the background; don't spin a core.
            gContext.device->sleep(20);
            continue;
        }
        drawFrame();

        if (!rotationsWrapped)
        {
            wrapSceneRotations(gContext.sceneManager->getRootSceneNode());
            rotationsWrapped = true;
        }
    }
}

//! Frees the program's own objects; the receiver is detached first, since the engine may
//! still log (and so send events) while it shuts down.
void shutdownApp()
{
    delete descriptions;
    descriptions = nullptr;
    delete gContext.gameMap;
    gContext.gameMap = nullptr;
    if (gContext.device)
        gContext.device->setEventReceiver(nullptr);
    delete gContext.eventReceiver;
    gContext.eventReceiver = nullptr;
}

} // namespace

int runHeliovista()
{
    // The engine prints its log lines with printf; keep them in order with the program's own
    // and visible at once when the output goes to a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    initAppContext(gContext);
    loadConfig("config.dat", gContext);
    gContext.eventReceiver = new GameEventReceiver();
    gContext.gameMap = new GameMap();
    registerPointcloudObjects();

    if (!createEngineDevice(gContext))
    {
        shutdownApp();
        return 1;
    }
    buildSceneAndInterface();
    runMainLoop();

    shutdownApp();
    IrrlichtDevice* device = gContext.device;
    gContext.logger = nullptr;
    gContext.device = nullptr;
    device->closeDevice();
    device->drop();
    return 0;
}
