#pragma once

#include <irrlicht.h>

struct SkyPlace;

//! How far the flight camera sees, in scene units: no body may stand farther from the Sun.
constexpr irr::f32 SCENE_FAR_DISTANCE = 10000.0f;

//! Puts every object that follows a body where the body stands at the Julian date (UT), and
//! turns every object that turns with a body. Objects of the map registry of the context only.
void placeBodies(double julianDate);

//! Scene position of an ecliptic place at a distance in scene units: +Y is the ecliptic's north,
//! longitude 0 lies along -X and longitude 90 along -Z, so that longitudes grow counter-clockwise
//! seen from +Y, as the bodies move.
irr::core::vector3df scenePosition(const SkyPlace& place, irr::f32 distance);

//! Ecliptic longitude in degrees, [0, 360), of a scene direction; the inverse of scenePosition.
double sceneLongitude(const irr::core::vector3df& direction);
