#pragma once

#include "view/viewState.h"

#include <irrlicht.h>
#include <vector>

// The orrery: a camera straight above the Sun looking down on the plane of the orbits, the
// rings drawn bright enough to stand out on black, and every planet and Pluto as a marker with
// its name. It has its own camera, so the flight camera is never moved by it.

//! Ring radius, in scene units, the orrery frames when it opens: Neptune's orbit. Wheel steps
//! frame from Mercury's orbit to Pluto's.
irr::f32 orreryStartRadius();
//! Diameter of a body's marker in pixels at the basic interface scale.
constexpr irr::s32 ORRERY_MARKER_DIAMETER = 8;
//! Lowest contrast ratio of a ring colour against black (luminance ratio, 1 to 21).
constexpr irr::f32 ORRERY_MIN_CONTRAST = 4.5f;

//! Where the orrery camera stands and how it looks.
struct OrreryPlacement
{
    irr::core::vector3df position;
    irr::core::vector3df target;
    irr::core::vector3df up;
    irr::f32 aspect;
    irr::f32 nearValue;
    irr::f32 farValue;
};

//! The camera above the Sun from which a ring of the radius fills the viewport as far as the
//! interface along the edges allows: the top button rows, the bottom panels and the side
//! panels keep their margins. Ecliptic longitude 0 points right and 90 up.
OrreryPlacement orreryPlacement(irr::f32 framedRadius, const irr::core::dimension2d<irr::u32>& view,
                                irr::f32 fieldOfViewY);
//! The largest radius in pixels a ring around the window's centre may have and still leave the
//! interface along the edges free.
irr::f32 orreryPixelRadius(const irr::core::dimension2d<irr::u32>& view);

//! The framed radius after wheel steps (positive zooms in), kept from Mercury's to Pluto's ring.
irr::f32 orreryZoomed(irr::f32 framedRadius, irr::f32 wheelSteps);

//! Contrast ratio of a colour against black, from its relative luminance.
irr::f32 contrastAgainstBlack(irr::video::SColor color);
//! The colour, of the same hue, brightened until its contrast against black is at least the
//! minimum; a colour bright enough already is kept. Opaque.
irr::video::SColor orreryRingColor(irr::video::SColor orbitColor);

//! A body as the orrery shows it: its marker's centre in pixels and its name's size.
struct OrreryMark
{
    irr::core::position2d<irr::s32> centre;
    irr::core::dimension2d<irr::s32> nameSize;
};

//! Rectangles for the names, one per mark in mark order, beside their markers: none overlaps
//! another name or any marker, and each lies inside the viewport. A name that finds no free
//! place near its marker gets an empty rectangle and is not drawn. Earlier marks choose first.
std::vector<irr::core::rect<irr::s32>> placeOrreryNames(const std::vector<OrreryMark>& marks,
                                                        irr::s32 markerRadius,
                                                        const irr::core::rect<irr::s32>& viewport);

//! A planet's or Pluto's marker as the last drawn orrery frame showed it.
struct OrreryMarker
{
    irr::core::position2d<irr::s32> centre;
    const char* name; //!< the body's map object name
};

//! What the orrery frames and the markers of its last drawn frame, kept for clicks on them. The
//! program keeps one (orreryState()); tests start each case with a fresh one.
struct OrreryState
{
    irr::f32 framedRadius = orreryStartRadius(); //!< in scene units
    std::vector<OrreryMarker> drawnMarkers;
    irr::s32 drawnMarkerRadius = 0; //!< in pixels
};

//! The running program's orrery framing and markers.
OrreryState& orreryState();

//! Makes the orrery camera active, created on first use, framing Neptune's orbit, and enters
//! the orrery mode; false when the camera cannot be made.
bool showOrreryCamera();
//! Leaves the orrery for the given mode and its camera.
void hideOrreryCamera(ViewMode back);
//! Wheel steps while the orrery is up: positive steps zoom in.
void zoomOrrery(irr::f32 wheelSteps);
//! The radius the orrery frames now.
irr::f32 orreryFramedRadius();

//! One frame's contents in the orrery: the scene on black without the sky boxes, then the
//! Ruler mode's lines when it is on, then the rings, the markers and the names, and a legend
//! that says the drawing is not to scale.
void drawOrreryContents();

//! The map object name of the planet or Pluto whose dot the last drawn orrery frame showed at
//! (or within a few pixels of) a window position; null when none, or while the orrery is shut.
const char* orreryBodyAt(const irr::core::position2d<irr::s32>& at);
