#include "view/orbitOverlay.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"

#include <cmath>

using namespace irr;

const BodyScaleRow bodyScaleTable[BODY_SCALE_ROWS] = {
    {"", 0.0f, 0.0f, video::SColor(0x00000000)},
    {"Mercury", 150.0f, 57.9f, video::SColor(0x00dbb787)},
    {"Venus", 265.0f, 108.2f, video::SColor(0x00cd8c30)},
    {"Earth", 400.0f, 149.6f, video::SColor(0x0040cc40)},
    {"Mars", 600.0f, 230.0f, video::SColor(0x00b53724)},
    {"Ceres", 820.0f, 414.7f, video::SColor(0x00859298)},
    {"Jupiter", 1200.0f, 778.3f, video::SColor(0x00dfa468)},
    {"Saturn", 1800.0f, 1427.0f, video::SColor(0x00f0c382)},
    {"Uranus", 2400.0f, 2871.0f, video::SColor(0x009cbac5)},
    {"Neptune", 3000.0f, 4497.0f, video::SColor(0x005c77ce)},
    {"Pluto", 3700.0f, 5900.0f, video::SColor(0x00412533)},
    {"Kuiper Belt", 7000.0f, 14960.0f, video::SColor(0x00000000)},
};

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
    return static_cast<s32>(sceneDistance) / 400 + 40;
}

core::vector3df orbitCirclePoint(s32 k, s32 segmentCount, f32 radius)
{
    const f32 angle =
        static_cast<f32>(static_cast<f32>(k) / static_cast<f32>(segmentCount) * 6.2831855);
    return core::vector3df(static_cast<f32>(radius * std::sin(angle)), 0.0f,
                           static_cast<f32>(radius * std::cos(angle)));
}

void traceOrbitCircle(OrbitLineSink& sink, s32 segmentCount, f32 radius, video::SColor color)
{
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
    const s32 rows = core::min_(bodyCount, BODY_SCALE_ROWS);
    for (s32 i = 1; i < rows - 1; ++i)
    {
        const BodyScaleRow& row = bodyScaleTable[i];
        traceOrbitCircle(sink, orbitSegmentCount(row.sceneDistance), row.sceneDistance,
                         row.orbitColor);
        GameObject* object = activeMap->findObject(row.name);
        if (object && object->node)
            sink.line(object->node->getAbsolutePosition(), core::vector3df(0, 0, 0),
                      row.orbitColor);
    }
}

void drawOrbitOverlay()
{
    if (!rulerMode)
        return;
    video::SMaterial material;
    material.Lighting = false;
    gContext.videoDriver->setMaterial(material);
    gContext.videoDriver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    DriverLineSink sink;
    traceOrbitOverlay(sink);
}

void drawOrbitCircle(s32 segmentCount, f32 radius, video::SColor color)
{
    DriverLineSink sink;
    traceOrbitCircle(sink, segmentCount, radius, color);
}
