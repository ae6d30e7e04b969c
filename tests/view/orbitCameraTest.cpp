/*
 * Drives an OrbitCamera in a null-device scene and checks where it puts the shared flight camera.
 * The cases cover the end distance of a go-to, the zoom limits, flight timing across a wrap of the
 * millisecond clock, turning about the centre under a pitch limit, aiming at a body's current
 * position, and which picked objects may be orbited. Each case builds bodies with addBody, calls
 * startGoTo with a start time, then feeds update rising millisecond times and reads the flight
 * camera's position and target. stop hands the camera back to free flight.
 */
#include "view/orbitCamera.h"

#include "core/appContext.h"
#include "core/simClock.h"
#include "scene/GameFlyCircleAnimator.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"
#include "tests/support/nullDevice.h"
#include "view/flightCamera.h"
#include "view/viewState.h"

#include <cmath>

using namespace irr;

namespace
{

class OrbitCameraTest : public NullDeviceTest
{
protected:
    // The flight camera is rebuilt for every case with input disabled, so only the orbit camera
    // moves it. The far value of 10000 keeps bodies hundreds of units away inside the view.
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        viewState().flightCamera =
            createFlightCamera(core::vector3df(-400, 0, 0), 50.0f, 0.25f, nullptr);
        viewState().flightCamera->setFarValue(10000.0f);
        viewState().flightCamera->setInputReceiverEnabled(false);
        viewState().flightCamera->setTarget(core::vector3df(-400, 0, 100));
    }

    //! A fresh orbit camera for each case; it moves the flight camera of the shared state.
    OrbitCamera orbit;

    //! A sphere of the radius (a unit sphere scaled, as the maps build bodies) at a place.
    GameObject* addBody(const char* name, f32 radius, const core::vector3df& place)
    {
        // A unit sphere scaled by radius has that radius in world units. The absolute position is
        // updated at once because cameraDistanceFrom reads absolute positions before any frame is
        // drawn.
        scene::ISceneNode* node = gContext.sceneManager->addSphereSceneNode(1.0f, 32);
        node->setScale(core::vector3df(radius));
        node->setPosition(place);
        node->updateAbsolutePosition();
        return addObject(name, node);
    }

    // This is the eye-to-centre distance in world space, the value that the orbit's distance() and
    // end distance are compared with.
    static f32 cameraDistanceFrom(const GameObject* body)
    {
        return viewState().flightCamera->getAbsolutePosition().getDistanceFrom(
            body->node->getAbsolutePosition());
    }
};

TEST_F(OrbitCameraTest, EndDistanceShowsTheDiscAcrossAThirdOfTheViewHeight)
{
    // The disc's top edge is where a ray from the eye grazes the sphere; the engine's own
    // projection says on which pixel row it lands.
    const struct
    {
        f32 fieldOfView;
        f32 radius;
    } cases[] = {{core::PI / 2.5f, 12.09f}, {core::PI / 4.0f, 1.09f}, {core::PI / 2.0f, 41.8f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fieldOfView);
        viewState().flightCamera->setPosition(core::vector3df(0, 0, 0));
        viewState().flightCamera->updateAbsolutePosition();
        viewState().flightCamera->setTarget(core::vector3df(0, 0, 1));
        viewState().flightCamera->setFOV(c.fieldOfView);
        // For each field of view, the clamp must leave thirdOfViewDistance's result unchanged, so
        // the orbit can really end at that distance.
        const f32 distance = thirdOfViewDistance(c.radius, c.fieldOfView);
        EXPECT_EQ(clampOrbitDistance(distance, c.radius, viewState().flightCamera->getNearValue()),
                  distance)
            << "the end distance lies within the orbit's own limits";

        // Drawing one frame brings the camera's view and projection up to date with the new
        // position, target and field of view before a point is projected.
        gContext.videoDriver->beginScene(true, true, video::SColor(0));
        gContext.sceneManager->drawAll();
        gContext.videoDriver->endScene();
        // The tangent ray leaves the eye at asin(r/d) from the view axis and is sqrt(d²−r²) long.
        // For example, r=1 and d=2 give 30° and about 1.732, so the grazing point has height 0.866
        // and depth 1.5.
        const f32 grazing = std::asin(c.radius / distance);
        const f32 reach = std::sqrt(distance * distance - c.radius * c.radius);
        const core::vector3df top(0, reach * std::sin(grazing), reach * std::cos(grazing));
        const core::position2d<s32> onScreen =
            gContext.collisionManager->getScreenCoordinatesFrom3DPosition(top,
                                                                          viewState().flightCamera);
        const s32 viewHeight = gContext.videoDriver->getScreenSize().Height;
        // Screen Y grows downward, so viewHeight/2 − Y is the disc's half-height in pixels.
        // Doubled, it must equal a third of the view height within two pixels.
        EXPECT_NEAR(2 * (viewHeight / 2 - onScreen.Y), viewHeight / 3, 2);
    }
}

