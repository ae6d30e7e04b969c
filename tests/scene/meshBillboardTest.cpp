/*
 * Checks what mesh, animated mesh and billboard elements build. Mesh objects that name one file
 * share the single cached mesh but get separate nodes. These nodes sit at the origin plus any
 * mapshift read before them, at scale 1. A size child is a billboard setting that mesh objects
 * ignore. The billboard cases pin how size children and the engine's defaults give the billboard's
 * size, with white top and bottom colours.
 */
#include "core/appContext.h"
#include "scene/GameAnimatedMeshObject.h"
#include "scene/GameBillboardObject.h"
#include "scene/GameMap.h"
#include "scene/GameMeshObject.h"
#include "tests/scene/sceneTest.h"

#include <string>

using namespace irr;

namespace
{

using MeshBillboardTest = SceneTest;

} // namespace

TEST_F(MeshBillboardTest, MeshesOfOneFileShareTheCachedMesh)
{
    loadMapText("<map><mesh file=\"meshes/square.obj\"></mesh>"
                "<mapshift x=\"2\" y=\"3\"/><mesh file=\"meshes/square.obj\"></mesh>"
                "<animatedmesh file=\"meshes/square.obj\"><size width=\"5\" height=\"5\"/>"
                "<object><name value=\"Spinner\"/></object></animatedmesh></map>");
    ASSERT_EQ(activeMap->objects.size(), 3u);
    auto* first = static_cast<GameMeshObject*>(object(0));
    auto* second = static_cast<GameMeshObject*>(object(1));
    auto* animated = static_cast<GameAnimatedMeshObject*>(object(2));
    ASSERT_TRUE(first->meshNode && second->meshNode && animated->animatedMeshNode);
    EXPECT_EQ(first->node, first->meshNode);
    EXPECT_EQ(animated->node, animated->animatedMeshNode);
    EXPECT_NE(first->meshNode, second->meshNode);
    EXPECT_EQ(first->meshNode->getMesh(), second->meshNode->getMesh());
    // One cached mesh although three elements named square.obj, the animated mesh included.
    EXPECT_EQ(gContext.sceneManager->getMeshCache()->getMeshCount(), 1u);
    EXPECT_EQ(second->node->getID(), 1002);

    // No children: the mesh's own materials, at the origin plus the shift, at scale 1.
    EXPECT_TRUE(first->node->getPosition().equals(core::vector3df(0, 0, 0)));
    // The mapshift read before the second mesh moves it by (2, 3, 0); the first mesh, read before
    // the shift, stays at the origin.
    EXPECT_TRUE(second->node->getPosition().equals(core::vector3df(2, 3, 0)));
    EXPECT_TRUE(second->node->getScale().equals(core::vector3df(1, 1, 1)));
    EXPECT_EQ(second->node->getMaterialCount(), 2u);

    // The billboard's "size" means nothing to a mesh.
    EXPECT_STREQ(animated->name.c_str(), "Spinner");
    EXPECT_TRUE(animated->node->getScale().equals(core::vector3df(1, 1, 1)));
    EXPECT_TRUE(logged("AnimatedMesh Spinner loaded."));
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);
}

TEST_F(MeshBillboardTest, BillboardSizeComesFromItsSizeChild)
{
    struct SizeCase
    {
        const char* children;
        f32 width;
        f32 height;
    };
    // The engine raises a zero width or height to 1; a missing attribute still reads as 0, so
    // a size with only a width is 50 x 1, not 50 x 10.
    const SizeCase cases[] = {
        {"", 10, 10},
        {"<size width=\"50\"/>", 50, 1},
        {"<size width=\"50\" height=\"20\"/>", 50, 20},
        {"<size width=\"50\" height=\"20\"/><size height=\"30\" width=\"8\"/>", 8, 30},
    };
    for (const SizeCase& c : cases)
    {
        SCOPED_TRACE(c.children);
        loadMapText(std::string("<map><billboard>") + c.children + "</billboard></map>");
        auto* billboard = static_cast<GameBillboardObject*>(lastObject());
        EXPECT_EQ(billboard->kind, KIND_BILLBOARD);
        ASSERT_NE(billboard->billboardNode, nullptr);
        EXPECT_EQ(billboard->node, billboard->billboardNode);
        // With two size children the later one wins whole, giving 8 x 30 whatever the order of its
        // attributes.
        EXPECT_FLOAT_EQ(billboard->billboardNode->getSize().Width, c.width);
        EXPECT_FLOAT_EQ(billboard->billboardNode->getSize().Height, c.height);
        EXPECT_TRUE(billboard->node->getPosition().equals(core::vector3df(0, 0, 0)));
        video::SColor top;
        video::SColor bottom;
        billboard->billboardNode->getColor(top, bottom);
        // Both vertex colours stay opaque white because the element sets none.
        EXPECT_EQ(top.color, 0xffffffffu);
        EXPECT_EQ(bottom.color, 0xffffffffu);
    }
}
