/*
 * Checks how a mesh element's material child rewrites the node's materials. Each case first loads
 * the two-material square plainly to get the mesh file's own materials. It applies the case's
 * expected edits to copies of them, then loads the square again with the material children. It
 * compares both materials field by field and checks the ERROR lines in order. Further tests pin
 * the case-insensitive lookups of type, flag and boolean names with their fallback values, check
 * that each flag name reaches the engine flag of that name, and check that a node without
 * materials is left alone.
 */
#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "tests/scene/sceneTest.h"

#include <functional>
#include <string>
#include <vector>

using namespace irr;

namespace
{

class MaterialTest : public SceneTest
{
protected:
    //! Loads the square mesh (two materials) with the material children; returns its node.
    scene::ISceneNode* loadSquareWithMaterial(const std::string& children)
    {
        // The children go inside one material element of the mesh. The node returned is the one of
        // the object this load just read.
        loadMapText("<map><mesh file=\"meshes/square.obj\"><material>" + children +
                    "</material></mesh></map>");
        scene::ISceneNode* node = lastObject()->node;
        // EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
        // returning void; callers assert on the returned pointer themselves.
        EXPECT_NE(node, nullptr);
        return node;
    }
};

//! The square's two materials as the mesh file makes them.
struct MaterialPair
{
    // Held by value, so a case's lambda edits these copies and never the plain node's materials.
    video::SMaterial first;
    video::SMaterial second;
};

} // namespace

