#include "measurer/GameMeasurer.h"

using namespace irr;

GameMeasurer gMeasurer;

// Placeholder bodies until the measurer view is built: the view never opens.
void GameMeasurer::init() {}

s32 GameMeasurer::toScreenX(f32) const
{
    return 0;
}

f32 GameMeasurer::toWorldX(s32) const
{
    return 0;
}

void GameMeasurer::updateScale() {}

void GameMeasurer::open() {}

void GameMeasurer::close() {}

void GameMeasurer::layout() {}

bool GameMeasurer::handleEvent(const SEvent&)
{
    return false;
}

void GameMeasurer::addBody(const core::stringw&, const io::path&, f32, f32) {}

core::stringw formatDistance(f32)
{
    return core::stringw();
}
