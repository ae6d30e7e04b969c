#pragma once

#include <irrlicht.h>
#include <memory>
#include <vector>

class GameObject;

//! The galaxy, seen only from the fixed galaxy camera, redrawn as a few prebuilt buffers: its
//! billboards become one buffer of camera-facing quads per texture and material, its point
//! clouds one point list. The map's nodes stay in the scene graph (hidden), so the registry,
//! lookups and descriptions are unchanged. The program keeps one (galaxyBake()); tests start
//! each case with a fresh one. The engine owns the nodes.
class GalaxyBake
{
public:
    //! Builds the buffers from objects [first, end) of the list, the galaxy's, as the camera
    //! sees them, and draws the galaxy from them.
    void bake(const std::vector<std::unique_ptr<GameObject>>& objects, irr::u32 first, irr::u32 end,
              irr::scene::ICameraSceneNode* camera);
    //! Draws the galaxy from the prebuilt buffers (true) or from the map's own nodes (false).
    void setBaked(bool baked);
    //! Quads and points in the prebuilt buffers (0 before baking).
    irr::u32 quadCount() const { return quadCount_; }
    irr::u32 pointCount() const { return pointCount_; }
    //! True for a node of the galaxy that the prebuilt buffers draw in its place (hidden
    //! itself, but on screen as far as the user can tell).
    bool drawsInPlaceOf(irr::scene::ISceneNode* node) const;

private:
    std::vector<irr::scene::ISceneNode*> originalNodes_; //!< the galaxy's top nodes it replaces
    irr::scene::ISceneNode* bakedQuads_ = nullptr;
    irr::scene::ISceneNode* bakedPoints_ = nullptr;
    bool baked_ = false;
    irr::u32 quadCount_ = 0;
    irr::u32 pointCount_ = 0;
};

//! The running program's baked galaxy.
GalaxyBake& galaxyBake();
