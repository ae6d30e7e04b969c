#include "scene/GameObject.h"

#include "app/core/appContext.h"
#include "scene/GameMap.h"

using namespace irr;

GameObject::GameObject() : id(0), kind(0), node(nullptr)
{
    id = gContext.gameMap ? gContext.gameMap->getFreeId() : 1001;
    name = "Object_";
    name += id;
}

GameObject::~GameObject() = default;

void GameObject::readObject(io::IXMLReader*) {}

void GameObject::readMaterial(io::IXMLReader*) {}

void GameObject::readRotationAnimator(io::IXMLReader*) {}

void GameObject::readFlyCircleAnimator(io::IXMLReader*) {}

bool GameObject::readSharedChild(io::IXMLReader*, const core::stringc&)
{
    return false;
}

s32 GameObject::materialTypeFromName(core::stringc)
{
    return 0;
}

s32 GameObject::materialFlagFromName(core::stringc)
{
    return 14;
}

bool GameObject::boolFromName(core::stringc)
{
    return false;
}
