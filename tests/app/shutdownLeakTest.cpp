// Start-up, a few frames and shutdown of the whole program on the NULL driver, in the
// program's own order: afterwards nothing holds the engine device, and, in the sanitizer build,
// LeakSanitizer finds no block that the program allocated and lost.
#include "app/programObjects.h"
#include "core/appContext.h"
#include "core/settings.h"
#include "core/simClock.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"
#include "scene/MapDescriptions.h"
#include "ui/GameEventReceiver.h"
#include "view/frame.h"
#include "view/interface.h"
#include "view/sceneSetup.h"
#include "view/viewState.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <irrlicht.h>
#include <memory>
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
    resetSimulatedClock();
    gContext = EngineHandles();
    gSettings = Settings();
    auto objects = std::make_unique<ProgramObjects>();
    registerPointcloudObjects(*objects->map);
    IrrlichtDevice* device = createDevice(video::EDT_NULL, core::dimension2d<u32>(800, 600), 32,
                                          false, false, false, objects->receiver.get());
    ASSERT_NE(device, nullptr);
    cacheEngineInterfaces(gContext, device);
    device->getLogger()->setLogLevel(ELL_ERROR);
    buildSceneAndInterface();
    ASSERT_GT(activeMap->objects.size(), 100u) << "the archive's maps did not load";
    ASSERT_GT(descriptions->itemCount, 0) << "the archive's descriptions did not load";
    for (int frame = 0; frame < 5 && device->run(); ++frame)
    {
        gContext.videoDriver->beginScene(gSettings.clearBackBuffer, gSettings.clearZBuffer,
                                         gSettings.clearColor);
        updateFrame();
        drawFrameContents(true);
        gContext.videoDriver->endScene();
    }

    // Shutdown in the program's order: the program's objects, then the device.
    objects.reset();
    EXPECT_EQ(activeMap, nullptr);
    EXPECT_EQ(descriptions, nullptr);
    gContext = EngineHandles();
    viewState() = ViewState();
    interfaceTexts() = InterfaceTexts();
    fadeState() = FadeState();
    resetSimulatedClock();
    device->closeDevice();
    EXPECT_TRUE(device->drop()) << "a reference to the device was never given back";

    std::filesystem::current_path(previousDir);
    std::filesystem::remove_all(runDir);
#ifdef HELIOVISTA_LEAK_CHECK
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "see the leak report above";
#endif
}
