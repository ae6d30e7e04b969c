#pragma once

#include <irrlicht.h>

//! A mesh node that draws every vertex of its mesh's buffers as a one-pixel point (a point
//! list), one draw call a buffer. The engine's own mesh node draws triangles; in point mode
//! that shows only the vertices of whole triangles and costs a third more frame time on a
//! software renderer. Materials behave as the engine's mesh node's do: copied from the
//! buffers when the mesh is set, unless read-only.
class GamePointListNode : public irr::scene::IMeshSceneNode
{
public:
    //! The parent grabs the node, as with the engine's nodes; the caller drops its reference.
    GamePointListNode(irr::scene::IMesh* mesh, irr::scene::ISceneNode* parent,
                      irr::scene::ISceneManager* manager, irr::s32 id);
    ~GamePointListNode() override;

    void OnRegisterSceneNode() override;
    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override;
    irr::u32 getMaterialCount() const override;
    irr::video::SMaterial& getMaterial(irr::u32 index) override;
    irr::scene::ESCENE_NODE_TYPE getType() const override { return irr::scene::ESNT_MESH; }

    //! Grabs the new mesh, drops the old one and copies the buffers' materials.
    void setMesh(irr::scene::IMesh* mesh) override;
    irr::scene::IMesh* getMesh() override { return mesh; }
    //! Points cast no shadow: always null.
    irr::scene::IShadowVolumeSceneNode* addShadowVolumeSceneNode(const irr::scene::IMesh*, irr::s32,
                                                                 bool, irr::f32) override
    {
        return nullptr;
    }
    void setReadOnlyMaterials(bool readOnly) override { readOnlyMaterials = readOnly; }
    bool isReadOnlyMaterials() const override { return readOnlyMaterials; }

private:
    bool anyTransparentMaterial() const;

    irr::scene::IMesh* mesh = nullptr;
    irr::core::array<irr::video::SMaterial> materials;
    irr::core::aabbox3d<irr::f32> emptyBox;
    bool readOnlyMaterials = false;
};
