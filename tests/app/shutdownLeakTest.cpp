// Start-up, a few frames and shutdown of the whole program on the NULL driver, in the
// program's own order: afterwards nothing holds the engine device, and, in the sanitizer build,
// LeakSanitizer finds no block that the program allocated and lost.
#include "core/appContext.h"
#include "core/globals.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"
#include "scene/MapDescriptions.h"
#include "ui/GameEventReceiver.h"
#include "view/frame.h"
#include "view/sceneSetup.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <irrlicht.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define HELIOVISTA_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HELIOVISTA_LEAK_CHECK 1
#endif
#endif

#ifdef HELIOVISTA_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

using namespace irr;

TEST(ShutdownLeakTest, StartUpFramesAndShutdownLeaveNothingBehind)
{
    char pattern[] = "/tmp/heliovista-leak-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string runDir = pattern;
    std::filesystem::create_symlink(HELIOVISTA_DATA_ARCHIVE, runDir + "/data.dat");
    const std::filesystem::path previousDir = std::filesystem::current_path();
    std::filesystem::current_path(runDir);

    // Start-up as the program runs it, with the NULL driver.
    resetGlobals();
    initAppContext(gContext);
    gContext.eventReceiver = new GameEventReceiver();
    gContext.gameMap = new GameMap();
    registerPointcloudObjects();
    IrrlichtDevice* device = createDevice(video::EDT_NULL, core::dimension2d<u32>(800, 600), 32,
                                          false, false, false, gContext.eventReceiver);
    ASSERT_NE(device, nullptr);
    cacheEngineInterfaces(gContext, device);
    device->getLogger()->setLogLevel(ELL_ERROR);
    buildSceneAndInterface();
    ASSERT_GT(gContext.gameMap->objectCount, 100) << "the archive's maps did not load";
    ASSERT_NE(descriptions, nullptr);
    for (int frame = 0; frame < 5 && device->run(); ++frame)
    {
        gContext.videoDriver->beginScene(gContext.clearBackBuffer, gContext.clearZBuffer,
                                         gContext.clearColor);
        updateFrame();
        drawFrameContents(true);
        gContext.videoDriver->endScene();
    }

    // Shutdown in the program's order: descriptions, registry, receiver, then the device.
    delete descriptions;
    descriptions = nullptr;
    delete gContext.gameMap;
    gContext.gameMap = nullptr;
    device->setEventReceiver(nullptr);
    delete gContext.eventReceiver;
    gContext.eventReceiver = nullptr;
    initAppContext(gContext);
    resetGlobals();
    device->closeDevice();
    EXPECT_TRUE(device->drop()) << "a reference to the device was never given back";

    std::filesystem::current_path(previousDir);
    std::filesystem::remove_all(runDir);
#ifdef HELIOVISTA_LEAK_CHECK
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "see the leak report above";
#endif
}
