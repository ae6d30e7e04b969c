// Fuzz target: an XML mesh (.irrmesh), read as the program reads its meshes: checked, loaded
// by the engine, checked again, and put into a scene node.
#include "core/appContext.h"
#include "fuzz/fuzzSupport.h"
#include "scene/meshFile.h"
#include "scene/pictureGuard.h"

#include <cstdint>

using namespace irr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const char* const meshFile = "media_meshes/fuzz.irrmesh";
    static bool started = false;
    if (!started)
    {
        startFuzzDevice();
        installPictureGuard(gContext.videoDriver);
        writeFuzzText(meshFile, "<mesh/>");
        mountFuzzFolder();
        started = true;
    }
    writeFuzzFile(meshFile, data, size);
    forgetFailedMeshes(); // every input is a new file under the same name

    scene::IAnimatedMesh* mesh = loadMesh(meshFile);
    if (mesh)
    {
        scene::IMesh* frame = mesh->getMesh(0);
        // Whatever the guard lets through, a renderer can draw.
        fuzzCheck(checkLoadedMesh(frame, gContext.videoDriver, meshFile).empty(),
                  "an accepted mesh has its indices within its vertices");
        scene::IMeshSceneNode* node = gContext.sceneManager->addMeshSceneNode(frame);
        if (node)
        {
            node->getBoundingBox();
            node->remove();
        }
        gContext.sceneManager->getMeshCache()->removeMesh(mesh);
    }
    gContext.videoDriver->removeAllTextures();
    return 0;
}
