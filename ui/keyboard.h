#pragma once

#include <irrlicht.h>

//! Exit, mouse look, the time and camera speeds, the clock's pause ('0') and return to the
//! wall clock's time ('N'), and the time-lapse ('T'), from a key press or a speed button's key.
//! K sets real time and J turns the direction of time.
bool handleKey(const irr::SEvent& event);
//! Switches mouse look and releases every key the flight camera may still hold as pressed.
void toggleMouseLook();
//! Replaces the flight camera by one with the move speed of the current camera speed, standing
//! where the old one stood and looking the same way.
void recreateFlightCamera();
