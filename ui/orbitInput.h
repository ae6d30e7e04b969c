#pragma once

#include <irrlicht.h>

class GameObject;

//! Flies the camera to the body a picked object stands for and orbits it: mouse look goes off
//! and the Camera window's Look From and Look At choices are let go. False when the object is
//! no body to go to.
bool goToBody(GameObject* picked);

//! The mouse and keys of going to a body and orbiting it: a right click or G on a body goes
//! there; while the camera orbits, a left drag turns it around the body (a click without a
//! drag still shows the body's description), the wheel moves it nearer or farther, and Space
//! or a flight key hands the camera back to free flight where it stands. True when the event
//! was used up here.
bool handleOrbitInput(const irr::SEvent& event);
