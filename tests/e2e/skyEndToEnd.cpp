// The sky is kept as a picture and copied into each frame while the camera does not turn; at a
// full-HD window it must look as the engine's own sky box drew it from the same pictures, in
// every direction, whether drawn anew or copied.
#include "core/appContext.h"
#include "scene/GameSkyNode.h"
#include "scene/GameSkyboxObject.h"
#include "tests/support/openGlWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <irrlicht.h>
#include <string>

using namespace irr;

namespace
{

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

//! The sky map's element, as the star map holds it.
char skyElement[] = "<map><skybox>"
                    "<top texture=\"media_sky/sky_top.jpg\"/>"
                    "<bottom texture=\"media_sky/sky_bottom.jpg\"/>"
                    "<left texture=\"media_sky/sky_left.jpg\"/>"
                    "<right texture=\"media_sky/sky_right.jpg\"/>"
                    "<front texture=\"media_sky/sky_front.jpg\"/>"
                    "<back texture=\"media_sky/sky_back.jpg\"/>"
                    "</skybox></map>";

//! The sky as the program loads it, through the map object.
scene::ISceneNode* loadSky(GameSkyboxObject& sky)
{
    io::IFileSystem* files = gContext.fileSystem;
    io::IReadFile* file =
        files->createMemoryReadFile(skyElement, sizeof skyElement - 1, "sky.xml", false);
    io::IXMLReader* reader = files->createXMLReader(file);
    file->drop();
    while (reader && reader->read())
    {
        if (reader->getNodeType() == io::EXN_ELEMENT &&
            core::stringw(reader->getNodeName()) == L"skybox")
            break;
    }
    sky.load(reader);
    if (reader)
        reader->drop();
    return sky.node;
}

//! The frame drawn from the camera looking that way, with only that sky node visible.
Capture drawnSky(const OpenGlWindow& window, scene::ICameraSceneNode* camera,
                 const core::vector3df& target)
{
    camera->setTarget(target);
    camera->updateAbsolutePosition();
    // A clear colour no sky pixel has: a face or tile left out shows.
    return window.drawnFrame(video::SColor(255, 255, 0, 255));
}

} // namespace

TEST(SkyEndToEnd, KeptSkyLooksLikeTheEnginesSkyBoxAtFullHd)
{
    OpenGlWindow window(WIDTH, HEIGHT);
    ASSERT_TRUE(window.ready()) << "no OpenGL window with the data archive";

    GameSkyboxObject sky;
    scene::ISceneNode* kept = loadSky(sky);
    ASSERT_NE(kept, nullptr);
    GameSkyNode* keptSky = static_cast<GameSkyNode*>(kept);

    // The engine's own sky box from the very textures the program's uses.
    video::ITexture* faces[6];
    for (u32 i = 0; i < 6; ++i)
        faces[i] = kept->getMaterial(i).getTexture(0);
    // The node keeps them front, left, back, right, top, bottom; the engine takes them top,
    // bottom, left, right, front, back.
    scene::ISceneNode* engineSky = gContext.sceneManager->addSkyBoxSceneNode(
        faces[4], faces[5], faces[1], faces[3], faces[0], faces[2]);
    ASSERT_NE(engineSky, nullptr);

    scene::ICameraSceneNode* camera = gContext.sceneManager->addCameraSceneNode();
    camera->setFarValue(10000.0f);
    camera->setAspectRatio(static_cast<f32>(WIDTH) / HEIGHT);
    camera->setPosition(core::vector3df(120.0f, -40.0f, 300.0f));

    // The very first frame is drawn straight into the window; the kept picture starts after.
    engineSky->setVisible(false);
    EXPECT_EQ(drawnSky(window, camera, core::vector3df(0, 0, 0)).pixels.size(),
              static_cast<size_t>(WIDTH) * HEIGHT);
    EXPECT_EQ(keptSky->facesDrawnCount(), 1u);

    // Each face's middle, and corners where three faces meet.
    const core::vector3df directions[] = {{0, 0, 1},  {0, 0, -1},       {1, 0, 0},
                                          {-1, 0, 0}, {0, 1, 0.01f},    {0, -1, 0.01f},
                                          {1, 1, 1},  {-1, -0.7f, 0.4f}};
    for (const core::vector3df& direction : directions)
    {
        SCOPED_TRACE(testing::Message() << direction.X << " " << direction.Y << " " << direction.Z);
        const core::vector3df target = camera->getPosition() + direction * 100.0f;
        kept->setVisible(false);
        engineSky->setVisible(true);
        const Capture before = drawnSky(window, camera, target);
        engineSky->setVisible(false);
        kept->setVisible(true);
        // Turned: the faces are drawn anew into the kept picture; then the camera moves without
        // turning and the kept picture is copied as it is.
        const u32 drawnBefore = keptSky->facesDrawnCount();
        const Capture turned = drawnSky(window, camera, target);
        EXPECT_EQ(keptSky->facesDrawnCount(), drawnBefore + 1);
        camera->setPosition(camera->getPosition() + core::vector3df(5.0f, 2.0f, -3.0f));
        const Capture moved = drawnSky(window, camera, camera->getPosition() + direction * 100.0f);
        EXPECT_EQ(keptSky->facesDrawnCount(), drawnBefore + 1) << "the kept picture was not used";
        ASSERT_EQ(before.pixels.size(), static_cast<size_t>(WIDTH) * HEIGHT);

        for (const Capture* after : {&turned, &moved})
        {
            ASSERT_EQ(after->pixels.size(), before.pixels.size());
            double sum = 0.0;
            int largest = 0;
            for (size_t i = 0; i < before.pixels.size(); ++i)
            {
                for (int shift = 0; shift <= 16; shift += 8)
                {
                    const int a = static_cast<int>((before.pixels[i] >> shift) & 0xff);
                    const int b = static_cast<int>((after->pixels[i] >> shift) & 0xff);
                    sum += std::abs(a - b);
                    largest = std::max(largest, std::abs(a - b));
                }
            }
            const double mean = sum / (3.0 * before.pixels.size());
            // The same faces through the same filtering: only the split of each face into
            // triangles may round a pixel's colour the other way.
            EXPECT_LE(mean, 0.05);
            EXPECT_LE(largest, 4);
            if (HasFailure())
            {
                before.saveArtefact("sky-engine");
                after->saveArtefact("sky-kept");
            }
            std::printf("sky difference looking (%.2f %.2f %.2f): mean %.3f, largest %d\n",
                        direction.X, direction.Y, direction.Z, mean, largest);
        }
    }
}
