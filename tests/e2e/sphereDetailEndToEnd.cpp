// A sphere seen only a few pixels across is drawn from the coarse sphere: on OpenGL it must look
// as the fine sphere drew it, textured and lit from the side so that the line between day and
// night crosses the disc, at sizes up to just under the change-over.
#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameMeshObject.h"
#include "scene/programMeshes.h"
#include "scene/sphereDetail.h"
#include "tests/support/openGlWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <irrlicht.h>

using namespace irr;

namespace
{

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
const video::SColor black(255, 0, 0, 0);

} // namespace

TEST(SphereDetailEndToEnd, CoarseSphereLooksLikeTheFineOneBelowTheChangeOver)
{
    OpenGlWindow window(WIDTH, HEIGHT);
    ASSERT_TRUE(window.ready()) << "no OpenGL window with the data archive";
    scene::ISceneManager* scene = gContext.sceneManager;
    addProgramMeshes(scene);

    // A body as the maps make one: Jupiter's picture and normals on the fine sphere.
    GameMap map;
    GameMeshObject* body = new GameMeshObject(FINE_SPHERE_MESH);
    map.addObject(body);
    ASSERT_NE(body->meshNode, nullptr);
    video::ITexture* picture = gContext.videoDriver->getTexture("media_textures/jupiter.jpg");
    ASSERT_NE(picture, nullptr);
    body->meshNode->setMaterialTexture(0, picture);
    body->meshNode->setMaterialFlag(video::EMF_NORMALIZE_NORMALS, true);
    const f32 bodyRadius = 13.25f;
    body->meshNode->setScale(core::vector3df(bodyRadius));
    body->meshNode->setRotation(core::vector3df(0, 0, 3.13f));
    // The Sun's light from the side and a little behind, and the faint light that keeps the
    // night grey.
    scene::ILightSceneNode* sun = scene->addLightSceneNode(
        nullptr, core::vector3df(0, 0, 0), video::SColorf(1.0f, 0.97f, 0.9f), 25000.0f);
    sun->getLightData().AmbientColor = video::SColorf(0.09f, 0.09f, 0.11f);
    const core::vector3df fromBody(-5000.0f, 0.0f, 2000.0f);

    scene::ICameraSceneNode* camera = scene->addCameraSceneNode();
    camera->setAspectRatio(static_cast<f32>(WIDTH) / HEIGHT);
    camera->setFarValue(100000.0f);
    camera->setPosition(core::vector3df(0, 0, 0));
    camera->setTarget(core::vector3df(0, 0, 1));
    camera->updateAbsolutePosition();
    scene::IMesh* fine = cachedMesh(scene, FINE_SPHERE_MESH);
    scene::IMesh* coarse = cachedMesh(scene, COARSE_SPHERE_MESH);
    ASSERT_NE(coarse, nullptr);

    for (const f32 pixels : {1.5f, 4.0f, 6.0f, COARSE_SPHERE_PIXELS - 0.5f})
    {
        SCOPED_TRACE(testing::Message() << "radius " << pixels << " px");
        // Near first: the body is back on its own sphere and keeps its picture.
        body->meshNode->setPosition(core::vector3df(0, 0, bodyRadius * 3));
        body->meshNode->updateAbsolutePosition();
        matchSphereDetail(map, *camera, HEIGHT);
        ASSERT_EQ(body->meshNode->getMesh(), fine);
        ASSERT_EQ(body->meshNode->getMaterial(0).getTexture(0), picture);

        // The distance at which the body spans that radius.
        const f32 slope = camera->getProjectionMatrix()[5] * 0.5f * HEIGHT;
        const f32 distance =
            std::sqrt(std::pow(bodyRadius * slope / pixels, 2.0f) + bodyRadius * bodyRadius);
        const core::vector3df at(distance * 0.1f, distance * 0.05f, distance);
        body->meshNode->setPosition(at);
        body->meshNode->updateAbsolutePosition();
        sun->setPosition(at + fromBody);
        const Capture fineFrame = window.drawnFrame(black);
        matchSphereDetail(map, *camera, HEIGHT);
        ASSERT_EQ(body->meshNode->getMesh(), coarse);
        ASSERT_EQ(body->meshNode->getMaterial(0).getTexture(0), picture);
        EXPECT_TRUE(body->meshNode->getMaterial(0).NormalizeNormals);
        const Capture coarseFrame = window.drawnFrame(black);

        // Over the disc's pixels (lit in either frame): how far the colours stray, and how
        // many pixels stray visibly.
        int discPixels = 0;
        int largest = 0;
        double sum = 0.0;
        int visible = 0;
        for (size_t i = 0; i < fineFrame.pixels.size(); ++i)
        {
            if (fineFrame.pixels[i] == 0 && coarseFrame.pixels[i] == 0)
                continue;
            ++discPixels;
            int pixelLargest = 0;
            for (int shift = 0; shift <= 16; shift += 8)
            {
                const int a = static_cast<int>((fineFrame.pixels[i] >> shift) & 0xff);
                const int b = static_cast<int>((coarseFrame.pixels[i] >> shift) & 0xff);
                sum += std::abs(a - b);
                pixelLargest = std::max(pixelLargest, std::abs(a - b));
            }
            largest = std::max(largest, pixelLargest);
            if (pixelLargest > 24)
                ++visible;
        }
        ASSERT_GT(discPixels, 0) << "the body is not in the frame";
        const double mean = sum / (3.0 * discPixels);
        std::printf("radius %.1f px: %d pixels, mean difference %.2f, largest %d, %d above 24\n",
                    pixels, discPixels, mean, largest, visible);
        // Measured: a mean of 2 to 2.5 levels; a few pixels on the outline or the line between
        // day and night differ by more.
        EXPECT_LE(mean, 4.0);
        EXPECT_LE(visible, discPixels / 20 + 1);
        if (HasFailure())
        {
            fineFrame.saveArtefact("sphere-fine");
            coarseFrame.saveArtefact("sphere-coarse");
        }
    }
}
