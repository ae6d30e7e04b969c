#pragma once

#include "core/writeResult.h"

#include <irrlicht.h>
#include <optional>

//! The program's settings: what the settings file holds, and how each frame is cleared.
struct Settings
{
    irr::s32 bitsPerPixel = 32;                   //!< colour depth asked of the device
    irr::s32 width = 800;                         //!< window width; the layout's width
    irr::s32 height = 600;                        //!< window height; the layout's height
    irr::s32 driverType = irr::video::EDT_OPENGL; //!< engine driver type (E_DRIVER_TYPE)
    bool fullscreen = false;                      //!< device created full screen
    bool antialias = false;                       //!< read, shown and saved; passed to nothing
    bool vsync = true;                            //!< device created with vertical sync
    bool clearZBuffer = true;                     //!< second argument of every beginScene
    bool clearBackBuffer = true;                  //!< first argument of every beginScene
    irr::video::SColor clearColor{0xff647896};    //!< colour the back buffer is cleared to
    bool backgroundRendering = false;             //!< keep drawing while the window is inactive
    irr::s32 screenshotQuality = 100;             //!< JPEG quality of screenshots, 1..100
    bool screenshotWithoutGui = false;            //!< screenshots leave the interface out
    irr::s32 interfaceScale = 100;                //!< interface size in percent: 100, 150, 200
};

//! The running program's settings. Start-up reads them from the settings file and may shrink
//! the window to the screen; afterwards the Options window's Save writes the three that act at
//! once, the sky box turns off the back-buffer clear and the Ruler button sets the clear.
extern Settings gSettings;

//! A renderer as the settings file names it and as the Options window shows it.
struct DriverName
{
    const char* keyword;            //!< its word in the settings file
    const wchar_t* title;           //!< its name in the Options window
    irr::video::E_DRIVER_TYPE type; //!< the engine's driver type
    bool saved;                     //!< offered by the Options window and written as is
};

//! Every renderer the settings file can name; the saved ones in the Options window's order.
extern const DriverName driverNames[6];

//! The settings file's word for the driver type, or "unknown".
const char* driverKeyword(irr::s32 type);

//! The settings the keyword file names laid over the base; every bad keyword or value is
//! logged (the setting then keeps the base's value, a refused quality becomes 100). Nothing,
//! with one error line, when the file cannot be read.
std::optional<Settings> loadConfig(const char* fileName, const Settings& base = Settings());

//! The exact bytes of the settings file for these settings: one CRLF line per keyword.
irr::core::stringc formatConfigText(const Settings& settings);

//! Writes the settings file as a whole: beside the old one under a temporary name, flushed to
//! the disk, checked and renamed over it. On failure an error line is logged and the old file
//! stays as it was.
WriteResult writeConfigFile(const irr::io::path& fileName, const Settings& settings);
