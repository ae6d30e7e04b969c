#pragma once

#include "core/bodyScaleTable.h"

#include <irrlicht.h>

//! Receives the overlay's straight lines; the running program hands them to the video driver.
class OrbitLineSink
{
public:
    virtual ~OrbitLineSink() = default;
    //! One 3D line in world coordinates.
    virtual void line(const irr::core::vector3df& from, const irr::core::vector3df& to,
                      irr::video::SColor color) = 0;
};

//! Orbit rings and radius lines while Ruler mode is on.
void drawOrbitOverlay();

//! Segments of the ring at a scene distance: one more per 400 units, from 40 up.
irr::s32 orbitSegmentCount(irr::f32 sceneDistance);
//! Point k of a ring of segmentCount segments; point 0 lies on the positive z axis.
irr::core::vector3df orbitCirclePoint(irr::s32 k, irr::s32 segmentCount, irr::f32 radius);
//! The ring's lines, from point k to point k - 1 and then the closing line, into the sink.
void traceOrbitCircle(OrbitLineSink& sink, irr::s32 segmentCount, irr::f32 radius,
                      irr::video::SColor color);
//! Every ring and radius line of the overlay, in drawing order, into the sink.
void traceOrbitOverlay(OrbitLineSink& sink);
