/*
 * Builds four static meshes (two UV spheres of different density, a flat textured ring and an
 * invisible anchor) and adds each to the tool's archive as an ASCII irrmesh document. Each
 * generator fills a new SMeshBuffer with vertices and 16-bit indices and sets its bounding box.
 * writeMesh then writes the box, the shared material, the vertices and the indices in that order,
 * and drops the buffer. So each buffer must go to writeMesh exactly once and must not be used
 * afterwards. makeMeshes is the entry point and sets every mesh's resolution and archive name.
 */
#include "dataTool.h"

#include <cmath>
#include <cstdio>
#include <irrlicht.h>
#include <string>

using namespace irr;

namespace
{

// Single-precision pi shared by the generators, which do all their trigonometry in float.
const float pi = 3.14159265358979f;

// Unit sphere with equirectangular texture coordinates: u runs west to east from longitude
// -180 at u = 0, v from the north pole (+Y) at v = 0 to the south pole. Longitude grows
// counter-clockwise seen from +Y, so the map is not mirrored, and longitude 0 faces +X.
scene::SMeshBuffer* sphereBuffer(int segments, int rings)
{
    // The buffer is returned still holding the reference from new, which writeMesh releases with
    // drop().
    scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
    const video::SColor white(255, 255, 255, 255);
    // Builds rings + 1 rows of segments + 1 vertices each: 48 by 24 gives 49 × 25 = 1225 vertices,
    // and 72 by 36 gives 2701, well inside the 16-bit range the index casts below rely on.
    for (int j = 0; j <= rings; ++j)
    {
        const float v = float(j) / rings;
        const float lat = pi / 2 - pi * v;
        // Column i = segments repeats column 0's position with u = 1, so the texture seam has its
        // own vertices instead of jumping from u near 1 back to 0 inside one triangle.
        for (int i = 0; i <= segments; ++i)
        {
            const float u = float(i) / segments;
            const float lon = -pi + 2 * pi * u;
            // Rows j = 0 and j = rings each collapse onto one pole, since cos(lat) is zero there
            // up to rounding, but each vertex keeps its own u.
            const core::vector3df p(std::cos(lat) * std::cos(lon), std::sin(lat),
                                    std::cos(lat) * std::sin(lon));
            // On a unit sphere the position is also the outward normal, so p serves as both.
            buffer->Vertices.push_back(video::S3DVertex(p, p, white, core::vector2df(u, v)));
        }
    }
    const int row = segments + 1;
    // Each quad yields two triangles except in the two polar rows, which yield one, so the coarse
    // sphere gets 48 × (2 × 24 − 2) = 2208 triangles.
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i)
        {
            // a and b are neighbours on row j, and c and d are the same columns on row j + 1; with
            // 49 vertices per row, j = 1 and i = 0 give a = 49, b = 50, c = 98, d = 99.
            const u16 a = u16(j * row + i), b = u16(a + 1), c = u16(a + row), d = u16(c + 1);
            // The engine takes clockwise triangles (seen from outside) as front faces.
            if (j > 0)
            {
                // Skipped on the first row, where a and b both sit at the north pole and the
                // triangle would have no area.
                buffer->Indices.push_back(a);
                buffer->Indices.push_back(b);
                buffer->Indices.push_back(c);
            }
            if (j < rings - 1)
            {
                // Skipped on the last row, where c and d both sit at the south pole.
                buffer->Indices.push_back(b);
                buffer->Indices.push_back(d);
                buffer->Indices.push_back(c);
            }
        }
    // The box must be current here because writeMesh copies it into the file.
    buffer->recalculateBoundingBox();
    return buffer;
}

