#pragma once

#include "scene/GameObject.h"

//! A mesh from a file of the archive, shown through a static mesh scene node.
class GameMeshObject : public GameObject
{
public:
    //! Loads the mesh (or takes it from the engine's cache) and creates its node; without a
    //! mesh the object has no node.
    explicit GameMeshObject(const irr::core::stringc& meshFile);
    ~GameMeshObject() override;

    //! Reads the shared children up to "</mesh>"; reports a mesh that could not be loaded.
    void load(irr::io::IXMLReader* reader) override;

    irr::scene::IMeshSceneNode* meshNode; //!< same node as `node`; null without a mesh
    irr::core::stringc meshFile;          //!< the file the element named
};
