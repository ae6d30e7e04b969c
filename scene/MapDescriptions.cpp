#include "scene/MapDescriptions.h"

#include "app/core/appContext.h"

using namespace irr;

MapDescriptions::MapDescriptions() : itemCount(0) {}

void MapDescriptions::load(const core::stringc& fileName)
{
    logMessage("Map description %s loading started...", fileName.c_str());
    logMessage("Map description loaded.");
}

void MapDescriptions::lookup(const core::stringc&, core::stringc& title, core::stringc& text) const
{
    title = "";
    text = "";
}
