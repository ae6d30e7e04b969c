#include "scene/GameFlyCircleAnimator.h"

#include "core/simClock.h"
#include "scene/animationEpoch.h"

#include <cmath>

using namespace irr;

GameFlyCircleAnimator::GameFlyCircleAnimator(const core::vector3df& circleCentre, f32 circleRadius,
                                             f32 circleSpeed, const core::vector3df& axisDirection)
    : centre(circleCentre), radius(circleRadius), speed(circleSpeed), direction(axisDirection)
{
    // The same basis as the engine's animator, so that maps keep the sense and the start point
    // of every circle: a helper axis crossed with the direction gives the quarter-turn vector,
    // which crossed with the direction again gives the vector of angle 0. A zero direction
    // leaves both zero and the node on the centre.
    core::vector3df axis = direction;
    axis.normalize();
    const core::vector3df helper =
        axis.Y != 0.0f ? core::vector3df(50, 0, 0) : core::vector3df(0, 50, 0);
    along = helper.crossProduct(axis).normalize();
    across = along.crossProduct(axis).normalize();
}

core::vector3df GameFlyCircleAnimator::positionAt(double unixSeconds) const
{
    // Reduced to one turn in double precision: the angle since the epoch covers many turns.
    const f64 elapsed = unixSeconds - static_cast<f64>(ANIMATION_EPOCH_UNIX_SECONDS);
    const f64 angle = std::fmod(elapsed * speed, 2.0 * core::PI64);
    const f32 c = static_cast<f32>(std::cos(angle));
    const f32 s = static_cast<f32>(std::sin(angle));
    return centre + across * (radius * c) + along * (radius * s);
}

void GameFlyCircleAnimator::animateNode(scene::ISceneNode* node, u32 /*timeMs*/)
{
    if (node)
        node->setPosition(positionAt(simulatedUnixSeconds()));
}

void GameFlyCircleAnimator::serializeAttributes(io::IAttributes* out,
                                                io::SAttributeReadWriteOptions* /*options*/) const
{
    out->addVector3d("Center", centre);
    out->addFloat("Radius", radius);
    out->addFloat("Speed", speed);
    out->addVector3d("Direction", direction);
}

scene::ISceneNodeAnimator* GameFlyCircleAnimator::createClone(scene::ISceneNode* /*node*/,
                                                              scene::ISceneManager* /*newManager*/)
{
    return new GameFlyCircleAnimator(centre, radius, speed, direction);
}
