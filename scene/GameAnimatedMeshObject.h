#pragma once

#include "scene/GameObject.h"

//! One of the program's meshes, shown through an animated mesh scene node that plays the
//! mesh's own animation.
class GameAnimatedMeshObject : public GameObject
{
public:
    //! Takes the mesh of that name from the engine's mesh cache and creates its node; any
    //! other name is refused (no file is read) and the object has no node.
    explicit GameAnimatedMeshObject(const irr::core::stringc& meshFile);
    ~GameAnimatedMeshObject() override;

    //! Reads the shared children up to "</animatedmesh>"; reports a refused mesh.
    void load(irr::io::IXMLReader* reader) override;

    irr::scene::IAnimatedMeshSceneNode*
        animatedMeshNode;        //!< same node as `node`; null without a mesh
    irr::core::stringc meshFile; //!< the file the element named
};
