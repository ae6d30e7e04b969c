/*
 * Checks updateHoverPick and updateCameraFollow against viewState. HoverFollowTest registers a
 * flight camera in viewState. placeBehindCursor then puts a node 150 units along the pick ray
 * through a cursor point and moves the cursor there. After that, updateHoverPick is expected to
 * set hoveredObject and turn each material of the hovered node to a white emissive colour, and to
 * clear both when nothing may be hovered. CameraFollowTest fills a description list and adds
 * objects at known positions. lookFromSelection and lookAtSelection then select listed bodies
 * whose positions updateCameraFollow copies into the camera's position and target.
 */
#include "view/hoverFollow.h"

#include "core/appContext.h"
#include "core/settings.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"
#include "tests/support/nullDevice.h"
#include "view/flightCamera.h"
#include "view/viewState.h"

#include <string>

using namespace irr;

namespace
{

class HoverFollowTest : public NullDeviceTest
{
protected:
    // The camera starts at (-400,0,0) and aims along -z. Its far value of 10000 is larger than
    // every position used here. Tests reach the camera through viewState().flightCamera, so the
    // pointer is stored there.
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        // Where the program starts it, looking along -z: from here the camera's own frustum box
        // is what the engine's pick finds first.
        camera = createFlightCamera(core::vector3df(-400, 0, 0), 50.0f, 0.25f, nullptr);
        camera->setFarValue(10000.0f);
        camera->setInputReceiverEnabled(false);
        camera->setTarget(core::vector3df(-400, 0, -300));
        viewState().flightCamera = camera;
    }

    // A cube of size 10 at the origin, registered under the given name. Tests move it before
    // picking.
    GameObject* addCube(const char* name)
    {
        return addObject(name, gContext.sceneManager->addCubeSceneNode(10.0f));
    }

    //! Moves the node onto the line of sight through a screen point and brings every
    //! transformation up to date.
    void placeBehindCursor(scene::ISceneNode* node, const core::position2d<s32>& cursor)
    {
        // The first refresh makes the camera's matrices match its target before the ray is taken.
        // The second makes the moved node's absolute transformation current for the pick.
        refreshScene();
        const core::line3df ray =
            gContext.collisionManager->getRayFromScreenCoordinates(cursor, camera);
        node->setPosition(ray.start + ray.getVector().normalize() * 150.0f);
        refreshScene();
        gContext.cursorControl->setPosition(cursor);
    }

    // A whole frame on the null driver. drawAll brings absolute positions and camera matrices up
    // to date.
    void refreshScene()
    {
        gContext.videoDriver->beginScene(true, true, video::SColor(0));
        gContext.sceneManager->drawAll();
        gContext.videoDriver->endScene();
    }

    // The packed ARGB emissive colour of the first material. 0xffffffff is opaque white, what a
    // hovered node gets. 0 is what the tests expect when it is not lit.
    static u32 glow(const GameObject* object)
    {
        return object->node->getMaterial(0).EmissiveColor.color;
    }

    scene::ICameraSceneNode* camera = nullptr;
};

// At width 800, y = 45 is still in the top strip and y = 46 is not. x = 30 is in the left strip
// and 31 is not. The right strip starts at 800 − 30 = 770. At a configured width of 640 it starts
// at 610, even though the window itself is not resized.
TEST_F(HoverFollowTest, BodyGlowsOnlyOutsideTheInterfaceStrips)
{
    GameObject* earth = addCube("Earth");
    const struct
    {
        s32 configuredWidth;
        s32 x, y;
        bool glows;
    } cases[] = {
        {800, 400, 300, true},
        {800, 400, 45, false},
        {800, 400, 46, true},
        {800, 30, 300, false},
        {800, 31, 300, true},
        {800, 769, 300, true},
        {800, 770, 300, false},
        // The strips follow the configured width, not the window's.
        {640, 609, 300, true},
        {640, 610, 300, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " in " +
                     std::to_string(c.configuredWidth));
        // Only the configured width changes. The null device's window stays the same, which is
        // what shows that the strips follow the setting.
        gSettings.width = c.configuredWidth;
        placeBehindCursor(earth->node, core::position2d<s32>(c.x, c.y));
        updateHoverPick();
        EXPECT_EQ(viewState().hoveredObject, c.glows ? earth : nullptr);
        EXPECT_EQ(glow(earth), c.glows ? 0xffffffffu : 0u);
    }
}

