#pragma once

#include <irrlicht.h>

class GameObject;

//! The left button held down on the scene while the camera orbits: a press that moves farther
//! than a few pixels before its release is a drag that turns the camera around the body, else
//! the release is the click that shows a description. The program has one (orbitDrag()); tests
//! start each case with a fresh one.
class OrbitDrag
{
public:
    //! The left button went down on the scene here.
    void press(const irr::core::position2d<irr::s32>& at);
    //! The mouse moved; once the move is a drag it turns the orbit camera. False when no press
    //! is held, or the button was let go where no event reported it.
    bool moveTo(const irr::SEvent::SMouseInput& mouse);
    //! The left button came up: a release without a drag shows the description of what lies
    //! where it was pressed. False when no press was held.
    bool release();

private:
    bool held_ = false;
    bool dragging_ = false;
    irr::core::position2d<irr::s32> pressedAt_;
    irr::core::position2d<irr::s32> last_;
};

//! The running program's orbit drag.
OrbitDrag& orbitDrag();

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
