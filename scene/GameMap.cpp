#include "scene/GameMap.h"

#include "core/appContext.h"
#include "scene/GameAnimatedMeshObject.h"
#include "scene/GameBillboardObject.h"
#include "scene/GameLightObject.h"
#include "scene/GameMeshObject.h"
#include "scene/GameObject.h"
#include "scene/GameSkyboxObject.h"
#include "scene/elementReader.h"
#include "scene/xmlFile.h"

#include <algorithm>
#include <vector>

using namespace irr;

namespace
{

//! Map shifts up to this squared length are taken as no shift.
constexpr f32 minimumShiftSquared = 0.0001f;

//! Object ids count from here.
constexpr s32 firstId = 1001;

} // namespace

GameMap* activeMap = nullptr;

GameMap::GameMap() : idsInSequence(true) {}

GameMap::~GameMap()
{
    // In registration order, as the objects were made.
    for (std::unique_ptr<GameObject>& object : objects)
        object.reset();
}

GameObject* GameMap::createAndLoad(GameObject* object, io::IXMLReader* reader)
{
    // Registered before its element is read, so the element can name it by its default name.
    addObject(object);
    object->load(reader);
    return object;
}

GameObject* GameMap::readObjectElement(const core::stringc& elementName, io::IXMLReader* reader)
{
    if (elementName == "skybox")
    {
        GameObject* object = createAndLoad(new GameSkyboxObject(), reader);
        logMessage("Skybox loaded.");
        return object;
    }
    if (elementName == "light")
    {
        GameObject* object = createAndLoad(new GameLightObject(), reader);
        logMessage("Light %s loaded.", object->name.c_str());
        return object;
    }
    if (elementName == "billboard")
    {
        GameObject* object = createAndLoad(new GameBillboardObject(), reader);
        logMessage("Billboard %s loaded.", object->name.c_str());
        return object;
    }
    if (elementName == "animatedmesh")
    {
        const core::stringc file = textAttribute(reader, L"file");
        GameObject* object = createAndLoad(new GameAnimatedMeshObject(file), reader);
        logMessage("AnimatedMesh %s loaded.", object->name.c_str());
        return object;
    }
    if (elementName == "pointcloud")
    {
        GameObject* object = pointcloudFactory ? pointcloudFactory() : nullptr;
        if (!object)
        {
            logMessage("ERROR: Pointcloud element cannot be read: point clouds are not available; "
                       "element skipped.");
            readElement(reader, "pointcloud", [](const core::stringc&) {});
            return nullptr;
        }
        createAndLoad(object, reader);
        logMessage("Pointcloud %s loaded.", object->name.c_str());
        return object;
    }
    if (elementName == "mesh")
    {
        const core::stringc file = textAttribute(reader, L"file");
        GameObject* object = createAndLoad(new GameMeshObject(file), reader);
        logMessage("Mesh %s loaded.", object->name.c_str());
        return object;
    }
    return nullptr;
}

void GameMap::loadMap(const core::stringc& fileName)
{
    logMessage("Map %s loading started...", fileName.c_str());
    io::IXMLReader* reader = openXmlFile(fileName);
    scene::ISceneNode* root = gContext.sceneManager->getRootSceneNode();
    core::vector3df mapShift(0, 0, 0);

    readElement(reader, nullptr,
                [&](const core::stringc& elementName)
                {
                    if (elementName == "mapshift")
                    {
                        // An end tag </mapshift> has no attributes and so resets the shift.
                        mapShift = vectorAttributes(reader);
                        return;
                    }
                    GameObject* object = readObjectElement(elementName, reader);
                    // Top-level nodes move with the file's shift, after their own placement;
                    // children move with their parent instead.
                    if (object && object->node && object->node->getParent() == root &&
                        mapShift.getLengthSQ() > minimumShiftSquared)
                        object->node->setPosition(object->node->getPosition() + mapShift);
                });

    if (reader)
        reader->drop();
    logMessage("Map %s loaded.", fileName.c_str());
}

void GameMap::addObject(GameObject* object)
{
    // Ids are fixed once an object is registered.
    if (object->id != firstId + static_cast<s32>(objects.size()))
        idsInSequence = false;
    objects.emplace_back(object);
}

GameObject* GameMap::findObjectQuietly(const core::stringc& name) const
{
    for (u32 i = 0; i < objects.size(); ++i)
    {
        if (objects[i]->name == name)
            return objects[i].get();
    }
    return nullptr;
}

GameObject* GameMap::findObject(const core::stringc& name)
{
    if (GameObject* found = findObjectQuietly(name))
        return found;
    if (missingReported.linear_search(name) < 0)
    {
        missingReported.push_back(name);
        logMessage("ERROR: object %s not found!", name.c_str());
    }
    return nullptr;
}

s32 GameMap::getFreeId() const
{
    // Every object takes its id here at construction, so a scan per call would make loading a
    // map quadratic or worse in its object count.
    if (idsInSequence)
        return firstId + static_cast<s32>(objects.size());
    std::vector<s32> taken;
    taken.reserve(objects.size());
    for (u32 i = 0; i < objects.size(); ++i)
        taken.push_back(objects[i]->id);
    std::sort(taken.begin(), taken.end());
    s32 candidate = firstId;
    for (s32 id : taken)
    {
        if (id == candidate)
            ++candidate;
        else if (id > candidate)
            break;
    }
    return candidate;
}