// Mars is far out of view and stays unlit, so only the hovered node's colour changes. An open
// modal message box, or mouse look, clears the hover and its glow. Each condition is tested once
// the previous one is removed.
TEST_F(HoverFollowTest, DialogsAndMouseLookSwitchTheGlowOff)
{
    GameObject* earth = addCube("Earth");
    GameObject* mars = addCube("Mars");
    mars->node->setPosition(core::vector3df(0, 5000, 0)); // far out of view
    placeBehindCursor(earth->node, core::position2d<s32>(400, 300));

    updateHoverPick();
    ASSERT_EQ(viewState().hoveredObject, earth);
    EXPECT_EQ(glow(earth), 0xffffffffu);
    EXPECT_EQ(glow(mars), 0u);

    gui::IGUIWindow* box =
        gContext.guiEnvironment->addMessageBox(L"Earth", L"Our planet.", true, gui::EMBF_CANCEL);
    updateHoverPick();
    EXPECT_EQ(viewState().hoveredObject, nullptr);
    EXPECT_EQ(glow(earth), 0u);

    // Removes the message box together with its parent element, so no dialog remains before mouse
    // look is tried.
    box->getParent()->remove();
    viewState().mouseLook = true;
    updateHoverPick();
    EXPECT_EQ(viewState().hoveredObject, nullptr);
    EXPECT_EQ(glow(earth), 0u);

    viewState().mouseLook = false;
    updateHoverPick();
    EXPECT_EQ(viewState().hoveredObject, earth);

    // Moving the cursor to empty sky clears the glow in the same frame.
    gContext.cursorControl->setPosition(core::position2d<s32>(100, 100));
    updateHoverPick();
    EXPECT_EQ(viewState().hoveredObject, nullptr);
    EXPECT_EQ(glow(earth), 0u);
}

// "Lost" has no node and "Marker" is an empty node with no materials. The pick must step over
// both.
TEST_F(HoverFollowTest, ObjectsWithoutNodeOrMaterialAreSkipped)
{
    addObject("Lost", nullptr);
    GameObject* marker = addObject("Marker", gContext.sceneManager->addEmptySceneNode());
    GameObject* earth = addCube("Earth");
    placeBehindCursor(earth->node, core::position2d<s32>(400, 300));
    updateHoverPick();
    EXPECT_EQ(viewState().hoveredObject, earth);

    // A node without materials is never lit, even when the pick lands on it; the engine's
    // shared default material stays untouched.
    const u32 defaultGlow = marker->node->getMaterial(0).EmissiveColor.color;
    // The cube is queued for deletion and its pointer cleared. refreshScene's drawAll then deletes
    // it, so the next pick cannot land on it.
    gContext.sceneManager->addToDeletionQueue(earth->node);
    earth->node = nullptr;
    refreshScene();
    updateHoverPick();
    EXPECT_EQ(viewState().hoveredObject, nullptr);
    EXPECT_EQ(marker->node->getMaterial(0).EmissiveColor.color, defaultGlow);
}

