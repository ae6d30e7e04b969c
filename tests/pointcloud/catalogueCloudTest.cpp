#include "core/appContext.h"
#include "pointcloud/GamePointcloudObject.h"
#include "pointcloud/catalogueStars.h"
#include "scene/GameMap.h"
#include "sky/starCatalogue.h"
#include "tests/support/nullDevice.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace irr;

namespace
{

class CatalogueCloudTest : public NullDeviceTest
{
protected:
    //! Loads a map of one cloud with the given children; the cloud's object.
    GamePointcloudObject* loadCloud(const std::string& children)
    {
        registerPointcloudObjects(*activeMap);
        writeFixture("maps/sky.xml", "<map><pointcloud><object><name value=\"Sky\"/></object>" +
                                         children + "</pointcloud></map>");
        activeMap->loadMap("maps/sky.xml");
        return static_cast<GamePointcloudObject*>(activeMap->findObject("Sky"));
    }
};

} // namespace

TEST_F(CatalogueCloudTest, StarsStandInTheirDirectionsAroundTheCameraGroupedBySize)
{
    // The north ecliptic pole's direction (RA 18h, Dec 66.56), a bright star on the vernal
    // equinox and a faint one at RA 6h on the equator.
    const double e = J2000_OBLIQUITY_DEGREES * M_PI / 180;
    const std::vector<CatalogueStar> stars = {
        {0.0f, float(-std::sin(e)), float(std::cos(e)), 0.5f, 0.0f, 1},
        {1.0f, 0.0f, 0.0f, -1.0f, 1.6f, 2},
        {0.0f, 1.0f, 0.0f, 6.0f, -0.3f, 3},
    };
    const std::vector<unsigned char> file = encodeStarFile(stars);
    writeFixture("sky/few.dat", std::string(file.begin(), file.end()));
    GamePointcloudObject* cloud =
        loadCloud("<material><flag name=\"EMF_LIGHTING\" value=\"OFF\"/></material>"
                  "<catalogue file=\"sky/few.dat\" distance=\"100\"/>");
    ASSERT_NE(cloud, nullptr);
    const scene::IMesh* mesh = cloud->meshNode->getMesh();
    ASSERT_EQ(mesh->getMeshBufferCount(), 3u);
    // Sizes 1, 2 and 3: the faint star alone in the first, the two bright ones in the last.
    EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), 1u);
    EXPECT_EQ(mesh->getMeshBuffer(1)->getVertexCount(), 0u);
    ASSERT_EQ(mesh->getMeshBuffer(2)->getVertexCount(), 2u);
    for (u32 b = 0; b < 3; ++b)
    {
        // The driver draws a point thickness / sqrt(1 + distance) pixels wide.
        EXPECT_FLOAT_EQ(cloud->meshNode->getMaterial(b).Thickness / std::sqrt(101.0f), f32(b + 1));
        EXPECT_FALSE(cloud->meshNode->getMaterial(b).Lighting);
        EXPECT_TRUE(cloud->meshNode->getMaterial(b).PointCloud);
    }
    const auto* bright =
        static_cast<const video::S3DVertex*>(mesh->getMeshBuffer(2)->getVertices());
    // The ecliptic pole is the scene's +Y; the equinox (longitude 0) lies along -X.
    EXPECT_TRUE(bright[0].Pos.equals(core::vector3df(0, 100, 0), 0.01f));
    EXPECT_TRUE(bright[1].Pos.equals(core::vector3df(-100, 0, 0), 0.01f));
    // A red star is redder than blue; the faint blue one is dimmer and bluer.
    EXPECT_GT(bright[1].Color.getRed(), bright[1].Color.getBlue());
    const auto* faint = static_cast<const video::S3DVertex*>(mesh->getMeshBuffer(0)->getVertices());
    EXPECT_GT(faint[0].Color.getBlue(), faint[0].Color.getRed());
    EXPECT_LT(faint[0].Color.getBlue(), bright[0].Color.getBlue());

    // The cloud stays on the camera wherever it flies, but for the galaxy view's camera.
    scene::ICameraSceneNode* camera =
        gContext.sceneManager->addCameraSceneNode(nullptr, core::vector3df(300, 20, -40));
    advanceVirtualTime(16);
    advanceVirtualTime(16);
    EXPECT_TRUE(cloud->node->getPosition().equals(core::vector3df(300, 20, -40)));
    leaveCatalogueStarsBehind(cloud->node, camera);
    camera->setPosition(core::vector3df(100000, 0, 0));
    advanceVirtualTime(16);
    advanceVirtualTime(16);
    EXPECT_TRUE(cloud->node->getPosition().equals(core::vector3df(300, 20, -40)));
    EXPECT_EQ(cloud->meshNode->getAutomaticCulling(), scene::EAC_OFF);
}

TEST_F(CatalogueCloudTest, AMissingOrBrokenStarFileLeavesAnEmptyCloudWithAnErrorLine)
{
    // A header that counts five stars before a few bytes of nothing.
    const char broken[] = "HVSC\x01\0\0\0\x05\0\0\0\x18\0\0\0short";
    writeFixture("sky/broken.dat", std::string(broken, sizeof broken - 1));
    const struct
    {
        const char* file;
        const char* error;
    } cases[] = {
        {"sky/none.dat", "ERROR: Pointcloud Sky: star file sky/none.dat cannot be read"},
        {"sky/broken.dat", "ERROR: Pointcloud Sky: star file sky/broken.dat file size does "
                           "not match the star count"},
    };
    for (const auto& c : cases)
    {
        log.lines.clear();
        GamePointcloudObject* cloud =
            loadCloud("<catalogue file=\"" + std::string(c.file) + "\" distance=\"100\"/>");
        ASSERT_NE(cloud, nullptr) << c.file;
        EXPECT_TRUE(logged(c.error)) << c.file;
        EXPECT_EQ(countLinesStartingWith("ERROR: "), 1) << c.file;
        const scene::IMesh* mesh =
            static_cast<GamePointcloudObject*>(activeMap->objects.back().get())
                ->meshNode->getMesh();
        EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), 0u) << c.file;
    }
}
