/*
 * Checks point cloud generation against the independent expectation: each test makes a cloud the
 * active map owns, seeds the program generator, calls generate, and compares readScene's view with
 * expectCloud for the same seed and description. The replay holds only if seedRandom is called
 * with that seed right before generate, so tests that compare positions do exactly that, while
 * tests that only count vertices or primitives skip seeding. Beyond positions they cover
 * construction defaults, brightness wrapping, billboard and volume placement and materials,
 * splitting into 16-bit indexed buffers, mesh reference counts, logging and clamping of
 * out-of-range values, and validation and formatting of texture name patterns.
 */
#include "core/appContext.h"
#include "core/random.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"
#include "tests/pointcloud/cloudExpectation.h"
#include "tests/support/nullDevice.h"

#include <cstdio>
#include <string>

using namespace irr;
using cloudtest::Cloud;
using cloudtest::SceneCloud;

namespace
{

class PointcloudTest : public NullDeviceTest
{
protected:
    //! A new cloud, registered so the map owns it.
    GamePointcloudObject* newCloud()
    {
        // addObject hands the object to the map, so tests never delete it.
        auto* object = new GamePointcloudObject();
        activeMap->addObject(object);
        return object;
    }

    //! Textures named by the pattern for numbers 0 .. count - 1, so lookups find them.
    void addTextures(const char* pattern, int count)
    {
        // One 2x2 image serves every texture; this function drops its own reference once all
        // textures have been added.
        video::IImage* image =
            gContext.videoDriver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(2, 2));
        for (int i = 0; i < count; ++i)
        {
            char name[256];
            // snprintf cuts names at 255 characters, the same limit the wide-name test expects
            // from the generator.
            std::snprintf(name, sizeof name, pattern, i);
            gContext.videoDriver->addTexture(name, image);
        }
        image->drop();
    }

    //! Name of texture layer 0 of the first material, or "" without a texture.
    static std::string textureName(scene::ISceneNode* node)
    {
        video::ITexture* texture = node->getMaterial(0).getTexture(0);
        // Reads the path of the texture's named path, so the comparison uses the name it was added
        // under.
        return texture ? std::string(core::stringc(texture->getName().getPath()).c_str()) : "";
    }

    static std::string formatName(const char* pattern, int number)
    {
        char name[256];
        std::snprintf(name, sizeof name, pattern, number);
        return name;
    }

    //! Every buffer indexes each of its vertices once, in order (they are drawn as points).
    static void expectAllPointsIndexed(const scene::IMesh* mesh)
    {
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        {
            const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
            const u32 vertexCount = buffer->getVertexCount();
            const u32 indexCount = buffer->getIndexCount();
            SCOPED_TRACE("buffer " + std::to_string(b));
            // Buffers must use 16-bit indices, which is why a buffer holds at most 65536 points.
            ASSERT_EQ(buffer->getIndexType(), video::EIT_16BIT);
            EXPECT_EQ(indexCount, vertexCount);
            const u16* indices = buffer->getIndices();
            for (u32 i = 0; i < indexCount; ++i)
            {
                // Stops at the first wrong index so a 65536-vertex buffer cannot flood the log.
                if (indices[i] != i)
                {
                    ADD_FAILURE() << "index " << i << " is " << indices[i];
                    return;
                }
            }
        }
    }
};

