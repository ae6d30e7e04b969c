/*
 * Builds the program's spheres, Saturn's rings and a pivot directly in code as vertex and index
 * buffers, then caches each one as a single-buffer static mesh under the name a map uses. Each
 * builder returns a buffer holding one reference. cacheMesh wraps it in a mesh and an animated
 * mesh and gives up every local reference, so the cache ends up the only owner. addProgramMeshes
 * builds only the names the cache lacks. cachedMesh only looks names up, so it finds these meshes
 * after addProgramMeshes has run.
 */
#include "scene/programMeshes.h"

#include <cmath>

using namespace irr;

namespace
{

const float pi = 3.14159265358979f;

//! The one buffer as a static mesh in the cache under the name.
void cacheMesh(scene::IMeshCache* cache, const char* name, scene::SMeshBuffer* buffer)
{
    // Each container takes its own reference to what it holds, so dropping right after each
    // hand-over leaves the cache holding the whole chain.
    scene::SMesh* mesh = new scene::SMesh();
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    mesh->recalculateBoundingBox();
    scene::SAnimatedMesh* animated = new scene::SAnimatedMesh(mesh);
    mesh->drop();
    animated->recalculateBoundingBox();
    cache->addMesh(name, animated);
    animated->drop();
}

} // namespace

scene::SMeshBuffer* buildSphereBuffer(int segments, int rings)
{
    scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
    const video::SColor white(255, 255, 255, 255);
    // Builds (rings + 1) by (segments + 1) vertices, with the seam column doubled so u reaches 1
    // without wrapping. At 48 by 24 that is 49 × 25 = 1225 vertices, and at 72 by 36 it is 2701,
    // both within the u16 index range.
    for (int j = 0; j <= rings; ++j)
    {
        const float v = float(j) / rings;
        // Latitude runs from +pi/2 at v = 0 (north pole, +Y) to -pi/2 at v = 1.
        const float lat = pi / 2 - pi * v;
        for (int i = 0; i <= segments; ++i)
        {
            // Longitude grows counter-clockwise seen from +Y, so the map is not mirrored, and
            // longitude 0 faces +X.
            const float u = float(i) / segments;
            const float lon = -pi + 2 * pi * u;
            const core::vector3df p(std::cos(lat) * std::cos(lon), std::sin(lat),
                                    std::cos(lat) * std::sin(lon));
            // On a unit sphere the position doubles as the outward normal.
            buffer->Vertices.push_back(video::S3DVertex(p, p, white, core::vector2df(u, v)));
        }
    }
    const int row = segments + 1;
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i)
        {
            // a and b lie on ring j, c and d on ring j + 1, at columns i and i + 1.
            const u16 a = u16(j * row + i), b = u16(a + 1), c = u16(a + row), d = u16(c + 1);
            // The engine takes clockwise triangles (seen from outside) as front faces; the
            // triangles that would collapse onto a pole are left out.
            if (j > 0)
            {
                buffer->Indices.push_back(a);
                buffer->Indices.push_back(b);
                buffer->Indices.push_back(c);
            }
            if (j < rings - 1)
            {
                buffer->Indices.push_back(b);
                buffer->Indices.push_back(d);
                buffer->Indices.push_back(c);
            }
        }
    buffer->recalculateBoundingBox();
    return buffer;
}

scene::SMeshBuffer* buildRingBuffer(float inner, float outer, int segments)
{
    scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
    const video::SColor white(255, 255, 255, 255);
    const core::vector3df up(0, 1, 0);
    for (int i = 0; i <= segments; ++i)
    {
        // Builds segments + 1 pairs of vertices. The last pair repeats the first position, but
        // with v = 16, so the repeated strip closes without a jump in v.
        const float a = 2 * pi * i / segments;
        const float c = std::cos(a), s = std::sin(a);
        // The ring picture is a strip across the rings, repeated 16 times around them.
        const float v = float(i) / segments * 16;
        buffer->Vertices.push_back(
            video::S3DVertex(core::vector3df(inner * c, 0, inner * s), up, white, {0, v}));
        buffer->Vertices.push_back(
            video::S3DVertex(core::vector3df(outer * c, 0, outer * s), up, white, {1, v}));
    }
    for (int i = 0; i < segments; ++i)
    {
        // Even indices lie on the inner edge and odd ones on the outer: a and b at step i, c and d
        // at step i + 1.
        const u16 a = u16(2 * i), b = u16(a + 1), c = u16(a + 2), d = u16(a + 3);
        buffer->Indices.push_back(a);
        buffer->Indices.push_back(c);
        buffer->Indices.push_back(b);
        buffer->Indices.push_back(b);
        buffer->Indices.push_back(c);
        buffer->Indices.push_back(d);
    }
    buffer->recalculateBoundingBox();
    return buffer;
}

scene::SMeshBuffer* buildPivotBuffer()
{
    scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
    // Three copies of the origin with alpha 0 form one triangle of zero area, which is enough for
    // a valid buffer while nothing is drawn.
    const video::S3DVertex origin(0, 0, 0, 0, 1, 0, video::SColor(0, 0, 0, 0), 0, 0);
    for (u16 i = 0; i < 3; ++i)
    {
        buffer->Vertices.push_back(origin);
        buffer->Indices.push_back(i);
    }
    buffer->recalculateBoundingBox();
    return buffer;
}

scene::IAnimatedMesh* cachedMesh(scene::ISceneManager* sceneManager, const core::stringc& name)
{
    return sceneManager->getMeshCache()->getMeshByName(name);
}

void addProgramMeshes(scene::ISceneManager* sceneManager)
{
    scene::IMeshCache* cache = sceneManager->getMeshCache();
    if (!cache->getMeshByName(SPHERE_MESH))
        cacheMesh(cache, SPHERE_MESH, buildSphereBuffer(48, 24));
    if (!cache->getMeshByName(FINE_SPHERE_MESH))
        cacheMesh(cache, FINE_SPHERE_MESH, buildSphereBuffer(72, 36));
    if (!cache->getMeshByName(COARSE_SPHERE_MESH))
        cacheMesh(cache, COARSE_SPHERE_MESH, buildSphereBuffer(36, 18));
    // Saturn's rings from the C ring's inner edge to the outer edge, in Saturn radii.
    if (!cache->getMeshByName(RINGS_MESH))
        cacheMesh(cache, RINGS_MESH, buildRingBuffer(74.5f / 60.27f, 138.6f / 60.27f, 128));
    if (!cache->getMeshByName(PIVOT_MESH))
        cacheMesh(cache, PIVOT_MESH, buildPivotBuffer());
}
