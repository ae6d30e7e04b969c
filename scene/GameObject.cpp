/*
 * Holds what every map object shares: an id and a default name taken from the active map, a kind
 * that selects its XML element name, and one scene node that subclasses create. load walks the
 * element and passes each child to readSharedChild, which sends object, material, animator and
 * follow children to the reader methods. Subclasses call it first and handle their own children
 * only when it returns false. Names in the files are matched case-insensitively against the tables
 * here, and a name's table position selects the engine enumerator. Follow children register
 * followers on the active map, so a map must be active while objects are read.
 */
#include "scene/GameObject.h"

#include "core/appContext.h"
#include "scene/GameFlyCircleAnimator.h"
#include "scene/GameMap.h"
#include "scene/GameRotationAnimator.h"
#include "scene/bodyPlacement.h"
#include "scene/elementReader.h"
#include "sky/ephemeris.h"

#include <cmath>
#include <cstdlib>

using namespace irr;

namespace
{

// readMaterialType casts a position in this table straight to the engine's material type, so the
// entries must stay in the engine's enumeration order starting at EMT_SOLID.
const char* const materialTypeNames[] = {
    "EMT_SOLID",
    "EMT_SOLID_2_LAYER",
    "EMT_LIGHTMAP",
    "EMT_LIGHTMAP_ADD",
    "EMT_LIGHTMAP_M2",
    "EMT_LIGHTMAP_M4",
    "EMT_LIGHTMAP_LIGHTING",
    "EMT_LIGHTMAP_LIGHTING_M2",
    "EMT_LIGHTMAP_LIGHTING_M4",
    "EMT_DETAIL_MAP",
    "EMT_SPHERE_MAP",
    "EMT_REFLECTION_2_LAYER",
    "EMT_TRANSPARENT_ADD_COLOR",
    "EMT_TRANSPARENT_ALPHA_CHANNEL",
    "EMT_TRANSPARENT_ALPHA_CHANNEL_REF",
    "EMT_TRANSPARENT_VERTEX_ALPHA",
    "EMT_TRANSPARENT_REFLECTION_2_LAYER",
    "EMT_NORMAL_MAP_SOLID",
    "EMT_NORMAL_MAP_TRANSPARENT_ADD_COLOR",
    "EMT_NORMAL_MAP_TRANSPARENT_VERTEX_ALPHA",
    "EMT_PARALLAX_MAP_SOLID",
    "EMT_PARALLAX_MAP_TRANSPARENT_ADD_COLOR",
    "EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA",
};
constexpr s32 materialTypeCount = sizeof(materialTypeNames) / sizeof(materialTypeNames[0]);

// The map files number material flags by position in this table; the engine numbers the same
// flags as bits, so the position is only an index into it.
struct MaterialFlagName
{
    const char* name;
    video::E_MATERIAL_FLAG flag;
};

const MaterialFlagName materialFlagNames[] = {
    {"EMF_WIREFRAME", video::EMF_WIREFRAME},
    {"EMF_POINTCLOUD", video::EMF_POINTCLOUD},
    {"EMF_GOURAUD_SHADING", video::EMF_GOURAUD_SHADING},
    {"EMF_LIGHTING", video::EMF_LIGHTING},
    {"EMF_ZBUFFER", video::EMF_ZBUFFER},
    {"EMF_ZWRITE_ENABLE", video::EMF_ZWRITE_ENABLE},
    {"EMF_BACK_FACE_CULLING", video::EMF_BACK_FACE_CULLING},
    {"EMF_FRONT_FACE_CULLING", video::EMF_FRONT_FACE_CULLING},
    {"EMF_BILINEAR_FILTER", video::EMF_BILINEAR_FILTER},
    {"EMF_TRILINEAR_FILTER", video::EMF_TRILINEAR_FILTER},
    {"EMF_ANISOTROPIC_FILTER", video::EMF_ANISOTROPIC_FILTER},
    {"EMF_FOG_ENABLE", video::EMF_FOG_ENABLE},
    {"EMF_NORMALIZE_NORMALS", video::EMF_NORMALIZE_NORMALS},
    {"EMF_TEXTURE_WRAP", video::EMF_TEXTURE_WRAP},
};
constexpr s32 materialFlagCount = sizeof(materialFlagNames) / sizeof(materialFlagNames[0]);

//! A colour channel written as a float: times 256, truncated, low 8 bits (so 1.0 wraps to 0).
u32 channelByte(f32 value)
{
    // Example: 0.5 gives 128, -0.25 gives -64, which the wrap below turns into 192, and 2.5 gives
    // 640, whose low byte is 128.
    const double scaled = std::trunc(static_cast<double>(value) * 256.0);
    // NaN and infinite inputs give a 0 channel and never reach the cast below.
    if (!std::isfinite(scaled))
        return 0;
    double low = std::fmod(scaled, 256.0);
    // fmod keeps the sign of a negative value, so the value is moved into 0..255 here.
    if (low < 0)
        low += 256.0;
    return static_cast<u32>(low);
}

//! Reads "b", "g", "r", "a" in this order into one colour.
video::SColor readColourAttributes(io::IXMLReader* reader)
{
    const u32 blue = channelByte(floatAttribute(reader, L"b"));
    const u32 green = channelByte(floatAttribute(reader, L"g"));
    const u32 red = channelByte(floatAttribute(reader, L"r"));
    const u32 alpha = channelByte(floatAttribute(reader, L"a"));
    // Packed as alpha, red, green and blue from the high byte down, the layout SColor takes as one
    // 32-bit value.
    return video::SColor(alpha << 24 | red << 16 | green << 8 | blue);
}

//! True when the node is the other node or lies below it in the scene graph.
bool isSameOrBelow(scene::ISceneNode* node, scene::ISceneNode* other)
{
    // Walks up the parent chain from node; the scene root has no parent, which ends the loop.
    for (scene::ISceneNode* n = node; n; n = n->getParent())
    {
        if (n == other)
            return true;
    }
    return false;
}

} // namespace

