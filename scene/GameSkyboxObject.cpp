#include "scene/GameSkyboxObject.h"

#include "core/appContext.h"
#include "core/settings.h"
#include "scene/GameSkyNode.h"
#include "scene/elementReader.h"

using namespace irr;

namespace
{

enum SkyboxFace
{
    FACE_TOP,
    FACE_BOTTOM,
    FACE_LEFT,
    FACE_RIGHT,
    FACE_FRONT,
    FACE_BACK,
    FACE_COUNT,
};

const char* const faceNames[FACE_COUNT] = {"top", "bottom", "left", "right", "front", "back"};

//! A one-texel black texture, made once per driver and kept in its cache: a face without a
//! picture shows the dark of space instead of the engine's untextured white.
video::ITexture* blackFaceTexture(video::IVideoDriver* driver)
{
    const io::path name("<black sky face>");
    if (video::ITexture* cached = driver->findTexture(name))
        return cached;
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(1, 1));
    if (!image)
        return nullptr;
    image->fill(video::SColor(255, 0, 0, 0));
    video::ITexture* texture = driver->addTexture(name, image);
    image->drop();
    return texture;
}

} // namespace

GameSkyboxObject::GameSkyboxObject()
{
    kind = KIND_SKYBOX;
}

GameSkyboxObject::~GameSkyboxObject() = default;

void GameSkyboxObject::load(io::IXMLReader* reader)
{
    // A sky box takes only its faces: no name, placement, material or animator.
    core::stringc facePaths[FACE_COUNT];
    readElement(reader, "skybox",
                [&](const core::stringc& childName)
                {
                    for (s32 face = 0; face < FACE_COUNT; ++face)
                    {
                        if (childName == faceNames[face])
                            facePaths[face] = textAttribute(reader, L"texture");
                    }
                });

    // The faces are seen from inside at a fixed distance; mip-map levels would only blur them.
    video::IVideoDriver* driver = gContext.videoDriver;
    const bool mipMaps = driver->getTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS);
    driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);

    video::ITexture* textures[FACE_COUNT] = {};
    const SkyboxFace lookupOrder[] = {FACE_BACK, FACE_FRONT,  FACE_RIGHT,
                                      FACE_LEFT, FACE_BOTTOM, FACE_TOP};
    for (SkyboxFace face : lookupOrder)
    {
        // The engine has already written its line about a file it could not open.
        textures[face] = driver->getTexture(facePaths[face]);
        if (!textures[face])
            textures[face] = blackFaceTexture(driver);
    }

    GameSkyNode* sky = new GameSkyNode(textures, gContext.sceneManager, id);
    node = sky;
    sky->drop(); // the scene graph holds it

    // The sky box covers the whole background, so clearing the colour buffer is wasted work.
    gSettings.clearBackBuffer = false;
    driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, mipMaps);
}
