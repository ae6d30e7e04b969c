#pragma once

#include "scene/GameObject.h"

//! A mesh from a file of the archive, shown through an animated mesh scene node that plays the
//! mesh's own animation.
class GameAnimatedMeshObject : public GameObject
{
public:
    //! Loads the mesh (or takes it from the engine's cache) and creates its node; without a
    //! mesh the object has no node.
    explicit GameAnimatedMeshObject(const irr::core::stringc& meshFile);
    ~GameAnimatedMeshObject() override;

    //! Reads the shared children up to "</animatedmesh>"; reports a mesh that could not be loaded.
    void load(irr::io::IXMLReader* reader) override;

    irr::scene::IAnimatedMeshSceneNode*
        animatedMeshNode;        //!< same node as `node`; null without a mesh
    irr::core::stringc meshFile; //!< the file the element named
};
