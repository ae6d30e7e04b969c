#pragma once

#include "scene/GameObject.h"

//! The textured cube around the camera that forms the distant background.
class GameSkyboxObject : public GameObject
{
public:
    //! The node is created by load, once the face textures are known.
    GameSkyboxObject();
    ~GameSkyboxObject() override;

    //! Reads the six faces up to "</skybox>" (nothing without a reader), creates the sky box
    //! node and stops the main loop from clearing the colour buffer.
    void load(irr::io::IXMLReader* reader) override;
};
