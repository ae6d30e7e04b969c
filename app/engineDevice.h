#pragma once

#include <irrlicht.h>

struct EngineHandles;
struct Settings;

//! Creates the engine device from the settings (falling back to OpenGL, then the software
//! renderer), with the receiver for its events, and stores its interfaces in the handles. The
//! window size is held within the screen and the renderer's limit. False when no device could
//! be made.
bool createEngineDevice(Settings& settings, irr::IEventReceiver* receiver, EngineHandles& engine);
