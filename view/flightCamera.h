#pragma once

#include <irrlicht.h>

//! The first-person camera with the program's eight-key map; it becomes the active camera.
irr::scene::ICameraSceneNode* createFlightCamera(const irr::core::vector3df& position,
                                                 irr::f32 rotateSpeed, irr::f32 moveSpeed,
                                                 irr::scene::ISceneNode* parent);

//! The flight camera's move speed for the engine, in scene units per millisecond of the engine's
//! timer (which runs at real speed): cameraSpeed x 0.06 units per real second, so 15, 60 and 150
//! for slow, normal and fast, whatever the time speed.
irr::f32 flightCameraMoveSpeed();
