#pragma once

#include <irrlicht.h>

//! Every engine interface the program talks to. The engine owns them all; they are set once
//! the device exists and stay valid until it is dropped at exit.
struct EngineHandles
{
    irr::IrrlichtDevice* device = nullptr;                          //!< the engine device
    irr::video::IVideoDriver* videoDriver = nullptr;                //!< the device's video driver
    irr::scene::ISceneManager* sceneManager = nullptr;              //!< the device's scene manager
    irr::scene::ISceneCollisionManager* collisionManager = nullptr; //!< screen picks
    irr::gui::ICursorControl* cursorControl = nullptr;              //!< the mouse cursor
    irr::gui::IGUIEnvironment* guiEnvironment = nullptr;            //!< the GUI environment
    irr::gui::IGUISkin* guiSkin = nullptr;                          //!< the GUI environment's skin
    irr::io::IFileSystem* fileSystem = nullptr;                     //!< the engine's file system
    irr::IOSOperator* osOperator = nullptr;                         //!< OS queries for system info
    irr::ILogger* logger = nullptr; //!< null until the device exists
    irr::ITimer* timer = nullptr;   //!< the virtual (simulated) clock
};

//! The running program's engine interfaces.
extern EngineHandles gContext;

//! Stores the device and every engine interface the program uses.
void cacheEngineInterfaces(EngineHandles& context, irr::IrrlichtDevice* device);

//! printf-style log line: to the engine's logger, or to standard output before it exists.
void logMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