// Without an active map the id stays 1001.
GameObject::GameObject() : id(1001), kind(0), node(nullptr)
{
    // Taking the id here means each object counts the ones registered before it;
    // GameMap::addObject then checks that the ids still run in sequence.
    if (activeMap)
        id = activeMap->getFreeId();
    // The default name comes from the id, e.g. Object_1001, until a name child of the object
    // element replaces it.
    name = "Object_";
    name += id;
}

GameObject::~GameObject() = default;

const char* GameObject::elementName() const
{
    // Each subclass sets its kind in its constructor; the name returned is the end tag that load
    // reads up to.
    switch (kind)
    {
    case KIND_LIGHT:
        return "light";
    case KIND_BILLBOARD:
        return "billboard";
    case KIND_ANIMATED_MESH:
        return "animatedmesh";
    case KIND_SKYBOX:
        return "skybox";
    case KIND_POINTCLOUD:
        return "pointcloud";
    case KIND_MESH:
        return "mesh";
    default:
        return "";
    }
}

void GameObject::load(io::IXMLReader* reader)
{
    // Children that are not shared are passed over; subclasses with children of their own override
    // load instead.
    readElement(reader, elementName(),
                [&](const core::stringc& childName) { readSharedChild(reader, childName); });
}

bool GameObject::readSharedChild(io::IXMLReader* reader, const core::stringc& childName)
{
    // Returns true for the five shared children, which tells an overriding load not to look at the
    // name again.
    if (childName == "object")
        readObject(reader);
    else if (childName == "material")
        readMaterial(reader);
    else if (childName == "rotationanimator")
        readRotationAnimator(reader);
    else if (childName == "flycircleanimator")
        readFlyCircleAnimator(reader);
    else if (childName == "follow")
        readFollow(reader);
    else
        return false;
    return true;
}

void GameObject::setParentByName(const core::stringc& parentName)
{
    // findObject logs a missing parent name only once per name.
    GameObject* parent = activeMap ? activeMap->findObject(parentName) : nullptr;
    // An object or parent without a node, such as a refused mesh, keeps the node where it is, with
    // no log line.
    if (!parent || !parent->node || !node)
        return;
    // Attaching a node under itself or under one of its own children would close a loop in the
    // scene graph.
    if (isSameOrBelow(parent->node, node))
    {
        logMessage("ERROR: object %s cannot take %s as its parent: it is the object itself or "
                   "lies below it!",
                   name.c_str(), parentName.c_str());
        return;
    }
    // The node keeps its relative position, rotation and scale, which now count from the parent's
    // node.
    node->setParent(parent->node);
}

void GameObject::readObject(io::IXMLReader* reader)
{
    readElement(reader, "object",
                [&](const core::stringc& childName)
                {
                    if (childName == "name")
                    {
                        // Later lookups by name, such as the parent child of another object, find
                        // this object under the new name only from here on.
                        name = textAttribute(reader, L"value");
                    }
                    else if (childName == "parent")
                    {
                        // Applied at once, so the parent must be registered earlier in the file; a
                        // position child read before or after this one is relative to whichever
                        // parent the node has at the end.
                        setParentByName(textAttribute(reader, L"value"));
                    }
                    else if (childName == "position")
                    {
                        const core::vector3df position = vectorAttributes(reader);
                        if (node)
                            node->setPosition(position);
                    }
                    else if (childName == "rotation")
                    {
                        const core::vector3df rotation = vectorAttributes(reader);
                        if (node)
                            node->setRotation(rotation);
                    }
                    else if (childName == "scale")
                    {
                        const core::vector3df scale = vectorAttributes(reader);
                        if (node)
                            node->setScale(scale);
                    }
                });
}

