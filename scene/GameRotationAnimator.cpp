/*
 * Spins a node on the simulated clock, not the engine's frame time, which is ignored. Each frame
 * takes the simulated seconds since the previous frame, or since the animation epoch on the first,
 * turns them into tens of seconds and adds that many steps of each axis's spin to the node's
 * current rotation, wrapped by wrapDegrees.
 */
#include "scene/GameRotationAnimator.h"

#include "core/angles.h"
#include "core/simClock.h"
#include "scene/animationEpoch.h"

#include <cmath>

using namespace irr;

namespace
{

//! An axis without spin keeps its angle as the map gave it.
f32 turned(f32 angle, f32 degreesPerTenSeconds, f64 tenSeconds)
{
    if (degreesPerTenSeconds == 0.0f)
        return angle;
    // The step is reduced in double precision first: the first frame's step covers years.
    return static_cast<f32>(wrapDegrees(angle + wrapDegrees(degreesPerTenSeconds * tenSeconds)));
}

} // namespace

GameRotationAnimator::GameRotationAnimator(const core::vector3df& spin) : rotation(spin) {}

void GameRotationAnimator::animateNode(scene::ISceneNode* node, u32 /*timeMs*/)
{
    if (!node)
        return;
    const f64 now = simulatedUnixSeconds();
    const f64 since = started ? lastSeconds : static_cast<f64>(ANIMATION_EPOCH_UNIX_SECONDS);
    started = true;
    lastSeconds = now;
    // For example, 2.5 simulated seconds since the last frame give 0.25, so a Y spin of 40 adds 10
    // degrees to Y.
    const f64 tenSeconds = (now - since) * 0.1;
    if (tenSeconds == 0.0)
        return;
    const core::vector3df r = node->getRotation();
    node->setRotation(core::vector3df(turned(r.X, rotation.X, tenSeconds),
                                      turned(r.Y, rotation.Y, tenSeconds),
                                      turned(r.Z, rotation.Z, tenSeconds)));
}

void GameRotationAnimator::serializeAttributes(io::IAttributes* out,
                                               io::SAttributeReadWriteOptions* /*options*/) const
{
    out->addVector3d("Rotation", rotation);
}

scene::ISceneNodeAnimator* GameRotationAnimator::createClone(scene::ISceneNode* /*node*/,
                                                             scene::ISceneManager* /*newManager*/)
{
    // The clone starts unstarted, so its first frame again counts from the epoch.
    return new GameRotationAnimator(rotation);
}
