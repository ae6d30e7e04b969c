// Reports the size of the data archive by kind of content, and how long the NULL driver takes
// to mount it and read the solar system's fourteen maps (point clouds and textures included).
//
//   bench_data_archive [archive]
//
// The archive defaults to the one this build produced. The OpenGL start-up (first frame) is
// measured by the program's own start-up benchmark; this one covers what the data costs.

#include "app/core/appContext.h"
#include "app/core/globals.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"

#include <chrono>
#include <cstdio>
#include <map>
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
    const char* archive = argc > 1 ? argv[1] : HELIOVISTA_DATA_ARCHIVE;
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
    resetGlobals();
    initAppContext(gContext);
    IrrlichtDevice* device = createDevice(video::EDT_NULL, core::dimension2d<u32>(800, 600), 32,
                                          false, false, false, &quiet);
    if (!device)
        return 1;
    cacheEngineInterfaces(gContext, device);
    gContext.gameMap = new GameMap();
    registerPointcloudObjects();

    auto start = std::chrono::steady_clock::now();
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

    static const char* maps[] = {
        "maps/sun.xml",     "maps/mercury.xml", "maps/venus.xml",         "maps/earth.xml",
        "maps/mars.xml",    "maps/jupiter.xml", "maps/saturn.xml",        "maps/uranus.xml",
        "maps/neptune.xml", "maps/pluto.xml",   "maps/asteroid_belt.xml", "maps/kuiper_belt.xml",
        "maps/stars.xml",   "maps/galaxy.xml"};
    start = std::chrono::steady_clock::now();
    for (const char* map : maps)
        gContext.gameMap->loadMap(map);
    const double mapSeconds = secondsSince(start);

    std::printf("data.dat: %ld bytes (%.2f MB)\n", archiveSize, archiveSize / 1048576.0);
    for (const auto& entry : bytesByFolder)
        std::printf("  %-16s %3d files, %9ld bytes unpacked\n", entry.first.c_str(),
                    filesByFolder[entry.first], entry.second);
    std::printf("mount: %.3f s\n", mountSeconds);
    std::printf("fourteen maps on the NULL driver: %.3f s (%d objects)\n", mapSeconds,
                gContext.gameMap->objectCount);

    delete gContext.gameMap;
    gContext.gameMap = nullptr;
    device->drop();
    return 0;
}
