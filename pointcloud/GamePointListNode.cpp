/*
 * Draws every vertex of a mesh's buffers as points, one driver call per buffer. setMesh holds a
 * reference to the mesh and copies each buffer's material. Registration and drawing then read
 * either those copies or, in read-only mode, the buffers' own materials, indexed by buffer number.
 */
#include "pointcloud/GamePointListNode.h"

using namespace irr;

GamePointListNode::GamePointListNode(scene::IMesh* pointMesh, scene::ISceneNode* parent,
                                     scene::ISceneManager* manager, s32 id)
    : scene::IMeshSceneNode(parent, manager, id)
{
    setMesh(pointMesh);
}

GamePointListNode::~GamePointListNode()
{
    if (mesh)
        mesh->drop();
}

bool GamePointListNode::anyTransparentMaterial() const
{
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    // Returns at the first transparent material, so one transparent buffer sends the whole node to
    // the transparent pass; a material type with no renderer counts as solid.
    for (u32 i = 0; i < getMaterialCount(); ++i)
    {
        const video::SMaterial& material =
            readOnlyMaterials ? mesh->getMeshBuffer(i)->getMaterial() : materials[i];
        video::IMaterialRenderer* renderer = driver->getMaterialRenderer(material.MaterialType);
        if (renderer && renderer->isTransparent())
            return true;
    }
    return false;
}

void GamePointListNode::OnRegisterSceneNode()
{
    if (IsVisible && mesh)
        SceneManager->registerNodeForRendering(
            this, anyTransparentMaterial() ? scene::ESNRP_TRANSPARENT : scene::ESNRP_SOLID);
    ISceneNode::OnRegisterSceneNode();
}

void GamePointListNode::render()
{
    if (!mesh)
        return;
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
    {
        const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(i);
        const u32 count = buffer->getVertexCount();
        // Skips empty buffers, such as a placeholder mesh's only buffer.
        if (count == 0)
            continue;
        driver->setMaterial(readOnlyMaterials ? buffer->getMaterial() : materials[i]);
        // The vertex count is also the primitive count, since a point list has one primitive per
        // vertex, read through the index array.
        driver->drawVertexPrimitiveList(buffer->getVertices(), count, buffer->getIndices(), count,
                                        buffer->getVertexType(), scene::EPT_POINTS,
                                        buffer->getIndexType());
    }
}

const core::aabbox3d<f32>& GamePointListNode::getBoundingBox() const
{
    // With no mesh, the node answers with its own default-constructed box.
    return mesh ? mesh->getBoundingBox() : emptyBox;
}

u32 GamePointListNode::getMaterialCount() const
{
    if (!mesh)
        return 0;
    return readOnlyMaterials ? mesh->getMeshBufferCount() : materials.size();
}

video::SMaterial& GamePointListNode::getMaterial(u32 index)
{
    if (mesh && readOnlyMaterials && index < mesh->getMeshBufferCount())
        return mesh->getMeshBuffer(index)->getMaterial();
    if (!readOnlyMaterials && index < materials.size())
        return materials[index];
    // Out of range: the engine's shared default, as its own nodes answer.
    return ISceneNode::getMaterial(index);
}

void GamePointListNode::setMesh(scene::IMesh* newMesh)
{
    if (!newMesh)
        return;
    // Grabbing before dropping keeps the mesh alive when the same mesh is set again.
    newMesh->grab();
    if (mesh)
        mesh->drop();
    mesh = newMesh;
    // Rebuilding the copies discards any edits made to the previous ones and keeps one material
    // per buffer, which render's materials[i] relies on.
    materials.clear();
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
        materials.push_back(mesh->getMeshBuffer(i)->getMaterial());
}
