/*
 * Builds the scene fixture and its helpers. SetUp extends the null-device fixture with an OBJ
 * square, its MTL file and two 2x2 TGA textures, puts the square in the mesh cache, then empties
 * the log. loadMapText writes map text as a file and loads it through activeMap, and object and
 * lastObject then read the resulting object list. readerAfterStartTag serves tests that drive an
 * XML reader directly. tgaImage and loadedTexture are free functions that other scene tests share.
 */
#include "tests/scene/sceneTest.h"

#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"

using namespace irr;

namespace
{

// The two triangles of one square, each under its own material from square.mtl.
const char* const squareObj = "mtllib square.mtl\n"
                              "v 0 0 0\n"
                              "v 1 0 0\n"
                              "v 0 1 0\n"
                              "v 1 1 0\n"
                              "usemtl first\n"
                              "f 1 2 3\n"
                              "usemtl second\n"
                              "f 2 4 3\n";

const char* const squareMtl = "newmtl first\n"
                              "Kd 1 0 0\n"
                              "newmtl second\n"
                              "Kd 0 1 0\n";

} // namespace

// Returns the first driver texture whose path ends in pathEnd, so callers need not know the full
// path the file system resolved.
video::ITexture* loadedTexture(const std::string& pathEnd)
{
    for (u32 i = 0; i < gContext.videoDriver->getTextureCount(); ++i)
    {
        video::ITexture* texture = gContext.videoDriver->getTextureByIndex(i);
        const std::string name = texture->getName().getPath().c_str();
        // The size check keeps name.size() - pathEnd.size() from wrapping below zero for names
        // shorter than the suffix.
        if (name.size() >= pathEnd.size() &&
            name.compare(name.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
            return texture;
    }
    return nullptr;
}

std::string tgaImage(int width, int height, unsigned char red, unsigned char green,
                     unsigned char blue)
{
    // An 18-byte TGA header, zero except the fields set below.
    std::string data(18, '\0');
    data[2] = 2; // uncompressed true colour
    // Width and height are little-endian 16-bit values; a width of 300 gives bytes 0x2c and 0x01.
    data[12] = static_cast<char>(width & 0xff);
    data[13] = static_cast<char>(width >> 8);
    data[14] = static_cast<char>(height & 0xff);
    data[15] = static_cast<char>(height >> 8);
    data[16] = 24;
    for (int i = 0; i < width * height; ++i)
    {
        // TGA stores each pixel as blue, green, red.
        data += static_cast<char>(blue);
        data += static_cast<char>(green);
        data += static_cast<char>(red);
    }
    return data;
}

void SceneTest::SetUp()
{
    NullDeviceTest::SetUp();
    // When the base fixture failed fatally, nothing here would work, so the fixture files are not
    // written.
    if (HasFatalFailure())
        return;
    writeFixture("meshes/square.obj", squareObj);
    writeFixture("meshes/square.mtl", squareMtl);
    writeFixture("textures/a.tga", tgaImage(2, 2, 255, 0, 0));
    writeFixture("textures/b.tga", tgaImage(2, 2, 0, 0, 255));
    // Map objects take meshes from the mesh cache only, where the program puts its own: the
    // square is read into it here.
    gContext.sceneManager->getMesh("meshes/square.obj");
    // Clearing the log here leaves each test only the lines its own steps produce.
    log.lines.clear();
}

void SceneTest::loadMapText(const std::string& text, const std::string& fileName)
{
    writeFixture(fileName, text);
    activeMap->loadMap(fileName.c_str());
}

GameObject* SceneTest::object(s32 index) const
{
    // A negative or too-large index gives null, so lastObject on an empty list (index -1) also
    // gives null.
    if (index < 0 || index >= static_cast<s32>(activeMap->objects.size()))
        return nullptr;
    return activeMap->objects[static_cast<size_t>(index)].get();
}

GameObject* SceneTest::lastObject() const
{
    return object(static_cast<s32>(activeMap->objects.size()) - 1);
}

io::IXMLReader* SceneTest::readerAfterStartTag(const std::string& text)
{
    io::IReadFile* file = gContext.fileSystem->createMemoryReadFile(
        const_cast<char*>(text.data()), static_cast<s32>(text.size()), "memory.xml", false);
    io::IXMLReader* reader = gContext.fileSystem->createXMLReader(file);
    // Drops the reference this function got from createMemoryReadFile.
    file->drop();
    // Reads node by node until the first start tag; text without one leaves the reader at its end.
    while (reader && reader->read())
    {
        if (reader->getNodeType() == io::EXN_ELEMENT)
            break;
    }
    return reader;
}
