/*
 * Draws the orbit rings and radius lines by feeding segments through OrbitLineSink, so
 * traceOrbitOverlay can be collected by any sink while drawOrbitOverlay hands the lines to the
 * video driver. Each ring lies in the y = 0 plane around the scene origin.
 */
#include "view/orbitOverlay.h"

#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "view/viewState.h"

#include <cmath>

using namespace irr;

namespace
{

class DriverLineSink : public OrbitLineSink
{
public:
    void line(const core::vector3df& from, const core::vector3df& to, video::SColor color) override
    {
        gContext.videoDriver->draw3DLine(from, to, color);
    }
};

} // namespace

s32 orbitSegmentCount(f32 sceneDistance)
{
    // The distance is truncated before the integer division: 1999 gives 4 + 40 = 44 segments, and
    // anything under 400 gives 40.
    return static_cast<s32>(sceneDistance) / 400 + 40;
}

core::vector3df orbitCirclePoint(s32 k, s32 segmentCount, f32 radius)
{
    // k / segmentCount of a full turn; angle 0 gives (0, 0, radius).
    const f32 angle =
        static_cast<f32>(static_cast<f32>(k) / static_cast<f32>(segmentCount) * 6.2831855);
    return core::vector3df(static_cast<f32>(radius * std::sin(angle)), 0.0f,
                           static_cast<f32>(radius * std::cos(angle)));
}

void traceOrbitCircle(OrbitLineSink& sink, s32 segmentCount, f32 radius, video::SColor color)
{
    // A count of zero or less draws nothing; with one segment the loop is skipped and the closing
    // line joins point 0 to itself.
    if (segmentCount < 1)
        return;
    core::vector3df previous = orbitCirclePoint(0, segmentCount, radius);
    for (s32 k = 1; k < segmentCount; ++k)
    {
        const core::vector3df point = orbitCirclePoint(k, segmentCount, radius);
        sink.line(point, previous, color);
        previous = point;
    }
    sink.line(previous, orbitCirclePoint(0, segmentCount, radius), color);
}

void traceOrbitOverlay(OrbitLineSink& sink)
{
    // The Sun's row and the last row (the Kuiper belt) only serve the distance scale.
    for (s32 i = BODY_MERCURY; i < BODY_KUIPER_BELT; ++i)
    {
        const BodyScaleRow& row = bodyScaleTable[i];
        traceOrbitCircle(sink, orbitSegmentCount(row.sceneDistance), row.sceneDistance,
                         row.orbitColor);
        // The radius line runs from the body's current absolute position to the origin, and only
        // when the body is found with a node.
        GameObject* object = activeMap->findObject(row.name);
        if (object && object->node)
            sink.line(object->node->getAbsolutePosition(), core::vector3df(0, 0, 0),
                      row.orbitColor);
    }
}

void drawOrbitOverlay()
{
    if (!viewState().rulerMode)
        return;
    // Lighting off so the lines keep their own colour; the identity world transform makes the
    // points read as world coordinates.
    video::SMaterial material;
    material.Lighting = false;
    gContext.videoDriver->setMaterial(material);
    gContext.videoDriver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    DriverLineSink sink;
    traceOrbitOverlay(sink);
}