TEST_F(MaterialTest, ChildrenChangeTheNodesMaterials)
{
    struct MaterialCase
    {
        const char* title;
        std::string children;
        // Compared as a whole list. For a single flag child with a bad value and a bad name, the
        // boolean error comes before the flag-name error. A bad flag name changes no material.
        std::vector<std::string> errorLines; // in this order; no other error lines
        // Turns the plain load's materials into what the children should give; an empty lambda
        // means the children must change nothing.
        std::function<void(MaterialPair&)> expectedChange;
        const char* textureLoaded = nullptr; // a texture the reader must have loaded
    };
    // Colour channels are multiplied by 256, cut to a whole number and kept to their low byte. For
    // example, r=1 gives 256 and so 0, g=0.5 gives 0x80, 0.999 gives 255.744 and so 0xff, -0.5
    // gives -128 whose low byte is 0x80, 2.5 gives 640 (0x280) and so 0x80, and 0.0039 gives
    // 0.9984 and so 0. A colour's layer picks the material, so layers 2, 99 and -1 reach none of
    // the square's two.
    const std::vector<MaterialCase> cases = {
        {"lower-case type name, every material",
         "<type value=\"emt_transparent_add_color\"/>",
         {},
         [](MaterialPair& m)
         {
             // Type and flag children carry no layer and reach every material; the lower-case type
             // name is accepted.
             m.first.MaterialType = video::EMT_TRANSPARENT_ADD_COLOR;
             m.second.MaterialType = video::EMT_TRANSPARENT_ADD_COLOR;
         }},
        {"unknown type name gives the value after the table",
         "<type value=\"SOLID\"/>",
         {"ERROR: Bad Material Type name \"SOLID\""},
         [](MaterialPair& m)
         {
             // 23 is one past the last type name, which the lookup test maps to 22; an unknown
             // name gives this value.
             m.first.MaterialType = static_cast<video::E_MATERIAL_TYPE>(23);
             m.second.MaterialType = static_cast<video::E_MATERIAL_TYPE>(23);
         }},
        {"flag off in every material",
         "<flag name=\"EMF_LIGHTING\" value=\"off\"/>",
         {},
         [](MaterialPair& m)
         {
             m.first.Lighting = false;
             m.second.Lighting = false;
         }},
        {"bad boolean counts as off",
         "<flag name=\"EMF_LIGHTING\" value=\"yes\"/>",
         {"ERROR: Bad boolean value \"YES\""},
         [](MaterialPair& m)
         {
             // The value is upper-cased before the check, so the error shows YES; an unrecognised
             // value reads as false and still turns the flag off.
             m.first.Lighting = false;
             m.second.Lighting = false;
         }},
        {"bad flag name changes nothing",
         "<flag name=\"LIGHTING\" value=\"ON\"/><flag name=\"EMF_ANTI_ALIASING\" value=\"OFF\"/>",
         {"ERROR: Bad Material Flag name \"LIGHTING\"",
          "ERROR: Bad Material Flag name \"EMF_ANTI_ALIASING\""},
         [](MaterialPair&) {}},
        {"both bad: the boolean is reported first",
         "<flag name=\"wire\" value=\"\"/>",
         {"ERROR: Bad boolean value \"\"", "ERROR: Bad Material Flag name \"WIRE\""},
         [](MaterialPair&) {}},
        {"a full channel wraps to 0 (factor 256)",
         "<diffusecolor r=\"1\" g=\"0.5\" b=\"0\" a=\"1\" layer=\"0\"/>",
         {},
         [](MaterialPair& m) { m.first.DiffuseColor = video::SColor(0x00008000); }},
        {"just below 1 is a full channel",
         "<diffusecolor r=\"0.999\" g=\"0.5\" b=\"0\" a=\"0.999\" layer=\"0\"/>",
         {},
         [](MaterialPair& m) { m.first.DiffuseColor = video::SColor(0xffff8000); }},
        {"missing alpha is 0, layer picks the material",
         "<specularcolor r=\"0.5\" g=\"0.25\" b=\"0.125\" layer=\"1\"/>",
         {},
         [](MaterialPair& m) { m.second.SpecularColor = video::SColor(0x00804020); }},
        {"emissive colour, negative and large values keep their low byte",
         "<emissivecolor r=\"-0.5\" g=\"2.5\" b=\"0.0039\" a=\"0.75\" layer=\"0\"/>",
         {},
         [](MaterialPair& m) { m.first.EmissiveColor = video::SColor(0xc0808000); }},
        {"colour layer at or past the material count changes nothing",
         "<diffusecolor r=\"0.5\" a=\"0.5\" layer=\"2\"/>"
         "<emissivecolor g=\"0.5\" layer=\"-1\"/><specularcolor b=\"0.5\" layer=\"99\"/>",
         {},
         [](MaterialPair&) {}},
        {"texture in layer 1 of every material",
         "<texture file=\"textures/a.tga\" layer=\"1\"/>",
         {},
         [](MaterialPair& m)
         {
             // Loaded here first; the reader then gets the same texture from the driver's cache.
             video::ITexture* t = gContext.videoDriver->getTexture("textures/a.tga");
             EXPECT_NE(t, nullptr);
             // For a texture, the layer attribute picks the texture layer inside every material;
             // for a colour, it picks the material.
             m.first.TextureLayer[1].Texture = t;
             m.second.TextureLayer[1].Texture = t;
         }},
        {"layers written with an exponent are whole numbers",
         "<texture file=\"textures/a.tga\" layer=\"0.1e1\"/>"
         "<specularcolor r=\"0.5\" layer=\"0.1e1\"/>",
         {},
         [](MaterialPair& m)
         {
             video::ITexture* t = gContext.videoDriver->getTexture("textures/a.tga");
             EXPECT_NE(t, nullptr);
             m.first.TextureLayer[1].Texture = t;
             m.second.TextureLayer[1].Texture = t;
             // The colour's layer 0.1e1 reads as 1, so it picks the second material: r=0.5 gives
             // 0x80, and g, b and the missing alpha give 0.
             m.second.SpecularColor = video::SColor(0x00800000);
         }},
        {"texture layer 4 or -1 sets nothing",
         "<texture file=\"textures/a.tga\" layer=\"4\"/>"
         "<texture file=\"textures/b.tga\" layer=\"-1\"/>",
         {},
         [](MaterialPair&) {},
         "textures/a.tga"},
        {"a texture that cannot be loaded empties the layer",
         "<texture file=\"textures/a.tga\" layer=\"0\"/>"
         "<texture file=\"textures/missing.tga\" layer=\"0\"/>",
         {},
         [](MaterialPair& m)
         {
             // The second texture child fails to load and sets layer 0 to null in both materials,
             // replacing the texture the first child set.
             m.first.TextureLayer[0].Texture = nullptr;
             m.second.TextureLayer[0].Texture = nullptr;
         }},
        {"later children override earlier ones",
         "<type value=\"EMT_SOLID_2_LAYER\"/><flag name=\"EMF_WIREFRAME\" value=\"ON\"/>"
         "<type value=\"EMT_LIGHTMAP\"/><unknown value=\"x\"/>",
         {},
         [](MaterialPair& m)
         {
             // The second type child replaces the first; the unknown element is skipped without an
             // error line.
             m.first.MaterialType = video::EMT_LIGHTMAP;
             m.second.MaterialType = video::EMT_LIGHTMAP;
             m.first.Wireframe = true;
             m.second.Wireframe = true;
         }},
    };
    for (const MaterialCase& c : cases)
    {
        SCOPED_TRACE(c.title);
        // Restarts the fixture between cases, as TEST_F does between separate tests.
        TearDown();
        SetUp();
        // The materials as the mesh file makes them, from a plain load of the same mesh.
        loadMapText("<map><mesh file=\"meshes/square.obj\"></mesh></map>", "maps/plain.xml");
        scene::ISceneNode* plain = lastObject()->node;
        ASSERT_EQ(plain->getMaterialCount(), 2u);
        // Copies of the plain node's two materials, which the case's lambda edits into the
        // expected result.
        MaterialPair expected{plain->getMaterial(0), plain->getMaterial(1)};
        c.expectedChange(expected);
        // Copy of the engine's shared default material, to check after the load that the reader
        // wrote only into the node's own materials.
        const video::SMaterial identityBefore = video::IdentityMaterial;
        // Cleared so the comparison below sees only lines logged by the material load.
        log.lines.clear();

        scene::ISceneNode* node = loadSquareWithMaterial(c.children);
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->getMaterialCount(), 2u);
        EXPECT_TRUE(node->getMaterial(0) == expected.first);
        EXPECT_TRUE(node->getMaterial(1) == expected.second);
        EXPECT_TRUE(video::IdentityMaterial == identityBefore);
        // Only the out-of-range texture case sets this: its texture must be loaded even though no
        // layer receives it.
        if (c.textureLoaded)
        {
            EXPECT_NE(loadedTexture(c.textureLoaded), nullptr);
        }

        std::vector<std::string> errors;
        for (const std::string& line : log.lines)
        {
            // rfind from position 0 is a prefix test; other log lines are ignored, so only the
            // text and order of the error lines count.
            if (line.rfind("ERROR: ", 0) == 0)
                errors.push_back(line);
        }
        EXPECT_EQ(errors, c.errorLines);
    }
}

