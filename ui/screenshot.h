#pragma once

#include "core/jpegFile.h"
#include "core/writeResult.h"

#include <ctime>
#include <irrlicht.h>

struct EngineHandles;
struct Settings;

//! "FOLDER/heliovista-2026-12-16-183005.jpg" for that local time; when that file exists,
//! "-2", "-3" and so on are added before the extension until the name is free.
irr::core::stringc screenshotFileName(const irr::core::stringc& folder, const std::tm& localTime);
//! Saves the current view as a JPEG in the picture folder (made when missing), named from the
//! local time; the full path it chose, and whether the file was written and if not, why.
WriteResult takeScreenshot(const EngineHandles& engine, const Settings& settings,
                           irr::core::stringc& fileName);
//! A freshly rendered frame, with or without the interface; empty when the driver gives none.
PlainPicture captureFrame(const EngineHandles& engine, const Settings& settings, bool withGui);
//! The frame drawn so far, before it is shown: on OpenGL read from the back buffer as it lies
//! there (no conversion on the drawing thread), so it holds only what was drawn up to now;
//! empty when the driver gives none.
PlainPicture readDrawnFrame(irr::video::IVideoDriver* driver);
//! The Screenshot button: takes the picture and reports the outcome in a message box.
void screenshotCommand();
