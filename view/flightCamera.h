#pragma once

#include "scene/bodyPlacement.h"

#include <irrlicht.h>

//! The first-person camera with the program's eight-key map; it becomes the active camera.
irr::scene::ICameraSceneNode* createFlightCamera(const irr::core::vector3df& position,
                                                 irr::f32 rotateSpeed, irr::f32 moveSpeed,
                                                 irr::scene::ISceneNode* parent);

//! The flight speeds Z, X and C choose, in scene units per real second; the time speed leaves
//! them alone (the engine's timer runs at real speed).
constexpr irr::f32 FLIGHT_SPEED_SLOW = 15.0f;
constexpr irr::f32 FLIGHT_SPEED_NORMAL = 60.0f;
constexpr irr::f32 FLIGHT_SPEED_FAST = 150.0f;

//! Sets the flight speed of a camera made by createFlightCamera, in scene units per real second.
//! The camera keeps its place, direction and input state.
void setFlightSpeed(irr::scene::ICameraSceneNode* camera, irr::f32 unitsPerSecond);
//! The flight speed of the camera, in scene units per real second; 0 without a flight animator.
irr::f32 flightSpeed(const irr::scene::ICameraSceneNode* camera);
//! True when the camera flies at this speed (to a thousandth of it).
bool fliesAt(const irr::scene::ICameraSceneNode* camera, irr::f32 unitsPerSecond);

//! Where the flight camera stands at start, and how far it sees.
const irr::core::vector3df FLIGHT_START_POSITION(-400.0f, 0.0f, 0.0f);
const irr::core::vector3df FLIGHT_START_TARGET(0.0f, 0.0f, 100.0f);
//! The far plane is the scene's reach: map numbers beyond it are refused.
constexpr irr::f32 FLIGHT_FAR_VALUE = SCENE_FAR_DISTANCE;
//! The flight camera's field of view at start (the engine's), and the range the wheel zooms it
//! through, in radians.
const irr::f32 FLIGHT_START_FOV = irr::core::PI / 2.5f;
const irr::f32 FLIGHT_NARROWEST_FOV = 10.0f * irr::core::DEGTORAD;
const irr::f32 FLIGHT_WIDEST_FOV = 90.0f * irr::core::DEGTORAD;

//! The field of view after wheel steps (positive narrows it: the view zooms in), kept within
//! the range.
irr::f32 zoomedFieldOfView(irr::f32 fieldOfView, irr::f32 wheelSteps);
