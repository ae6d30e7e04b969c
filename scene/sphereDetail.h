#pragma once

#include <irrlicht.h>

class GameMap;

// A body far from the camera covers a few pixels, yet each of the program's spheres costs the
// renderer its thousands of vertices every frame, and on a software renderer that is most of
// the drawing thread's work when every planet is in view (the orrery). A sphere seen that small
// is drawn from the coarse sphere instead; at that size the two look the same.

//! Radius in pixels below which a sphere is drawn from the coarse sphere.
constexpr irr::f32 COARSE_SPHERE_PIXELS = 8.0f;

//! Radius in pixels of a sphere of that radius whose centre is at that distance from a camera
//! with that projection, in a view of that height; infinite when the camera is inside it.
irr::f32 projectedSphereRadius(irr::f32 radius, irr::f32 distance,
                               const irr::core::matrix4& projection, irr::u32 viewHeight);

//! Draws each of the map's spheres that the camera sees smaller than COARSE_SPHERE_PIXELS
//! from the coarse sphere, and every other one from the sphere its map element named. A node
//! keeps its own materials either way. Other meshes are left as they are.
void matchSphereDetail(GameMap& map, const irr::scene::ICameraSceneNode& camera,
                       irr::u32 viewHeight);