void GameObject::readMaterial(io::IXMLReader* reader)
{
    readElement(reader, "material",
                [&](const core::stringc& childName)
                {
                    if (childName == "type")
                        readMaterialType(reader);
                    else if (childName == "flag")
                        readMaterialFlag(reader);
                    else if (childName == "texture")
                        readMaterialTexture(reader);
                    else if (childName == "diffusecolor")
                        readMaterialColour(reader, MATERIAL_COLOUR_DIFFUSE);
                    else if (childName == "specularcolor")
                        readMaterialColour(reader, MATERIAL_COLOUR_SPECULAR);
                    else if (childName == "emissivecolor")
                        readMaterialColour(reader, MATERIAL_COLOUR_EMISSIVE);
                });
}

void GameObject::readMaterialType(io::IXMLReader* reader)
{
    // An unknown name gives the value after the table, which is applied like any other.
    const s32 type = materialTypeFromName(textAttribute(reader, L"value"));
    if (!node)
        return;
    // The type goes to every material of the node, not to a single layer.
    for (u32 i = 0; i < node->getMaterialCount(); ++i)
        node->getMaterial(i).MaterialType = static_cast<video::E_MATERIAL_TYPE>(type);
}

void GameObject::readMaterialFlag(io::IXMLReader* reader)
{
    // Both attributes are read before the node check, so an unknown flag name is logged even for
    // an object without a node.
    const bool value = boolFromName(textAttribute(reader, L"value"));
    const s32 position = materialFlagFromName(textAttribute(reader, L"name"));
    // An unknown name returns materialFlagCount, which this bound turns into no change.
    if (!node || position < 0 || position >= materialFlagCount)
        return;
    node->setMaterialFlag(materialFlagNames[position].flag, value);
}

void GameObject::readMaterialTexture(io::IXMLReader* reader)
{
    // The texture is loaded (and so cached by the driver) even when the layer turns out bad.
    const core::stringc file = textAttribute(reader, L"file");
    video::ITexture* texture = gContext.videoDriver->getTexture(file);
    const s32 layer = intAttribute(reader, L"layer");
    // The layer is checked against the engine's texture slots per material, not against the node's
    // material count.
    if (!node || layer < 0 || static_cast<u32>(layer) >= video::MATERIAL_MAX_TEXTURES)
        return;
    node->setMaterialTexture(static_cast<u32>(layer), texture);
}

void GameObject::readMaterialColour(io::IXMLReader* reader, MaterialColour which)
{
    const video::SColor colour = readColourAttributes(reader);
    const s32 layer = intAttribute(reader, L"layer");
    // Past the material count the engine hands out its shared default material; writing into it
    // would change every material created afterwards.
    if (!node || layer < 0 || static_cast<u32>(layer) >= node->getMaterialCount())
        return;
    // The layer is in range here, so this reference is the node's own material, not the shared
    // default.
    video::SMaterial& material = node->getMaterial(static_cast<u32>(layer));
    if (which == MATERIAL_COLOUR_DIFFUSE)
        material.DiffuseColor = colour;
    else if (which == MATERIAL_COLOUR_SPECULAR)
        material.SpecularColor = colour;
    else
        material.EmissiveColor = colour;
}

void GameObject::readRotationAnimator(io::IXMLReader* reader)
{
    readElement(reader, "rotationanimator",
                [&](const core::stringc& childName)
                {
                    if (childName != "rotation")
                        return;
                    const core::vector3df rotation = vectorAttributes(reader);
                    if (!node)
                        return;
                    // Each rotation child adds its own animator, so two such children leave two
                    // animators on the node.
                    scene::ISceneNodeAnimator* animator = new GameRotationAnimator(rotation);
                    node->addAnimator(animator);
                    // new gives one reference and addAnimator takes its own, so dropping here
                    // leaves the node as the only owner.
                    animator->drop();
                });
}

