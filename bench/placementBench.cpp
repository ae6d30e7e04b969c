// Times the per-frame placement of the bodies from the ephemeris on the shipped maps, at each
// of the five time speeds, as frames at 60 per second would ask for it:
//
//   bench_placement [calls]
//
// calls (default 10000) placements per speed; each advances the date by one frame's simulated
// time. NULL driver, no X server needed.

#include "core/appContext.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"
#include "scene/bodyPlacement.h"
#include "scene/programMeshes.h"
#include "sky/ephemeris.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace irr;

namespace
{

class QuietLog : public IEventReceiver
{
public:
    bool OnEvent(const SEvent& event) override { return event.EventType == EET_LOG_TEXT_EVENT; }
};

} // namespace

int main(int argc, char** argv)
{
    const int calls = argc > 1 ? std::atoi(argv[1]) : 10000;
    QuietLog quiet;
    IrrlichtDevice* device = createDevice(video::EDT_NULL, core::dimension2d<u32>(800, 600), 32,
                                          false, false, false, &quiet);
    if (!device || calls <= 0)
        return 1;
    cacheEngineInterfaces(gContext, device);
    auto registry = std::make_unique<GameMap>();
    activeMap = registry.get();
    registerPointcloudObjects(*registry);
    if (!device->getFileSystem()->addFileArchive(HELIOVISTA_DATA_ARCHIVE, true, false,
                                                 io::EFAT_ZIP))
        return 1;
    addProgramMeshes(gContext.sceneManager);
    for (const char* map : {"maps/sun.xml", "maps/mercury.xml", "maps/venus.xml", "maps/earth.xml",
                            "maps/mars.xml", "maps/jupiter.xml", "maps/saturn.xml",
                            "maps/uranus.xml", "maps/neptune.xml", "maps/pluto.xml"})
        activeMap->loadMap(map);
    std::printf("%u followers, %d placements per speed\n", activeMap->followers.size(), calls);

    // Simulated seconds per real second at the five speeds: a minute, an hour, a day, a week,
    // a month.
    const double speeds[] = {60, 3600, 86400, 604800, 2592000};
    const double start = 2461391.0;
    for (double speed : speeds)
    {
        const double frameDays = speed / 60.0 / 86400.0;
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i)
            placeBodies(start + i * frameDays);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::printf("speed %8.0f s/s: %7.2f us per placement (%.3f ms per 60 frames)\n", speed,
                    seconds / calls * 1e6, seconds / calls * 60 * 1e3);
    }
    // The same moment asked for again and again: only the turns and the circling moons.
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        placeBodies(start);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("paused clock:          %7.2f us per placement\n", seconds / calls * 1e6);
    // Without the cache: every body's theory once, the cost of a jump of the clock.
    const auto uncached = std::chrono::steady_clock::now();
    for (int i = 0; i < calls / 10; ++i)
        for (int body = 0; body < SKY_BODY_COUNT; ++body)
            skyBodyPlace(body, start + i * 10.0);
    std::printf("every theory once:     %7.2f us\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - uncached).count() /
                    (calls / 10) * 1e6);

    registry.reset();
    activeMap = nullptr;
    device->drop();
    return 0;
}
