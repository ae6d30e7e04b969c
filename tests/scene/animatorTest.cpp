/*
 * Checks the map's rotation and fly-circle animators, which are driven by the simulated clock's
 * date. SceneTest helpers load map text, return the newest object and move simulated time in
 * seconds. Each looped case removes its node afterwards, so lastObject and the animator counts
 * refer to that case alone. Rotation is measured as the angle change over a time step. A flight is
 * measured by its distance from the centre, its offset along the axis and the angle swept. Later
 * tests compare GameFlyCircleAnimator and GameRotationAnimator with the engine's own animators at
 * the same elapsed count, and check that loading time does not shift the pose.
 */
#include "core/appContext.h"
#include "core/simClock.h"
#include "scene/GameFlyCircleAnimator.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/GameRotationAnimator.h"
#include "scene/animationEpoch.h"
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
    // The sign comes from the triple product with the normalised axis and the size from atan2, so
    // u and v need no normalising, and the result lies in [-pi, pi]. Example: centre 0, axis y, a
    // (1,0,0), b (0,0,-1). Then u×v = (0,1,0), the dot with the axis is 1, u·v is 0, and atan2(1,
    // 0) = pi/2.
    const core::vector3df u = a - centre;
    const core::vector3df v = b - centre;
    core::vector3df n = axis;
    n.normalize();
    return std::atan2(n.dotProduct(u.crossProduct(v)), u.dotProduct(v));
}

//! The turn from one angle to another in degrees, taken into (-180, 180].
f64 degreesBetween(f32 from, f32 to)
{
    // fmod keeps the sign of its first argument, so d starts in (-360, 360), and the two
    // adjustments fold it into (-180, 180]. Example: from 350 to 10 gives fmod(-340, 360) = -340,
    // then +360 = 20.
    f64 d = std::fmod(static_cast<f64>(to) - from, 360.0);
    if (d > 180.0)
        d -= 360.0;
    if (d <= -180.0)
        d += 360.0;
    return d;
}

} // namespace

