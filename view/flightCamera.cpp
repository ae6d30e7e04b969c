#include "view/flightCamera.h"

#include "core/appContext.h"

#include <cmath>

using namespace irr;

scene::ICameraSceneNode* createFlightCamera(const core::vector3df& position, f32 rotateSpeed,
                                            f32 moveSpeed, scene::ISceneNode* parent)
{
    SKeyMap keyMap[8];
    keyMap[0].Action = EKA_MOVE_FORWARD;
    keyMap[0].KeyCode = KEY_UP;
    keyMap[1].Action = EKA_MOVE_FORWARD;
    keyMap[1].KeyCode = KEY_KEY_W;
    keyMap[2].Action = EKA_MOVE_BACKWARD;
    keyMap[2].KeyCode = KEY_DOWN;
    keyMap[3].Action = EKA_MOVE_BACKWARD;
    keyMap[3].KeyCode = KEY_KEY_S;
    keyMap[4].Action = EKA_STRAFE_LEFT;
    keyMap[4].KeyCode = KEY_LEFT;
    keyMap[5].Action = EKA_STRAFE_LEFT;
    keyMap[5].KeyCode = KEY_KEY_A;
    keyMap[6].Action = EKA_STRAFE_RIGHT;
    keyMap[6].KeyCode = KEY_RIGHT;
    keyMap[7].Action = EKA_STRAFE_RIGHT;
    keyMap[7].KeyCode = KEY_KEY_D;

    // The engine takes the move speed in scene units per millisecond of virtual time.
    scene::ICameraSceneNode* camera = gContext.sceneManager->addCameraSceneNodeFPS(
        parent, rotateSpeed, moveSpeed, -1, keyMap, 8, false, 0.0f);
    if (camera)
    {
        camera->setPosition(position);
        camera->updateAbsolutePosition();
        camera->setTarget(FLIGHT_START_TARGET);
    }
    return camera;
}

namespace
{

//! The engine's first-person animator of the camera, or null.
scene::ISceneNodeAnimatorCameraFPS* flightAnimator(const scene::ICameraSceneNode* camera)
{
    if (!camera)
        return nullptr;
    const core::list<scene::ISceneNodeAnimator*>& animators = camera->getAnimators();
    for (core::list<scene::ISceneNodeAnimator*>::ConstIterator it = animators.begin();
         it != animators.end(); ++it)
    {
        if ((*it)->getType() == scene::ESNAT_CAMERA_FPS)
            return static_cast<scene::ISceneNodeAnimatorCameraFPS*>(*it);
    }
    return nullptr;
}

} // namespace

void setFlightSpeed(scene::ICameraSceneNode* camera, f32 unitsPerSecond)
{
    // The engine takes scene units per millisecond of its timer.
    if (scene::ISceneNodeAnimatorCameraFPS* animator = flightAnimator(camera))
        animator->setMoveSpeed(unitsPerSecond / 1000.0f);
}

f32 flightSpeed(const scene::ICameraSceneNode* camera)
{
    const scene::ISceneNodeAnimatorCameraFPS* animator = flightAnimator(camera);
    return animator ? animator->getMoveSpeed() * 1000.0f : 0.0f;
}

bool fliesAt(const scene::ICameraSceneNode* camera, f32 unitsPerSecond)
{
    return std::fabs(flightSpeed(camera) - unitsPerSecond) <= unitsPerSecond * 0.001f;
}

f32 zoomedFieldOfView(f32 fieldOfView, f32 wheelSteps)
{
    // Each step narrows or widens the view by a tenth, so the zoom feels even across the range.
    const f32 zoomed = fieldOfView * std::pow(0.9f, wheelSteps);
    return core::clamp(zoomed, FLIGHT_NARROWEST_FOV, FLIGHT_WIDEST_FOV);
}