TEST_F(OrbitCameraTest, WheelStopsOutsideTheBodyAndAtFiftyRadii)
{
    // A planet, and a body so small that the near plane, not its radius, keeps the camera off.
    const f32 radii[] = {12.09f, 0.3f};
    for (f32 radius : radii)
    {
        SCOPED_TRACE(radius);
        GameObject* body = addBody("Body", radius, core::vector3df(300, 0, 0));
        ASSERT_TRUE(orbit.startGoTo(body, 0));
        const f32 nearValue = viewState().flightCamera->getNearValue();

        // Sixty steps of 1/1.15 ask for a factor of about 1/4400, far past any limit, so only the
        // clamp decides where the camera stops. The check expects the camera to have settled by
        // 2000 ms.
        for (int step = 0; step < 60; ++step)
            orbit.zoom(1.0f / 1.15f);
        orbit.update(2000);
        const f32 nearest = cameraDistanceFrom(body);
        EXPECT_NEAR(nearest, orbit.distance(), 1e-3f);
        // The stop must be at least 1.1 radii from the centre and two near values beyond the
        // surface. It must also be no farther out than the larger of those two margins.
        EXPECT_GE(nearest - radius, 2.0f * nearValue - 1e-4f) << "the near plane cuts the body";
        EXPECT_GE(nearest, radius * 1.1f - 1e-4f);
        EXPECT_LT(nearest, radius + core::max_(radius * 0.1f, 2.0f * nearValue) + 1e-3f)
            << "the camera stops short of where it could go";

        // Sixty steps outward overshoot in the same way, leaving the camera at
        // ORBIT_FARTHEST_RADII radii.
        for (int step = 0; step < 60; ++step)
            orbit.zoom(1.15f);
        orbit.update(2100);
        EXPECT_NEAR(cameraDistanceFrom(body), ORBIT_FARTHEST_RADII * radius, radius * 1e-3f);
        orbit.stop();
    }
}

