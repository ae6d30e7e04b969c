/*
 * Checks sky box objects loaded from map text. The tests cover which child elements supply the six
 * face pictures, what faces without a readable picture show, and that loading a sky box stops
 * back-buffer clearing. They also check that mip-map creation is off while faces load and is
 * restored afterwards. faceTextures reduces a node's materials to sorted file names, so
 * expectations do not depend on face order. MipMapProbeLoader is registered with the driver to
 * record the mip-map flag at the moment each face image is read.
 */
#include "core/appContext.h"
#include "core/settings.h"
#include "scene/GameMap.h"
#include "scene/GameSkyboxObject.h"
#include "tests/scene/sceneTest.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace irr;

namespace
{

using SkyboxTest = SceneTest;

//! What a face without a picture of its own shows.
const std::string blackFace = "<black sky face>";

//! Path ends of the face textures of the sky box node, one per face, "" for a face without.
std::vector<std::string> faceTextures(scene::ISceneNode* node)
{
    std::vector<std::string> faces;
    for (u32 i = 0; i < node->getMaterialCount(); ++i)
    {
        video::ITexture* texture = node->getMaterial(i).getTexture(0);
        // A material without a texture gives an empty string.
        const std::string path = texture ? texture->getName().getPath().c_str() : "";
        // Only the part after the last slash is kept, so "sky/top.tga" becomes "top.tga"; a name
        // without a slash, such as blackFace, stays whole.
        const std::size_t slash = path.rfind('/');
        faces.push_back(slash == std::string::npos ? path : path.substr(slash + 1));
    }
    // Because of this sort, each expected list is sorted too; blackFace begins with '<', which
    // sorts before lowercase letters.
    std::sort(faces.begin(), faces.end());
    return faces;
}

//! An image loader for ".probe" files that records the driver's mip-map creation flag at the
//! moment a texture is loaded.
class MipMapProbeLoader : public video::IImageLoader
{
public:
    // Claims every file ending in ".probe", so the driver hands the fixture's probe files to this
    // loader.
    bool isALoadableFileExtension(const io::path& filename) const override
    {
        return core::hasFileExtension(filename, "probe");
    }
    // Returning false keeps the loader from claiming files by their content; only the extension
    // selects it.
    bool isALoadableFileFormat(io::IReadFile*) const override { return false; }
    video::IImage* loadImage(io::IReadFile*) const override
    {
        flagsSeen.push_back(
            gContext.videoDriver->getTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS));
        // A blank 2x2 image, enough for the driver to make a texture; its pixels do not matter.
        return gContext.videoDriver->createImage(video::ECF_R8G8B8, core::dimension2d<u32>(2, 2));
    }

    // Mutable because loadImage is const.
    mutable std::vector<bool> flagsSeen;
};

} // namespace

