// Reports the size of the data archive by kind of content, and how long it takes to mount it,
// read the solar system's maps and draw the first frame from the start position.
//
//   bench_data_archive [--opengl] [archive]
//
// The archive defaults to the one this build produced. Without --opengl the NULL driver does
// the work (no X server needed, no first frame); with it, OpenGL on the display in DISPLAY.

#include "core/appContext.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"
#include "scene/programMeshes.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace irr;

namespace
{

class QuietLog : public IEventReceiver
{
public:
    bool OnEvent(const SEvent& event) override { return event.EventType == EET_LOG_TEXT_EVENT; }
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    bool opengl = false;
    const char* archive = HELIOVISTA_DATA_ARCHIVE;
    for (int i = 1; i < argc; ++i)
    {
        if (std::string(argv[i]) == "--opengl")
            opengl = true;
        else
            archive = argv[i];
    }
    FILE* f = std::fopen(archive, "rb");
    if (!f)
    {
        std::fprintf(stderr, "no archive at %s\n", archive);
        return 1;
    }
    std::fseek(f, 0, SEEK_END);
    const long archiveSize = std::ftell(f);
    std::fclose(f);

    QuietLog quiet;
    auto start = std::chrono::steady_clock::now();
    IrrlichtDevice* device =
        createDevice(opengl ? video::EDT_OPENGL : video::EDT_NULL, core::dimension2d<u32>(800, 600),
                     32, false, false, false, &quiet);
    const double deviceSeconds = secondsSince(start);
    if (!device)
        return 1;
    cacheEngineInterfaces(gContext, device);
    auto registry = std::make_unique<GameMap>();
    activeMap = registry.get();
    registerPointcloudObjects(*registry);

    start = std::chrono::steady_clock::now();
    io::IFileSystem* fs = device->getFileSystem();
    if (!fs->addFileArchive(archive, true, false, io::EFAT_ZIP))
        return 1;
    const double mountSeconds = secondsSince(start);

    // Uncompressed bytes per top-level folder, from the archive's own listing.
    std::map<std::string, long> bytesByFolder;
    std::map<std::string, int> filesByFolder;
    const io::IFileList* list = fs->getFileArchive(fs->getFileArchiveCount() - 1)->getFileList();
    for (u32 i = 0; i < list->getFileCount(); ++i)
    {
        const std::string name = list->getFullFileName(i).c_str();
        const std::string folder = name.substr(0, name.find('/'));
        bytesByFolder[folder] += long(list->getFileSize(i));
        ++filesByFolder[folder];
    }

    // The bodies' maps bring the meshes and textures; the last four build the point clouds.
    static const char* bodyMaps[] = {"maps/sun.xml",    "maps/mercury.xml", "maps/venus.xml",
                                     "maps/earth.xml",  "maps/mars.xml",    "maps/jupiter.xml",
                                     "maps/saturn.xml", "maps/uranus.xml",  "maps/neptune.xml",
                                     "maps/pluto.xml"};
    static const char* cloudMaps[] = {"maps/asteroid_belt.xml", "maps/kuiper_belt.xml",
                                      "maps/stars.xml", "maps/galaxy.xml"};
    start = std::chrono::steady_clock::now();
    addProgramMeshes(gContext.sceneManager);
    for (const char* map : bodyMaps)
        activeMap->loadMap(map);
    const double bodySeconds = secondsSince(start);
    const u32 bodyTextures = gContext.videoDriver->getTextureCount();
    start = std::chrono::steady_clock::now();
    for (const char* map : cloudMaps)
        activeMap->loadMap(map);
    const double cloudSeconds = secondsSince(start);

    // The first frame from the start position, looking at the Sun.
    scene::ICameraSceneNode* camera =
        gContext.sceneManager->addCameraSceneNode(nullptr, core::vector3df(-400, 0, 0));
    camera->setFarValue(10000);
    start = std::chrono::steady_clock::now();
    device->run();
    gContext.videoDriver->beginScene(true, true, video::SColor(255, 0, 0, 0));
    gContext.sceneManager->drawAll();
    gContext.videoDriver->endScene();
    const double frameSeconds = secondsSince(start);

    std::printf("data.dat: %ld bytes (%.2f MB)\n", archiveSize, archiveSize / 1048576.0);
    for (const auto& entry : bytesByFolder)
        std::printf("  %-16s %3d files, %9ld bytes unpacked\n", entry.first.c_str(),
                    filesByFolder[entry.first], entry.second);
    std::printf("driver: %s\n", opengl ? "OpenGL" : "NULL");
    std::printf("device:      %.3f s\n", deviceSeconds);
    std::printf("mount:       %.3f s\n", mountSeconds);
    std::printf("bodies:      %.3f s (ten maps: meshes and %u textures)\n", bodySeconds,
                bodyTextures);
    std::printf("clouds:      %.3f s (belts, stars, galaxy: %u more textures)\n", cloudSeconds,
                gContext.videoDriver->getTextureCount() - bodyTextures);
    std::printf("first frame: %.3f s (%u primitives)\n", frameSeconds,
                gContext.videoDriver->getPrimitiveCountDrawn());
    std::printf("total:       %.3f s (%d objects)\n",
                deviceSeconds + mountSeconds + bodySeconds + cloudSeconds + frameSeconds,
                static_cast<int>(activeMap->objects.size()));

    registry.reset();
    activeMap = nullptr;
    device->drop();
    return 0;
}
