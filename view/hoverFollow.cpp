#include "view/hoverFollow.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"
#include "view/scenePick.h"

using namespace irr;

namespace
{

const video::SColor noGlow(0x00000000);
const video::SColor whiteGlow(0xffffffff);

void setGlow(scene::ISceneNode* node, video::SColor color)
{
    // Material 0 of a node without materials is the engine's shared default: never touch it.
    if (node && node->getMaterialCount() > 0)
        node->getMaterial(0).EmissiveColor = color;
}

//! The scene node of the selection-th body of the Camera window's lists, or null.
scene::ISceneNode* selectedBodyNode(s32 selection)
{
    if (!descriptions)
        return nullptr;
    s32 counted = 0;
    for (s32 i = 0; i < descriptions->itemCount; ++i)
    {
        const MapDescriptionItem& item = descriptions->items[i];
        if (item.title == "Help" || item.title == "Milky Way")
            continue;
        if (++counted != selection)
            continue;
        GameObject* object = gContext.gameMap->findObject(item.keys[0]);
        return object ? object->node : nullptr;
    }
    return nullptr;
}

} // namespace

void updateHoverPick()
{
    hoveredObject = nullptr;
    GameMap* map = gContext.gameMap;
    for (u32 i = 0; i < map->objects.size(); ++i)
        setGlow(map->objects[i]->node, noGlow);
    if (mouseLook || modalOpen)
        return;

    const core::position2d<s32> cursor = gContext.cursorControl->getPosition();
    if (isOverInterface(cursor))
        return;
    hoveredObject = pickObjectAt(cursor);
    if (hoveredObject)
        setGlow(hoveredObject->node, whiteGlow);
}

void updateCameraFollow()
{
    if (!flightCamera)
        return;
    if (lookFromSelection > 0)
    {
        if (scene::ISceneNode* node = selectedBodyNode(lookFromSelection))
            flightCamera->setPosition(node->getAbsolutePosition());
    }
    if (lookAtSelection > 0)
    {
        if (scene::ISceneNode* node = selectedBodyNode(lookAtSelection))
            flightCamera->setTarget(node->getAbsolutePosition());
    }
}
