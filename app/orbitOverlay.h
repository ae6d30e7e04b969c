#pragma once

#include <irrlicht.h>

//! One body of the distance scale: its map object, scene and real distance, orbit colour.
struct BodyScaleRow
{
    const char* name;
    irr::f32 sceneDistance;
    irr::f32 millionKm;
    irr::video::SColor orbitColor;
};

//! Rows in the body scale table.
constexpr int BODY_SCALE_ROWS = 12;
//! The Sun, the planets, Ceres, Pluto and the Kuiper belt in distance order.
extern const BodyScaleRow bodyScaleTable[BODY_SCALE_ROWS];

//! Orbit rings and radius lines while Ruler mode is on.
void drawOrbitOverlay();
//! One closed ring of segmentCount segments in the plane y = 0 around the origin.
void drawOrbitCircle(irr::s32 segmentCount, irr::f32 radius, irr::video::SColor color);
