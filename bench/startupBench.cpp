// Start-up benchmark: builds the real scene on OpenGL, as the program does, and reports the
// time of each phase up to the first drawn frame, the time of the frames after it, the cost of
// handing freed memory back to the system, the time the scene's textures take to load, and the
// size of the data archive. Run it in a folder holding data.dat, with an X display
// (bench/startup.sh starts its own Xvfb).

#include "app/engineDevice.h"
#include "app/startup.h"
#include "core/appContext.h"
#include "core/globals.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"
#include "scene/MapDescriptions.h"
#include "ui/GameEventReceiver.h"
#include "view/frame.h"
#include "view/sceneSetup.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace irr;

namespace
{

using Clock = std::chrono::steady_clock;

Clock::time_point phaseStart;
std::vector<std::pair<std::string, double>> phases;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void endPhase(const char* phase)
{
    phases.emplace_back(phase, millisecondsSince(phaseStart));
    phaseStart = Clock::now();
}

//! Time to load again every texture the scene holds, straight from the archive.
double textureReloadMilliseconds(int& count)
{
    video::IVideoDriver* driver = gContext.videoDriver;
    std::vector<io::path> names;
    for (u32 i = 0; i < driver->getTextureCount(); ++i)
        names.push_back(driver->getTextureByIndex(i)->getName().getPath());
    driver->removeAllTextures();
    const Clock::time_point start = Clock::now();
    for (const io::path& name : names)
        driver->getTexture(name);
    count = static_cast<int>(names.size());
    return millisecondsSince(start);
}

//! Time to load one map file of that many named billboards into a registry of its own, from a
//! folder mounted beside the archive. The objects' nodes join the running scene.
double bigMapMilliseconds(int objectCount)
{
    char pattern[] = "/tmp/heliovista-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return -1;
    const std::string folder = pattern;
    const std::string fileName = "objects" + std::to_string(objectCount) + ".xml";
    {
        std::ofstream out(folder + "/" + fileName);
        out << "<map>\n";
        for (int i = 0; i < objectCount; ++i)
            out << "<billboard><object><name value=\"Rock" << i << "\"/><position x=\"" << i % 1000
                << "\" y=\"0\" z=\"" << i / 1000 << "\"/></object></billboard>\n";
        out << "</map>\n";
    }
    gContext.fileSystem->addFileArchive(folder.c_str(), false, false, io::EFAT_FOLDER);

    GameMap* sceneMap = gContext.gameMap;
    gContext.gameMap = new GameMap();
    const ELOG_LEVEL level = gContext.logger->getLogLevel();
    gContext.logger->setLogLevel(ELL_NONE);
    const Clock::time_point start = Clock::now();
    gContext.gameMap->loadMap(fileName.c_str());
    const double milliseconds = millisecondsSince(start);
    gContext.logger->setLogLevel(level);
    if (gContext.gameMap->objectCount != objectCount)
        std::printf("  (the map of %d objects gave %d)\n", objectCount,
                    gContext.gameMap->objectCount);
    delete gContext.gameMap;
    gContext.gameMap = sceneMap;

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return milliseconds;
}

} // namespace

int main()
{
    tuneMemoryAllocator();
    const Clock::time_point start = Clock::now();
    phaseStart = start;
    initAppContext(gContext);
    gContext.backgroundRendering = true;
    gContext.eventReceiver = new GameEventReceiver();
    gContext.gameMap = new GameMap();
    registerPointcloudObjects();
    if (!createEngineDevice(gContext))
        return 1;
    gContext.logger->setLogLevel(ELL_ERROR);
    endPhase("device");

    sceneBuildPhaseHook = endPhase;
    buildSceneAndInterface();
    sceneBuildPhaseHook = nullptr;

    gContext.device->run();
    drawFrame();
    endPhase("first frame");
    const double total = millisecondsSince(start);

    // Steady drawing from the start position, at 800 by 600 with the interface.
    const int frames = 100;
    const Clock::time_point drawStart = Clock::now();
    for (int i = 0; i < frames; ++i)
    {
        gContext.device->run();
        drawFrame();
    }
    const double frameMilliseconds = millisecondsSince(drawStart) / frames;

    // The main loop hands freed memory back every ten seconds; what one hand-back costs, and
    // what the next frame costs after it.
    const Clock::time_point releaseStart = Clock::now();
    releaseFreedMemory();
    const double releaseMilliseconds = millisecondsSince(releaseStart);
    const Clock::time_point nextFrameStart = Clock::now();
    gContext.device->run();
    drawFrame();
    const double nextFrameMilliseconds = millisecondsSince(nextFrameStart);

    int textureCount = 0;
    const double textures = textureReloadMilliseconds(textureCount);

    // Loading must stay linear in the number of objects: last, as these nodes stay in the scene.
    const int bigMapSizes[] = {10000, 100000};
    double bigMapTimes[2] = {};
    for (int i = 0; i < 2; ++i)
        bigMapTimes[i] = bigMapMilliseconds(bigMapSizes[i]);

    std::printf("Start-up phases (ms):\n");
    for (const auto& phase : phases)
        std::printf("  %-26s %8.1f\n", phase.first.c_str(), phase.second);
    std::printf("  %-26s %8.1f\n", "total to first frame", total);
    std::printf("Frames: %.1f ms each over %d frames (%.1f per second)\n", frameMilliseconds,
                frames, 1000.0 / frameMilliseconds);
    std::printf("Freed memory handed back in %.1f ms; the frame after it took %.1f ms\n",
                releaseMilliseconds, nextFrameMilliseconds);
    std::printf("Textures: %d loaded again from the archive in %.1f ms\n", textureCount, textures);
    for (int i = 0; i < 2; ++i)
        std::printf("Map of %d objects loaded in %.1f ms\n", bigMapSizes[i], bigMapTimes[i]);
    std::error_code error;
    const auto size = std::filesystem::file_size("data.dat", error);
    std::printf("data.dat: %.2f MB\n", error ? 0.0 : size / (1024.0 * 1024.0));

    delete descriptions;
    delete gContext.gameMap;
    gContext.device->setEventReceiver(nullptr);
    delete gContext.eventReceiver;
    gContext.device->closeDevice();
    gContext.device->drop();
    return 0;
}
