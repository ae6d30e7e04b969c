/*
 * Rebuilds, from a seed and a description, the exact points, billboards and volumes a generated
 * cloud should hold, by replaying the generator's recurrence in Lcg through expectCloud, and
 * gathers what the scene graph holds through readScene so expectPoints can compare them point by
 * point. The replay matches only if expectCloud takes its draws in the same order as the
 * generator, so the sequence of draws below must not be reordered. The caller must seed the
 * program's generator with the same seed just before generating.
 */
#pragma once

// What a generated cloud should hold, worked out here from the generator's recurrence and the
// order of the draws, independently of the code under test; and what a generated cloud does
// hold, read back from the scene graph.

#include "pointcloud/GamePointcloudObject.h"

#include <cmath>
#include <gtest/gtest.h>
#include <irrlicht.h>
#include <string>
#include <vector>

namespace cloudtest
{

//! The program's generator written out again: state * 214013 + 2531011, bits 16 to 30.
struct Lcg
{
    // Unsigned arithmetic wraps modulo 2^32, which the recurrence relies on; e.g. seed 0xffffffff
    // must keep working.
    irr::u32 state;
    irr::s32 next()
    {
        state = state * 214013u + 2531011u;
        // The mask keeps the result in 0..32767; for seed 1 the state becomes 214013 + 2531011 =
        // 2745024, and 2745024 >> 16 gives 41.
        return static_cast<irr::s32>((state >> 16) & 32767u);
    }
    // The draw is never negative, so for positive n the result is 0..n-1; n must not be 0, which
    // atLeastOne and the texture clamps below prevent.
    irr::s32 mod(irr::s32 n) { return next() % n; }
};

struct Billboard
{
    irr::core::vector3df position;
    irr::f32 size;
    irr::s32 texture;
};

// spin is read only when spins is true.
struct Volume
{
    irr::core::vector3df position;
    irr::core::vector3df scale;
    irr::core::vector3df rotation;
    irr::s32 polyCount;
    irr::f32 radius;
    bool spins;
    irr::core::vector3df spin;
    irr::s32 texture;
};

struct Point
{
    irr::core::vector3df position;
    // One byte used for red, green and blue alike.
    irr::u32 grey;
};

// Each list is in generation order, so billboards and volumes follow the order of the points they
// stand on.
struct Cloud
{
    std::vector<Point> points;
    std::vector<Billboard> billboards;
    std::vector<Volume> volumes;
};

//! A span of 0 is taken as 1, as are texture counts below 1 of an enabled feature.
inline irr::s32 atLeastOne(irr::s32 value)
{
    return value == 0 ? 1 : value;
}

// Per point the draws are angle, x radius, z radius, height and grey, then two billboard draws and
// nine or eleven volume draws when those features hit the point.
inline Cloud expectCloud(irr::u32 seed, const PointcloudDescription& d)
{
    using namespace irr;
    Lcg r{seed};
    Cloud cloud;
    // Spans are truncated to integers: 0 to 100 gives 100, so radii are 0..99; a 0.5 span
    // truncates to 0 and becomes 1.
    const s32 radiusSpan = atLeastOne(static_cast<s32>(d.radiusTo - d.radiusFrom));
    const s32 heightSpan = atLeastOne(static_cast<s32>(d.heightTo - d.heightFrom));
    // Brightness 0.5 to 1.0 gives base 127 and span 127, so greys are 127..253.
    const s32 brightSpan = atLeastOne(static_cast<s32>((d.brightTo - d.brightFrom) * 255));
    const s32 brightBase = static_cast<s32>(d.brightFrom * 255);
    const s32 billboardTextures = d.billboardsTexturesCount < 1 ? 1 : d.billboardsTexturesCount;
    const s32 volumeTextures = d.volumesTexturesCount < 1 ? 1 : d.volumesTexturesCount;
    for (s32 i = 0; i < d.pointCount; ++i)
    {
        // The value 0..359.99 goes to cos and sin as is.
        const f32 a = static_cast<f32>(r.mod(36000) / 100.0);
        // x and z each draw their own radius, so a point is not on a circle.
        const f32 x = (r.mod(radiusSpan) + d.radiusFrom) * static_cast<f32>(std::cos(a));
        const f32 z = (r.mod(radiusSpan) + d.radiusFrom) * static_cast<f32>(std::sin(a));
        const f32 y = r.mod(heightSpan) + d.heightFrom;
        // The mask wraps sums above 255: with span 510, a draw of 300 gives 300 & 255 = 44.
        const u32 grey = static_cast<u32>(r.mod(brightSpan) + brightBase) & 0xffu;
        const core::vector3df at(x, y, z);
        cloud.points.push_back({at, grey});
        // Point 0 always qualifies; a step of 0 or below disables billboards and consumes no
        // draws.
        if (d.billboardsEveryPointAt > 0 && i % d.billboardsEveryPointAt == 0)
        {
            Billboard b;
            b.position = at;
            b.size = r.mod(100) / 100.0f;
            b.texture = r.mod(billboardTextures);
            cloud.billboards.push_back(b);
        }
        if (d.volumesEveryPointAt > 0 && i % d.volumesEveryPointAt == 0)
        {
            Volume v;
            v.position = at;
            // y scale is drawn before x, and rotation below is drawn z, y, x; both orders follow
            // the generator.
            const f32 sy = r.mod(10) / 10.0f + 0.5f;
            const f32 sx = r.mod(10) / 10.0f + 0.5f;
            v.scale = core::vector3df(sx, sy, 0.75f);
            const f32 rz = static_cast<f32>(r.mod(360));
            const f32 ry = static_cast<f32>(r.mod(360));
            const f32 rx = static_cast<f32>(r.mod(360));
            v.rotation = core::vector3df(rx, ry, rz);
            v.polyCount = r.mod(3) + 3;
            // (50..249) / 80 gives radii 0.625 to 3.1125.
            v.radius = static_cast<f32>((r.mod(200) + 50) / 80.0);
            // Axis and speed are drawn only for a spinning volume, so a still one takes two draws
            // fewer.
            v.spins = r.next() % 2 == 0;
            if (v.spins)
            {
                const s32 axis = r.mod(3);
                const f32 speed = r.mod(10) / 10000.0f;
                v.spin = core::vector3df(axis == 0 ? speed : 0, axis == 1 ? speed : 0,
                                         axis == 2 ? speed : 0);
            }
            v.texture = r.mod(volumeTextures);
            cloud.volumes.push_back(v);
        }
    }
    return cloud;
}

//! The generated cloud as the scene graph holds it.
struct SceneCloud
{
    std::vector<irr::video::S3DVertex> vertices; //!< every buffer's vertices, in buffer order
    std::vector<irr::scene::IBillboardSceneNode*> billboards;
    std::vector<irr::scene::IMeshSceneNode*> spheres;
};

// Concatenating the buffers in order keeps index i equal to generation order even when points span
// several buffers; children of other types are skipped.
inline SceneCloud readScene(const GamePointcloudObject& object)
{
    using namespace irr;
    SceneCloud scene;
    const scene::IMesh* mesh = object.meshNode->getMesh();
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const auto* vertices = static_cast<const video::S3DVertex*>(buffer->getVertices());
        scene.vertices.insert(scene.vertices.end(), vertices, vertices + buffer->getVertexCount());
    }
    for (scene::ISceneNode* child : object.meshNode->getChildren())
    {
        if (child->getType() == scene::ESNT_BILLBOARD)
            scene.billboards.push_back(static_cast<scene::IBillboardSceneNode*>(child));
        else if (child->getType() == scene::ESNT_SPHERE)
            scene.spheres.push_back(static_cast<scene::IMeshSceneNode*>(child));
    }
    return scene;
}

//! Every point in generation order, with the colour, normal and texture coordinates that
//! all points share.
inline void expectPoints(const Cloud& expected, const SceneCloud& actual)
{
    // ASSERT stops here so the loop never indexes past the shorter list.
    ASSERT_EQ(actual.vertices.size(), expected.points.size());
    for (size_t i = 0; i < expected.points.size(); ++i)
    {
        const irr::video::S3DVertex& v = actual.vertices[i];
        const Point& p = expected.points[i];
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_FLOAT_EQ(v.Pos.X, p.position.X);
        EXPECT_FLOAT_EQ(v.Pos.Y, p.position.Y);
        EXPECT_FLOAT_EQ(v.Pos.Z, p.position.Z);
        // Grey 0x80 must appear as 0xff808080: opaque, equal channels.
        EXPECT_EQ(v.Color.color, 0xff000000u | p.grey << 16 | p.grey << 8 | p.grey);
        EXPECT_EQ(v.Normal, irr::core::vector3df(0, 0, 1));
        EXPECT_EQ(v.TCoords, irr::core::vector2df(0, 0));
    }
}

} // namespace cloudtest
