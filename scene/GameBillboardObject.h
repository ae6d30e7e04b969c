#pragma once

#include "scene/GameObject.h"

//! A textured rectangle that always faces the camera.
class GameBillboardObject : public GameObject
{
public:
    //! Creates a 10 x 10 white billboard at the origin.
    GameBillboardObject();
    ~GameBillboardObject() override;

    //! Reads the shared children and "size" up to "</billboard>".
    void load(irr::io::IXMLReader* reader) override;

    irr::scene::IBillboardSceneNode* billboardNode; //!< same node as `node`
};
