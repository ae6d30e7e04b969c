/*
 * Loads point clouds from small XML maps through GamePointcloudObject::load and checks each result
 * against a cloud predicted from a PointcloudDescription. The fixture's readerOnCloud writes the
 * map text to a file and moves an engine XML reader onto the pointcloud start tag, the position
 * load starts from. Each case seeds the random generator before loading, so
 * cloudtest::expectCloud, given the same seed and the expected description, predicts the same
 * points, billboards and volumes. Further tests cover a null reader, a cloud with no end tag, and
 * clouds made by the map loader with names, placement, material and animators.
 */
#include "core/appContext.h"
#include "core/random.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"
#include "tests/pointcloud/cloudExpectation.h"
#include "tests/support/nullDevice.h"

#include <functional>
#include <string>

using namespace irr;

namespace
{

class PointcloudLoadTest : public NullDeviceTest
{
protected:
    //! A reader on "cloud.xml" standing on the cloud's start tag.
    io::IXMLReader* readerOnCloud(const std::string& mapText)
    {
        writeFixture("cloud.xml", mapText);
        io::IXMLReader* reader =
            gContext.fileSystem->createXMLReader(fixturePath("cloud.xml").c_str());
        // The loop stops on the first element named pointcloud. If there is none, the reader is
        // returned at the end of the document. A null reader from createXMLReader is returned as
        // it is, and callers check for that with ASSERT_NE.
        while (reader && reader->read())
        {
            // Only EXN_ELEMENT nodes are accepted, so text and comment nodes named pointcloud are
            // passed over. The node name is wrapped in core::stringc so the comparison is by text.
            if (reader->getNodeType() == io::EXN_ELEMENT &&
                core::stringc(reader->getNodeName()) == "pointcloud")
                break;
        }
        return reader;
    }
};

// One input: the markup placed between the pointcloud tags, and a function that applies that
// markup's expected changes to a default-constructed PointcloudDescription.
struct LoadCase
{
    const char* children;
    std::function<void(PointcloudDescription&)> expect; //!< changes to the defaults
};

TEST_F(PointcloudLoadTest, ChildrenSetTheDescription)
{
    // The comment case and the bare text case expect a count of 0, not the default. Their node
    // name is points, so, like the end tag in the case above, they are read as a points child with
    // no count attribute. The default count is 100, as the map loader test below shows.
    const LoadCase cases[] = {
        {"", [](PointcloudDescription&) {}},
        // A child overwrites every field it covers; a missing attribute reads as 0.
        {"<radiusrange from=\"5\"/>",
         [](PointcloudDescription& d)
         {
             d.radiusFrom = 5;
             d.radiusTo = 0;
         }},
        {"<points count=\"12.9\"/>", [](PointcloudDescription& d) { d.pointCount = 12; }},
        // The end tag of a leaf is matched again and carries no count.
        {"<points count=\"7\"></points>", [](PointcloudDescription& d) { d.pointCount = 0; }},
        {"<points count=\"7\"/><points count=\"9\"/>",
         [](PointcloudDescription& d) { d.pointCount = 9; }},
        {"<!--points-->", [](PointcloudDescription& d) { d.pointCount = 0; }},
        {"points", [](PointcloudDescription& d) { d.pointCount = 0; }},
        {"<unknown count=\"3\"/><radiusrange from=\"300\" to=\"420\"/>"
         "<heightrange from=\"-4\" to=\"4.5\"/><brightrange from=\"0.3\" to=\"0.8\"/>"
         "<points count=\"40\"/>"
         "<billboards everypointat=\"4\" textures=\"star_%d.png\" texturescount=\"3\"/>"
         "<volumes everypointat=\"10\" textures=\"rock_%d.png\" texturescount=\"2\"/>",
         [](PointcloudDescription& d)
         {
             d.radiusFrom = 300;
             d.radiusTo = 420;
             d.heightFrom = -4;
             d.heightTo = 4.5f;
             d.brightFrom = 0.3f;
             d.brightTo = 0.8f;
             d.pointCount = 40;
             d.billboardsEveryPointAt = 4;
             d.billboardsTextures = "star_%d.png";
             d.billboardsTexturesCount = 3;
             d.volumesEveryPointAt = 10;
             d.volumesTextures = "rock_%d.png";
             d.volumesTexturesCount = 2;
         }},
        // Whole numbers written with an exponent are read as floats and truncated.
        {"<points count=\"1e3\"/>"
         "<billboards everypointat=\"0.4e1\" textures=\"s%d.png\" texturescount=\"0.3e1\"/>"
         "<volumes everypointat=\"2.5e2\" textures=\"r.png\" texturescount=\"1E0\"/>",
         [](PointcloudDescription& d)
         {
             d.pointCount = 1000;
             d.billboardsEveryPointAt = 4;
             d.billboardsTextures = "s%d.png";
             d.billboardsTexturesCount = 3;
             d.volumesEveryPointAt = 250;
             d.volumesTextures = "r.png";
             d.volumesTexturesCount = 1;
         }},
        {"<volumes everypointat=\"6\"/>",
         [](PointcloudDescription& d) { d.volumesEveryPointAt = 6; }},
    };
    for (const LoadCase& c : cases)
    {
        SCOPED_TRACE(c.children);
        // The trailing <after/> element is there so the test can check that load stops right after
        // the cloud's end tag.
        io::IXMLReader* reader = readerOnCloud(std::string("<map><pointcloud>") + c.children +
                                               "</pointcloud><after/></map>");
        ASSERT_NE(reader, nullptr);
        // The cloud is handed to the active map, and the test never deletes it.
        auto* cloud = new GamePointcloudObject();
        activeMap->addObject(cloud);
        // Seed 11 must equal the seed passed to expectCloud below, so that both draw the same
        // random sequence.
        seedRandom(11);
        cloud->load(reader);

        // The cloud's end tag is consumed, and nothing after it.
        ASSERT_TRUE(reader->read());
        EXPECT_EQ(core::stringc(reader->getNodeName()), "after");
        reader->drop();

        // Start from the defaults and apply only the case's changes, so each case lists just the
        // fields its markup sets.
        PointcloudDescription expected;
        c.expect(expected);
        const cloudtest::Cloud cloudExpected = cloudtest::expectCloud(11, expected);
        const cloudtest::SceneCloud scene = cloudtest::readScene(*cloud);
        cloudtest::expectPoints(cloudExpected, scene);
        EXPECT_EQ(scene.billboards.size(), cloudExpected.billboards.size());
        EXPECT_EQ(scene.spheres.size(), cloudExpected.volumes.size());
        // The box is square in X and Z at plus and minus radiusTo, and runs from heightFrom to
        // heightTo in Y. For the large case that is MinEdge (-420, -4, -420) and MaxEdge (420,
        // 4.5, 420).
        const core::aabbox3df box = cloud->meshNode->getBoundingBox();
        EXPECT_EQ(box.MinEdge,
                  core::vector3df(-expected.radiusTo, expected.heightFrom, -expected.radiusTo));
        EXPECT_EQ(box.MaxEdge,
                  core::vector3df(expected.radiusTo, expected.heightTo, expected.radiusTo));
    }
}

TEST_F(PointcloudLoadTest, WithoutReaderOrEndTagTheCloudIsStillGenerated)
{
    auto* bare = new GamePointcloudObject();
    activeMap->addObject(bare);
    seedRandom(8);
    // With no reader, the cloud is still built from the default description. Seed 8 ties it to the
    // expectation on the next line.
    bare->load(nullptr);
    cloudtest::expectPoints(cloudtest::expectCloud(8, PointcloudDescription()),
                            cloudtest::readScene(*bare));

    // Without its end tag the cloud reads on to the end of the document.
    io::IXMLReader* reader =
        readerOnCloud("<map><pointcloud><points count=\"5\"/></map><points count=\"8\"/>");
    ASSERT_NE(reader, nullptr);
    auto* open = new GamePointcloudObject();
    activeMap->addObject(open);
    open->load(reader);
    // read() returning false shows the reader was left at the end of the document.
    EXPECT_FALSE(reader->read());
    reader->drop();
    EXPECT_EQ(cloudtest::readScene(*open).vertices.size(), 8u);
}

TEST_F(PointcloudLoadTest, MapLoaderCreatesNamedPlacedClouds)
{
    // Registration comes before loadMap. The test then expects loadMap to create two clouds from
    // the two pointcloud elements.
    registerPointcloudObjects(*activeMap);
    writeFixture("maps/belt.xml",
                 "<map><mapshift x=\"5\" y=\"0\" z=\"0\"/>"
                 "<pointcloud>"
                 "<object><name value=\"Belt\"/><position x=\"1\" y=\"2\" z=\"3\"/></object>"
                 "<material><flag name=\"EMF_LIGHTING\" value=\"OFF\"/></material>"
                 "<rotationanimator><rotation y=\"0.01\"/></rotationanimator>"
                 "<points count=\"10\"/><volumes everypointat=\"5\" textures=\"rock.png\" "
                 "texturescount=\"1\"/>"
                 "</pointcloud>"
                 "<pointcloud></pointcloud></map>");
    activeMap->loadMap("maps/belt.xml");

    EXPECT_TRUE(logged("Pointcloud Belt loaded."));
    // The second cloud has no object child, and the test expects the generated name Object_1002
    // for it.
    EXPECT_TRUE(logged("Pointcloud Object_1002 loaded."));
    ASSERT_EQ(activeMap->objects.size(), 2u);
    GameObject* belt = activeMap->findObject("Belt");
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->kind, KIND_POINTCLOUD);
    auto* cloud = static_cast<GamePointcloudObject*>(belt);
    // (6, 2, 3) is the object position (1, 2, 3) plus the mapshift x of 5.
    EXPECT_EQ(cloud->node->getPosition(), core::vector3df(6, 2, 3));
    // The one rotation child of rotationanimator gives one animator.
    EXPECT_EQ(cloud->node->getAnimators().size(), 1u);

    // The map's material reaches the points; the spheres are lit whatever it says.
    const scene::IMesh* mesh = cloud->meshNode->getMesh();
    ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), 10u);
    EXPECT_FALSE(mesh->getMeshBuffer(0)->getMaterial().Lighting);
    EXPECT_TRUE(mesh->getMeshBuffer(0)->getMaterial().PointCloud);
    EXPECT_FALSE(cloud->node->getMaterial(0).Lighting);
    const cloudtest::SceneCloud scene = cloudtest::readScene(*cloud);
    // 10 points with everypointat 5 give 10 / 5 = 2 spheres.
    ASSERT_EQ(scene.spheres.size(), 2u);
    for (scene::IMeshSceneNode* sphere : scene.spheres)
        EXPECT_TRUE(sphere->getMaterial(0).Lighting);

    auto* second = static_cast<GamePointcloudObject*>(activeMap->objects[1].get());
    // The empty second cloud has 100 vertices, which is the default point count.
    EXPECT_EQ(second->meshNode->getMesh()->getMeshBuffer(0)->getVertexCount(), 100u);
}

} // namespace
