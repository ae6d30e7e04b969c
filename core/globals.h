#pragma once

#include <irrlicht.h>

// The shared state of the running program. One thread: the engine calls the event receiver
// between frames, so handlers and per-frame steps use these without locks.

extern bool exitRequested; //!< Exit chosen; the device closes when the fade ends (dispatcher)
extern bool fadeInStarted; //!< the start-up fade-in has begun (frame)
extern irr::s32
    lookFromSelection;           //!< Camera window's "Look From" position; 0 = none (Camera window)
extern irr::s32 lookAtSelection; //!< Camera window's "Look At" position; 0 = none (Camera window)
extern irr::scene::ICameraSceneNode*
    flightCamera; //!< the free-flight camera (scene set-up, keyboard)
extern irr::scene::ICameraSceneNode*
    galaxyCamera; //!< fixed camera on the galaxy model (scene set-up)
extern irr::scene::ICameraSceneNode*
    orreryCamera; //!< camera above the Sun; null until the orrery first opens (orrery view)
extern irr::gui::IGUIInOutFader* fader;        //!< full-screen fader (interface, dispatcher)
extern irr::gui::IGUIStaticText* dateText;     //!< simulated date line (interface, text panels)
extern irr::gui::IGUIStaticText* distanceText; //!< distance line (interface, text panels)
extern irr::gui::IGUIStaticText*
    clockPausedText; //!< the time-speed panel's pause mark (interface, text panels)
extern irr::gui::IGUIStaticText*
    clockReverseText; //!< the time-speed panel's "REVERSE" mark (interface, text panels)
extern irr::gui::IGUIStaticText*
    clockRealTimeText; //!< the time-speed panel's "REAL TIME" mark (interface, text panels)
extern double startDateUnixSeconds; //!< the clock's first moment when chosen (command line)
extern bool startDateChosen; //!< the clock starts at startDateUnixSeconds, not now (command line)
extern irr::gui::IGUIStaticText*
    sysInfoText; //!< system info line; null while closed (SysInfo window)
extern irr::gui::IGUIStaticText*
    cameraChoiceText; //!< the Camera window's Look choices under the camera panel (interface)
extern const char* const monthNames[12]; //!< "Jan" to "Dec"

//! Puts every shared variable back to its start value (start-up and tests).
void resetGlobals();
