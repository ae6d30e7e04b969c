/*
 * Owns the receiver, map and descriptions, and publishes raw pointers to them for the rest of the
 * program while they live.
 */
#include "app/programObjects.h"

#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/MapDescriptions.h"
#include "ui/GameEventReceiver.h"
#include "view/viewState.h"

ProgramObjects::ProgramObjects()
    : receiver(std::make_unique<GameEventReceiver>()), map(std::make_unique<GameMap>()),
      descriptionStore(std::make_unique<MapDescriptions>())
{
    activeMap = map.get();
    descriptions = descriptionStore.get();
}

// activeMap and descriptions are nulled before their owners are reset, and the view's hovered
// object is cleared too.
ProgramObjects::~ProgramObjects()
{
    descriptions = nullptr;
    descriptionStore.reset();
    viewState().hoveredObject = nullptr;
    activeMap = nullptr;
    map.reset();
    if (gContext.device)
        gContext.device->setEventReceiver(nullptr);
    receiver.reset();
}
