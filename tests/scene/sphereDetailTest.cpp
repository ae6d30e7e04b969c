// Which sphere a map's body is drawn from: the coarse one only while the camera sees it smaller
// than the change-over, its own otherwise, and never another mesh in its place.
#include "scene/sphereDetail.h"

#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameMeshObject.h"
#include "scene/programMeshes.h"
#include "tests/support/nullDevice.h"

#include <cmath>

using namespace irr;

namespace
{

class SphereDetailTest : public NullDeviceTest
{
protected:
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        addProgramMeshes(gContext.sceneManager);
        camera = gContext.sceneManager->addCameraSceneNode();
        // A quarter turn high: one unit away spans a half height of the view.
        camera->setFOV(core::PI / 2.0f);
        camera->setPosition(core::vector3df(0, 0, 0));
        camera->updateAbsolutePosition();
    }

    //! A map object on the mesh of that name, of that radius, its centre that far ahead.
    GameMeshObject* addBody(const char* mesh, f32 radius, f32 distance)
    {
        GameMeshObject* body = new GameMeshObject(mesh);
        mapRegistry->addObject(body);
        body->meshNode->setScale(core::vector3df(radius));
        body->meshNode->setPosition(core::vector3df(0, 0, distance));
        body->meshNode->updateAbsolutePosition();
        return body;
    }

    scene::IMesh* mesh(const char* name) { return cachedMesh(gContext.sceneManager, name); }

    scene::ICameraSceneNode* camera = nullptr;
};

} // namespace

TEST_F(SphereDetailTest, ProjectedRadiusInPixels)
{
    core::matrix4 perspective;
    perspective.buildProjectionMatrixPerspectiveFovLH(core::PI / 2.0f, 1.5f, 1.0f, 1000.0f);
    core::matrix4 orthographic;
    orthographic.buildProjectionMatrixOrthoLH(300.0f, 200.0f, 1.0f, 1000.0f);
    const struct
    {
        const core::matrix4& projection;
        f32 radius;
        f32 distance;
        f32 pixels; // in a view 1000 pixels high
    } cases[] = {
        // Seen from outside: the tangent's slope, radius / sqrt(distance^2 - radius^2).
        {perspective, 10.0f, std::sqrt(10.0f * 10.0f + 100.0f * 100.0f), 50.0f},
        {perspective, 1.0f, std::sqrt(1.0f + 500.0f * 500.0f), 1.0f},
        // Orthographic: 200 units fill the height whatever the distance.
        {orthographic, 10.0f, 5000.0f, 50.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(projectedSphereRadius(c.radius, c.distance, c.projection, 1000), c.pixels,
                    1e-3f * c.pixels)
            << c.radius << " at " << c.distance;
    // From inside or on the surface, the sphere fills the view.
    EXPECT_TRUE(std::isinf(projectedSphereRadius(10.0f, 10.0f, perspective, 1000)));
    EXPECT_TRUE(std::isinf(projectedSphereRadius(10.0f, 3.0f, perspective, 1000)));
}

TEST_F(SphereDetailTest, SmallSpheresTakeTheCoarseSphereAndKeepTheirLook)
{
    video::IImage* image =
        gContext.videoDriver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(4, 4));
    video::ITexture* picture = gContext.videoDriver->addTexture("body.png", image);
    image->drop();
    // A view 600 high: a radius r at distance d spans about 300 r / d pixels.
    GameMeshObject* far = addBody(FINE_SPHERE_MESH, 4.0f, 1000.0f);    // 1.2 px
    GameMeshObject* moon = addBody(SPHERE_MESH, 1.0f, 300.0f);         // 1 px
    GameMeshObject* large = addBody(FINE_SPHERE_MESH, 40.0f, 1000.0f); // 12 px
    GameMeshObject* rings = addBody(RINGS_MESH, 4.0f, 1000.0f);
    GameMeshObject* pivot = addBody(PIVOT_MESH, 1.0f, 1000.0f);
    far->meshNode->setMaterialTexture(0, picture);
    far->meshNode->setMaterialFlag(video::EMF_LIGHTING, false);

    matchSphereDetail(*mapRegistry, *camera, 600);
    EXPECT_EQ(far->meshNode->getMesh(), mesh(COARSE_SPHERE_MESH));
    EXPECT_EQ(moon->meshNode->getMesh(), mesh(COARSE_SPHERE_MESH));
    EXPECT_EQ(large->meshNode->getMesh(), mesh(FINE_SPHERE_MESH));
    EXPECT_EQ(rings->meshNode->getMesh(), mesh(RINGS_MESH));
    EXPECT_EQ(pivot->meshNode->getMesh(), mesh(PIVOT_MESH));
    EXPECT_EQ(far->meshNode->getMaterial(0).getTexture(0), picture);
    EXPECT_FALSE(far->meshNode->getMaterial(0).Lighting);

    // The camera comes close to the far body: it is back on the sphere its element named, with
    // the same material; the moon, now further off, stays coarse.
    camera->setPosition(core::vector3df(0, 0, 980));
    camera->updateAbsolutePosition();
    matchSphereDetail(*mapRegistry, *camera, 600);
    EXPECT_EQ(far->meshNode->getMesh(), mesh(FINE_SPHERE_MESH));
    EXPECT_EQ(moon->meshNode->getMesh(), mesh(COARSE_SPHERE_MESH));
    EXPECT_EQ(far->meshNode->getMaterial(0).getTexture(0), picture);
    EXPECT_FALSE(far->meshNode->getMaterial(0).Lighting);
}
