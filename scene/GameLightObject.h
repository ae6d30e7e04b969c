#pragma once

#include "scene/GameObject.h"

//! A dynamic light of the scene.
class GameLightObject : public GameObject
{
public:
    //! Creates a white point light of radius 100 at (1, 1, 1).
    GameLightObject();
    ~GameLightObject() override;

    //! Reads the shared children and the light's own ("type", "radius", the three colours) up
    //! to "</light>".
    void load(irr::io::IXMLReader* reader) override;

    //! Index of a light type name (case-insensitive): 0 "ELT_POINT", 1 "ELT_DIRECTIONAL"; 2 after
    //! an error line for any other name.
    static irr::s32 lightTypeFromName(irr::core::stringc name);

    irr::scene::ILightSceneNode* lightNode; //!< same node as `node`
};
