// Generates full-size point clouds on the NULL driver and reports how long one takes.
//
//   bench_pointcloud [clouds]
//
// Each cloud has 65,536 points, a billboard every 500 points and a sphere every 1000, with
// textures already in the driver's cache as they are after the first cloud of a real run.

#include "core/appContext.h"
#include "core/random.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sys/resource.h>
#include <vector>

using namespace irr;

namespace
{

//! Keeps the engine's log lines (missing-file warnings and the like) out of the figures.
class QuietLog : public IEventReceiver
{
public:
    bool OnEvent(const SEvent& event) override { return event.EventType == EET_LOG_TEXT_EVENT; }
};

void addTextures(const char* pattern, int count)
{
    video::IImage* image =
        gContext.videoDriver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(4, 4));
    for (int i = 0; i < count; ++i)
    {
        char name[256];
        std::snprintf(name, sizeof name, pattern, i);
        gContext.videoDriver->addTexture(name, image);
    }
    image->drop();
}

//! Processor time of this thread, unaffected by other programs sharing the machine.
double threadMilliseconds()
{
    timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

//! Mean, median, minimum and maximum of the samples.
void printSpread(const char* what, std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    double total = 0;
    for (double ms : samples)
        total += ms;
    std::printf("%s per cloud: mean %.2f ms, median %.2f ms, min %.2f ms, max %.2f ms\n", what,
                total / samples.size(), samples[samples.size() / 2], samples.front(),
                samples.back());
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int clouds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    QuietLog quiet;
    IrrlichtDevice* device = createDevice(video::EDT_NULL, core::dimension2d<u32>(800, 600), 32,
                                          false, false, false, &quiet);
    if (!device)
        return 1;
    cacheEngineInterfaces(gContext, device);
    auto registry = std::make_unique<GameMap>();
    activeMap = registry.get();
    addTextures("media/star_%d.png", 4);
    addTextures("media/rock_%d.png", 3);

    PointcloudDescription description;
    description.radiusFrom = 500;
    description.radiusTo = 700;
    description.heightFrom = -20;
    description.heightTo = 20;
    description.brightFrom = 0.3f;
    description.brightTo = 0.9f;
    description.pointCount = 65536;
    description.billboardsEveryPointAt = 500;
    description.billboardsTextures = "media/star_%d.png";
    description.billboardsTexturesCount = 4;
    description.volumesEveryPointAt = 1000;
    description.volumesTextures = "media/rock_%d.png";
    description.volumesTexturesCount = 3;

    std::vector<double> milliseconds;
    std::vector<double> processorMilliseconds;
    u32 children = 0;
    for (int i = 0; i < clouds; ++i)
    {
        auto* cloud = new GamePointcloudObject();
        seedRandom(static_cast<u32>(i + 1));
        const double processorStart = threadMilliseconds();
        const auto start = std::chrono::steady_clock::now();
        cloud->generate(description);
        const auto end = std::chrono::steady_clock::now();
        processorMilliseconds.push_back(threadMilliseconds() - processorStart);
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        children = static_cast<u32>(cloud->meshNode->getChildren().size());
        if (cloud->meshNode->getMesh()->getMeshBuffer(0)->getVertexCount() != 65536u)
        {
            std::fprintf(stderr, "cloud %d has the wrong number of points\n", i);
            return 1;
        }
        // Keep memory flat: the next cloud starts from an empty scene.
        cloud->meshNode->remove();
        delete cloud;
    }

    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("point cloud: %d points, billboard every %d, sphere every %d (%u nodes)\n",
                description.pointCount, description.billboardsEveryPointAt,
                description.volumesEveryPointAt, children);
    std::printf("clouds generated: %d\n", clouds);
    printSpread("wall time", milliseconds);
    printSpread("processor time", processorMilliseconds);
    std::printf("points per second (median): %.0f wall, %.0f processor\n",
                description.pointCount / (median(milliseconds) / 1000.0),
                description.pointCount / (median(processorMilliseconds) / 1000.0));
    std::printf("peak resident memory: %ld kB\n", usage.ru_maxrss);

    registry.reset();
    activeMap = nullptr;
    device->setEventReceiver(nullptr);
    device->drop();
    return 0;
}
