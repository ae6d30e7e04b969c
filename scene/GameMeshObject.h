#pragma once

#include "scene/GameObject.h"

//! One of the program's meshes, shown through a static mesh scene node.
class GameMeshObject : public GameObject
{
public:
    //! Takes the mesh of that name from the engine's mesh cache and creates its node; any
    //! other name is refused (no file is read) and the object has no node.
    explicit GameMeshObject(const irr::core::stringc& meshFile);
    ~GameMeshObject() override;

    //! Reads the shared children up to "</mesh>"; reports a refused mesh.
    void load(irr::io::IXMLReader* reader) override;

    irr::scene::IMeshSceneNode* meshNode; //!< same node as `node`; null without a mesh
    irr::core::stringc meshFile;          //!< the file the element named
};
