#include "scene/GameLightObject.h"

#include "core/appContext.h"
#include "scene/elementReader.h"

using namespace irr;

namespace
{

// The map files name light types by position in this table; the engine numbers its light types
// otherwise, so the position only selects the enumerator.
struct LightTypeName
{
    const char* name;
    video::E_LIGHT_TYPE type;
};

const LightTypeName lightTypeNames[] = {
    {"ELT_POINT", video::ELT_POINT},
    {"ELT_DIRECTIONAL", video::ELT_DIRECTIONAL},
};
constexpr s32 lightTypeCount = sizeof(lightTypeNames) / sizeof(lightTypeNames[0]);

//! Reads "r", "g", "b" in this order into a colour and leaves its alpha alone.
void readColourAttributes(io::IXMLReader* reader, video::SColorf& colour)
{
    colour.r = floatAttribute(reader, L"r");
    colour.g = floatAttribute(reader, L"g");
    colour.b = floatAttribute(reader, L"b");
}

} // namespace

GameLightObject::GameLightObject() : lightNode(nullptr)
{
    kind = KIND_LIGHT;
    lightNode = gContext.sceneManager->addLightSceneNode(
        nullptr, core::vector3df(1, 1, 1), video::SColorf(1.0f, 1.0f, 1.0f, 1.0f), 100.0f, -1);
    node = lightNode;
    if (node)
        node->setID(id);
}

GameLightObject::~GameLightObject() = default;

void GameLightObject::load(io::IXMLReader* reader)
{
    readElement(reader, "light",
                [&](const core::stringc& childName)
                {
                    if (readSharedChild(reader, childName))
                        return;
                    if (childName == "type")
                    {
                        const s32 index = lightTypeFromName(textAttribute(reader, L"value"));
                        // A name outside the table leaves a point light.
                        const video::E_LIGHT_TYPE type =
                            index < lightTypeCount ? lightTypeNames[index].type : video::ELT_POINT;
                        if (lightNode)
                            lightNode->setLightType(type);
                    }
                    else if (childName == "radius")
                    {
                        const f32 radius = floatAttribute(reader, L"value");
                        if (!lightNode)
                            return;
                        // The engine lights by attenuation 1 / radius; a radius of 0 or less
                        // has no attenuation, so only the stored radius changes then.
                        if (radius > 0)
                            lightNode->setRadius(radius);
                        else
                            lightNode->getLightData().Radius = radius;
                    }
                    else if (childName == "ambientcolor" && lightNode)
                    {
                        readColourAttributes(reader, lightNode->getLightData().AmbientColor);
                    }
                    else if (childName == "diffusecolor" && lightNode)
                    {
                        readColourAttributes(reader, lightNode->getLightData().DiffuseColor);
                    }
                    else if (childName == "specularcolor" && lightNode)
                    {
                        readColourAttributes(reader, lightNode->getLightData().SpecularColor);
                    }
                });
}

s32 GameLightObject::lightTypeFromName(core::stringc name)
{
    name = upperCaseName(name);
    for (s32 i = 0; i < lightTypeCount; ++i)
    {
        if (name == lightTypeNames[i].name)
            return i;
    }
    logMessage("ERROR: Bad Light Type name \"%s\"", name.c_str());
    return lightTypeCount;
}
