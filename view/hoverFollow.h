#pragma once

#include <irrlicht.h>

class GameObject;

//! Makes the body under the cursor glow and remembers it for a click (in the view state).
void updateHoverPick();

//! Keeps the flight camera on and aimed at the bodies chosen in the Camera window.
void updateCameraFollow();
//! The map object of the body at this position (from 1) of the Camera window's lists: the
//! described items other than "Help" and "Milky Way", in file order. Null for 0 or less, past
//! the end, or when the registry lacks it (it logs that).
GameObject* cameraListObject(irr::s32 selection);
//! The title of the body at this position of the Camera window's lists; empty when none.
irr::core::stringc cameraListTitle(irr::s32 selection);
//! Radius of what the node draws: its box's largest half side at its largest scale.
irr::f32 drawnRadius(irr::scene::ISceneNode* node);