// The mesh uses the same cube buffer three times, giving a node with three materials. Each one
// must glow while hovered and go dark once a dialog opens.
TEST_F(HoverFollowTest, EveryMaterialOfTheHoveredNodeGlows)
{
    // A node drawn from several buffers, one material each, as a cloud of more than 65,536
    // points is.
    scene::IMesh* cube =
        gContext.sceneManager->getGeometryCreator()->createCubeMesh(core::vector3df(10, 10, 10));
    scene::SMesh* mesh = new scene::SMesh();
    for (u32 i = 0; i < 3; ++i)
        mesh->addMeshBuffer(cube->getMeshBuffer(0));
    mesh->recalculateBoundingBox();
    // The SMesh holds its own reference to the buffer, so the cube mesh can be dropped. The mesh
    // is then dropped once the scene node holds it.
    cube->drop();
    GameObject* cloud = addObject("Big cloud", gContext.sceneManager->addMeshSceneNode(mesh));
    mesh->drop();
    ASSERT_EQ(cloud->node->getMaterialCount(), 3u);
    placeBehindCursor(cloud->node, core::position2d<s32>(400, 300));

    updateHoverPick();
    ASSERT_EQ(viewState().hoveredObject, cloud);
    for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(cloud->node->getMaterial(i).EmissiveColor.color, 0xffffffffu) << i;

    gContext.guiEnvironment->addMessageBox(L"Cloud", L"Many points.", true, gui::EMBF_CANCEL);
    updateHoverPick();
    for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(cloud->node->getMaterial(i).EmissiveColor.color, 0u) << i;
}

// Starts from HoverFollowTest's camera and registered flight camera. Adds a description list and
// bodies at fixed positions, with Mercury at (150,0,0) and Earth at (0,0,400).
class CameraFollowTest : public HoverFollowTest
{
protected:
    void SetUp() override
    {
        HoverFollowTest::SetUp();
        // The fixture owns the store through descriptionStore. descriptions is pointed at it so
        // the camera-follow code sees this list during the test.
        descriptionStore = std::make_unique<MapDescriptions>();
        descriptions = descriptionStore.get();
        // Help and Milky Way stand between the bodies the Camera window lists.
        addItem("Help", "help");
        addItem("Mercury", "Mercury");
        addItem("Milky Way", "Galaxy");
        addItem("Earth", "Earth");
        addItem("Vulcan", "Vulcan"); // described but not in the map
        mercury = addBody("Mercury", core::vector3df(150, 0, 0));
        earth = addBody("Earth", core::vector3df(0, 0, 400));
        addBody("Galaxy", core::vector3df(9000, 0, 0));
    }

    void addItem(const char* title, const char* key)
    {
        // Fills the next slot of the fixed item array and advances itemCount. Each item gets
        // exactly one key.
        MapDescriptionItem& item = descriptions->items[descriptions->itemCount++];
        item.title = title;
        item.keys[0] = key;
        item.keyCount = 1;
    }

    GameObject* addBody(const char* name, const core::vector3df& position)
    {
        GameObject* object = addObject(name, gContext.sceneManager->addEmptySceneNode());
        moveBody(object, position);
        return object;
    }

    // Empty nodes are not refreshed by drawing here, so the absolute position is updated at once
    // instead of waiting for a frame.
    static void moveBody(GameObject* object, const core::vector3df& position)
    {
        object->node->setPosition(position);
        object->node->updateAbsolutePosition();
    }

    GameObject* mercury = nullptr;
    GameObject* earth = nullptr;
};

// Selection 0 leaves the camera where it is. 1 is Mercury and 2 is Earth, for both position and
// target. 4 and 5 are past the three listed bodies, and negative values, like 0, change nothing.
TEST_F(CameraFollowTest, SelectionsCountOnlyListedBodies)
{
    const core::vector3df start(0, 0, -300);
    const core::vector3df startTarget(0, 0, 0);
    const struct
    {
        s32 from, at;
        core::vector3df position, target;
    } cases[] = {
        {0, 0, start, startTarget},       {1, 0, {150, 0, 0}, startTarget},
        {2, 0, {0, 0, 400}, startTarget}, {0, 2, start, {0, 0, 400}},
        {2, 1, {0, 0, 400}, {150, 0, 0}}, {4, 5, start, startTarget}, // beyond the list
        {-1, -3, start, startTarget},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + "/" + std::to_string(c.at));
        camera->setPosition(start);
        camera->setTarget(startTarget);
        viewState().lookFromSelection = c.from;
        viewState().lookAtSelection = c.at;
        updateCameraFollow();
        EXPECT_EQ(camera->getPosition(), c.position);
        EXPECT_EQ(camera->getTarget(), c.target);
    }
}

