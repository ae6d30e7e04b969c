#include "app/startup.h"

#include "app/engineDevice.h"
#include "core/appContext.h"
#include "core/globals.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"
#include "scene/MapDescriptions.h"
#include "scene/textureCopies.h"
#include "ui/GameEventReceiver.h"
#include "ui/timeLapse.h"
#include "view/frame.h"
#include "view/sceneSetup.h"

#include <cstdio>

#if defined(__linux__)
#include <malloc.h>
#endif

using namespace irr;

namespace
{

//! Real milliseconds between two hand-backs of freed memory to the system.
constexpr u32 MEMORY_RELEASE_INTERVAL = 10000;

//! Blocks from this size on get pages of their own while the program starts (through its
//! first frame); larger than any picture it loads.
constexpr int STARTUP_MMAP_THRESHOLD = 32 * 1024 * 1024;

void runMainLoop()
{
    u32 lastMemoryRelease = gContext.timer->getRealTime();
    bool allocatorSettled = false;
    while (gContext.device->run())
    {
        if (!gContext.device->isWindowActive() && !gContext.backgroundRendering)
        {
            // Nothing is drawn while the window is in the background; don't spin a core.
            gContext.device->sleep(20);
            continue;
        }
        drawFrame(captureTimeLapseFrame);
        if (!allocatorSettled)
        {
            settleMemoryAllocator();
            allocatorSettled = true;
        }

        const u32 now = gContext.timer->getRealTime();
        if (now - lastMemoryRelease >= MEMORY_RELEASE_INTERVAL)
        {
            releaseFreedMemory();
            lastMemoryRelease = now;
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

void tuneMemoryAllocator()
{
#if defined(__GLIBC__)
    // Start-up decodes pictures, builds mip-maps and converts images in blocks of a few hundred
    // kilobytes to a few megabytes that are freed at once. Served from the heap, each reuses the
    // pages the last one touched; given pages of their own, every block is faulted in anew,
    // and page faults were a third of the time to the first frame.
    mallopt(M_MMAP_THRESHOLD, STARTUP_MMAP_THRESHOLD);
    // Fixing that threshold also fixes the trim threshold at its small default. The software
    // renderer takes and frees some 13 MB a frame (27 MB in the galaxy view); whenever that
    // reached the heap top under a small threshold it went back to the system and was faulted
    // in again on the next frame, some 18 ms per thousand faults, in some starts and not in
    // others. 64 MB of free heap top are kept; the rest goes back every ten seconds
    // (releaseFreedMemory).
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

void settleMemoryAllocator()
{
#if defined(__GLIBC__)
    // The software OpenGL renderer takes and frees blocks of a megabyte and more while it
    // draws (some twenty megabytes for an off-screen screenshot frame). Served from the main
    // heap, between small blocks that stay in use, they made the program's memory creep up by
    // tens of megabytes over ten minutes of use. Blocks of a quarter megabyte and more get
    // pages of their own from now on, which go back to the system when the block is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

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
    releaseTextureCopies(gContext.videoDriver);
    runMainLoop();

    shutdownApp();
    IrrlichtDevice* device = gContext.device;
    gContext.logger = nullptr;
    gContext.device = nullptr;
    device->closeDevice();
    device->drop();
    return 0;
}