TEST_F(AnimatorTest, RotationAnimatorsSpinTheNodeInDegreesPer10SimulatedSeconds)
{
    struct SpinCase
    {
        const char* title;
        const char* element;
        core::vector3df afterOneSecond;
        u32 animators;
    };
    // afterOneSecond holds the expected turn over the 1000 simulated seconds advanced below, which
    // is the value times 100. So y 0.1 gives 10 degrees, x 0.02 and z -0.03 give 2 and -3, two 0.1
    // rotations give 20, and two elements of 0.05 give 10. The speed child is ignored.
    const SpinCase cases[] = {
        {"one rotation",
         "<rotationanimator><rotation y=\"0.1\"/></rotationanimator>",
         {0, 10, 0},
         1},
        {"a backward spin",
         "<rotationanimator><rotation y=\"-0.1\"/></rotationanimator>",
         {0, -10, 0},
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
        // One animator is added for each rotation child, whichever element it sits in.
        EXPECT_EQ(node->getAnimators().size(), c.animators);
        advanceSimulatedTime(0); // the first frame turns the node to the date's angle
        const core::vector3df before = node->getRotation();
        // The turn is compared through degreesBetween, so a wrap past 0 or 360 during the step
        // does not count as a jump of nearly a full turn.
        advanceSimulatedTime(1000);
        const core::vector3df after = node->getRotation();
        EXPECT_NEAR(degreesBetween(before.X, after.X), c.afterOneSecond.X, 1e-2);
        EXPECT_NEAR(degreesBetween(before.Y, after.Y), c.afterOneSecond.Y, 1e-2);
        EXPECT_NEAR(degreesBetween(before.Z, after.Z), c.afterOneSecond.Z, 1e-2);
        // Angles are kept within [0, 360), so a backward spin shows up as values just under 360
        // rather than negative ones.
        for (f32 angle : {after.X, after.Y, after.Z})
        {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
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
        f32 speed; // radians per simulated second
    };
    // Defaults: centre at the origin, axis y, radius 100, speed 0.001. A direction with only z 2
    // is compared as the unit axis (0, 0, 1).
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
        // The object position x 999 is not part of any expectation. Every check below is measured
        // from the circle centre, so the animator has to place the node itself.
        loadMapText(std::string("<map><billboard><object><position x=\"999\"/></object>"
                                "<flycircleanimator>") +
                    c.children + "</flycircleanimator></billboard></map>");
        scene::ISceneNode* node = lastObject()->node;
        ASSERT_EQ(node->getAnimators().size(), 1u);
        // Samples at 100 and at 400 simulated seconds. Each must lie within 0.1 percent of the
        // radius and in the plane through the centre normal to the axis. The angle between them
        // must be 300 times speed, e.g. 0.3 rad at the default 0.001. Only its size is checked,
        // not its sense.
        advanceSimulatedTime(100);
        const core::vector3df first = node->getPosition();
        advanceSimulatedTime(300);
        const core::vector3df second = node->getPosition();
        for (const core::vector3df& p : {first, second})
        {
            EXPECT_NEAR((p - c.centre).getLength(), c.radius, 1e-3 * c.radius);
            core::vector3df axis = c.axis;
            // normalize() changes the copy in place and returns it, so c.axis itself stays as
            // given.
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
    advanceSimulatedTime(250);
    EXPECT_TRUE(still->getPosition().equals(core::vector3df(7, 0, 0)));

    // Two elements give two animators; the one added last sets the position.
    loadMapText("<map><billboard><flycircleanimator><radius value=\"10\"/></flycircleanimator>"
                "<flycircleanimator><radius value=\"50\"/></flycircleanimator></billboard></map>");
    scene::ISceneNode* twice = lastObject()->node;
    EXPECT_EQ(twice->getAnimators().size(), 2u);
    advanceSimulatedTime(250);
    // The default centre is the origin, so the length of the position is the radius of the
    // animator that sets it.
    EXPECT_NEAR(twice->getPosition().getLength(), 50, 1e-3);

    // Without a reader the default animator is still made.
    GameObject* bare = lastObject();
    // Clearing the animators first makes the count of 1 below the one animator that
    // readFlyCircleAnimator(nullptr) adds. Its defaults give radius 100 in the plane y = 0 about
    // the origin.
    bare->node->removeAnimators();
    bare->readFlyCircleAnimator(nullptr);
    ASSERT_EQ(bare->node->getAnimators().size(), 1u);
    advanceSimulatedTime(100);
    EXPECT_NEAR(bare->node->getPosition().getLength(), 100, 1e-3);
    EXPECT_NEAR(bare->node->getPosition().Y, 0, 1e-3);

    // A circle about a parent's point: the centre is in the parent's coordinates.
    loadMapText("<map><billboard><object><name value=\"Planet\"/><position x=\"400\"/></object>"
                "</billboard><billboard><object><parent value=\"Planet\"/></object>"
                "<flycircleanimator><radius value=\"5\"/></flycircleanimator></billboard></map>");
    advanceSimulatedTime(100);
    // getPosition is relative to the parent, so a length of 5 puts the circle around Planet's
    // origin, 400 units from the world origin.
    EXPECT_NEAR(lastObject()->node->getPosition().getLength(), 5, 1e-3);
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);
}

TEST_F(AnimatorTest, MotionMatchesTheEnginesAnimatorsOnTheSimulatedClock)
{
    // The engine's animators count milliseconds of its timer from their creation; ours count
    // simulated seconds from the animation epoch. After the same count both stand alike: same
    // circle, same start point, same sense, same spin.
    const core::vector3df directions[] = {
        {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -2}, {0.3f, -1, 0.2f}, {1, 0, 1},
    };
    // start + elapsed milliseconds go to the engine animators. Ours read the simulated clock, set
    // to the epoch plus the same count in seconds.
    const u32 start = gContext.timer->getTime();
    scene::ISceneNode* theirs = gContext.sceneManager->addEmptySceneNode();
    scene::ISceneNode* ours = gContext.sceneManager->addEmptySceneNode();
    for (const core::vector3df& direction : directions)
    {
        SCOPED_TRACE(::testing::Message()
                     << direction.X << "," << direction.Y << "," << direction.Z);
        const core::vector3df centre(5, -3, 8);
        scene::ISceneNodeAnimator* engine =
            gContext.sceneManager->createFlyCircleAnimator(centre, 40.0f, 0.0013f, direction);
        GameFlyCircleAnimator circle(centre, 40.0f, 0.0013f, direction);
        for (u32 elapsed : {0u, 250u, 1234u, 4000u})
        {
            engine->animateNode(theirs, start + elapsed);
            startSimulatedClock(static_cast<double>(ANIMATION_EPOCH_UNIX_SECONDS + elapsed));
            // The time argument is 0 because GameFlyCircleAnimator takes its time from the
            // simulated clock set on the line above. Matching positions at every count show that.
            circle.animateNode(ours, 0);
            EXPECT_TRUE(ours->getPosition().equals(theirs->getPosition(), 1e-3f))
                << "after " << elapsed;
        }
        engine->drop();
    }

    // The spins include a large negative rate and a two-axis one. After 1234 from zero rotation,
    // each axis must agree within 0.05 degrees once folded through degreesBetween.
    for (const core::vector3df& spin :
         {core::vector3df(0, 0.1f, 0), core::vector3df(0, -345.063668f, 0),
          core::vector3df(0.02f, 0, -2.64f)})
    {
        scene::ISceneNodeAnimator* engine = gContext.sceneManager->createRotationAnimator(spin);
        // Both nodes are reset to zero so each spin is compared from the same start.
        theirs->setRotation(core::vector3df(0, 0, 0));
        ours->setRotation(core::vector3df(0, 0, 0));
        engine->animateNode(theirs, start + 1234);
        GameRotationAnimator rotation(spin);
        startSimulatedClock(static_cast<double>(ANIMATION_EPOCH_UNIX_SECONDS + 1234));
        rotation.animateNode(ours, 0);
        const core::vector3df a = theirs->getRotation();
        const core::vector3df b = ours->getRotation();
        EXPECT_NEAR(degreesBetween(a.X, b.X), 0.0, 0.05) << spin.Y;
        EXPECT_NEAR(degreesBetween(a.Y, b.Y), 0.0, 0.05) << spin.Y;
        EXPECT_NEAR(degreesBetween(a.Z, b.Z), 0.0, 0.05) << spin.Y;
        engine->drop();
    }
}

TEST_F(AnimatorTest, PlaceAndSpinFollowTheDateNotTheLoadingTime)
{
    const std::string mapText =
        "<map><billboard><flycircleanimator><radius value=\"50\"/>"
        "<speed value=\"0.0000002\"/></flycircleanimator>"
        "<rotationanimator><rotation y=\"-0.0417806931\"/></rotationanimator>"
        "</billboard></map>";
    loadMapText(mapText);
    scene::ISceneNode* early = lastObject()->node;
    advanceSimulatedTime(0);
    // A month of frames later a second copy is loaded; both then show the same date.
    for (int day = 0; day < 30; ++day)
        advanceSimulatedTime(86400);
    loadMapText(mapText, "maps/second.xml");
    scene::ISceneNode* late = lastObject()->node;
    advanceSimulatedTime(0);
    // Agreement after 30 simulated days of frames shows both copies take their pose from the date,
    // with no offset from when they were loaded.
    EXPECT_TRUE(late->getPosition().equals(early->getPosition(), 1e-3f));
    EXPECT_NEAR(degreesBetween(late->getRotation().Y, early->getRotation().Y), 0.0, 0.01);

    // The clock set back to an earlier date (the return to now): the body goes back with it.
    const core::vector3df positionThen = early->getPosition();
    const f32 spinThen = early->getRotation().Y;
    advanceSimulatedTime(3 * 86400);
    EXPECT_FALSE(early->getPosition().equals(positionThen, 1e-2f));
    // Stepping back the same 3 days brings position and spin back to their earlier values, so the
    // pose depends on the date alone and not on the steps taken to reach it.
    advanceSimulatedTime(-3 * 86400);
    EXPECT_TRUE(early->getPosition().equals(positionThen, 1e-3f));
    EXPECT_NEAR(degreesBetween(early->getRotation().Y, spinThen), 0.0, 0.01);
}
