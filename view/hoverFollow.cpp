#include "view/hoverFollow.h"

#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"
#include "view/modalWindows.h"
#include "view/scenePick.h"
#include "view/viewState.h"

using namespace irr;

namespace
{

const video::SColor noGlow(0x00000000);
const video::SColor whiteGlow(0xffffffff);

// A body chosen to look both from and at is seen from this many of its radii from its centre,
// and from no nearer than the minimum (a labelled point has no radius).
const f32 standOffRadii = 3.0f;
const f32 minimumStandOff = 10.0f;
// Closer than this the camera's position and its target count as one point.
const f32 minimumAimDistance = 0.001f;

void setGlow(scene::ISceneNode* node, video::SColor color)
{
    // Every material: a large point cloud spreads over several buffers, one material each.
    // Only indices below the count: beyond it lies the engine's shared default material.
    if (!node)
        return;
    for (u32 i = 0; i < node->getMaterialCount(); ++i)
        node->getMaterial(i).EmissiveColor = color;
}

//! The scene node of the selection-th body of the Camera window's lists, or null.
scene::ISceneNode* selectedBodyNode(s32 selection)
{
    GameObject* object = cameraListObject(selection);
    return object ? object->node : nullptr;
}

//! Where the Sun stands; the registry is searched quietly, as this runs every frame.
bool findSunPosition(core::vector3df& position)
{
    const GameObject* sun = activeMap->findObjectQuietly("Sun");
    if (!sun || !sun->node)
        return false;
    position = sun->node->getAbsolutePosition();
    return true;
}

//! Puts the camera just outside the body on its Sun side, looking at it: its lit face fills
//! the view. For the Sun itself, or without one, the camera keeps the side it is on.
void viewFromOutside(scene::ISceneNode* body)
{
    scene::ICameraSceneNode* camera = viewState().flightCamera;
    const core::vector3df centre = body->getAbsolutePosition();
    const f32 radius = drawnRadius(body);
    const f32 distance = core::min_(core::max_(radius * standOffRadii, minimumStandOff),
                                    camera->getFarValue() * 0.5f);
    core::vector3df side;
    core::vector3df sun;
    if (findSunPosition(sun) && sun.getDistanceFrom(centre) > radius)
        side = sun - centre;
    else
        side = camera->getAbsolutePosition() - centre;
    if (side.getLength() < minimumAimDistance)
        side.set(0.0f, 0.0f, -1.0f);
    camera->setPosition(centre + side.normalize() * distance);
    camera->updateAbsolutePosition();
    camera->setTarget(centre);
}

} // namespace

namespace
{

//! The described item at this position of the Camera window's lists; null when none is there.
const MapDescriptionItem* cameraListItem(s32 selection)
{
    if (!descriptions || selection < 1)
        return nullptr;
    s32 counted = 0;
    for (s32 i = 0; i < descriptions->itemCount; ++i)
    {
        const MapDescriptionItem& item = descriptions->items[i];
        if (item.title == "Help" || item.title == "Milky Way")
            continue;
        if (++counted == selection)
            return &item;
    }
    return nullptr;
}

} // namespace

GameObject* cameraListObject(s32 selection)
{
    const MapDescriptionItem* item = cameraListItem(selection);
    return item ? activeMap->findObject(item->keys[0]) : nullptr;
}

core::stringc cameraListTitle(s32 selection)
{
    const MapDescriptionItem* item = cameraListItem(selection);
    return item ? item->title : core::stringc();
}

f32 drawnRadius(scene::ISceneNode* node)
{
    const core::vector3df half = node->getBoundingBox().getExtent() * 0.5f;
    const core::vector3df scale = node->getAbsoluteTransformation().getScale();
    return core::max_(half.X, half.Y, half.Z) * core::max_(scale.X, scale.Y, scale.Z);
}

void updateHoverPick()
{
    GameObject*& hovered = viewState().hoveredObject;
    hovered = nullptr;
    GameMap* map = activeMap;
    for (u32 i = 0; i < map->objects.size(); ++i)
        setGlow(map->objects[i]->node, noGlow);
    if (viewState().mouseLook || modalWindowOpen())
        return;

    const core::position2d<s32> cursor = gContext.cursorControl->getPosition();
    if (isOverInterface(cursor))
        return;
    hovered = pickObjectAt(cursor);
    if (hovered)
        setGlow(hovered->node, whiteGlow);
}

void updateCameraFollow()
{
    const ViewState& state = viewState();
    if (!state.flightCamera)
        return;
    scene::ISceneNode* from =
        state.lookFromSelection > 0 ? selectedBodyNode(state.lookFromSelection) : nullptr;
    scene::ISceneNode* at =
        state.lookAtSelection > 0 ? selectedBodyNode(state.lookAtSelection) : nullptr;
    // A camera aimed at its own position has no direction: the picture would freeze.
    if (from && at &&
        from->getAbsolutePosition().getDistanceFrom(at->getAbsolutePosition()) < minimumAimDistance)
    {
        viewFromOutside(from);
        return;
    }
    if (from)
        state.flightCamera->setPosition(from->getAbsolutePosition());
    if (at)
        state.flightCamera->setTarget(at->getAbsolutePosition());
}
