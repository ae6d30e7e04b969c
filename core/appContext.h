#pragma once

#include <irrlicht.h>

class GameEventReceiver;
class GameMap;

//! The program's settings and every engine interface it talks to, in one record.
struct AppContext
{
    irr::s32 bitsPerPixel;         //!< colour depth asked of the device
    irr::s32 width;                //!< window width; the interface is laid out from it
    irr::s32 height;               //!< window height; the interface is laid out from it
    irr::s32 driverType;           //!< engine driver type (video::E_DRIVER_TYPE)
    bool fullscreen;               //!< device created full screen
    bool antialias;                //!< read, shown and saved; passed to nothing
    bool vsync;                    //!< device created with vertical sync
    bool clearZBuffer;             //!< second argument of every beginScene
    bool clearBackBuffer;          //!< first argument of every beginScene
    irr::video::SColor clearColor; //!< colour the back buffer is cleared to
    bool backgroundRendering;      //!< keep drawing while the window is inactive
    irr::s32 screenshotQuality;    //!< JPEG quality of screenshots, 1..100
    bool screenshotWithoutGui;     //!< screenshots render a frame without the interface
    irr::s32 interfaceScale;       //!< size of the interface in percent: 100, 150 or 200

    irr::IrrlichtDevice* device;                          //!< the engine device
    irr::video::IVideoDriver* videoDriver;                //!< the device's video driver
    irr::scene::ISceneManager* sceneManager;              //!< the device's scene manager
    irr::scene::ISceneCollisionManager* collisionManager; //!< screen picks
    irr::gui::ICursorControl* cursorControl;              //!< the mouse cursor
    irr::gui::IGUIEnvironment* guiEnvironment;            //!< the GUI environment
    irr::gui::IGUISkin* guiSkin;                          //!< the GUI environment's skin
    irr::io::IFileSystem* fileSystem;                     //!< the engine's file system
    irr::IOSOperator* osOperator;                         //!< OS queries for system info
    irr::ILogger* logger;                                 //!< null until the device exists
    irr::ITimer* timer;                                   //!< the virtual (simulated) clock
    GameEventReceiver* eventReceiver;                     //!< the program's one receiver
    GameMap* gameMap;                                     //!< the one map registry
};

//! One video mode offered in the Options window's resolution list.
struct VideoModeEntry
{
    irr::s32 width;
    irr::s32 height;
    irr::s32 bitsPerPixel;
};

//! Capacity of the resolution list.
constexpr int VIDEO_MODE_TABLE_SIZE = 1024;

//! The running program's context.
extern AppContext gContext;

//! Entry k is the mode shown as item k of the last opened resolution list.
extern VideoModeEntry videoModeTable[VIDEO_MODE_TABLE_SIZE];

//! Clears the record and puts in the default settings; all handles null.
void initAppContext(AppContext& context);

//! Stores the device and every engine interface the program uses in the context.
void cacheEngineInterfaces(AppContext& context, irr::IrrlichtDevice* device);

//! Overlays the settings that the keyword file names; logs every bad keyword or value.
void loadConfig(const irr::core::stringc& fileName, AppContext& context);

//! The exact bytes of the ten-line settings file for these settings.
irr::core::stringc formatConfigText(const AppContext& settings);

//! Writes the settings file as a whole: beside the old one under a temporary name, flushed to
//! the disk, checked and renamed over it. False, with an error line and the reason, when any
//! step fails; the old file then stays as it was.
bool writeConfigFile(const irr::io::path& fileName, const AppContext& settings,
                     irr::core::stringc& reason);

//! printf-style log line: to the engine's logger, or to standard output before it exists.
void logMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
