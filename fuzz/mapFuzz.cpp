// Fuzz target: the map loader on arbitrary map XML, read through the engine's file system on
// the NULL driver. The program's own meshes are in the mesh cache as in the program; the texture
// names of the shipped maps (and a few more) and one more mesh lead to tiny files the target
// writes with the engine's own writers at the start; the registry, the scene and the caches are
// emptied after every input so that memory stays flat.
#include "core/appContext.h"
#include "core/random.h"
#include "core/simClock.h"
#include "fuzz/fuzzSupport.h"
#include "pointcloud/GamePointcloudObject.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/programMeshes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <irrlicht.h>
#include <memory>

using namespace irr;

namespace
{

const char* const textureFiles[] = {
    "media_textures/sun.jpg",      "media_textures/mercury.jpg",  "media_textures/venus.jpg",
    "media_textures/earth.jpg",    "media_textures/moon.jpg",     "media_textures/mars.jpg",
    "media_textures/ceres.jpg",    "media_textures/jupiter.jpg",  "media_textures/io.jpg",
    "media_textures/europa.jpg",   "media_textures/ganymede.jpg", "media_textures/callisto.jpg",
    "media_textures/saturn.jpg",   "media_textures/titan.jpg",    "media_textures/uranus.jpg",
    "media_textures/neptune.jpg",  "media_textures/pluto.jpg",    "media_textures/saturn_rings.png",
    "media_pointcloud/corona.png", "media_pointcloud/glow0.png",  "media_pointcloud/glow1.png",
    "media_pointcloud/rock0.jpg",  "media_pointcloud/rock1.jpg",  "media_pointcloud/ice0.jpg",
    "media_pointcloud/ice1.jpg",   "media_sky/sky_top.jpg",       "media_sky/sky_bottom.jpg",
    "media_sky/sky_left.jpg",      "media_sky/sky_right.jpg",     "media_sky/sky_front.jpg",
    "media_sky/sky_back.jpg",      "textures/tiny.png",           "textures/tiny.tga",
};

void writeMesh(const char* relativePath, scene::IMesh* mesh)
{
    writeFuzzText(relativePath, "");
    scene::IMeshWriter* writer = gContext.sceneManager->createMeshWriter(scene::EMWT_OBJ);
    io::IWriteFile* file = gContext.fileSystem->createAndWriteFile(fuzzPath(relativePath).c_str());
    if (!writer || !file || !writer->writeMesh(file, mesh))
    {
        std::fprintf(stderr, "fuzz: cannot write %s\n", relativePath);
        std::abort();
    }
    file->drop();
    writer->drop();
}

//! A tiny mesh and 4 by 4 pictures under every name in the table.
void writeResources()
{
    scene::IMesh* cube = gContext.sceneManager->getGeometryCreator()->createCubeMesh();
    writeMesh("meshes/tiny.obj", cube);
    cube->drop();

    video::IImage* picture =
        gContext.videoDriver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(4, 4));
    picture->fill(video::SColor(200, 90, 160, 230));
    for (const char* path : textureFiles)
    {
        writeFuzzText(path, "");
        if (!gContext.videoDriver->writeImageToFile(picture, fuzzPath(path).c_str()))
        {
            std::fprintf(stderr, "fuzz: cannot write %s\n", path);
            std::abort();
        }
    }
    picture->drop();
}

//! What the registry promises whatever the file held.
void checkRegistry(const GameMap& map)
{
    for (u32 i = 0; i < map.objects.size(); ++i)
    {
        fuzzCheck(map.objects[i] != nullptr, "registered objects are not null");
        fuzzCheck(map.objects[i]->id == static_cast<s32>(1001 + i), "ids run from 1001 in order");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool started = false;
    if (!started)
    {
        startFuzzDevice();
        writeResources();
        writeFuzzText("maps/fuzz.xml", "<map/>");
        mountFuzzFolder();
        started = true;
    }
    writeFuzzFile("maps/fuzz.xml", data, size);

    resetSimulatedClock();
    seedRandom(1);
    auto registry = std::make_unique<GameMap>();
    activeMap = registry.get();
    registerPointcloudObjects(*registry);
    addProgramMeshes(gContext.sceneManager);
    activeMap->loadMap("maps/fuzz.xml");
    checkRegistry(*activeMap);
    // One animation step runs what the elements attached to the nodes.
    gContext.sceneManager->getRootSceneNode()->OnAnimate(1000);

    activeMap = nullptr;
    registry.reset();
    gContext.sceneManager->clear();
    gContext.sceneManager->getMeshCache()->clearUnusedMeshes();
    gContext.videoDriver->removeAllTextures();
    return 0;
}
