/*
 * Wraps one of the program's meshes in an object shown by an animated mesh node; the constructor
 * builds the node, and load reads the element and then reports a mesh the cache refused.
 */
#include "scene/GameAnimatedMeshObject.h"

#include "core/appContext.h"
#include "scene/programMeshes.h"

using namespace irr;

GameAnimatedMeshObject::GameAnimatedMeshObject(const core::stringc& file)
    : animatedMeshNode(nullptr), meshFile(file)
{
    kind = KIND_ANIMATED_MESH;
    scene::IAnimatedMesh* mesh = cachedMesh(gContext.sceneManager, file);
    animatedMeshNode = gContext.sceneManager->addAnimatedMeshSceneNode(
        mesh, nullptr, -1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 0),
        core::vector3df(1, 1, 1), false);
    node = animatedMeshNode;
    if (node)
        node->setID(id);
}

GameAnimatedMeshObject::~GameAnimatedMeshObject() = default;

void GameAnimatedMeshObject::load(io::IXMLReader* reader)
{
    GameObject::load(reader);
    // Checked after reading, so the error names the object by the name its element gave rather
    // than the default one.
    if (!node)
        logMessage("ERROR: Mesh file \"%s\" of object %s is none of the program's meshes; it is "
                   "not read and the object has no node.",
                   meshFile.c_str(), name.c_str());
}
