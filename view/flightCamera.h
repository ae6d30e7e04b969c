#pragma once

#include <irrlicht.h>

//! The first-person camera with the program's eight-key map; it becomes the active camera.
irr::scene::ICameraSceneNode* createFlightCamera(const irr::core::vector3df& position,
                                                 irr::f32 rotateSpeed, irr::f32 moveSpeed,
                                                 irr::scene::ISceneNode* parent);
