/*
 * Checks placeBodyLabels and bodyRadius on a null-device scene. The fixture puts a camera at z =
 * -100 looking at the origin. Each test adds sphere nodes, each paired with a name in a BodyLabel
 * list, then calls place(), which draws the scene and asks for labels inside an 800x600 view. The
 * tests compare label rectangles with the engine's own screen projection. They also check which
 * bodies get no label and how overlapping labels and panels are resolved. Nodes moved or hidden
 * between place() calls take effect because each call redraws first.
 */
#include "view/bodyLabels.h"

#include "core/appContext.h"
#include "tests/support/nullDevice.h"

#include <string>

using namespace irr;

namespace
{

//! A camera on the -Z axis looking at the origin, and spheres placed in front of it.
class BodyLabelsTest : public NullDeviceTest
{
protected:
    // The 800/600 aspect ratio matches the view rectangle given to placeBodyLabels, so the
    // labeller and the collision manager's projection work from the same frustum. The far value of
    // 1000 is what the beyond-the-far-plane case depends on.
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        camera = gContext.sceneManager->addCameraSceneNode(nullptr, core::vector3df(0, 0, -100),
                                                           core::vector3df(0, 0, 0));
        camera->setAspectRatio(800.0f / 600.0f);
        camera->setFarValue(1000.0f);
        font = gContext.guiEnvironment->getBuiltInFont();
    }

    // The sphere has 16 segments and hangs from the scene root. The label holds the node pointer,
    // so a node must stay alive while its entry is in labels.
    void addBody(const wchar_t* name, f32 radius, const core::vector3df& at)
    {
        scene::ISceneNode* node = gContext.sceneManager->addSphereSceneNode(radius, 16);
        node->setPosition(at);
        labels.push_back(BodyLabel{node, name});
    }

    // The result is in the order placeBodyLabels returns, not the order bodies were added. Panels
    // default to none, so only overlaps between labels can remove one.
    std::vector<PlacedLabel> place(const std::vector<core::rect<s32>>& panels = {})
    {
        // Drawing the scene brings every node and the camera's matrices up to date.
        gContext.sceneManager->drawAll();
        return placeBodyLabels(labels, camera, core::rect<s32>(0, 0, 800, 600), font, panels);
    }

    // Joins the label texts with single spaces in result order, so one string comparison checks
    // both which labels survived and their order. No labels give an empty string.
    static std::string names(const std::vector<PlacedLabel>& placed)
    {
        std::string text;
        for (const PlacedLabel& entry : placed)
            text +=
                (text.empty() ? "" : " ") + std::string(core::stringc(entry.label->text).c_str());
        return text;
    }

    scene::ICameraSceneNode* camera = nullptr;
    gui::IGUIFont* font = nullptr;
    std::vector<BodyLabel> labels;
};

// Sun of radius 20 at (30,-10,0): the top of its disc is (30,10,0). Its label must be centred
// within a pixel of the projected centre. Its bottom edge must sit between 6 pixels above and 1
// pixel below the projected top. It must be at least one line of the font tall.
TEST_F(BodyLabelsTest, LabelStandsCentredJustAboveTheDisc)
{
    addBody(L"Sun", 20.0f, core::vector3df(30, -10, 0));
    const std::vector<PlacedLabel> placed = place();
    ASSERT_EQ(placed.size(), 1u);
    const core::rect<s32>& area = placed[0].area;

    // The engine's own projection of the body's centre and of the top of its disc.
    scene::ISceneCollisionManager* projector = gContext.collisionManager;
    const core::position2d<s32> centre =
        projector->getScreenCoordinatesFrom3DPosition(core::vector3df(30, -10, 0), camera);
    const core::position2d<s32> top =
        projector->getScreenCoordinatesFrom3DPosition(core::vector3df(30, 10, 0), camera);
    EXPECT_NEAR(area.getCenter().X, centre.X, 1);
    EXPECT_LE(area.LowerRightCorner.Y, top.Y + 1);
    EXPECT_GE(area.LowerRightCorner.Y, top.Y - 6);
    EXPECT_GE(area.getHeight(), static_cast<s32>(font->getDimension(L"Sun").Height));
}