void GameObject::readFlyCircleAnimator(io::IXMLReader* reader)
{
    // These are the defaults for children the element leaves out; each child read replaces its
    // value, so the last of a kind wins.
    core::vector3df center(0, 0, 0);
    core::vector3df direction(0, 1, 0);
    f32 radius = 100.0f;
    f32 speed = 0.001f;
    readElement(reader, "flycircleanimator",
                [&](const core::stringc& childName)
                {
                    if (childName == "center")
                        center = vectorAttributes(reader);
                    else if (childName == "direction")
                        direction = vectorAttributes(reader);
                    else if (childName == "radius")
                        radius = floatAttribute(reader, L"value");
                    else if (childName == "speed")
                        speed = floatAttribute(reader, L"value");
                });
    // The animator is built once the whole element is read, from whatever values it gave.
    if (!node)
        return;
    scene::ISceneNodeAnimator* animator =
        new GameFlyCircleAnimator(center, radius, speed, direction);
    node->addAnimator(animator);
    animator->drop();
}

void GameObject::readFollow(io::IXMLReader* reader)
{
    // These are attributes of the follow tag itself; body and turn are independent, so one tag can
    // add a position follower and a turn follower.
    const core::stringc bodyName = textAttribute(reader, L"body");
    const core::stringc turnName = textAttribute(reader, L"turn");
    const core::stringc distanceText = textAttribute(reader, L"distance");
    // Without an active map the tag is read and ignored, with no log line.
    GameMap* map = activeMap;
    if (!map)
        return;
    if (!bodyName.empty())
    {
        // The number is read here, not by the engine's reader, which takes "nan" for 0 and
        // gives infinity for what is past the float range.
        char* end = nullptr;
        // strtod stops at the first character it cannot use, so "12.5m" reads as 12.5, while
        // non-numeric text leaves end at the start.
        const double read = std::strtod(distanceText.c_str(), &end);
        // A NaN fails both comparisons and so counts as no distance; "-3" and anything above
        // SCENE_FAR_DISTANCE are refused too.
        const bool isDistance =
            end != distanceText.c_str() && read >= 0.0 && read <= SCENE_FAR_DISTANCE;
        // Looked up even when the distance is bad, so an unknown body is reported ahead of a bad
        // distance.
        const int body = findSkyBody(bodyName.c_str());
        if (body < 0)
            logMessage("ERROR: object %s follows unknown body %s!", name.c_str(), bodyName.c_str());
        else if (!isDistance)
            logMessage("ERROR: object %s follows %s at the distance \"%s\", which is no distance "
                       "from 0 to %g; it stays where the map puts it.",
                       name.c_str(), bodyName.c_str(), distanceText.c_str(),
                       static_cast<double>(SCENE_FAR_DISTANCE));
        else
            map->followers.push_back(GameFollower{this, body, static_cast<f32>(read), false});
    }
    // Earth is the one body whose turn the ephemeris knows: its sidereal time.
    if (!turnName.empty())
    {
        if (turnName != "Earth")
            logMessage("ERROR: object %s turns with unknown body %s!", name.c_str(),
                       turnName.c_str());
        else
            map->followers.push_back(GameFollower{this, SKY_EARTH, 0.0f, true});
    }
}

core::stringc GameObject::upperCaseName(core::stringc name)
{
    // Byte by byte, whatever the locale: bytes from 0x80 up stay as they are.
    for (u32 i = 0; i < name.size(); ++i)
    {
        // For example, "emt_solid" becomes "EMT_SOLID"; digits and underscores pass unchanged.
        if (name[i] >= 'a' && name[i] <= 'z')
            name[i] = static_cast<char>(name[i] - 'a' + 'A');
    }
    return name;
}

s32 GameObject::materialTypeFromName(core::stringc name)
{
    // The parameter is a copy, so the caller's text keeps its case.
    name = upperCaseName(name);
    for (s32 i = 0; i < materialTypeCount; ++i)
    {
        if (name == materialTypeNames[i])
            return i;
    }
    logMessage("ERROR: Bad Material Type name \"%s\"", name.c_str());
    // Returns one past the last index, so the result is never negative.
    return materialTypeCount;
}

s32 GameObject::materialFlagFromName(core::stringc name)
{
    name = upperCaseName(name);
    for (s32 i = 0; i < materialFlagCount; ++i)
    {
        if (name == materialFlagNames[i].name)
            return i;
    }
    logMessage("ERROR: Bad Material Flag name \"%s\"", name.c_str());
    // Equal to materialFlagCount, which the bound check in readMaterialFlag rejects.
    return materialFlagCount;
}

bool GameObject::boolFromName(core::stringc name)
{
    name = upperCaseName(name);
    // Matched after upper-casing, so "on", "On" and "ON" all give true.
    if (name == "ON")
        return true;
    if (name == "OFF")
        return false;
    logMessage("ERROR: Bad boolean value \"%s\"", name.c_str());
    // Any other text turns the flag off, after the error line.
    return false;
}
