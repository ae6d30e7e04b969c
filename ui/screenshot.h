#pragma once

#include <irrlicht.h>

struct AppContext;

//! Saves the current view as a JPEG in the working directory; the name it built, and whether
//! the file was written.
bool takeScreenshot(AppContext& context, irr::core::stringc& fileName);
//! A freshly rendered frame, with or without the interface; null when the driver gives none.
//! The caller drops the image.
irr::video::IImage* captureFrame(AppContext& context, bool withGui);
//! The frame drawn so far, before it is shown: on OpenGL read from the back buffer, so it
//! holds only what was drawn up to now; null when the driver gives none. The caller drops it.
irr::video::IImage* readDrawnFrame(irr::video::IVideoDriver* driver);
//! The Screenshot button: takes the picture and reports the outcome in a message box.
void screenshotCommand();