TEST_F(BodyLabelsTest, BodiesThatCannotBeSeenGetNoLabel)
{
    struct Case
    {
        const char* what;
        f32 radius;
        core::vector3df at;
        bool labelled;
    };
    // The big body has radius 40 at z = 100, seen from z = -100. "Around the camera" has radius
    // 150 centred 20 units from the camera, so the camera is inside it. "Beyond the far plane" is
    // 1300 units away, past the far value of 1000.
    const Case cases[] = {
        {"in front", 2.0f, core::vector3df(0, 0, 50), true},
        {"behind the big body", 2.0f, core::vector3df(5, 0, 300), false},
        {"half behind the big body", 30.0f, core::vector3df(100, 0, 300), true},
        {"beside the big body, past it", 2.0f, core::vector3df(200, 0, 300), true},
        {"between camera and big body", 2.0f, core::vector3df(0, 0, -50), true},
        {"behind the camera", 2.0f, core::vector3df(0, 0, -200), false},
        {"around the camera", 150.0f, core::vector3df(0, 0, -120), false},
        {"beyond the far plane", 2.0f, core::vector3df(0, 0, 1200), false},
    };
    for (const Case& c : cases)
    {
        labels.clear();
        // removeAll also removes the camera, which is a child of the root, so a new camera is
        // created for each case.
        gContext.sceneManager->getRootSceneNode()->removeAll();
        camera = gContext.sceneManager->addCameraSceneNode(nullptr, core::vector3df(0, 0, -100),
                                                           core::vector3df(0, 0, 0));
        camera->setFarValue(1000.0f);
        addBody(L"Big", 40.0f, core::vector3df(0, 0, 100));
        addBody(L"Small", c.radius, c.at);
        const std::string shown = names(place());
        const bool labelled = shown.find("Small") != std::string::npos;
        EXPECT_EQ(labelled, c.labelled) << c.what << ": " << shown;
        // The big body stays labelled unless the tested body wraps the camera.
        EXPECT_NE(shown.find("Big"), std::string::npos) << c.what;
    }
}

// Visibility is read on every place() call: the same node loses and regains its label as it is
// hidden and shown.
TEST_F(BodyLabelsTest, HiddenBodyAndInvisibleNodeGetNoLabel)
{
    addBody(L"Moon", 1.0f, core::vector3df(0, 0, 0));
    labels[0].node->setVisible(false);
    EXPECT_EQ(names(place()), "");
    labels[0].node->setVisible(true);
    EXPECT_EQ(names(place()), "Moon");
}

TEST_F(BodyLabelsTest, OfTwoOverlappingLabelsTheLargerBodyKeepsItsOwn)
{
    // The moon is listed first and is nearer, yet the planet's label stays.
    addBody(L"Moon", 1.0f, core::vector3df(3, 2, 0));
    // The planet sits 20 units further away but has four times the radius. Its label wins the
    // overlap with the moon, which is nearer and listed first.
    addBody(L"Planet", 4.0f, core::vector3df(0, 0, 20));
    EXPECT_EQ(names(place()), "Planet");

    // Apart, both are written.
    labels[0].node->setPosition(core::vector3df(-60, 0, 0));
    const std::vector<PlacedLabel> apart = place();
    EXPECT_EQ(names(apart), "Planet Moon");
    ASSERT_EQ(apart.size(), 2u);
    // The result lists the planet before the moon although the moon was added first. The two areas
    // that remain are disjoint.
    EXPECT_FALSE(apart[0].area.isRectCollided(apart[1].area));
}

TEST_F(BodyLabelsTest, LabelsStayOutOfThePanels)
{
    addBody(L"Left", 5.0f, core::vector3df(-60, 0, 0));
    addBody(L"Right", 5.0f, core::vector3df(60, 0, 0));
    const std::vector<PlacedLabel> free = place();
    ASSERT_EQ(names(free), "Left Right");
    // A panel over the left label's place (as the camera panel at the left edge) keeps it out;
    // one that only touches the right label's corner does too.
    const core::rect<s32> leftArea = free[0].area;
    const core::rect<s32> rightArea = free[1].area;
    // The panel overlaps the left label by only 4 pixels at its left edge, and that is enough to
    // drop the label.
    const core::rect<s32> panel(leftArea.UpperLeftCorner.X - 30, leftArea.UpperLeftCorner.Y - 10,
                                leftArea.UpperLeftCorner.X + 4, leftArea.LowerRightCorner.Y + 10);
    EXPECT_EQ(names(place({panel})), "Right");
    // This rectangle overlaps the right label by 2 pixels at its lower-right corner, so the right
    // label is dropped as well.
    const core::rect<s32> corner(rightArea.LowerRightCorner.X - 2, rightArea.LowerRightCorner.Y - 2,
                                 rightArea.LowerRightCorner.X + 40,
                                 rightArea.LowerRightCorner.Y + 40);
    EXPECT_EQ(names(place({panel, corner})), "");
    // Starts one pixel past the right label's edge, so it overlaps neither label and both are
    // kept.
    const core::rect<s32> beside(rightArea.LowerRightCorner.X + 1, 0, 800, 600);
    EXPECT_EQ(names(place({beside})), "Left Right");
}

TEST_F(BodyLabelsTest, RadiusFollowsTheMeshAndTheScaleOfItsParents)
{
    scene::ISceneNode* pivot = gContext.sceneManager->addEmptySceneNode();
    pivot->setScale(core::vector3df(0.5f));
    scene::ISceneNode* body = gContext.sceneManager->addSphereSceneNode(10.0f, 16, pivot);
    body->setScale(core::vector3df(3.0f));
    gContext.sceneManager->drawAll();
    // The mesh radius is 10, the node scale is 3 and the parent scale is 0.5, giving 10 × 3 × 0.5
    // = 15. drawAll runs first so the absolute transformations include the parent's scale.
    EXPECT_NEAR(bodyRadius(body), 15.0f, 0.2f);
}

} // namespace
