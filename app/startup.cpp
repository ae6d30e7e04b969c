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

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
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

//! Heap that start-up takes, in blocks below the start-up mmap threshold: the pictures decoded,
//! their converted copies, their mip-maps and the renderer's textures (measured: some 40 MB).
constexpr size_t STARTUP_HEAP_BLOCK = 8 * 1024 * 1024;
constexpr int STARTUP_HEAP_BLOCKS = 5;

//! Takes the start-up heap from the allocator; nothing is touched yet.
std::vector<void*> reserveStartupHeap()
{
    std::vector<void*> blocks;
#if defined(__linux__) && defined(__GLIBC__)
    for (int i = 0; i < STARTUP_HEAP_BLOCKS; ++i)
    {
        void* block = std::malloc(STARTUP_HEAP_BLOCK);
        if (block)
            blocks.push_back(block);
    }
#endif
    return blocks;
}

//! Has the kernel put pages under the blocks in one call each (a kernel without the call
//! refuses it, and the pages are faulted in one by one later as before).
void populatePages(const std::vector<void*>& blocks)
{
#if defined(__linux__)
#ifndef MADV_POPULATE_WRITE
    const int MADV_POPULATE_WRITE = 23;
#endif
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    for (void* block : blocks)
    {
        const std::uintptr_t first =
            (reinterpret_cast<std::uintptr_t>(block) + page - 1) / page * page;
        const std::uintptr_t last =
            (reinterpret_cast<std::uintptr_t>(block) + STARTUP_HEAP_BLOCK) / page * page;
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
    }
#else
    (void)blocks;
#endif
}

//! Frees the blocks, last first, so that they join into one free stretch of the heap.
void giveBackToHeap(std::vector<void*>& blocks)
{
    for (size_t i = blocks.size(); i-- > 0;)
        std::free(blocks[i]);
    blocks.clear();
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
    // What start-up left free goes back now, not after the first ten seconds.
    releaseFreedMemory();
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

    // The heap pages start-up is about to use are touched on the second core while the device
    // is created; the main thread would otherwise fault each one in as it goes.
    std::vector<void*> startupHeap = reserveStartupHeap();
    std::thread populate(populatePages, std::cref(startupHeap));
    const bool deviceMade = createEngineDevice(gContext);
    populate.join();
    giveBackToHeap(startupHeap);
    if (!deviceMade)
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
