// The spheres, rings and pivot the maps name come from the program's mesh cache, shaped as the
// data tool used to write them into the archive: the expected values below were read from the
// meshes that tool produced.
#include "scene/programMeshes.h"

#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "tests/support/nullDevice.h"

#include <cmath>
#include <string>

using namespace irr;

namespace
{

class ProgramMeshesTest : public NullDeviceTest
{
};

struct VertexSample
{
    u32 index;
    float x, y, z;    // position
    float nx, ny, nz; // normal
    float u, v;       // texture coordinates
};

struct MeshCase
{
    const char* name;
    u32 vertices;
    u32 indices;
    float boxMin[3];
    float boxMax[3];
    VertexSample samples[3];
    u32 colour; // of every vertex
};

// The written files kept five significant digits.
constexpr float TOLERANCE = 2e-4f;

void expectNear(const core::vector3df& got, float x, float y, float z, const char* what)
{
    EXPECT_NEAR(got.X, x, TOLERANCE) << what;
    EXPECT_NEAR(got.Y, y, TOLERANCE) << what;
    EXPECT_NEAR(got.Z, z, TOLERANCE) << what;
}

TEST_F(ProgramMeshesTest, MeshesMatchWhatTheDataToolWrote)
{
    const MeshCase cases[] = {
        {SPHERE_MESH,
         1225,
         6624,
         {-1, -1, -1},
         {1, 1, 1},
         {{0, 0, 1, 0, 0, 1, 0, 0, 0},
          {408, 0.43301f, 0.5f, -0.75f, 0.43301f, 0.5f, -0.75f, 0.33333f, 0.33333f},
          {617, 0.79335f, 0, 0.60876f, 0.79335f, 0, 0.60876f, 0.60417f, 0.5f}},
         0xffffffff},
        {FINE_SPHERE_MESH,
         2701,
         15120,
         {-1, -1, -1},
         {1, 1, 1},
         {{1, 0, 1, 0, 0, 1, 0, 0.013889f, 0},
          {1355, 0.90631f, 0, 0.42262f, 0.90631f, 0, 0.42262f, 0.56944f, 0.5f},
          {2700, 0, -1, 0, 0, -1, 0, 1, 1}},
         0xffffffff},
        {RINGS_MESH,
         258,
         768,
         {-2.29965f, 0, -2.29965f},
         {2.29965f, 0, 2.29965f},
         {{0, 1.2361f, 0, 0, 0, 1, 0, 0, 0},
          {86, -0.63548f, 0, 1.0602f, 0, 1, 0, 0, 5.375f},
          {257, 2.2997f, 0, 0, 0, 1, 0, 1, 16}},
         0xffffffff},
        {PIVOT_MESH,
         3,
         3,
         {0, 0, 0},
         {0, 0, 0},
         {{0, 0, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 1, 0, 0, 0}, {2, 0, 0, 0, 0, 1, 0, 0, 0}},
         0x00000000},
    };
    addProgramMeshes(gContext.sceneManager);
    for (const MeshCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene::IAnimatedMesh* animated = gContext.sceneManager->getMesh(c.name);
        ASSERT_NE(animated, nullptr);
        scene::IMesh* mesh = animated->getMesh(0);
        ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
        scene::IMeshBuffer* buffer = mesh->getMeshBuffer(0);
        ASSERT_EQ(buffer->getVertexType(), video::EVT_STANDARD);
        ASSERT_EQ(buffer->getVertexCount(), c.vertices);
        ASSERT_EQ(buffer->getIndexCount(), c.indices);
        expectNear(mesh->getBoundingBox().MinEdge, c.boxMin[0], c.boxMin[1], c.boxMin[2], "min");
        expectNear(mesh->getBoundingBox().MaxEdge, c.boxMax[0], c.boxMax[1], c.boxMax[2], "max");
        const video::S3DVertex* vertices =
            static_cast<const video::S3DVertex*>(buffer->getVertices());
        for (const VertexSample& s : c.samples)
        {
            SCOPED_TRACE(s.index);
            const video::S3DVertex& v = vertices[s.index];
            expectNear(v.Pos, s.x, s.y, s.z, "position");
            expectNear(v.Normal, s.nx, s.ny, s.nz, "normal");
            EXPECT_NEAR(v.TCoords.X, s.u, TOLERANCE);
            EXPECT_NEAR(v.TCoords.Y, s.v, TOLERANCE);
        }
        const u16* indices = buffer->getIndices();
        for (u32 i = 0; i < c.vertices; ++i)
            ASSERT_EQ(vertices[i].Color.color, c.colour) << "vertex " << i;
        for (u32 i = 0; i < c.indices; ++i)
            ASSERT_LT(indices[i], c.vertices) << "index " << i;
        const video::SMaterial& material = buffer->getMaterial();
        EXPECT_EQ(material.MaterialType, video::EMT_SOLID);
        EXPECT_TRUE(material.Lighting);
        EXPECT_TRUE(material.BackfaceCulling);
    }
}

TEST_F(ProgramMeshesTest, SpheresAreUnitSpheresFacingOutward)
{
    // Every vertex lies on the unit sphere with its normal pointing out through it, and every
    // triangle shows the engine its front from outside: the engine's face normal (B - A) x
    // (C - A) points towards a viewer who sees the front.
    struct Grid
    {
        int segments;
        int rings;
    };
    // The sphere, the fine sphere and the coarse sphere.
    for (const Grid grid : {Grid{48, 24}, Grid{72, 36}, Grid{36, 18}})
    {
        SCOPED_TRACE(grid.segments);
        scene::SMeshBuffer* buffer = buildSphereBuffer(grid.segments, grid.rings);
        for (u32 i = 0; i < buffer->Vertices.size(); ++i)
        {
            const video::S3DVertex& v = buffer->Vertices[i];
            ASSERT_NEAR(v.Pos.getLength(), 1.0f, 1e-5f) << i;
            ASSERT_TRUE(v.Normal.equals(v.Pos, 1e-6f)) << i;
        }
        for (u32 t = 0; t + 2 < buffer->Indices.size(); t += 3)
        {
            const core::vector3df& a = buffer->Vertices[buffer->Indices[t]].Pos;
            const core::vector3df& b = buffer->Vertices[buffer->Indices[t + 1]].Pos;
            const core::vector3df& c = buffer->Vertices[buffer->Indices[t + 2]].Pos;
            const core::vector3df normal = (b - a).crossProduct(c - a);
            ASSERT_GT(normal.dotProduct(a + b + c), 0.0f) << "triangle " << t / 3;
        }
        buffer->drop();
    }
}

TEST_F(ProgramMeshesTest, MapsFindTheMeshesWithoutAnyMeshFile)
{
    // Nothing below the fixture folder is a mesh: the objects get their meshes from the cache.
    addProgramMeshes(gContext.sceneManager);
    writeFixture("maps/m.xml",
                 "<map><mesh file=\"media_meshes/sphere.irrmesh\"><object><name value=\"Ball\"/>"
                 "</object></mesh><animatedmesh file=\"media_meshes/rings.irrmesh\"><object>"
                 "<name value=\"Hoop\"/></object></animatedmesh></map>");
    activeMap->loadMap("maps/m.xml");
    for (const char* name : {"Ball", "Hoop"})
    {
        GameObject* object = activeMap->findObject(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_NE(object->node, nullptr) << name;
    }
    EXPECT_EQ(countLinesStartingWith("ERROR"), 0);
    // Called again, it keeps the cached meshes the nodes hold.
    scene::IAnimatedMesh* before = gContext.sceneManager->getMesh(SPHERE_MESH);
    addProgramMeshes(gContext.sceneManager);
    EXPECT_EQ(gContext.sceneManager->getMesh(SPHERE_MESH), before);
    EXPECT_EQ(gContext.sceneManager->getMeshCache()->getMeshCount(), 5u);
}

TEST_F(ProgramMeshesTest, AMeshFileOutsideTheCacheIsRefusedUnread)
{
    // A sound mesh file the engine could read: the map names it for both mesh kinds.
    addProgramMeshes(gContext.sceneManager);
    writeFixture("meshes/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    writeFixture("maps/m.xml",
                 "<map><mesh file=\"meshes/tri.obj\"><object><name value=\"Plain\"/></object>"
                 "</mesh><animatedmesh file=\"meshes/tri.obj\"><object><name value=\"Moving\"/>"
                 "</object></animatedmesh><mesh file=\"media_meshes/pivot.irrmesh\"><object>"
                 "<name value=\"After\"/></object></mesh></map>");
    activeMap->loadMap("maps/m.xml");
    for (const char* name : {"Plain", "Moving"})
    {
        GameObject* object = activeMap->findObject(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->node, nullptr) << name;
        EXPECT_EQ(
            countLinesStartingWith(std::string("ERROR: Mesh file \"meshes/tri.obj\" of object ") +
                                   name + " is none of the program's meshes"),
            1)
            << name;
    }
    EXPECT_EQ(countLinesStartingWith("ERROR"), 2);
    // The file was not parsed into the cache, and the map loaded on past the refusals.
    EXPECT_EQ(gContext.sceneManager->getMeshCache()->getMeshCount(), 5u);
    GameObject* after = activeMap->findObject("After");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->node, nullptr);
}

} // namespace
