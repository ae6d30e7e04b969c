// The driver's main-memory copies of textures are handed back after start-up; the textures
// must still draw as before, at full size and from their smaller mip-map levels.
#include "scene/textureCopies.h"
#include "tests/support/programUnderTest.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <irrlicht.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>

using namespace irr;

namespace
{

//! An Xvfb of its own for an OpenGL device made in this process.
class OwnXServer
{
public:
    OwnXServer() { display = startXvfb(320, 240, pid); }
    ~OwnXServer()
    {
        if (pid > 0)
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

    std::string display;

private:
    pid_t pid = -1;
};

const video::SColor red(255, 220, 30, 30);
const video::SColor blue(255, 30, 30, 220);

//! Left half red, right half blue.
video::IImage* makeHalvesImage(video::IVideoDriver* driver, u32 side)
{
    video::IImage* image =
        driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(side, side));
    for (u32 y = 0; y < side; ++y)
        for (u32 x = 0; x < side; ++x)
            image->setPixel(x, y, x < side / 2 ? red : blue);
    return image;
}

//! Colour of the back buffer at (x, y) counted from the top, read before the frame is shown.
video::SColor backBufferPixel(s32 x, s32 y, s32 height)
{
    unsigned char rgba[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return video::SColor(255, rgba[0], rgba[1], rgba[2]);
}

bool near(const video::SColor& a, const video::SColor& b)
{
    return std::abs(static_cast<int>(a.getRed()) - static_cast<int>(b.getRed())) < 12 &&
           std::abs(static_cast<int>(a.getGreen()) - static_cast<int>(b.getGreen())) < 12 &&
           std::abs(static_cast<int>(a.getBlue()) - static_cast<int>(b.getBlue())) < 12;
}

} // namespace

TEST(TextureCopies, TexturesDrawTheSameAfterTheirCopiesAreHandedBack)
{
    OwnXServer server;
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.display.c_str(), 1);

    const s32 size = 128;
    IrrlichtDevice* device =
        createDevice(video::EDT_OPENGL, core::dimension2d<u32>(size, size), 24);
    ASSERT_NE(device, nullptr);
    device->getLogger()->setLogLevel(ELL_NONE);
    video::IVideoDriver* driver = device->getVideoDriver();

    const u32 side = 512;
    video::IImage* image = makeHalvesImage(driver, side);
    video::ITexture* texture = driver->addTexture("halves", image);
    image->drop();
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->hasMipMaps());

    // All of the copy but its partial first and last pages.
    const u64 released = releaseTextureCopies(driver);
    EXPECT_GE(released, static_cast<u64>(side) * side * 4 - 2 * 4096);
    EXPECT_LE(released, static_cast<u64>(side) * side * 4 + 64 * 1024);

    // Drawn 1:1 (the full-size level) and shrunk to a quarter (a mip-map level) through a
    // textured quad in 3D, as the scene draws its bodies.
    const s32 drawnSides[] = {size, size / 4};
    for (s32 drawn : drawnSides)
    {
        SCOPED_TRACE(drawn);
        driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
        video::SMaterial material;
        material.Lighting = false;
        material.setTexture(0, texture);
        material.TextureLayer[0].TrilinearFilter = true;
        driver->setMaterial(material);
        driver->setTransform(video::ETS_PROJECTION, core::matrix4());
        driver->setTransform(video::ETS_VIEW, core::matrix4());
        driver->setTransform(video::ETS_WORLD, core::matrix4());
        const f32 edge = static_cast<f32>(drawn) / size;
        video::S3DVertex quad[4] = {
            video::S3DVertex(-edge, edge, 0, 0, 0, -1, video::SColor(0xffffffff), 0, 0),
            video::S3DVertex(edge, edge, 0, 0, 0, -1, video::SColor(0xffffffff), 1, 0),
            video::S3DVertex(edge, -edge, 0, 0, 0, -1, video::SColor(0xffffffff), 1, 1),
            video::S3DVertex(-edge, -edge, 0, 0, 0, -1, video::SColor(0xffffffff), 0, 1)};
        const u16 indices[6] = {0, 1, 2, 0, 2, 3};
        driver->drawIndexedTriangleList(quad, 4, indices, 2);
        const s32 half = drawn / 2;
        const s32 centre = size / 2;
        EXPECT_TRUE(near(backBufferPixel(centre - half / 2, centre, size), red));
        EXPECT_TRUE(near(backBufferPixel(centre + half / 2, centre, size), blue));
        driver->endScene();
    }
    device->closeDevice();
    device->drop();
}