TEST_F(PointcloudTest, GeneratorFollowsTheRecurrence)
{
    // The classic C library generator's first outputs for seed 1.
    seedRandom(1);
    // The first value follows from the recurrence: 1 * 214013 + 2531011 = 2745024, and 2745024 >>
    // 16 = 41.
    const s32 seedOne[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (s32 value : seedOne)
        EXPECT_EQ(nextRandom(), value);

    // Seeds 0 and 0xffffffff exercise wraparound of the multiply; ASSERT stops at the first draw
    // that differs.
    for (u32 seed : {0u, 7u, 0x12345678u, 0xffffffffu})
    {
        seedRandom(seed);
        cloudtest::Lcg lcg{seed};
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(nextRandom(), lcg.next()) << "seed " << seed << " draw " << i;
    }
}

TEST_F(PointcloudTest, ConstructionGivesAPointNodeWithAnEmptyMesh)
{
    GamePointcloudObject* cloud = newCloud();
    ASSERT_NE(cloud->meshNode, nullptr);
    // The object's generic node and its mesh node are one scene node.
    EXPECT_EQ(cloud->node, cloud->meshNode);
    EXPECT_EQ(cloud->kind, KIND_POINTCLOUD);
    EXPECT_EQ(cloud->node->getID(), cloud->id);
    EXPECT_EQ(cloud->node->getParent(), gContext.sceneManager->getRootSceneNode());
    EXPECT_EQ(cloud->node->getAutomaticCulling(), scene::EAC_BOX);
    EXPECT_EQ(cloud->node->getPosition(), core::vector3df(0, 0, 0));
    EXPECT_EQ(cloud->node->getScale(), core::vector3df(1, 1, 1));
    ASSERT_EQ(cloud->node->getMaterialCount(), 1u);
    EXPECT_TRUE(cloud->node->getMaterial(0).PointCloud);
    EXPECT_FALSE(cloud->node->getMaterial(0).BackfaceCulling);
    // Before generate the node holds a placeholder mesh of one empty buffer.
    ASSERT_EQ(cloud->meshNode->getMesh()->getMeshBufferCount(), 1u);
    EXPECT_EQ(cloud->meshNode->getMesh()->getMeshBuffer(0)->getVertexCount(), 0u);
}

TEST_F(PointcloudTest, DefaultCloudStaysInItsRanges)
{
    GamePointcloudObject* cloud = newCloud();
    seedRandom(2024);
    cloud->generate(PointcloudDescription());

    const SceneCloud scene = cloudtest::readScene(*cloud);
    ASSERT_EQ(scene.vertices.size(), 100u);
    EXPECT_TRUE(scene.billboards.empty());
    EXPECT_TRUE(scene.spheres.empty());
    for (const video::S3DVertex& v : scene.vertices)
    {
        // Radius span 100 gives radii 0..99, and cos and sin stay within 1, so |X| and |Z| never
        // exceed 99.
        EXPECT_LE(std::fabs(v.Pos.X), 99.0f);
        EXPECT_LE(std::fabs(v.Pos.Z), 99.0f);
        // Height is an integer draw 0..19 plus -10, hence -10..9 with no fraction.
        EXPECT_GE(v.Pos.Y, -10.0f);
        EXPECT_LE(v.Pos.Y, 9.0f);
        EXPECT_EQ(v.Pos.Y, std::floor(v.Pos.Y));
        // Brightness 0 to 1 gives span 255, so greys reach at most 254.
        EXPECT_LE(v.Color.getRed(), 254u);
        EXPECT_EQ(v.Color.getAlpha(), 255u);
    }
    const core::aabbox3df box = cloud->meshNode->getBoundingBox();
    // The box comes from the ranges, not the points: it reaches 100 and 10 although no point can.
    EXPECT_EQ(box.MinEdge, core::vector3df(-100, -10, -100));
    EXPECT_EQ(box.MaxEdge, core::vector3df(100, 10, 100));
    cloudtest::expectPoints(cloudtest::expectCloud(2024, PointcloudDescription()), scene);
}

TEST_F(PointcloudTest, GreysFollowTheBrightnessRange)
{
    struct Case
    {
        f32 from;
        f32 to;
        u32 lowest;
        u32 highest;
    };
    // 0.5 to 1.0 is base 127 and span 127; a span of 510 wraps above 255 to the low 8 bits.
    const Case cases[] = {{0.5f, 1.0f, 127, 253}, {0.0f, 2.0f, 0, 255}, {0.0f, 1.0f, 0, 254}};
    for (const Case& c : cases)
    {
        GamePointcloudObject* cloud = newCloud();
        PointcloudDescription d;
        d.brightFrom = c.from;
        d.brightTo = c.to;
        // 3000 points make the extremes of each range appear for seed 99, so lowest and highest
        // hit the bounds exactly.
        d.pointCount = 3000;
        seedRandom(99);
        cloud->generate(d);
        const SceneCloud scene = cloudtest::readScene(*cloud);
        u32 lowest = 255;
        u32 highest = 0;
        for (const video::S3DVertex& v : scene.vertices)
        {
            lowest = core::min_(lowest, v.Color.getRed());
            highest = core::max_(highest, v.Color.getRed());
        }
        SCOPED_TRACE("brightness " + std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
        cloudtest::expectPoints(cloudtest::expectCloud(99, d), scene);
    }
}

TEST_F(PointcloudTest, BillboardsAndVolumesAtEveryNthPoint)
{
    GamePointcloudObject* cloud = newCloud();
    PointcloudDescription d;
    d.pointCount = 10;
    // A step of 1 puts a billboard on all 10 points; a step of 4 puts volumes on points 0, 4 and
    // 8.
    d.billboardsEveryPointAt = 1;
    d.billboardsTexturesCount = 1;
    d.volumesEveryPointAt = 4;
    d.volumesTexturesCount = 1;
    seedRandom(5);
    cloud->generate(d);

    const SceneCloud scene = cloudtest::readScene(*cloud);
    ASSERT_EQ(scene.billboards.size(), 10u);
    ASSERT_EQ(scene.spheres.size(), 3u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(scene.billboards[i]->getPosition(), scene.vertices[i].Pos);
    EXPECT_EQ(scene.spheres[0]->getPosition(), scene.vertices[0].Pos);
    EXPECT_EQ(scene.spheres[1]->getPosition(), scene.vertices[4].Pos);
    EXPECT_EQ(scene.spheres[2]->getPosition(), scene.vertices[8].Pos);
}

TEST_F(PointcloudTest, DrawsFollowTheFixedOrder)
{
    addTextures("bb_%d.png", 4);
    // %02d pads numbers, so index 2 names vol_02.png.
    addTextures("vol_%02d.png", 3);
    bool sawSpin = false;
    bool sawStill = false;
    // Several seeds are used so at least one spinning and one still volume appear, checked after
    // the loop.
    for (u32 seed : {1u, 12345u, 0xdeadbeefu})
    {
        GamePointcloudObject* cloud = newCloud();
        // The map's material reaches the points and, solid and lit, the spheres.
        cloud->meshNode->setMaterialType(video::EMT_SOLID_2_LAYER);
        cloud->meshNode->getMaterial(0).EmissiveColor = video::SColor(255, 10, 20, 30);
        cloud->meshNode->setMaterialFlag(video::EMF_FOG_ENABLE, true);

        PointcloudDescription d;
        d.radiusFrom = 50;
        // The span 120.7 - 50 truncates to 70, so radii are 50..119, while the box below uses
        // 120.7 itself.
        d.radiusTo = 120.7f;
        d.heightFrom = -5;
        d.heightTo = 5;
        d.brightFrom = 0.2f;
        d.brightTo = 0.9f;
        d.pointCount = 60;
        // Of 60 points, every third gives 20 billboards and every fifth gives 12 volumes.
        d.billboardsEveryPointAt = 3;
        d.billboardsTextures = "bb_%d.png";
        d.billboardsTexturesCount = 4;
        d.volumesEveryPointAt = 5;
        d.volumesTextures = "vol_%02d.png";
        d.volumesTexturesCount = 3;
        seedRandom(seed);
        cloud->generate(d);
        SCOPED_TRACE("seed " + std::to_string(seed));

        const Cloud expected = cloudtest::expectCloud(seed, d);
        const SceneCloud scene = cloudtest::readScene(*cloud);
        cloudtest::expectPoints(expected, scene);

        ASSERT_EQ(scene.billboards.size(), expected.billboards.size());
        for (size_t i = 0; i < expected.billboards.size(); ++i)
        {
            const cloudtest::Billboard& want = expected.billboards[i];
            scene::IBillboardSceneNode* billboard = scene.billboards[i];
            SCOPED_TRACE("billboard " + std::to_string(i));
            EXPECT_EQ(billboard->getPosition(), want.position);
            // The engine turns a billboard size of 0 into 1.
            EXPECT_FLOAT_EQ(billboard->getSize().Width, want.size == 0 ? 1.0f : want.size);
            EXPECT_FLOAT_EQ(billboard->getSize().Height, want.size == 0 ? 1.0f : want.size);
            EXPECT_EQ(textureName(billboard), formatName("bb_%d.png", want.texture));
            const video::SMaterial& material = billboard->getMaterial(0);
            // Billboards get additive transparency, no depth writes and no lighting whatever the
            // node's material says.
            EXPECT_EQ(material.MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
            EXPECT_FALSE(material.ZWriteEnable);
            EXPECT_FALSE(material.Lighting);
        }

        ASSERT_EQ(scene.spheres.size(), expected.volumes.size());
        for (size_t i = 0; i < expected.volumes.size(); ++i)
        {
            const cloudtest::Volume& want = expected.volumes[i];
            scene::IMeshSceneNode* sphere = scene.spheres[i];
            SCOPED_TRACE("volume " + std::to_string(i));
            EXPECT_EQ(sphere->getPosition(), want.position);
            EXPECT_EQ(sphere->getRotation(), want.rotation);
            EXPECT_EQ(sphere->getScale(), want.scale);

            // Sphere radius and polygon count are read back through serialized attributes; the
            // attributes are cleared before reuse for the animator.
            io::IAttributes* attributes = gContext.fileSystem->createEmptyAttributes();
            sphere->serializeAttributes(attributes);
            EXPECT_FLOAT_EQ(attributes->getAttributeAsFloat("Radius"), want.radius);
            EXPECT_EQ(attributes->getAttributeAsInt("PolyCountX"), want.polyCount);
            attributes->clear();

            const scene::ISceneNodeAnimatorList& animators = sphere->getAnimators();
            if (want.spins)
            {
                sawSpin = true;
                ASSERT_EQ(animators.size(), 1u);
                scene::ISceneNodeAnimator* spin = *animators.begin();
                EXPECT_EQ(spin->getType(), scene::ESNAT_ROTATION);
                spin->serializeAttributes(attributes);
                // The rotation animator carries the per-axis speed, nonzero on only the drawn
                // axis.
                EXPECT_EQ(attributes->getAttributeAsVector3d("Rotation"), want.spin);
            }
            else
            {
                sawStill = true;
                EXPECT_TRUE(animators.empty());
            }
            attributes->drop();

            EXPECT_EQ(textureName(sphere), formatName("vol_%02d.png", want.texture));
            const video::SMaterial& material = sphere->getMaterial(0);
            // Spheres keep the node's material type, emissive colour and fog, but with backface
            // culling and lighting on and point drawing off.
            EXPECT_EQ(material.MaterialType, video::EMT_SOLID_2_LAYER);
            EXPECT_EQ(material.EmissiveColor, video::SColor(255, 10, 20, 30));
            EXPECT_TRUE(material.FogEnable);
            EXPECT_TRUE(material.BackfaceCulling);
            EXPECT_FALSE(material.PointCloud);
            EXPECT_TRUE(material.Lighting);
        }

        const scene::IMesh* mesh = cloud->meshNode->getMesh();
        // 60 points fit in one buffer.
        ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
        const video::SMaterial& points = mesh->getMeshBuffer(0)->getMaterial();
        EXPECT_TRUE(points.PointCloud);
        EXPECT_EQ(points.MaterialType, video::EMT_SOLID_2_LAYER);
        EXPECT_EQ(points.EmissiveColor, video::SColor(255, 10, 20, 30));
        EXPECT_TRUE(cloud->node->getMaterial(0).PointCloud);
        const core::aabbox3df box = cloud->meshNode->getBoundingBox();
        EXPECT_EQ(box.MinEdge, core::vector3df(-120.7f, -5, -120.7f));
        EXPECT_EQ(box.MaxEdge, core::vector3df(120.7f, 5, 120.7f));
    }
    EXPECT_TRUE(sawSpin);
    EXPECT_TRUE(sawStill);
}

TEST_F(PointcloudTest, EveryPointIsIndexed)
{
    // Counts around 0 and around 100 cover empty, tiny and default-sized clouds; positions are not
    // compared, so no seed is set.
    for (s32 count : {0, 1, 2, 3, 4, 99, 100, 101})
    {
        GamePointcloudObject* cloud = newCloud();
        PointcloudDescription d;
        d.pointCount = count;
        cloud->generate(d);
        const scene::IMesh* mesh = cloud->meshNode->getMesh();
        SCOPED_TRACE("count " + std::to_string(count));
        ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
        EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), static_cast<u32>(count));
        expectAllPointsIndexed(mesh);
        // An empty cloud still gets its new mesh and the box of its ranges.
        EXPECT_EQ(cloud->meshNode->getBoundingBox().MaxEdge, core::vector3df(100, 10, 100));
    }
}

TEST_F(PointcloudTest, LargeCloudSpreadsOverBuffersAndShowsEveryPoint)
{
    GamePointcloudObject* cloud = newCloud();
    PointcloudDescription d;
    // 70000 exceeds the 65536 points a 16-bit indexed buffer can address, so a second buffer takes
    // the remaining 4464.
    d.pointCount = 70000;
    d.radiusTo = 500;
    seedRandom(31337);
    cloud->generate(d);

    const scene::IMesh* mesh = cloud->meshNode->getMesh();
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), 65536u);
    EXPECT_EQ(mesh->getMeshBuffer(1)->getVertexCount(), 70000u - 65536u);
    expectAllPointsIndexed(mesh);
    for (u32 b = 0; b < 2; ++b)
        EXPECT_TRUE(mesh->getMeshBuffer(b)->getMaterial().PointCloud);
    // The node holds one material per buffer.
    EXPECT_EQ(cloud->node->getMaterialCount(), 2u);
    cloudtest::expectPoints(cloudtest::expectCloud(31337, d), cloudtest::readScene(*cloud));
    EXPECT_EQ(mesh->getBoundingBox().MinEdge, core::vector3df(-500, -10, -500));
    EXPECT_EQ(mesh->getBoundingBox().MaxEdge, core::vector3df(500, 10, 500));
}

