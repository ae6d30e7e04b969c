#include "app/startup.h"

#include "app/engineDevice.h"
#include "app/programObjects.h"
#include "app/windowIdentity.h"
#include "app/windowSize.h"
#include "core/appContext.h"
#include "core/globals.h"
#include "core/programPlaces.h"
#include "core/settings.h"
#include "core/simClock.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/textureCopies.h"
#include "ui/GameEventReceiver.h"
#include "ui/timeLapse.h"
#include "view/frame.h"
#include "view/sceneSetup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__linux__)
#include <malloc.h>
#include <unistd.h>
#endif

using namespace irr;

namespace
{

void runMainLoop()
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
            settleMemoryAllocator();
            allocatorSettled = true;
        }
    }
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

void startWithHugePageHeap(char** argv)
{
#if defined(__linux__) && defined(__GLIBC__)
    // Start-up takes some 70 MB of heap for the renderer's textures and its first frame's work;
    // in small pages that cost the main thread tens of thousands of page faults before the
    // first frame, at some 15 microseconds each on the virtual machines this runs on. The C
    // library puts its heap in huge pages when its tunable says so, and it reads its tunables
    // only when a program starts: the program starts itself once more with the tunable added.
    // A tunable the user already set for this, either way, is left alone.
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables && std::strstr(tunables, "glibc.malloc.hugetlb="))
        return;
    std::string value = tunables && *tunables ? std::string(tunables) + ":" : std::string();
    value += "glibc.malloc.hugetlb=1";
    if (setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Without the new start the program goes on in small pages.
#else
    (void)argv;
#endif
}

void settleMemoryAllocator()
{
#if defined(__GLIBC__)
    // What start-up left free goes back once.
    malloc_trim(0);
#endif
}

int runHeliovista()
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
        registerPointcloudObjects();

        if (!createEngineDevice(gSettings, objects.receiver.get(), gContext))
            return 1;
        setWindowClassAndName(gContext);
        fitInterfaceScale();
        buildSceneAndInterface();
        setWindowIcon(gContext);
        allowWindowResize();
        runMainLoop();
        device = gContext.device;
    }
    gContext.logger = nullptr;
    gContext.device = nullptr;
    device->closeDevice();
    device->drop();
    return 0;
}
