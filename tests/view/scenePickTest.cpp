#include "view/scenePick.h"

#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "tests/support/nullDevice.h"
#include "view/flightCamera.h"
#include "view/viewState.h"

#include <string>
#include <vector>

using namespace irr;

namespace
{

class ScenePickTest : public NullDeviceTest
{
protected:
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        camera = createFlightCamera(core::vector3df(-400, 0, 0), 50.0f, 0.25f, nullptr);
        camera->setFarValue(10000.0f);
        camera->setInputReceiverEnabled(false);
        camera->setTarget(core::vector3df(-400, 0, -300));
        viewState().flightCamera = camera;
        gContext.sceneManager->setActiveCamera(camera);
        refreshScene();
    }

    GameObject* addMeshObject(const char* name, scene::IMesh* mesh)
    {
        scene::ISceneNode* node = gContext.sceneManager->addMeshSceneNode(mesh);
        mesh->drop();
        return addObject(name, node);
    }

    GameObject* addSphere(const char* name, f32 radius)
    {
        return addMeshObject(
            name, gContext.sceneManager->getGeometryCreator()->createSphereMesh(radius, 24, 24));
    }

    //! A node anchor as the maps use them: one triangle of zero area at its origin.
    GameObject* addPivot(const char* name)
    {
        return addMeshObject(name, meshOfPoints(std::vector<core::vector3df>(3)));
    }

    //! A cloud drawn as points, like the generated belts and star shells.
    GameObject* addCloud(const char* name, const std::vector<core::vector3df>& points)
    {
        GameObject* cloud = addMeshObject(name, meshOfPoints(points));
        cloud->node->setMaterialFlag(video::EMF_POINTCLOUD, true);
        return cloud;
    }

    static scene::IMesh* meshOfPoints(const std::vector<core::vector3df>& points)
    {
        scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
        for (u32 i = 0; i < points.size(); ++i)
        {
            buffer->Vertices.push_back(video::S3DVertex(points[i], core::vector3df(0, 1, 0),
                                                        video::SColor(0xffffffff), {}));
            buffer->Indices.push_back(static_cast<u16>(i));
        }
        buffer->recalculateBoundingBox();
        scene::SMesh* mesh = new scene::SMesh();
        mesh->addMeshBuffer(buffer);
        buffer->drop();
        mesh->recalculateBoundingBox();
        return mesh;
    }

    //! The point at a distance along the line of sight through a screen position.
    core::vector3df onRay(const core::position2d<s32>& screen, f32 distance) const
    {
        const core::line3df ray =
            gContext.collisionManager->getRayFromScreenCoordinates(screen, camera);
        return ray.start + ray.getVector().normalize() * distance;
    }

    core::position2d<s32> screenOf(const core::vector3df& point) const
    {
        return gContext.collisionManager->getScreenCoordinatesFrom3DPosition(point, camera);
    }

    void place(GameObject* object, const core::vector3df& position)
    {
        object->node->setPosition(position);
        refreshScene();
    }

    void refreshScene()
    {
        gContext.videoDriver->beginScene(true, true, video::SColor(0));
        gContext.sceneManager->drawAll();
        gContext.videoDriver->endScene();
    }

    std::string pickedName(const core::position2d<s32>& screen) const
    {
        GameObject* picked = pickObjectAt(screen);
        return picked ? picked->name.c_str() : "(nothing)";
    }

    scene::ICameraSceneNode* camera = nullptr;
};

