// Start-up benchmark: builds the real scene on OpenGL, as the program does, and reports the
// time of each phase up to the first drawn frame, the time of the frames after it, the cost of
// handing freed memory back to the system, the time the scene's textures take to load, and the
// size of the data archive. Run it in a folder holding data.dat, with an X display
// (bench/startup.sh starts its own Xvfb).

#include "app/engineDevice.h"
#include "app/programObjects.h"
#include "app/startup.h"
#include "core/appContext.h"
#include "core/settings.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"
#include "scene/MapDescriptions.h"
#include "ui/GameEventReceiver.h"
#include "ui/timeLapse.h"
#include "view/frame.h"
#include "view/galaxyBake.h"
#include "view/sceneSetup.h"
#include "view/viewState.h"

#include <GL/gl.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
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

//! Milliseconds per frame of the galaxy view without the interface, over 40 frames after
//! five to warm up; the last frame's pixels are read back.
double timeGalaxyFrames(std::vector<unsigned char>& pixels)
{
    const s32 width = gSettings.width;
    const s32 height = gSettings.height;
    pixels.assign(static_cast<size_t>(width) * height * 3, 0);
    Clock::time_point start = Clock::now();
    for (int i = 0; i < 45; ++i)
    {
        if (i == 5)
            start = Clock::now();
        gContext.device->run();
        gContext.videoDriver->beginScene(true, true, video::SColor(255, 0, 0, 0));
        drawFrameContents(false);
        if (i == 44)
        {
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        }
        gContext.videoDriver->endScene();
    }
    return millisecondsSince(start) / 40;
}

//! The galaxy view drawn from its prebuilt buffers and from the map's own nodes: frame times,
//! and how far the two pictures differ.
void compareGalaxyBake()
{
    scene::ICameraSceneNode* previous = gContext.sceneManager->getActiveCamera();
    gContext.sceneManager->setActiveCamera(viewState().galaxyCamera);
    std::vector<unsigned char> baked, original;
    galaxyBake().setBaked(false);
    const double originalMilliseconds = timeGalaxyFrames(original);
    galaxyBake().setBaked(true);
    const double bakedMilliseconds = timeGalaxyFrames(baked);
    gContext.sceneManager->setActiveCamera(previous);

    size_t differing = 0;
    long long difference = 0;
    int largest = 0;
    for (size_t i = 0; i < baked.size(); i += 3)
    {
        int pixelLargest = 0;
        for (size_t c = 0; c < 3; ++c)
        {
            const int d = std::abs(static_cast<int>(baked[i + c]) - original[i + c]);
            difference += d;
            pixelLargest = d > pixelLargest ? d : pixelLargest;
        }
        differing += pixelLargest > 8 ? 1 : 0;
        largest = pixelLargest > largest ? pixelLargest : largest;
    }
    const size_t pixelCount = baked.size() / 3;
    std::printf("Galaxy view: %.1f ms a frame from %u quads and %u points in prebuilt buffers, "
                "%.1f ms from the map's nodes (%.2fx)\n",
                bakedMilliseconds, galaxyBake().quadCount(), galaxyBake().pointCount(),
                originalMilliseconds, bakedMilliseconds / originalMilliseconds);
    std::printf("  pictures: %zu of %zu pixels differ by more than 8 in a channel (%.3f%%), mean "
                "difference %.3f a channel, largest %d\n",
                differing, pixelCount, 100.0 * differing / pixelCount,
                static_cast<double>(difference) / baked.size(), largest);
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

    GameMap* sceneMap = activeMap;
    activeMap = new GameMap();
    const ELOG_LEVEL level = gContext.logger->getLogLevel();
    gContext.logger->setLogLevel(ELL_NONE);
    const Clock::time_point start = Clock::now();
    activeMap->loadMap(fileName.c_str());
    const double milliseconds = millisecondsSince(start);
    gContext.logger->setLogLevel(level);
    if (static_cast<int>(activeMap->objects.size()) != objectCount)
        std::printf("  (the map of %d objects gave %d)\n", objectCount,
                    static_cast<int>(activeMap->objects.size()));
    delete activeMap;
    activeMap = sceneMap;

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return milliseconds;
}

//! Frames drawn while a time-lapse writes every one of them, at the default quality: the rate
//! pictures reach the disk, and their size. The folder is removed afterwards.
void reportTimeLapse(double plainFrameMilliseconds)
{
    toggleTimeLapse();
    if (!runningTimeLapse().recording)
    {
        std::printf("Time-lapse: could not start\n");
        return;
    }
    const std::string folder = runningTimeLapse().folder.c_str();
    const int frames = 60;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i)
    {
        gContext.device->run();
        drawFrame(captureTimeLapseFrame);
    }
    const double milliseconds = millisecondsSince(start) / frames;
    const u32 written = runningTimeLapse().framesSaved;
    toggleTimeLapse();

    std::uintmax_t bytes = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        bytes += entry.file_size(error);
    std::filesystem::remove_all(folder, error);
    std::printf("Time-lapse at %dx%d, quality %d: %u of %d frames written, %.1f ms a frame "
                "(%.1f pictures a second; %.1f ms without recording), %.0f KB a picture\n",
                gSettings.width, gSettings.height, gSettings.screenshotQuality, written, frames,
                milliseconds, 1000.0 / milliseconds, plainFrameMilliseconds,
                written ? bytes / 1024.0 / written : 0.0);
}

} // namespace

int main()
{
    tuneMemoryAllocator();
    const Clock::time_point start = Clock::now();
    phaseStart = start;
    gSettings.backgroundRendering = true;
    auto objects = std::make_unique<ProgramObjects>();
    registerPointcloudObjects(*objects->map);
    if (!createEngineDevice(gSettings, objects->receiver.get(), gContext))
        return 1;
    gContext.logger->setLogLevel(ELL_ERROR);
    endPhase("device");

    buildSceneAndInterface(std::nullopt, endPhase);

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

    reportTimeLapse(frameMilliseconds);
    compareGalaxyBake();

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
    std::printf("Textures: %d loaded again from the archive in %.1f ms\n", textureCount, textures);
    for (int i = 0; i < 2; ++i)
        std::printf("Map of %d objects loaded in %.1f ms\n", bigMapSizes[i], bigMapTimes[i]);
    std::error_code error;
    const auto size = std::filesystem::file_size("data.dat", error);
    std::printf("data.dat: %.2f MB\n", error ? 0.0 : size / (1024.0 * 1024.0));

    objects.reset();
    gContext.device->closeDevice();
    gContext.device->drop();
    return 0;
}