// Following is redone on every call with the bodies' current positions. The (7,7,7) set between
// calls is overwritten by Earth's new place.
TEST_F(CameraFollowTest, CameraRidesAlongAndSkipsMissingBodies)
{
    viewState().lookFromSelection = 2;
    viewState().lookAtSelection = 1;
    updateCameraFollow();
    EXPECT_EQ(camera->getPosition(), core::vector3df(0, 0, 400));
    EXPECT_EQ(camera->getTarget(), core::vector3df(150, 0, 0));

    moveBody(earth, core::vector3df(-400, 0, 0));
    moveBody(mercury, core::vector3df(0, 0, 150));
    camera->setPosition(core::vector3df(7, 7, 7)); // free flight between frames
    updateCameraFollow();
    EXPECT_EQ(camera->getPosition(), core::vector3df(-400, 0, 0));
    EXPECT_EQ(camera->getTarget(), core::vector3df(0, 0, 150));

    // The third listed body is not in the map: an error line, and the camera stays.
    viewState().lookFromSelection = 3;
    viewState().lookAtSelection = 1;
    updateCameraFollow();
    EXPECT_TRUE(logged("ERROR: object Vulcan not found!"));
    EXPECT_EQ(camera->getPosition(), core::vector3df(-400, 0, 0));
    EXPECT_EQ(camera->getTarget(), core::vector3df(0, 0, 150));
}

// When both selections name the same body, the camera looks at its centre from the side facing the
// Sun. Earth has radius 4 at z = 400, so the camera stands 3 × 4 = 12 units toward the Sun, at z =
// 388. Mercury, an empty node, has no extent and is seen from 10 units at x = 140. The Sun has no
// Sun side, so the camera keeps its own: from z = -300 it goes to z = -10.
TEST_F(CameraFollowTest, OneBodyInBothListsIsSeenFromOutsideOnItsSunSide)
{
    addItem("Sun", "Sun");
    addBody("Sun", core::vector3df(0, 0, 0));
    // Earth as drawn: a sphere of radius 4.
    scene::IMesh* sphere = gContext.sceneManager->getGeometryCreator()->createSphereMesh(4.0f);
    // The empty Earth node is replaced by a sphere mesh so that Earth has a radius. The old node
    // is queued for deletion, and the sphere is dropped once the node holds it.
    gContext.sceneManager->addToDeletionQueue(earth->node);
    earth->node = gContext.sceneManager->addMeshSceneNode(sphere);
    sphere->drop();
    moveBody(earth, core::vector3df(0, 0, 400));

    const struct
    {
        s32 selection;
        core::vector3df cameraBefore, position, target;
    } cases[] = {
        // Three radii from Earth's centre, between it and the Sun.
        {2, {5, 5, 5}, {0, 0, 388}, {0, 0, 400}},
        // A body without extent is seen from ten units, again from the Sun's side.
        {1, {5, 5, 5}, {140, 0, 0}, {150, 0, 0}},
        // The Sun itself: the camera stays on the side it is on.
        {4, {0, 0, -300}, {0, 0, -10}, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.selection);
        camera->setPosition(c.cameraBefore);
        // The Sun case depends on which side of the body the camera already is. The camera's
        // absolute position is refreshed so it matches the position just set.
        camera->updateAbsolutePosition();
        viewState().lookFromSelection = c.selection;
        viewState().lookAtSelection = c.selection;
        updateCameraFollow();
        EXPECT_TRUE(camera->getPosition().equals(c.position, 0.01f))
            << camera->getPosition().X << " " << camera->getPosition().Y << " "
            << camera->getPosition().Z;
        EXPECT_EQ(camera->getTarget(), c.target);
    }
}

} // namespace
