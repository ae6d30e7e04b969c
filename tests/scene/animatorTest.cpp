#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "tests/scene/sceneTest.h"

#include <cmath>
#include <string>
#include <vector>

using namespace irr;

namespace
{

using AnimatorTest = SceneTest;

//! Angle in radians from a to b about the axis, both taken relative to the centre.
f32 angleAbout(const core::vector3df& centre, const core::vector3df& axis, const core::vector3df& a,
               const core::vector3df& b)
{
    const core::vector3df u = a - centre;
    const core::vector3df v = b - centre;
    core::vector3df n = axis;
    n.normalize();
    return std::atan2(n.dotProduct(u.crossProduct(v)), u.dotProduct(v));
}

} // namespace

TEST_F(AnimatorTest, RotationAnimatorsSpinTheNodeInDegreesPer10Milliseconds)
{
    struct SpinCase
    {
        const char* title;
        const char* element;
        core::vector3df afterOneSecond;
        u32 animators;
    };
    const SpinCase cases[] = {
        {"one rotation",
         "<rotationanimator><rotation y=\"0.1\"/></rotationanimator>",
         {0, 10, 0},
         1},
        {"two rotations add up",
         "<rotationanimator><rotation y=\"0.1\"/><rotation y=\"0.1\"/></rotationanimator>",
         {0, 20, 0},
         2},
        {"all three axes, missing ones 0, other children ignored",
         "<rotationanimator><rotation x=\"0.02\" z=\"-0.03\"/><speed value=\"9\"/>"
         "</rotationanimator>",
         {2, 0, -3},
         1},
        {"two elements give one animator each",
         "<rotationanimator><rotation x=\"0.05\"/></rotationanimator>"
         "<rotationanimator><rotation x=\"0.05\"/></rotationanimator>",
         {10, 0, 0},
         2},
        {"no rotation child adds nothing", "<rotationanimator></rotationanimator>", {0, 0, 0}, 0},
    };
    for (const SpinCase& c : cases)
    {
        SCOPED_TRACE(c.title);
        loadMapText(std::string("<map><mesh file=\"meshes/square.obj\">") + c.element +
                    "</mesh></map>");
        scene::ISceneNode* node = lastObject()->node;
        EXPECT_EQ(node->getAnimators().size(), c.animators);
        const core::vector3df before = node->getRotation();
        advanceVirtualTime(1000);
        const core::vector3df turned = node->getRotation() - before;
        EXPECT_NEAR(turned.X, c.afterOneSecond.X, 1e-3);
        EXPECT_NEAR(turned.Y, c.afterOneSecond.Y, 1e-3);
        EXPECT_NEAR(turned.Z, c.afterOneSecond.Z, 1e-3);
        node->remove();
    }
}

TEST_F(AnimatorTest, FlyCircleAnimatorUsesDefaultsAndChildValues)
{
    struct CircleCase
    {
        const char* title;
        const char* children;
        core::vector3df centre;
        core::vector3df axis;
        f32 radius;
        f32 speed; // radians per virtual millisecond
    };
    const CircleCase cases[] = {
        {"defaults", "", {0, 0, 0}, {0, 1, 0}, 100, 0.001f},
        {"missing direction components are 0",
         "<direction x=\"1\"/>",
         {0, 0, 0},
         {1, 0, 0},
         100,
         0.001f},
        {"every value given",
         "<center x=\"10\" y=\"-5\" z=\"3\"/><radius value=\"40\"/><speed value=\"0.002\"/>"
         "<direction z=\"2\"/>",
         {10, -5, 3},
         {0, 0, 1},
         40,
         0.002f},
        {"a later child replaces the earlier",
         "<radius value=\"10\"/><radius value=\"30\"/><center y=\"1\"/><center x=\"2\"/>",
         {2, 0, 0},
         {0, 1, 0},
         30,
         0.001f},
    };
    for (const CircleCase& c : cases)
    {
        SCOPED_TRACE(c.title);
        loadMapText(std::string("<map><billboard><object><position x=\"999\"/></object>"
                                "<flycircleanimator>") +
                    c.children + "</flycircleanimator></billboard></map>");
        scene::ISceneNode* node = lastObject()->node;
        ASSERT_EQ(node->getAnimators().size(), 1u);
        advanceVirtualTime(100);
        const core::vector3df first = node->getPosition();
        advanceVirtualTime(300);
        const core::vector3df second = node->getPosition();
        for (const core::vector3df& p : {first, second})
        {
            EXPECT_NEAR((p - c.centre).getLength(), c.radius, 1e-3 * c.radius);
            core::vector3df axis = c.axis;
            EXPECT_NEAR((p - c.centre).dotProduct(axis.normalize()), 0, 1e-3);
        }
        EXPECT_NEAR(std::fabs(angleAbout(c.centre, c.axis, first, second)), 300 * c.speed, 1e-4);
        node->remove();
    }
}

TEST_F(AnimatorTest, FlyCircleEdgeCases)
{
    // A radius child without value is a radius of 0: the node sits on the centre.
    loadMapText("<map><billboard><flycircleanimator><center x=\"7\"/><radius/>"
                "</flycircleanimator></billboard></map>");
    scene::ISceneNode* still = lastObject()->node;
    advanceVirtualTime(250);
    EXPECT_TRUE(still->getPosition().equals(core::vector3df(7, 0, 0)));

    // Two elements give two animators; the one added last sets the position.
    loadMapText("<map><billboard><flycircleanimator><radius value=\"10\"/></flycircleanimator>"
                "<flycircleanimator><radius value=\"50\"/></flycircleanimator></billboard></map>");
    scene::ISceneNode* twice = lastObject()->node;
    EXPECT_EQ(twice->getAnimators().size(), 2u);
    advanceVirtualTime(250);
    EXPECT_NEAR(twice->getPosition().getLength(), 50, 1e-3);

    // Without a reader the default animator is still made.
    GameObject* bare = lastObject();
    bare->node->removeAnimators();
    bare->readFlyCircleAnimator(nullptr);
    ASSERT_EQ(bare->node->getAnimators().size(), 1u);
    advanceVirtualTime(100);
    EXPECT_NEAR(bare->node->getPosition().getLength(), 100, 1e-3);
    EXPECT_NEAR(bare->node->getPosition().Y, 0, 1e-3);

    // A circle about a parent's point: the centre is in the parent's coordinates.
    loadMapText("<map><billboard><object><name value=\"Planet\"/><position x=\"400\"/></object>"
                "</billboard><billboard><object><parent value=\"Planet\"/></object>"
                "<flycircleanimator><radius value=\"5\"/></flycircleanimator></billboard></map>");
    advanceVirtualTime(100);
    EXPECT_NEAR(lastObject()->node->getPosition().getLength(), 5, 1e-3);
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);
}
