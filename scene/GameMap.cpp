#include "scene/GameMap.h"

#include "app/core/appContext.h"
#include "scene/GameObject.h"

using namespace irr;

namespace
{
GameMap::PointcloudFactory pointcloudFactory = nullptr;
}

void GameMap::setPointcloudFactory(PointcloudFactory factory)
{
    pointcloudFactory = factory;
}

GameMap::GameMap() : objectCount(0) {}

GameMap::~GameMap()
{
    for (u32 i = 0; i < objects.size(); ++i)
        delete objects[i];
    objects.clear();
    objectCount = 0;
}

void GameMap::loadMap(const core::stringc& fileName)
{
    logMessage("Map %s loading started...", fileName.c_str());
    logMessage("Map %s loaded.", fileName.c_str());
}

void GameMap::addObject(GameObject* object)
{
    objects.push_back(object);
    ++objectCount;
}

GameObject* GameMap::findObject(const core::stringc& name)
{
    for (u32 i = 0; i < objects.size(); ++i)
    {
        if (objects[i]->name == name)
            return objects[i];
    }
    logMessage("ERROR: object %s not found!", name.c_str());
    return nullptr;
}

s32 GameMap::getFreeId() const
{
    return 1001 + objectCount;
}
