#include "view/orbitCamera.h"

#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"
#include "view/hoverFollow.h"
#include "view/viewState.h"

#include <cmath>

using namespace irr;

namespace
{

// The camera keeps at least this share of a radius, and twice its near plane, off the surface:
// nearer, the near plane would cut into the body.
const f32 surfaceMarginRadii = 0.1f;
const f32 surfaceMarginNearPlanes = 2.0f;
// Shorter than this a direction has none.
const f32 shortestDirection = 1e-4f;

bool isSolidBody(scene::ISceneNode* node)
{
    if (!node || node->getMaterialCount() == 0 || node->getMaterial(0).PointCloud)
        return false;
    switch (node->getType())
    {
    case scene::ESNT_MESH:
    case scene::ESNT_ANIMATED_MESH:
    case scene::ESNT_SPHERE:
    case scene::ESNT_CUBE:
    case scene::ESNT_OCTREE:
        return drawnRadius(node) > 0.0f;
    default:
        return false;
    }
}

//! The object named by the first key of the description that lists this name, or null.
GameObject* describedObject(const core::stringc& name)
{
    if (!descriptions || !activeMap)
        return nullptr;
    for (s32 i = 0; i < descriptions->itemCount; ++i)
    {
        const MapDescriptionItem& item = descriptions->items[i];
        for (s32 k = 0; k < item.keyCount; ++k)
        {
            if (item.keys[k] == name)
                return activeMap->findObject(item.keys[0]);
        }
    }
    return nullptr;
}

//! Where the node stands this frame. The bodies were placed after the last drawing, and a body
//! on a circle is moved by its animator only when the scene is drawn: bring the chain from the
//! root down up to date first. A circle's position depends only on the clock, so running its
//! animator once more changes nothing else.
core::vector3df currentCentre(scene::ISceneNode* node)
{
    core::array<scene::ISceneNode*> chain;
    for (scene::ISceneNode* n = node; n; n = n->getParent())
        chain.push_back(n);
    const u32 now = gContext.timer ? gContext.timer->getTime() : 0;
    for (s32 i = static_cast<s32>(chain.size()) - 1; i >= 0; --i)
    {
        scene::ISceneNode* n = chain[i];
        const core::list<scene::ISceneNodeAnimator*>& animators = n->getAnimators();
        for (core::list<scene::ISceneNodeAnimator*>::ConstIterator it = animators.begin();
             it != animators.end(); ++it)
        {
            if ((*it)->getType() == scene::ESNAT_FLY_CIRCLE)
                (*it)->animateNode(n, now);
        }
        n->updateAbsolutePosition();
    }
    return node->getAbsolutePosition();
}

void aimCamera(const core::vector3df& place, const core::vector3df& target)
{
    viewState().flightCamera->setPosition(place);
    // The target is read against the absolute position.
    viewState().flightCamera->updateAbsolutePosition();
    viewState().flightCamera->setTarget(target);
}

} // namespace

GameObject* orbitBodyFor(GameObject* picked)
{
    if (!picked)
        return nullptr;
    GameObject* body = describedObject(picked->name);
    if (!body)
        body = picked;
    return isSolidBody(body->node) ? body : nullptr;
}

f32 thirdOfViewDistance(f32 radius, f32 fieldOfView)
{
    // A sphere seen under the half-angle a spans tan(a) / tan(fov / 2) of the half height.
    const f32 halfAngle = std::atan(std::tan(fieldOfView * 0.5f) / 3.0f);
    return radius / std::sin(halfAngle);
}

f32 clampOrbitDistance(f32 distance, f32 radius, f32 nearValue)
{
    const f32 nearest =
        radius + core::max_(radius * surfaceMarginRadii, nearValue * surfaceMarginNearPlanes);
    const f32 farthest = core::max_(radius * ORBIT_FARTHEST_RADII, nearest);
    return core::clamp(distance, nearest, farthest);
}

