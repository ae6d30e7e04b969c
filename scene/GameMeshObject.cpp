/*
 * Wraps one of the program's meshes in an object shown by a static mesh node; the constructor
 * builds the node, and load reads the element and then reports a mesh the cache refused.
 */
#include "scene/GameMeshObject.h"

#include "core/appContext.h"
#include "scene/programMeshes.h"

using namespace irr;

GameMeshObject::GameMeshObject(const core::stringc& file) : meshNode(nullptr), meshFile(file)
{
    kind = KIND_MESH;
    scene::IAnimatedMesh* mesh = cachedMesh(gContext.sceneManager, file);
    meshNode = gContext.sceneManager->addMeshSceneNode(mesh, nullptr, -1, core::vector3df(0, 0, 0),
                                                       core::vector3df(0, 0, 0),
                                                       core::vector3df(1, 1, 1), false);
    node = meshNode;
    if (node)
        node->setID(id);
}

GameMeshObject::~GameMeshObject() = default;

void GameMeshObject::load(io::IXMLReader* reader)
{
    GameObject::load(reader);
    // Checked after the whole element is read, so the error carries the name the element gave, not
    // Object_ and the id.
    if (!node)
        logMessage("ERROR: Mesh file \"%s\" of object %s is none of the program's meshes; it is "
                   "not read and the object has no node.",
                   meshFile.c_str(), name.c_str());
}