TEST_F(MaterialTest, EveryFlagNameSetsTheEnginesFlagOfThatName)
{
    const struct
    {
        const char* name;
        video::E_MATERIAL_FLAG flag;
    } flags[] = {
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
    // The bound matches the 14 table rows; materialFlagFromName must return each name's row
    // position.
    for (s32 position = 0; position < 14; ++position)
    {
        SCOPED_TRACE(flags[position].name);
        EXPECT_EQ(GameObject::materialFlagFromName(flags[position].name), position);

        // Each iteration loads the plain square again to get a fresh reference for that flag.
        loadMapText("<map><mesh file=\"meshes/square.obj\"></mesh></map>", "maps/plain.xml");
        // The engine's own setFlag is the reference for what each flag changes.
        video::SMaterial expected = lastObject()->node->getMaterial(0);
        video::SMaterial expectedSecond = lastObject()->node->getMaterial(1);
        // Asking for the opposite of the mesh's current value makes every flag's change visible
        // whatever its default; ON or OFF is then chosen to match.
        const bool flipped = !expected.getFlag(flags[position].flag);
        expected.setFlag(flags[position].flag, flipped);
        expectedSecond.setFlag(flags[position].flag, flipped);

        scene::ISceneNode* node =
            loadSquareWithMaterial(std::string("<flag name=\"") + flags[position].name +
                                   "\" value=\"" + (flipped ? "ON" : "OFF") + "\"/>");
        EXPECT_TRUE(node->getMaterial(0) == expected);
        EXPECT_TRUE(node->getMaterial(1) == expectedSecond);
    }
    // Checked once after all 14 loads: neither the names nor the ON/OFF values may log an error.
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);
}

