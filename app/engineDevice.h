#pragma once

struct AppContext;

//! Creates the engine device from the settings (falling back to OpenGL, then the software
//! renderer) and caches its interfaces in the context; false when no device could be made.
bool createEngineDevice(AppContext& context);
