#pragma once

#include <irrlicht.h>

//! What class a map object is.
enum GameObjectKind
{
    KIND_LIGHT = 1,
    KIND_BILLBOARD = 2,
    KIND_ANIMATED_MESH = 3,
    KIND_SKYBOX = 4,
    KIND_POINTCLOUD = 5,
    KIND_MESH = 6,
};

//! A named, numbered handle on one engine scene node, read from a map file.
class GameObject
{
public:
    //! Takes the next free id from the map registry and the default name "Object_<id>".
    GameObject();
    //! Leaves the node to the engine's scene graph.
    virtual ~GameObject();

    //! Reads the object's map element from just after its start tag through its end tag. This
    //! base version knows only the shared children; each class adds its own.
    virtual void load(irr::io::IXMLReader* reader);
    //! Name of the map element of this object's kind ("mesh", "light", ...).
    const char* elementName() const;

    //! Reads an "object" element: name, parent, position, rotation, scale.
    void readObject(irr::io::IXMLReader* reader);
    //! Reads a "material" element into the node's materials.
    void readMaterial(irr::io::IXMLReader* reader);
    //! Reads a "rotationanimator" element: one rotation animator per "rotation" child.
    void readRotationAnimator(irr::io::IXMLReader* reader);
    //! Reads a "flycircleanimator" element and adds one fly-circle animator.
    void readFlyCircleAnimator(irr::io::IXMLReader* reader);
    //! Reads a "follow" element: the body the object follows and its distance, or the body it
    //! turns with; an unknown name gets an error line and the object stays where it is.
    void readFollow(irr::io::IXMLReader* reader);
    //! Handles the children every object class shares ("object", "material" and the two
    //! animators); true when the name was one of them.
    bool readSharedChild(irr::io::IXMLReader* reader, const irr::core::stringc& childName);

    //! Material type of a name (case-insensitive); 23 after an error line for others.
    static irr::s32 materialTypeFromName(irr::core::stringc name);
    //! Material flag position of a name (case-insensitive); 14 (no flag) after an error line.
    static irr::s32 materialFlagFromName(irr::core::stringc name);
    //! "ON" true, "OFF" false (case-insensitive); false after an error line for others.
    static bool boolFromName(irr::core::stringc name);

    //! Upper-cases a name the way the name tables compare it: only the letters a to z change.
    static irr::core::stringc upperCaseName(irr::core::stringc name);

    irr::s32 id;                  //!< unique from 1001 up; also the node's engine id
    irr::s32 kind;                //!< a GameObjectKind
    irr::core::stringc name;      //!< found by this name in the registry
    irr::scene::ISceneNode* node; //!< null when the engine could not create it

protected:
    //! Which colour field of a material a colour child writes.
    enum MaterialColour
    {
        MATERIAL_COLOUR_DIFFUSE,
        MATERIAL_COLOUR_SPECULAR,
        MATERIAL_COLOUR_EMISSIVE,
    };

    //! Attaches the node under the named object's node; refuses a parent that would close a loop.
    void setParentByName(const irr::core::stringc& parentName);
    void readMaterialType(irr::io::IXMLReader* reader);
    void readMaterialFlag(irr::io::IXMLReader* reader);
    void readMaterialTexture(irr::io::IXMLReader* reader);
    void readMaterialColour(irr::io::IXMLReader* reader, MaterialColour which);
};