f32 flightShare(u32 elapsedMilliseconds)
{
    if (elapsedMilliseconds >= GOTO_FLIGHT_MILLISECONDS)
        return 1.0f;
    const f32 s = static_cast<f32>(elapsedMilliseconds) / GOTO_FLIGHT_MILLISECONDS;
    return s * s * (3.0f - 2.0f * s);
}

bool OrbitCamera::startGoTo(GameObject* body, u32 realMilliseconds)
{
    if (!viewState().flightCamera || !body || !isSolidBody(body->node))
        return false;
    const core::vector3df centre = currentCentre(body->node);
    viewState().flightCamera->updateAbsolutePosition();
    const core::vector3df place = viewState().flightCamera->getAbsolutePosition();
    core::vector3df facing = viewState().flightCamera->getTarget() - place;
    if (facing.getLength() < shortestDirection)
        facing.set(0.0f, 0.0f, 1.0f);
    facing.normalize();

    // The camera comes in along its line to the body; from inside the body it backs out the
    // way it looks.
    core::vector3df away = place - centre;
    if (away.getLength() < shortestDirection)
        away = -facing;
    away.normalize();

    phase_ = ORBIT_FLYING;
    body_ = body;
    radius_ = drawnRadius(body->node);
    yaw_ = std::atan2(away.X, away.Z) * core::RADTODEG;
    pitch_ = core::clamp(std::asin(core::clamp(away.Y, -1.0f, 1.0f)) * core::RADTODEG,
                         -ORBIT_STEEPEST_PITCH, ORBIT_STEEPEST_PITCH);
    distance_ = clampOrbitDistance(thirdOfViewDistance(radius_, viewState().flightCamera->getFOV()),
                                   radius_, viewState().flightCamera->getNearValue());
    flightStart_ = realMilliseconds;
    startPlace_ = place;
    startFacing_ = facing;
    return true;
}

OrbitCamera& orbitCamera()
{
    static OrbitCamera camera;
    return camera;
}

core::vector3df OrbitCamera::direction() const
{
    const f32 yaw = yaw_ * core::DEGTORAD;
    const f32 pitch = pitch_ * core::DEGTORAD;
    return core::vector3df(std::cos(pitch) * std::sin(yaw), std::sin(pitch),
                           std::cos(pitch) * std::cos(yaw));
}

void OrbitCamera::turn(f32 yawDegrees, f32 pitchDegrees)
{
    if (phase_ == ORBIT_OFF)
        return;
    yaw_ = std::fmod(yaw_ + yawDegrees, 360.0f);
    pitch_ = core::clamp(pitch_ + pitchDegrees, -ORBIT_STEEPEST_PITCH, ORBIT_STEEPEST_PITCH);
}

void OrbitCamera::zoom(f32 factor)
{
    if (phase_ == ORBIT_OFF || !viewState().flightCamera)
        return;
    distance_ =
        clampOrbitDistance(distance_ * factor, radius_, viewState().flightCamera->getNearValue());
}

void OrbitCamera::update(u32 realMilliseconds)
{
    if (phase_ == ORBIT_OFF)
        return;
    if (!viewState().flightCamera || !body_ || !body_->node)
    {
        stop();
        return;
    }
    const core::vector3df centre = currentCentre(body_->node);
    const core::vector3df goal = centre + direction() * distance_;
    if (phase_ == ORBIT_HOLDING)
    {
        aimCamera(goal, centre);
        return;
    }

    // The flight is timed on the real clock: it takes a second at every time speed.
    const f32 share = flightShare(realMilliseconds - flightStart_);
    const core::vector3df place = startPlace_.getInterpolated(goal, 1.0f - share);
    const core::vector3df toBody = centre - place;
    core::vector3df facing =
        startFacing_.getInterpolated(core::vector3df(toBody).normalize(), 1.0f - share);
    // Turning right round, the blend passes through no direction at all: look at the body.
    if (facing.getLength() < shortestDirection)
        facing = toBody;
    aimCamera(place, place + facing.normalize() * toBody.getLength());
    if (share >= 1.0f)
        phase_ = ORBIT_HOLDING;
}