TEST_F(PointcloudTest, EveryPointIsDrawnAsOnePrimitive)
{
    // The points go to the driver as a point list: one primitive a point, in every buffer
    // (drawn as a triangle list, a third as many would reach the driver).
    GamePointcloudObject* cloud = newCloud();
    PointcloudDescription d;
    // One point past 70000 still lands in the second buffer; each point must count as one
    // primitive.
    d.pointCount = 70001;
    d.radiusTo = 500;
    cloud->generate(d);
    // With culling off the node is drawn even though its box may not pass the camera test.
    cloud->node->setAutomaticCulling(scene::EAC_OFF);
    gContext.sceneManager->addCameraSceneNode(nullptr, core::vector3df(0, 0, -2000));

    video::IVideoDriver* driver = gContext.videoDriver;
    driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
    gContext.sceneManager->drawAll();
    driver->endScene();
    EXPECT_EQ(driver->getPrimitiveCountDrawn(), 70001u);
}

TEST_F(PointcloudTest, NodeHoldsTheOnlyReferenceToTheNewMesh)
{
    GamePointcloudObject* cloud = newCloud();
    scene::IMesh* placeholder = cloud->meshNode->getMesh();
    // The extra grab keeps the placeholder alive so its count can be read after the node releases
    // it.
    placeholder->grab();
    cloud->generate(PointcloudDescription());
    // The node let go of the placeholder, and nobody else keeps the new mesh or its buffer.
    EXPECT_EQ(placeholder->getReferenceCount(), 1);
    placeholder->drop();
    scene::IMesh* mesh = cloud->meshNode->getMesh();
    EXPECT_NE(mesh, placeholder);
    EXPECT_EQ(mesh->getReferenceCount(), 1);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getReferenceCount(), 1);
}

