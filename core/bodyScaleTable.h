#pragma once

#include <irrlicht.h>

// Every fact about the Sun's bodies that more than one part of the program shows: where the
// scene puts their orbits, how far they really are, the colour of their orbit and the picture
// the measurer shows. The orbit overlay, the orrery, the distance text and the measurer all
// read this one table; the map generator (tools/genmaps.py) is checked against it.

//! One body of the distance scale.
struct BodyScaleRow
{
    const char* name;              //!< map object name (the Sun's row names no object)
    irr::f32 sceneDistance;        //!< orbit radius around the Sun, scene units
    irr::f32 millionKm;            //!< real mean distance from the Sun, millions of km
    irr::video::SColor orbitColor; //!< ring and radius line colour (alpha 0)
    const char* picture;           //!< the measurer's picture; null: not in the measurer
    irr::f32 pictureSpan;          //!< width the picture covers, thousands of km
};

//! Rows of the table, in distance order.
enum BodyScaleIndex
{
    BODY_SUN,
    BODY_MERCURY,
    BODY_VENUS,
    BODY_EARTH,
    BODY_MARS,
    BODY_CERES,
    BODY_JUPITER,
    BODY_SATURN,
    BODY_URANUS,
    BODY_NEPTUNE,
    BODY_PLUTO,
    BODY_KUIPER_BELT,
    BODY_SCALE_ROWS
};

//! The Sun, the planets, Ceres, Pluto and the Kuiper belt in distance order. The Sun's row and
//! the Kuiper belt's bound the distance scale and carry no orbit.
extern const BodyScaleRow bodyScaleTable[BODY_SCALE_ROWS];