// Flat ring in the plane y = 0; u runs from the inner (0) to the outer edge (1).
scene::SMeshBuffer* ringBuffer(float inner, float outer, int segments)
{
    scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
    const video::SColor white(255, 255, 255, 255);
    const core::vector3df up(0, 1, 0);
    for (int i = 0; i <= segments; ++i)
    {
        // Each step adds an inner and an outer vertex; the last pair repeats the first position at
        // v = 16, giving the seam its own texture coordinates.
        const float a = 2 * pi * i / segments;
        const float c = std::cos(a), s = std::sin(a);
        // v runs from 0 to 16 around the circle, so under materialBlock's repeat wrap the ring
        // picture tiles 16 times along the ring while u spans its width across the radius.
        const float v = float(i) / segments * 16;
        buffer->Vertices.push_back(
            video::S3DVertex(core::vector3df(inner * c, 0, inner * s), up, white, {0, v}));
        buffer->Vertices.push_back(
            video::S3DVertex(core::vector3df(outer * c, 0, outer * s), up, white, {1, v}));
    }
    for (int i = 0; i < segments; ++i)
    {
        // Pair i holds inner a and outer b, and pair i + 1 holds c and d; 128 segments give 256
        // triangles over 258 vertices.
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

// A node anchor that draws nothing: one triangle of zero area at its origin.
scene::SMeshBuffer* pivotBuffer()
{
    scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
    // Fully transparent black, with an upward normal and texture coordinate (0, 0).
    const video::S3DVertex origin(0, 0, 0, 0, 1, 0, video::SColor(0, 0, 0, 0), 0, 0);
    for (u16 i = 0; i < 3; ++i)
    {
        buffer->Vertices.push_back(origin);
        buffer->Indices.push_back(i);
    }
    // The box shrinks to the single point at the origin.
    buffer->recalculateBoundingBox();
    return buffer;
}

// The engine's own static mesh format, written as plain ASCII XML. The material lists every
// attribute the loader reads (a missing one would read as off or 0) except the texture names:
// the maps give the textures, and an empty name would make the loader look for a file.
const char* materialBlock = "\t\t<material>\n"
                            "\t\t\t<enum name=\"Type\" value=\"solid\" />\n"
                            "\t\t\t<color name=\"Ambient\" value=\"ffffffff\" />\n"
                            "\t\t\t<color name=\"Diffuse\" value=\"ffffffff\" />\n"
                            "\t\t\t<color name=\"Emissive\" value=\"00000000\" />\n"
                            "\t\t\t<color name=\"Specular\" value=\"ffffffff\" />\n"
                            "\t\t\t<float name=\"Shininess\" value=\"0\" />\n"
                            "\t\t\t<float name=\"Param1\" value=\"0\" />\n"
                            "\t\t\t<float name=\"Param2\" value=\"0\" />\n"
                            "\t\t\t<bool name=\"Wireframe\" value=\"false\" />\n"
                            "\t\t\t<bool name=\"GouraudShading\" value=\"true\" />\n"
                            "\t\t\t<bool name=\"Lighting\" value=\"true\" />\n"
                            "\t\t\t<bool name=\"ZWriteEnable\" value=\"true\" />\n"
                            "\t\t\t<int name=\"ZBuffer\" value=\"1\" />\n"
                            "\t\t\t<bool name=\"BackfaceCulling\" value=\"true\" />\n"
                            "\t\t\t<bool name=\"FrontfaceCulling\" value=\"false\" />\n"
                            "\t\t\t<bool name=\"FogEnable\" value=\"false\" />\n"
                            "\t\t\t<bool name=\"NormalizeNormals\" value=\"false\" />\n"
                            "\t\t\t<bool name=\"UseMipMaps\" value=\"true\" />\n"
                            "\t\t\t<int name=\"AntiAliasing\" value=\"1\" />\n"
                            "\t\t\t<int name=\"ColorMask\" value=\"15\" />\n"
                            "\t\t\t<int name=\"ColorMaterial\" value=\"1\" />\n"
                            "\t\t\t<int name=\"PolygonOffsetFactor\" value=\"0\" />\n"
                            "\t\t\t<enum name=\"PolygonOffsetDirection\" value=\"Front\" />\n"
                            "\t\t\t<bool name=\"BilinearFilter1\" value=\"true\" />\n"
                            "\t\t\t<bool name=\"BilinearFilter2\" value=\"true\" />\n"
                            "\t\t\t<bool name=\"BilinearFilter3\" value=\"true\" />\n"
                            "\t\t\t<bool name=\"BilinearFilter4\" value=\"true\" />\n"
                            "\t\t\t<enum name=\"TextureWrapU1\" value=\"texture_clamp_repeat\" />\n"
                            "\t\t\t<enum name=\"TextureWrapV1\" value=\"texture_clamp_repeat\" />\n"
                            "\t\t</material>\n";

// Serialises one buffer as irrmesh text and adds it to the archive under name; it takes over the
// buffer and drops it once everything has been read.
void writeMesh(ToolContext& ctx, scene::SMeshBuffer* buffer, const std::string& name)
{
    const core::aabbox3df& box = buffer->getBoundingBox();
    std::string text;
    char line[256];
    // The same box text fills both the mesh-level and the buffer-level boundingBox elements, so it
    // is formatted once; %g keeps up to six significant digits.
    std::snprintf(line, sizeof line, "minEdge=\"%g %g %g\" maxEdge=\"%g %g %g\" />\n",
                  box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z, box.MaxEdge.X, box.MaxEdge.Y,
                  box.MaxEdge.Z);
    const std::string boxAttributes = line;
    text += "<?xml version=\"1.0\"?>\n"
            "<mesh xmlns=\"http://irrlicht.sourceforge.net/IRRMESH_09_2007\" version=\"1.0\">\n";
    text += "\t<boundingBox " + boxAttributes + "\t<buffer>\n\t\t<boundingBox " + boxAttributes;
    text += materialBlock;
    std::snprintf(line, sizeof line, "\t\t<vertices type=\"standard\" vertexCount=\"%u\">\n",
                  buffer->getVertexCount());
    text += line;
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
    {
        const video::S3DVertex& v = buffer->Vertices[i];
        // One line per vertex: position, normal, ARGB colour as eight hex digits and texture
        // coordinates, with the floats rounded to five significant digits.
        std::snprintf(line, sizeof line, "%.5g %.5g %.5g %.5g %.5g %.5g %08x %.5g %.5g\n", v.Pos.X,
                      v.Pos.Y, v.Pos.Z, v.Normal.X, v.Normal.Y, v.Normal.Z, v.Color.color,
                      v.TCoords.X, v.TCoords.Y);
        text += line;
    }
    std::snprintf(line, sizeof line, "\t\t</vertices>\n\t\t<indices indexCount=\"%u\">\n",
                  buffer->getIndexCount());
    text += line;
    // Indices are written three to a line, one triangle per line.
    for (u32 i = 0; i < buffer->getIndexCount(); ++i)
        text += std::to_string(buffer->Indices[i]) + ((i % 3 == 2) ? "\n" : " ");
    text += "\t\t</indices>\n\t</buffer>\n</mesh>\n";
    // Every value has been copied into text by now, so this is the buffer's last use.
    buffer->drop();
    ctx.zip.addFile(name, std::vector<unsigned char>(text.begin(), text.end()));
}

} // namespace

// Writes the four meshes in order; with the unit sphere as Saturn's globe, the ring spans radii
// 74.5 / 60.27 ≈ 1.236 to 138.6 / 60.27 ≈ 2.300.
void makeMeshes(ToolContext& ctx)
{
    writeMesh(ctx, sphereBuffer(48, 24), "media_meshes/sphere.irrmesh");
    writeMesh(ctx, sphereBuffer(72, 36), "media_meshes/sphere_fine.irrmesh");
    // Saturn's rings from the C ring's inner edge to the outer edge, in Saturn radii.
    writeMesh(ctx, ringBuffer(74.5f / 60.27f, 138.6f / 60.27f, 128), "media_meshes/rings.irrmesh");
    writeMesh(ctx, pivotBuffer(), "media_meshes/pivot.irrmesh");
}