TEST_F(MaterialTest, NameLookupsAreCaseInsensitiveAndReportTheUpperCasedText)
{
    struct LookupCase
    {
        const char* text;
        s32 type;
        s32 flag;
        const char* errorText; // upper-cased text in the error lines; null when known
    };
    // Types fall back to 23 and flags to 14. The tables are separate, so a flag name is an unknown
    // type and the reverse. A trailing space is not trimmed, and the empty string is unknown. A
    // non-ASCII byte is kept unchanged while the ASCII letters are upper-cased in the message.
    const LookupCase cases[] = {
        {"EMT_SOLID", 0, 14, "EMT_SOLID"},
        {"emt_parallax_map_transparent_vertex_alpha", 22, 14,
         "EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA"},
        {"Emf_Texture_Wrap", 23, 13, "EMF_TEXTURE_WRAP"},
        {"emf_wireframe", 23, 0, "EMF_WIREFRAME"},
        {"EMT_SOLID ", 23, 14, "EMT_SOLID "},
        {"", 23, 14, ""},
        {"\xe9mt_solid", 23, 14, "\xe9MT_SOLID"},
    };
    for (const LookupCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        log.lines.clear();
        EXPECT_EQ(GameObject::materialTypeFromName(c.text), c.type);
        EXPECT_EQ(GameObject::materialFlagFromName(c.text), c.flag);
        // Each error line appears exactly when its lookup fell back, and shows the text
        // upper-cased.
        EXPECT_EQ(logged(std::string("ERROR: Bad Material Type name \"") + c.errorText + "\""),
                  c.type == 23);
        EXPECT_EQ(logged(std::string("ERROR: Bad Material Flag name \"") + c.errorText + "\""),
                  c.flag == 14);
    }

    const struct
    {
        const char* text;
        bool value;
        const char* error;
    } booleans[] = {
        {"ON", true, nullptr},
        {"on", true, nullptr},
        {"oFf", false, nullptr},
        {"yes", false, "ERROR: Bad boolean value \"YES\""},
        {"", false, "ERROR: Bad boolean value \"\""},
        {"1", false, "ERROR: Bad boolean value \"1\""},
    };
    // Only ON and OFF, in any case, are booleans; any other text reads as false and logs one error
    // with the upper-cased text.
    for (const auto& b : booleans)
    {
        SCOPED_TRACE(b.text);
        log.lines.clear();
        EXPECT_EQ(GameObject::boolFromName(b.text), b.value);
        EXPECT_EQ(countLinesStartingWith("ERROR: "), b.error ? 1 : 0);
        if (b.error)
        {
            EXPECT_TRUE(logged(b.error));
        }
    }
}

TEST_F(MaterialTest, NodeWithoutMaterialsIsLeftAlone)
{
    const video::SMaterial identityBefore = video::IdentityMaterial;
    // A light node has no materials, yet every kind of material child is still read.
    loadMapText("<map><light><material><type value=\"EMT_SOLID_2_LAYER\"/>"
                "<flag name=\"EMF_LIGHTING\" value=\"OFF\"/>"
                "<texture file=\"textures/a.tga\" layer=\"0\"/>"
                "<diffusecolor r=\"0.5\" layer=\"0\"/><emissivecolor g=\"0.5\" layer=\"0\"/>"
                "</material><object><name value=\"Lamp\"/></object></light>"
                "<billboard></billboard></map>");
    ASSERT_EQ(activeMap->objects.size(), 2u);
    // Zero materials means nothing was written, and the object child after the material element
    // still ran.
    EXPECT_EQ(object(0)->node->getMaterialCount(), 0u);
    EXPECT_STREQ(object(0)->name.c_str(), "Lamp");
    EXPECT_TRUE(video::IdentityMaterial == identityBefore);
    // The texture was still loaded (and so cached by the driver).
    EXPECT_NE(loadedTexture("textures/a.tga"), nullptr);
    // Materials made afterwards start from the untouched defaults.
    EXPECT_TRUE(object(1)->node->getMaterial(0).DiffuseColor == video::SMaterial().DiffuseColor);
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);
}