TEST_F(OrbitCameraTest, FlightReachesTheMovingBodyAfterOneRealSecondAtAnyTimeSpeed)
{
    // How far the body travels per real second at a minute and at a month per second.
    const f32 speeds[] = {0.01f, 400.0f};
    for (f32 speed : speeds)
    {
        SCOPED_TRACE(speed);
        viewState().flightCamera->setPosition(core::vector3df(-400, 0, 0));
        viewState().flightCamera->updateAbsolutePosition();
        viewState().flightCamera->setTarget(core::vector3df(-400, 0, 100));
        GameObject* body = addBody("Body", 12.0f, core::vector3df(300, 50, 600));
        // 4294966796 is 2^32 − 500, so start + elapsed wraps to small values once elapsed passes
        // 500. The flight must keep measuring elapsed time across the wrap.
        const u32 start = 4294966796u; // the real clock's 32 bits wrap halfway through the flight
        ASSERT_TRUE(orbit.startGoTo(body, start));
        const f32 endDistance = orbit.distance();
        f32 halfwayDistance = 0.0f;
        // Frames are 16 ms apart. 992 is the last frame before one second and 1008 the first after
        // it, so the flight must still run at 992 and hold from 1008 through 1600.
        for (u32 elapsed = 16; elapsed <= 1600; elapsed += 16)
        {
            // The body moves before every update, so the camera chases a target that has moved
            // since the flight began. 0.016 is one frame's share of a second.
            body->node->setPosition(body->node->getPosition() +
                                    core::vector3df(speed * 0.016f, 0, 0));
            orbit.update(start + elapsed);
            // 496 is the last frame before the clock wraps.
            if (elapsed == 496)
            {
                EXPECT_EQ(orbit.phase(), ORBIT_FLYING);
                halfwayDistance = cameraDistanceFrom(body);
            }
            if (elapsed == 992)
            {
                EXPECT_EQ(orbit.phase(), ORBIT_FLYING);
            }
            if (elapsed < 1008)
                continue;
            ASSERT_EQ(orbit.phase(), ORBIT_HOLDING) << elapsed;
            ASSERT_NEAR(cameraDistanceFrom(body), endDistance, 1e-2f) << elapsed;
            ASSERT_LT(viewState().flightCamera->getTarget().getDistanceFrom(
                          body->node->getAbsolutePosition()),
                      1e-2f)
                << elapsed;
        }
        // Halfway through, the camera must still be more than twice its end distance away, so the
        // approach is spread over the second.
        EXPECT_GT(halfwayDistance, endDistance * 2.0f) << "the flight did not take its time";
        orbit.stop();
    }
}

TEST_F(OrbitCameraTest, TurningGoesRoundTheCentreAndStopsShortOfThePoles)
{
    GameObject* body = addBody("Body", 10.0f, core::vector3df(0, 0, 500));
    ASSERT_TRUE(orbit.startGoTo(body, 0));
    orbit.update(1000);
    const core::vector3df centre = body->node->getAbsolutePosition();
    const core::vector3df before = viewState().flightCamera->getAbsolutePosition() - centre;

    // turn(90, 0) is checked as a quarter turn. It must keep the orbit radius, leave the new
    // offset at right angles to the old one, and keep the target on the centre.
    orbit.turn(90.0f, 0.0f);
    orbit.update(1100);
    const core::vector3df turned = viewState().flightCamera->getAbsolutePosition() - centre;
    EXPECT_NEAR(turned.getLength(), before.getLength(), 1e-2f);
    EXPECT_NEAR(turned.dotProduct(before), 0.0f, before.getLengthSQ() * 1e-3f)
        << "a quarter turn stands at right angles to where the camera was";
    EXPECT_LT(viewState().flightCamera->getTarget().getDistanceFrom(centre), 1e-3f);

    // 500 and then −1000 overshoot the pitch limit in each direction. The elevation asin(Y/length)
    // must stop at ±ORBIT_STEEPEST_PITCH.
    orbit.turn(0.0f, 500.0f);
    orbit.update(1200);
    const core::vector3df top = viewState().flightCamera->getAbsolutePosition() - centre;
    EXPECT_NEAR(std::asin(top.Y / top.getLength()) * core::RADTODEG, ORBIT_STEEPEST_PITCH, 0.01f);
    orbit.turn(0.0f, -1000.0f);
    orbit.update(1300);
    const core::vector3df bottom = viewState().flightCamera->getAbsolutePosition() - centre;
    EXPECT_NEAR(std::asin(bottom.Y / bottom.getLength()) * core::RADTODEG, -ORBIT_STEEPEST_PITCH,
                0.01f);

    // Free flight again: the camera is left where it stands.
    orbit.stop();
    // After stop, moving the body and updating must leave the camera exactly where it stood.
    const core::vector3df stood = viewState().flightCamera->getAbsolutePosition();
    body->node->setPosition(core::vector3df(100, 0, 500));
    orbit.update(1400);
    EXPECT_EQ(viewState().flightCamera->getAbsolutePosition(), stood);
}

