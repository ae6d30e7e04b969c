#pragma once

#include <irrlicht.h>

// The shared state of the running program. One thread: the engine calls the event receiver
// between frames, so handlers and per-frame steps use these without locks.

//! The time speed of real time: one simulated second per real second.
constexpr irr::f32 REAL_TIME_SPEED = 0.001f;
extern irr::f32 timeSpeed; //!< virtual timer speed; 0.06 = a simulated minute per second (keyboard)
extern irr::f32 cameraSpeed; //!< flight camera speed before the time compensation (keyboard)
extern irr::s32 bodyCount;   //!< rows of the body scale table in use (scene set-up)
extern irr::s32 pendingKey;  //!< key code a speed button hands to the keyboard handler (dispatcher)
extern irr::s32
    cursorRestoreCountdown; //!< frames until the cursor is put back; -1 idle (keyboard, frame)
extern irr::core::position2d<irr::s32> savedCursorPos; //!< where the cursor goes back to (keyboard)
extern bool mouseLook;             //!< the flight camera takes mouse and keys (keyboard)
extern bool labelsVisible;         //!< body name labels shown (Labels button)
extern bool constellationsVisible; //!< constellation lines and names shown (button, V)
extern bool rulerMode;             //!< orbit overlay drawn on black (Ruler button)
extern bool galaxyView;            //!< the galaxy camera is active (Galaxy button)
extern bool orreryView;    //!< the orrery camera looks down on the orbits (Orrery button, O)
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
