#include "app/startup.h"

#include "app/engineDevice.h"
#include "app/programObjects.h"
#include "app/windowIdentity.h"
#include "app/windowSize.h"
#include "core/appContext.h"
#include "core/programPlaces.h"
#include "core/settings.h"
#include "core/simClock.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/textureCopies.h"
#include "ui/GameEventReceiver.h"
#include "ui/timeLapse.h"
#include "view/frame.h"
#include "view/sceneSetup.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

using namespace irr;

namespace
{

//! Blocks from this size on get pages of their own; larger than any picture start-up loads, so
//! that its pictures are decoded in the start-up stretch of the heap.
constexpr int STARTUP_MMAP_THRESHOLD = 32 * 1024 * 1024;

//! Free heap top kept, above the size of the start-up stretch, so that the stretch is not handed
//! back before start-up has used it.
constexpr int STARTUP_TRIM_THRESHOLD = 128 * 1024 * 1024;

//! The C library's own free heap top kept beyond each growth of the heap.
constexpr int DEFAULT_TOP_PAD = 128 * 1024;

void runMainLoop(const StartupHeap& heap)
{
    bool allocatorSettled = false;
    u32 texturesSeen = 0;
    while (gContext.device->run())
    {
        if (!gContext.device->isWindowActive() && !gSettings.backgroundRendering)
        {
            // Nothing is drawn while the window is in the background; don't spin a core.
            gContext.device->sleep(20);
            continue;
        }
        followWindowSize();
        drawFrame(captureTimeLapseFrame);
        // Textures are loaded at start and by windows on their first opening (the measurer's
        // pictures); whichever it was, their main-memory copies go once they are drawn.
        const u32 textures = gContext.videoDriver->getTextureCount();
        if (textures != texturesSeen)
        {
            releaseTextureCopies(gContext.videoDriver);
            texturesSeen = textures;
        }
        if (!allocatorSettled)
        {
            settleMemoryAllocator(heap);
            allocatorSettled = true;
        }
    }
}

//! The heap start-up grows into, taken from the system in one step (measured: some 70 MB through
//! the first frame, with the renderer's textures and its first frame's work).
constexpr size_t STARTUP_HEAP = 96 * 1024 * 1024;
//! A first block larger than the heap's free top at start, so that it grows the heap.
constexpr size_t STARTUP_PROBE = 1024 * 1024;
constexpr std::uintptr_t HUGE_PAGE = 2 * 1024 * 1024;

//! Grows the heap by the start-up stretch at once and marks it for huge pages: a page fault
//! costs some 15 microseconds on the virtual machines this runs on, and the start-up's heap in
//! small pages cost the main thread some 7,000 of them before the first frame (in huge pages:
//! a few dozen). The allocator keeps the stretch as free heap (the start-up trim threshold is
//! above its size); nothing in it is touched yet.
StartupHeap prepareStartupHeap()
{
    StartupHeap heap;
#if defined(__linux__) && defined(__GLIBC__)
    mallopt(M_TOP_PAD, static_cast<int>(STARTUP_HEAP));
    void* probe = std::malloc(STARTUP_PROBE);
    mallopt(M_TOP_PAD, DEFAULT_TOP_PAD);
    if (!probe)
        return heap;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(probe);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // A 2 MB stretch with a page already touched stays in small pages: the marked stretch
    // starts past the probe and the allocator's note behind it. A heap that could not grow in
    // place (the allocator moved on to a mapping of its own) is left as it is.
    const std::uintptr_t first =
        (begin + STARTUP_PROBE + 4096 + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    const std::uintptr_t last = end / HUGE_PAGE * HUGE_PAGE;
    if (end > begin && end - begin >= STARTUP_HEAP && last > first &&
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0)
    {
        heap.begin = first;
        heap.end = last;
    }
    std::free(probe);
#endif
    return heap;
}

std::string workingFolder()
{
    char path[4096];
    return getcwd(path, sizeof(path)) ? std::string(path) : std::string(".");
}

//! The program's own file, links resolved; empty when the system does not tell.
std::string executablePath()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return "";
    path[length] = '\0';
    return path;
}

} // namespace

StartupHeap tuneMemoryAllocator()
{
#if defined(__GLIBC__)
    // Start-up decodes pictures, builds mip-maps and converts images in blocks of a few hundred
    // kilobytes to a few megabytes that are freed at once: served from the start-up stretch of
    // the heap rather than from pages of their own, and the stretch kept while it is free.
    mallopt(M_MMAP_THRESHOLD, STARTUP_MMAP_THRESHOLD);
    mallopt(M_TRIM_THRESHOLD, STARTUP_TRIM_THRESHOLD);
#endif
    return prepareStartupHeap();
}

void settleMemoryAllocator(const StartupHeap& heap)
{
    static_cast<void>(heap); // not marked where there are no huge pages to unmark
#if defined(__linux__)
    // Huge pages were for the start-up's burst of faults. Left marked, the stretch's holes
    // (freed blocks, textures' released copies) could be filled again by the kernel's
    // background merging of small pages into huge ones.
    if (heap.end > heap.begin)
        madvise(reinterpret_cast<void*>(heap.begin), heap.end - heap.begin, MADV_NOHUGEPAGE);
#endif
#if defined(__GLIBC__)
    // What start-up left free goes back once.
    malloc_trim(0);
#endif
}

int runHeliovista(std::optional<double> startUnixSeconds, const StartupHeap& heap)
{
    // The engine prints its log lines with printf; keep them in order with the program's own
    // and visible at once when the output goes to a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    programPlaces = findProgramPlaces(workingFolder(), homeFolder(std::getenv("HOME")),
                                      std::getenv("XDG_CONFIG_HOME"), executablePath(),
                                      HELIOVISTA_INSTALL_DATA_DIR);
    gSettings = readSettingsFile(true).value_or(Settings());
    IrrlichtDevice* device = nullptr;
    {
        // The program's objects go before the device they use.
        ProgramObjects objects;
        registerPointcloudObjects(*objects.map);

        if (!createEngineDevice(gSettings, objects.receiver.get(), gContext))
            return 1;
        setWindowClassAndName(gContext);
        fitInterfaceScale();
        buildSceneAndInterface(startUnixSeconds);
        setWindowIcon(gContext);
        allowWindowResize();
        runMainLoop(heap);
        device = gContext.device;
    }
    gContext.logger = nullptr;
    gContext.device = nullptr;
    device->closeDevice();
    device->drop();
    return 0;
}
