#pragma once

#include <irrlicht.h>

class GameObject;

//! True when a screen position lies over the interface: the button rows along the top, the
//! speed panels along the sides, or any shown interface element or window.
bool isOverInterface(const irr::core::position2d<irr::s32>& screen);

//! The map object drawn nearest under a screen position, as the active camera last drew the
//! scene, or null. Bodies count by their triangles, billboards by their disc, point clouds by
//! points within a few pixels of the cursor. Never picked: nodes that draw nothing (the pivots
//! that carry orbits), nodes whose bounding box holds the camera (star shells and belts around
//! it, the body the camera rides), hidden nodes, lights and sky boxes.
GameObject* pickObjectAt(const irr::core::position2d<irr::s32>& screen);
//! The same pick among the objects the filter accepts: the others neither count nor hide what
//! lies behind them (the points of a belt in front of a planet, say).
GameObject* pickObjectAt(const irr::core::position2d<irr::s32>& screen,
                         bool (*accepts)(GameObject*));
