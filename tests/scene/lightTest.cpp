/*
 * Loads light elements through the map loader and checks the light scene node each one builds. An
 * element without children gives a white point light of radius 100 at (1, 1, 1) with the first
 * free id. Type names are upper-cased before they are matched, and colour and radius children each
 * overwrite single fields of the light data. A radius of zero or less must leave the attenuation
 * finite. lightTypeFromName is also called directly to show the index it returns for a few names.
 */
#include "core/appContext.h"
#include "scene/GameLightObject.h"
#include "scene/GameMap.h"
#include "tests/scene/sceneTest.h"

#include <string>
#include <vector>

using namespace irr;

namespace
{

using LightTest = SceneTest;

// Compares each channel with float tolerance, so every wrong channel is reported on its own.
void expectColour(const video::SColorf& actual, f32 r, f32 g, f32 b, f32 a)
{
    EXPECT_FLOAT_EQ(actual.r, r);
    EXPECT_FLOAT_EQ(actual.g, g);
    EXPECT_FLOAT_EQ(actual.b, b);
    EXPECT_FLOAT_EQ(actual.a, a);
}

// The kind is checked but the cast is done anyway, so a wrong kind shows as a failed expectation
// instead of stopping the test here.
GameLightObject* loadedLight(GameObject* object)
{
    EXPECT_EQ(object->kind, KIND_LIGHT);
    return static_cast<GameLightObject*>(object);
}

} // namespace

TEST_F(LightTest, LightWithoutChildrenIsAWhitePointLight)
{
    loadMapText("<map><light></light></map>");
    GameLightObject* light = loadedLight(object(0));
    ASSERT_NE(light->lightNode, nullptr);
    // The object's node is the light node itself, so the id and position below are set on the
    // light.
    EXPECT_EQ(light->node, light->lightNode);
    // 1001 is the first id handed out in an empty map.
    EXPECT_EQ(light->node->getID(), 1001);
    EXPECT_TRUE(light->node->getPosition().equals(core::vector3df(1, 1, 1)));
    const video::SLight& data = light->lightNode->getLightData();
    EXPECT_EQ(data.Type, video::ELT_POINT);
    EXPECT_FLOAT_EQ(data.Radius, 100);
    expectColour(data.DiffuseColor, 1, 1, 1, 1);
    EXPECT_TRUE(logged("Light Object_1001 loaded."));

    // Without a reader the light stays as constructed.
    const video::SLight before = data;
    light->load(nullptr);
    EXPECT_EQ(data.Type, before.Type);
    EXPECT_FLOAT_EQ(data.Radius, before.Radius);
    EXPECT_TRUE(light->node->getPosition().equals(core::vector3df(1, 1, 1)));
}

TEST_F(LightTest, TypeNamesAreLookedUpUpperCased)
{
    struct TypeCase
    {
        const char* children;
        video::E_LIGHT_TYPE type;
        const char* error;
    };
    // Names are upper-cased before lookup, so lower case matches, and the error line shows the
    // upper-cased name, as POINT for Point. A later type element overrides an earlier one.
    const TypeCase cases[] = {
        {"<type value=\"ELT_DIRECTIONAL\"/>", video::ELT_DIRECTIONAL, nullptr},
        {"<type value=\"elt_directional\"/>", video::ELT_DIRECTIONAL, nullptr},
        {"<type value=\"ELT_DIRECTIONAL\"/><type value=\"elt_point\"/>", video::ELT_POINT, nullptr},
        // A name outside the table makes a point light, whatever the type was before.
        {"<type value=\"ELT_DIRECTIONAL\"/><type value=\"Point\"/>", video::ELT_POINT,
         "ERROR: Bad Light Type name \"POINT\""},
        {"<type/>", video::ELT_POINT, "ERROR: Bad Light Type name \"\""},
        {"<type value=\"ELT_SPOT\"/>", video::ELT_POINT, "ERROR: Bad Light Type name \"ELT_SPOT\""},
    };
    for (const TypeCase& c : cases)
    {
        SCOPED_TRACE(c.children);
        log.lines.clear();
        loadMapText(std::string("<map><light>") + c.children + "</light></map>");
        GameLightObject* light = loadedLight(lastObject());
        // The node's reported type and its light data must agree.
        EXPECT_EQ(light->lightNode->getLightType(), c.type);
        EXPECT_EQ(light->lightNode->getLightData().Type, c.type);
        EXPECT_EQ(countLinesStartingWith("ERROR: "), c.error ? 1 : 0);
        if (c.error)
        {
            EXPECT_TRUE(logged(c.error));
        }
    }
    EXPECT_EQ(GameLightObject::lightTypeFromName("elt_point"), 0);
    EXPECT_EQ(GameLightObject::lightTypeFromName("ELT_DIRECTIONAL"), 1);
    // ELT_POINTS only begins with a table entry and gives 2, not the point index 0, so the match
    // is on the whole name.
    EXPECT_EQ(GameLightObject::lightTypeFromName("ELT_POINTS"), 2);
}

TEST_F(LightTest, ColoursAndRadiusAreWrittenFieldByField)
{
    // The second diffusecolor replaces all three components of the first, so r ends at 0 rather
    // than the earlier 0.1.
    loadMapText("<map><light><ambientcolor r=\"0.2\"/>"
                "<diffusecolor r=\"0.1\" g=\"0.2\" b=\"0.3\"/><diffusecolor g=\"1.5\" b=\"0.5\"/>"
                "<specularcolor r=\"-1\" g=\"2\" b=\"0.25\"/>"
                "<radius value=\"250\"/><object><name value=\"Sun\"/><position x=\"3\"/></object>"
                "</light></map>");
    GameLightObject* light = loadedLight(object(0));
    const video::SLight& data = light->lightNode->getLightData();
    // Missing components are 0; alpha keeps the engine's value; no clamping.
    expectColour(data.AmbientColor, 0.2f, 0, 0, 1);
    expectColour(data.DiffuseColor, 0, 1.5f, 0.5f, 1);
    expectColour(data.SpecularColor, -1, 2, 0.25f, 1);
    EXPECT_FLOAT_EQ(data.Radius, 250);
    // The engine lights by attenuation: the radius sets it to 1 / radius.
    EXPECT_FLOAT_EQ(data.Attenuation.Y, 1.0f / 250);
    EXPECT_TRUE(logged("Light Sun loaded."));
    // The object child names the light and places its node as it does for the other kinds.
    EXPECT_TRUE(light->node->getPosition().equals(core::vector3df(3, 0, 0)));
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);
}

// Radius 50 comes first, then a radius of zero (no value attribute) or -20.
TEST_F(LightTest, RadiusOfZeroOrLessKeepsTheAttenuationFinite)
{
    for (const char* radius : {"<radius/>", "<radius value=\"-20\"/>"})
    {
        SCOPED_TRACE(radius);
        loadMapText(std::string("<map><light><radius value=\"50\"/>") + radius + "</light></map>");
        const video::SLight& data = loadedLight(lastObject())->lightNode->getLightData();
        // Neither the missing value read as 0 nor -20 is clamped to a positive radius.
        EXPECT_LE(data.Radius, 0);
        EXPECT_TRUE(std::isfinite(data.Attenuation.X) && std::isfinite(data.Attenuation.Y) &&
                    std::isfinite(data.Attenuation.Z));
        // The attenuation keeps 1/50 from the last positive radius, which avoids a division by
        // zero or a negative value.
        EXPECT_FLOAT_EQ(data.Attenuation.Y, 1.0f / 50);
    }
}