TEST_F(ScenePickTest, OnlyWhatIsDrawnUnderTheCursorIsPicked)
{
    // Star shell around the camera with a star right under the centre of the view: its box
    // holds the camera, so it is never picked, not even over a star.
    const core::position2d<s32> centre(400, 300);
    addCloud("Stars", {core::vector3df(-5000, -5000, -5000), core::vector3df(5000, 5000, 5000),
                       onRay(centre, 3000.0f)});

    const core::position2d<s32> earthSpot(520, 380);
    GameObject* earth = addSphere("Earth", 10.0f);
    place(earth, onRay(earthSpot, 150.0f));
    // A pivot carrying an orbit stands in front of the Moon, right on the line of sight.
    const core::position2d<s32> moonSpot(250, 220);
    place(addSphere("Moon", 5.0f), onRay(moonSpot, 400.0f));
    place(addPivot("Moon_Orbit"), onRay(moonSpot, 200.0f));
    // A far cloud seen from outside: only its points count.
    const core::vector3df beltPoint = onRay(core::position2d<s32>(600, 150), 900.0f);
    addCloud("Belt", {beltPoint, beltPoint + core::vector3df(200, 0, 0)});
    const core::position2d<s32> beltSpot = screenOf(beltPoint);
    refreshScene();

    // Inside Earth's box but outside its disc: the corner of the box on screen.
    const core::position2d<s32> boxCorner =
        screenOf(earth->node->getAbsolutePosition() + core::vector3df(9.0f, 9.0f, 0.0f));
    const struct
    {
        core::position2d<s32> screen;
        const char* expected;
    } cases[] = {
        {centre, "(nothing)"},
        {earthSpot, "Earth"},
        {boxCorner, "(nothing)"},
        {moonSpot, "Moon"},
        {beltSpot, "Belt"},
        {beltSpot + core::position2d<s32>(0, 12), "(nothing)"},
        {core::position2d<s32>(100, 500), "(nothing)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.screen.X) + "," + std::to_string(c.screen.Y));
        EXPECT_EQ(pickedName(c.screen), c.expected);
    }
}

TEST_F(ScenePickTest, NearestDrawnBodyWinsAndHiddenOnesDoNot)
{
    const core::position2d<s32> spot(400, 300);
    GameObject* near = addSphere("Mercury", 10.0f);
    place(near, onRay(spot, 200.0f));
    place(addSphere("Sun", 40.0f), onRay(spot, 900.0f));
    GameObject* glow = addObject("Corona", gContext.sceneManager->addBillboardSceneNode(
                                               nullptr, core::dimension2df(200.0f, 100.0f)));
    place(glow, onRay(spot, 900.0f));
    EXPECT_EQ(pickedName(spot), "Mercury");

    // Hidden, Mercury no longer covers the Sun; the Sun's sphere covers the middle of its
    // corona, which shows around it. The corona counts as a disc of its smaller side: 50
    // units, not its 100-unit half width.
    near->node->setVisible(false);
    const core::vector3df sunCentre = onRay(spot, 900.0f);
    const struct
    {
        f32 offset;
        const char* expected;
    } cases[] = {{0.0f, "Sun"}, {45.0f, "Corona"}, {80.0f, "(nothing)"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(pickedName(screenOf(sunCentre + core::vector3df(c.offset, 0, 0))), c.expected);
    }
}

TEST_F(ScenePickTest, RidingABodyLeavesTheRestOfTheSceneClickable)
{
    // The camera sits in Earth's centre, on its orbit pivot, and looks at the Sun.
    GameObject* orbit = addPivot("Earth_Orbit");
    place(orbit, core::vector3df(-400, 0, 0));
    GameObject* earth = addSphere("Earth", 4.0f);
    earth->node->setParent(orbit->node);
    GameObject* sun = addSphere("Sun", 40.0f);
    camera->setTarget(core::vector3df(0, 0, 0));
    refreshScene();
    refreshScene();

    const core::position2d<s32> sunSpot = screenOf(sun->node->getAbsolutePosition());
    EXPECT_EQ(pickedName(sunSpot), "Sun");
    EXPECT_EQ(pickedName(core::position2d<s32>(100, 100)), "(nothing)");
}

TEST_F(ScenePickTest, InterfaceCoversStripsAndEveryShownElement)
{
    gui::IGUIEnvironment* env = gContext.guiEnvironment;
    gui::IGUIWindow* window =
        env->addWindow(core::rect<s32>(6, 48, 580, 140), false, L"System Information");
    gui::IGUIStaticText* panel =
        env->addStaticText(L"panel", core::rect<s32>(52, 564, 264, 590), false, false);
    const struct
    {
        s32 x, y;
        bool over;
    } cases[] = {
        {400, 45, true},  {400, 46, false},  {30, 300, true},  {770, 300, true},
        {300, 100, true}, {300, 141, false}, {100, 570, true}, {400, 400, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(isOverInterface(core::position2d<s32>(c.x, c.y)), c.over);
    }
    // A closed window no longer covers the scene.
    window->remove();
    panel->setVisible(false);
    EXPECT_FALSE(isOverInterface(core::position2d<s32>(300, 100)));
    EXPECT_FALSE(isOverInterface(core::position2d<s32>(100, 570)));
}

} // namespace
