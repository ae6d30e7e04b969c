#include "view/hoverFollow.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"

using namespace irr;

namespace
{

const video::SColor noGlow(0x00000000);
const video::SColor whiteGlow(0xffffffff);

// The button rows along the top and the speed panels along both sides are not scene.
const s32 topStripHeight = 45;
const s32 sideStripWidth = 30;

void setGlow(scene::ISceneNode* node, video::SColor color)
{
    // Every material: a large point cloud spreads over several buffers, one material each.
    // Only indices below the count: beyond it lies the engine's shared default material.
    if (!node)
        return;
    for (u32 i = 0; i < node->getMaterialCount(); ++i)
        node->getMaterial(i).EmissiveColor = color;
}

bool isOverInterface(const core::position2d<s32>& cursor)
{
    return cursor.Y <= topStripHeight || cursor.X <= sideStripWidth ||
           cursor.X >= gContext.width - sideStripWidth;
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

//! The engine's bounding-box pick with every camera left out.
scene::ISceneNode* pickNodeAt(const core::position2d<s32>& cursor)
{
    // With mask 0 the cameras take part too, and the engine tests a camera's frustum box in
    // the wrong frame: seen from most headings it wins at distance 0 and hides every body.
    // Hidden nodes are not picked, so the cameras are hidden for the pick alone.
    core::array<scene::ISceneNode*> hidden;
    for (scene::ISceneNode* child : gContext.sceneManager->getRootSceneNode()->getChildren())
    {
        if (child->getType() == scene::ESNT_CAMERA && child->isVisible())
        {
            child->setVisible(false);
            hidden.push_back(child);
        }
    }
    scene::ISceneNode* picked =
        gContext.collisionManager->getSceneNodeFromScreenCoordinatesBB(cursor, 0, false);
    for (u32 i = 0; i < hidden.size(); ++i)
        hidden[i]->setVisible(true);
    return picked;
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
    // Only registry nodes count: the pick may also yield nodes no object owns.
    scene::ISceneNode* picked = pickNodeAt(cursor);
    if (!picked)
        return;
    for (u32 i = 0; i < map->objects.size(); ++i)
    {
        GameObject* object = map->objects[i];
        if (object->node != picked || object->node->getMaterialCount() == 0)
            continue;
        hoveredObject = object;
        setGlow(object->node, whiteGlow);
    }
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