TEST_F(OrbitCameraTest, CameraAimsWhereTheBodyStandsThisFrameNotWhereItWasDrawn)
{
    // As in the maps: a pivot placed from the ephemeris, or one on a circle, carries the body.
    scene::ISceneNode* placed = gContext.sceneManager->addEmptySceneNode();
    placed->setPosition(core::vector3df(0, 0, 500));
    scene::ISceneNode* circling = gContext.sceneManager->addEmptySceneNode();
    // This is a circle of radius 820 about the origin. One OnAnimate places the circling pivot
    // before any body is attached.
    GameFlyCircleAnimator* circle = new GameFlyCircleAnimator(core::vector3df(0, 0, 0), 820.0f,
                                                              1e-4f, core::vector3df(0, -1, 0));
    circling->addAnimator(circle);
    circle->drop();
    gContext.sceneManager->getRootSceneNode()->OnAnimate(gContext.timer->getTime());

    for (scene::ISceneNode* pivot : {placed, circling})
    {
        // The body sits at its pivot's origin, so its world position is the pivot's.
        GameObject* body = addBody("Body", 5.0f, core::vector3df(0, 0, 0));
        body->node->setParent(pivot);
        ASSERT_TRUE(orbit.startGoTo(body, 0));
        orbit.update(1000);

        // The bodies move between frames without being drawn.
        placed->setPosition(core::vector3df(100, 0, 500));
        // Advancing the simulated clock an hour moves the circling pivot, and the placed pivot was
        // just moved by hand. Neither change has been drawn, so the target must match the position
        // computed now: positionAt for the circle, the new place for the other pivot.
        startSimulatedClock(simulatedUnixSeconds() + 3600.0);
        orbit.update(1100);
        const core::vector3df now = pivot == placed ? core::vector3df(100, 0, 500)
                                                    : circle->positionAt(simulatedUnixSeconds());
        EXPECT_LT(viewState().flightCamera->getTarget().getDistanceFrom(now), 1e-2f);
        orbit.stop();
    }
}

TEST_F(OrbitCameraTest, PickedPartsStandForTheirBodyAndNonBodiesAreRefused)
{
    GameObject* saturn = addBody("Saturn", 12.0f, core::vector3df(0, 0, 500));
    GameObject* rings =
        addObject("Saturn_Rings", gContext.sceneManager->addCubeSceneNode(30.0f, saturn->node));
    GameObject* moon = addBody("Titan", 2.5f, core::vector3df(0, 0, 560));
    scene::IMeshSceneNode* cloud = gContext.sceneManager->addCubeSceneNode(800.0f);
    cloud->getMaterial(0).PointCloud = true;
    GameObject* belt = addObject("Belt Cloud", cloud);
    GameObject* light = addObject("Sun", gContext.sceneManager->addLightSceneNode());
    // The description item groups Saturn and Saturn_Rings under one entry, which is what lets the
    // rings resolve to Saturn.
    descriptionStore = std::make_unique<MapDescriptions>();
    descriptions = descriptionStore.get();
    MapDescriptionItem& item = descriptions->items[descriptions->itemCount++];
    item.title = "Saturn";
    item.keyCount = 2;
    item.keys[0] = "Saturn";
    item.keys[1] = "Saturn_Rings";

    // Picked objects resolve as follows: a described part gives its body, an undescribed body
    // gives itself, and a point cloud, a light or null give nothing.
    EXPECT_EQ(orbitBodyFor(rings), saturn);
    EXPECT_EQ(orbitBodyFor(saturn), saturn);
    EXPECT_EQ(orbitBodyFor(moon), moon) << "an undescribed body stands for itself";
    EXPECT_EQ(orbitBodyFor(belt), nullptr);
    EXPECT_EQ(orbitBodyFor(light), nullptr);
    EXPECT_EQ(orbitBodyFor(nullptr), nullptr);
    // A refused object leaves the orbit off.
    EXPECT_FALSE(orbit.startGoTo(belt, 0));
    EXPECT_EQ(orbit.phase(), ORBIT_OFF);
}

} // namespace