TEST_F(SkyboxTest, FacesComeFromTheChildrenAndBackBufferClearingStops)
{
    writeFixture("sky/top.tga", tgaImage(2, 2, 1, 2, 3));
    writeFixture("sky/bottom.tga", tgaImage(2, 2, 4, 5, 6));
    writeFixture("sky/front1.tga", tgaImage(2, 2, 7, 8, 9));
    writeFixture("sky/front2.tga", tgaImage(2, 2, 7, 8, 9));
    struct FaceCase
    {
        const char* title;
        const char* children;
        std::vector<std::string> faces; // sorted
    };
    // The first case leaves four faces without a picture, the second has a later front replacing
    // the earlier one, and the third uses children that are not face elements.
    const FaceCase cases[] = {
        {"only top and bottom",
         "<top texture=\"sky/top.tga\"/><bottom texture=\"sky/bottom.tga\"/>",
         {blackFace, blackFace, blackFace, blackFace, "bottom.tga", "top.tga"}},
        {"the later front wins",
         "<front texture=\"sky/front1.tga\"/><front texture=\"sky/front2.tga\"/>",
         {blackFace, blackFace, blackFace, blackFace, blackFace, "front2.tga"}},
        {"shared children are not read",
         "<object><name value=\"Sky\"/></object><material><texture file=\"sky/top.tga\" "
         "layer=\"0\"/></material>",
         std::vector<std::string>(6, blackFace)},
    };
    for (const FaceCase& c : cases)
    {
        SCOPED_TRACE(c.title);
        TearDown();
        SetUp();
        writeFixture("sky/top.tga", tgaImage(2, 2, 1, 2, 3));
        writeFixture("sky/bottom.tga", tgaImage(2, 2, 4, 5, 6));
        writeFixture("sky/front1.tga", tgaImage(2, 2, 7, 8, 9));
        writeFixture("sky/front2.tga", tgaImage(2, 2, 7, 8, 9));
        ASSERT_TRUE(gSettings.clearBackBuffer);
        loadMapText(std::string("<map><skybox>") + c.children + "</skybox></map>");
        GameObject* sky = object(0);
        EXPECT_EQ(sky->kind, KIND_SKYBOX);
        ASSERT_NE(sky->node, nullptr);
        EXPECT_EQ(sky->node->getID(), sky->id);
        // Even in the third case the default name stays, since the object element inside the sky
        // box is not read.
        EXPECT_STREQ(sky->name.c_str(), "Object_1001");
        EXPECT_EQ(faceTextures(sky->node), c.faces);
        EXPECT_FALSE(gSettings.clearBackBuffer);
        EXPECT_TRUE(logged("Skybox loaded."));
        // The first front texture is never looked up.
        if (std::string(c.title) == "the later front wins")
        {
            // A null result shows the first front's file was never loaded as a texture.
            EXPECT_EQ(loadedTexture("sky/front1.tga"), nullptr);
        }
    }
}

TEST_F(SkyboxTest, WithoutReaderTheNodeIsStillMade)
{
    GameSkyboxObject sky;
    EXPECT_EQ(sky.node, nullptr);
    // With no reader the node is still built, with all six faces black.
    sky.load(nullptr);
    ASSERT_NE(sky.node, nullptr);
    EXPECT_EQ(faceTextures(sky.node), std::vector<std::string>(6, blackFace));
    EXPECT_FALSE(gSettings.clearBackBuffer);
}

TEST_F(SkyboxTest, AFaceWhosePictureIsMissingIsBlackAfterTheEnginesLine)
{
    writeFixture("sky/top.tga", tgaImage(2, 2, 1, 2, 3));
    loadMapText("<map><skybox><top texture=\"sky/top.tga\"/><left texture=\"sky/gone.tga\"/>"
                "</skybox></map>");
    // The engine logs the missing file itself, and that face stays black.
    EXPECT_TRUE(logged("Could not open file of texture: sky/gone.tga"));
    std::vector<std::string> expected(5, blackFace);
    expected.push_back("top.tga");
    EXPECT_EQ(faceTextures(object(0)->node), expected);
}

TEST_F(SkyboxTest, MipMapFlagIsOffWhileFacesLoadAndRestoredAfter)
{
    MipMapProbeLoader* probe = new MipMapProbeLoader();
    gContext.videoDriver->addExternalImageLoader(probe);
    // Safe to keep using probe after this drop, since the driver took its own reference when the
    // loader was added.
    probe->drop();
    writeFixture("sky/a.probe", "x");
    writeFixture("sky/b.probe", "x");
    // Running with both flag values shows that the earlier value comes back, not a fixed one.
    for (bool mipMaps : {true, false})
    {
        SCOPED_TRACE(mipMaps);
        // Emptying the texture cache makes both probe files load through the loader again on each
        // pass.
        gContext.videoDriver->removeAllTextures();
        probe->flagsSeen.clear();
        gContext.videoDriver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, mipMaps);
        loadMapText("<map><skybox><top texture=\"sky/a.probe\"/><back texture=\"sky/b.probe\"/>"
                    "</skybox></map>");
        // One entry per face, and both loads saw mip-mapping off.
        EXPECT_EQ(probe->flagsSeen, std::vector<bool>(2, false));
        EXPECT_EQ(gContext.videoDriver->getTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS),
                  mipMaps);
    }
}