TEST_F(PointcloudTest, ValuesOutsideTheLimitsAreLoggedAndReplaced)
{
    struct Case
    {
        const char* what;
        PointcloudDescription description;
        std::string error; //!< the one expected error line; empty for none
    };
    // Each case starts from 30 points and changes one field through a generic lambda.
    auto with = [](auto change)
    {
        PointcloudDescription d;
        d.pointCount = 30;
        change(d);
        return d;
    };
    // Object numbers rise by one per cloud made in this test, including the case that logs
    // nothing, so the case order fixes each expected name.
    const Case cases[] = {
        {"radius", with([](auto& d) { d.radiusFrom = d.radiusTo = 5; }),
         "ERROR: Pointcloud Object_1001: radius span is 0, using 1"},
        {"narrow radius", with([](auto& d) { d.radiusTo = 0.5f; }),
         "ERROR: Pointcloud Object_1002: radius span is 0, using 1"},
        {"height", with([](auto& d) { d.heightFrom = d.heightTo = 2; }),
         "ERROR: Pointcloud Object_1003: height span is 0, using 1"},
        {"brightness", with([](auto& d) { d.brightFrom = d.brightTo = 0.5f; }),
         "ERROR: Pointcloud Object_1004: brightness span is 0, using 1"},
        {"billboard textures", with([](auto& d) { d.billboardsEveryPointAt = 2; }),
         "ERROR: Pointcloud Object_1005: billboard texture count 0 is below 1, using 1"},
        {"negative volume textures",
         with(
             [](auto& d)
             {
                 d.volumesEveryPointAt = 3;
                 d.volumesTexturesCount = -4;
             }),
         "ERROR: Pointcloud Object_1006: volume texture count -4 is below 1, using 1"},
        {"textures of disabled billboards", with([](auto& d) { d.billboardsTexturesCount = 0; }),
         ""},
        {"negative count", with([](auto& d) { d.pointCount = -7; }),
         "ERROR: Pointcloud Object_1008: point count -7 is negative, using 0"},
        {"one above the cap", with([](auto& d) { d.pointCount = MAX_POINT_COUNT + 1; }),
         "ERROR: Pointcloud Object_1009: point count 1048577 is above 1048576, using 1048576"},
        {"huge count", with([](auto& d) { d.pointCount = 2000000000; }),
         "ERROR: Pointcloud Object_1010: point count 2000000000 is above 1048576, using 1048576"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        GamePointcloudObject* cloud = newCloud();
        seedRandom(77);
        cloud->generate(c.description);
        EXPECT_EQ(countLinesStartingWith("ERROR: "), c.error.empty() ? 0 : 1);
        if (!c.error.empty())
        {
            EXPECT_TRUE(logged(c.error)) << (log.lines.empty() ? "" : log.lines[0]);
        }

        // Mirrors the count clamping so expectCloud replays the clamped cloud; spans and texture
        // counts are clamped inside expectCloud itself.
        PointcloudDescription used = c.description;
        if (used.pointCount < 0)
            used.pointCount = 0;
        if (used.pointCount > MAX_POINT_COUNT)
            used.pointCount = MAX_POINT_COUNT;
        const Cloud expected = cloudtest::expectCloud(77, used);
        const SceneCloud scene = cloudtest::readScene(*cloud);
        cloudtest::expectPoints(expected, scene);
        EXPECT_EQ(scene.billboards.size(), expected.billboards.size());
        EXPECT_EQ(scene.spheres.size(), expected.volumes.size());
    }
}

TEST_F(PointcloudTest, TexturePatternsWithOneIntegerAreAccepted)
{
    struct Case
    {
        const char* pattern;
        bool safe;
    };
    // Accepted: no conversion, or exactly one d, i, u, x, X or o with flags, width and precision
    // digits, plus %% escapes; refused: other conversions, length modifiers, star widths,
    // positional arguments, a second conversion and a lone trailing percent sign.
    const Case cases[] = {
        {"", true},
        {"media/star.png", true},
        {"star_%d.png", true},
        {"%i%%", true},
        {"%%d", true},
        {"%u", true},
        {"%x-%%", true},
        {"%X", true},
        {"%o", true},
        {"%-+ #05.3d", true},
        {"%.d", true},
        {"%s", false},
        {"%n", false},
        {"%p", false},
        {"%f", false},
        {"%c", false},
        {"%d%d", false},
        {"%d_%x", false},
        {"%ld", false},
        {"%hd", false},
        {"%*d", false},
        {"%.*d", false},
        {"%1$d", false},
        {"star%", false},
        {"%5", false},
        {"%%%", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSafeTexturePattern(c.pattern), c.safe) << '"' << c.pattern << '"';
}

TEST_F(PointcloudTest, TextureNamesAreFormattedSafely)
{
    // A refused pattern logs once per cloud, gives no texture and keeps the draws in order.
    addTextures("%s", 1);
    GamePointcloudObject* refused = newCloud();
    PointcloudDescription d;
    d.pointCount = 12;
    // 12 points give 6 billboards at every second point and 4 volumes at every third.
    d.billboardsEveryPointAt = 2;
    d.billboardsTextures = "%s";
    d.billboardsTexturesCount = 1;
    d.volumesEveryPointAt = 3;
    d.volumesTextures = "vol_%d%n";
    d.volumesTexturesCount = 2;
    seedRandom(3);
    refused->generate(d);
    // Each refused pattern logs one line per cloud, not one per billboard or volume.
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 2);
    EXPECT_TRUE(logged("ERROR: Pointcloud Object_1001: billboard textures \"%s\" is not a name "
                       "pattern with one integer, no texture used"));
    EXPECT_TRUE(logged("ERROR: Pointcloud Object_1001: volume textures \"vol_%d%n\" is not a "
                       "name pattern with one integer, no texture used"));
    const SceneCloud scene = cloudtest::readScene(*refused);
    ASSERT_EQ(scene.billboards.size(), 6u);
    ASSERT_EQ(scene.spheres.size(), 4u);
    for (scene::IBillboardSceneNode* billboard : scene.billboards)
        EXPECT_EQ(textureName(billboard), "");
    for (scene::IMeshSceneNode* sphere : scene.spheres)
        EXPECT_EQ(textureName(sphere), "");
    // Texture indices are still drawn for refused patterns, so point positions still follow the
    // replay.
    cloudtest::expectPoints(cloudtest::expectCloud(3, d), scene);

    // A pattern without a conversion names the same texture for every billboard.
    addTextures("plain.png", 1);
    GamePointcloudObject* plain = newCloud();
    d.billboardsTextures = "plain.png";
    // Three texture indices are drawn, but without a conversion every one names plain.png.
    d.billboardsTexturesCount = 3;
    d.volumesEveryPointAt = 0;
    log.lines.clear();
    plain->generate(d);
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);
    const SceneCloud plainScene = cloudtest::readScene(*plain);
    ASSERT_EQ(plainScene.billboards.size(), 6u);
    for (scene::IBillboardSceneNode* billboard : plainScene.billboards)
        EXPECT_EQ(textureName(billboard), "plain.png");

    // A name that expands beyond 255 characters is cut there.
    const std::string longName(255, '0');
    // The drawn index is 0, 1 or 2; %0400d pads it with zeros to 400 characters, so the first 255
    // are all zeros in every case.
    addTextures(longName.c_str(), 1);
    GamePointcloudObject* wide = newCloud();
    // One point is enough, since point 0 always gets a billboard.
    d.pointCount = 1;
    d.billboardsTextures = "%0400d";
    log.lines.clear();
    wide->generate(d);
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);
    const SceneCloud wideScene = cloudtest::readScene(*wide);
    ASSERT_EQ(wideScene.billboards.size(), 1u);
    EXPECT_EQ(textureName(wideScene.billboards[0]), longName);
}

} // namespace
