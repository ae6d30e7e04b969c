#pragma once

#include "tests/support/nullDevice.h"

#include <irrlicht.h>
#include <string>

class GameObject;

//! The NULL-device fixture with a few map resources: "meshes/square.obj", a square of two
//! triangles with two materials (read into the engine's mesh cache), and the textures
//! "textures/a.tga" and "textures/b.tga".
class SceneTest : public NullDeviceTest
{
protected:
    void SetUp() override;

    //! Writes the text as a map file and loads it into the registry.
    void loadMapText(const std::string& text, const std::string& fileName = "maps/test.xml");
    //! Registered object number index (0 is the first).
    GameObject* object(irr::s32 index) const;
    //! The last registered object.
    GameObject* lastObject() const;
    //! A reader over the text that stands just after the text's first start tag; the caller drops
    //! it.
    irr::io::IXMLReader* readerAfterStartTag(const std::string& text);
};

//! An uncompressed 24-bit TGA image of width x height pixels, all of one colour.
std::string tgaImage(int width, int height, unsigned char red, unsigned char green,
                     unsigned char blue);

//! The driver's texture loaded from a file whose path ends in the text; null when none was.
irr::video::ITexture* loadedTexture(const std::string& pathEnd);
