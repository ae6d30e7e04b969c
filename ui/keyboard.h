#pragma once

#include <irrlicht.h>

//! Exit, labels (L), ruler (R), measurer (M), home (H), help (F1), screenshot (Print), mouse
//! look (Space, which also lets a Look choice go), the time and camera speeds, the clock's pause
//! ('0') and return to the wall clock's time ('N'), and the time-lapse ('T'), from a key press.
//! K sets real time and J turns the direction of time.
bool handleKey(const irr::SEvent& event);
//! The speed keys, also run by the speed buttons: K and 1 to 5 set the clock's rate, Z, X and C
//! the flight camera's speed. False for any other key.
bool handleSpeedKey(irr::EKEY_CODE key);
//! In free flight the wheel narrows (rolled away from the user) or widens the field of view,
//! from 10 to 90 degrees. True when used up.
bool handleFlightWheel(const irr::SEvent& event);
//! H: back to the view the program starts with: free flight from the start position with the
//! start field of view, without the galaxy view, the orrery, an orbit or Look choices, and
//! mouse look off.
void returnHome();
//! Switches mouse look and releases every key the flight camera may still hold as pressed.
void toggleMouseLook();
