#pragma once

#include "scene/bodyPlacement.h"

#include <irrlicht.h>

//! The first-person camera with the program's eight-key map; it becomes the active camera.
irr::scene::ICameraSceneNode* createFlightCamera(const irr::core::vector3df& position,
                                                 irr::f32 rotateSpeed, irr::f32 moveSpeed,
                                                 irr::scene::ISceneNode* parent);

//! The flight camera's move speed for the engine, in scene units per millisecond of the engine's
//! timer (which runs at real speed): cameraSpeed x 0.06 units per real second, so 15, 60 and 150
//! for slow, normal and fast, whatever the time speed.
irr::f32 flightCameraMoveSpeed();

//! Where the flight camera stands at start, and how far it sees.
const irr::core::vector3df FLIGHT_START_POSITION(-400.0f, 0.0f, 0.0f);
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
