// Ranges a map gives as floats beyond the integer range: the spans and the grey base are held
// within the s32 range instead of converting out of range (undefined; the sanitizer build stops
// there), and the cloud is still generated from the draws.
#include "core/appContext.h"
#include "core/random.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"
#include "tests/support/nullDevice.h"

#include <cmath>
#include <limits>

using namespace irr;

using RobustnessPointcloudRanges = NullDeviceTest;

TEST_F(RobustnessPointcloudRanges, HugeRangesGenerateEveryPointWithinTheDraws)
{
    struct Case
    {
        const char* what;
        f32 radiusFrom, radiusTo, heightFrom, heightTo, brightFrom, brightTo;
    };
    const Case cases[] = {
        {"radius span 1e12", 0, 1e12f, -10, 10, 0, 1},
        {"height span -1e20 .. 1e20", 0, 100, -1e20f, 1e20f, 0, 1},
        {"negative radius span", 5, -1e15f, -10, 10, 0, 1},
        {"grey base 1e10 and span 2e10", 0, 100, -10, 10, 1e10f, 3e10f},
    };
    for (const Case& c : cases)
    {
        auto* cloud = new GamePointcloudObject();
        activeMap->addObject(cloud);
        PointcloudDescription description;
        description.radiusFrom = c.radiusFrom;
        description.radiusTo = c.radiusTo;
        description.heightFrom = c.heightFrom;
        description.heightTo = c.heightTo;
        description.brightFrom = c.brightFrom;
        description.brightTo = c.brightTo;
        description.pointCount = 50;
        seedRandom(3);
        cloud->generate(description);

        ASSERT_NE(cloud->meshNode, nullptr) << c.what;
        const scene::IMeshBuffer* buffer = cloud->meshNode->getMesh()->getMeshBuffer(0);
        ASSERT_EQ(buffer->getVertexCount(), 50u) << c.what;
        const auto* points = static_cast<const video::S3DVertex*>(buffer->getVertices());
        // A draw is at most 32,767, so radii stay within that of the lower bound.
        const f32 reach = std::fabs(c.radiusFrom) + 32767.0f;
        for (u32 i = 0; i < 50; ++i)
        {
            EXPECT_LE(std::fabs(points[i].Pos.X), reach) << c.what;
            EXPECT_LE(std::fabs(points[i].Pos.Z), reach) << c.what;
            EXPECT_TRUE(std::isfinite(points[i].Pos.Y)) << c.what;
        }
    }
    EXPECT_EQ(countLinesStartingWith("ERROR"), 0);
}

TEST_F(RobustnessPointcloudRanges, EndlessBoundsGiveAZeroSpanThatIsReported)
{
    auto* cloud = new GamePointcloudObject();
    activeMap->addObject(cloud);
    PointcloudDescription description;
    // A map value past the float range reads as infinity; inf - inf is no number at all.
    description.radiusFrom = std::numeric_limits<f32>::infinity();
    description.radiusTo = std::numeric_limits<f32>::infinity();
    description.pointCount = 5;
    cloud->generate(description);

    EXPECT_EQ(cloud->meshNode->getMesh()->getMeshBuffer(0)->getVertexCount(), 5u);
    EXPECT_EQ(countLinesStartingWith("ERROR: Pointcloud "), 1);
    EXPECT_EQ(countLinesStartingWith("ERROR: Pointcloud " + std::string(cloud->name.c_str()) +
                                     ": radius span is 0, using 1"),
              1);
}
