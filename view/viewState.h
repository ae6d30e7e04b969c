#pragma once

#include <irrlicht.h>

class GameObject;

//! What the window shows: the solar system through the flight camera, the galaxy model through
//! its fixed camera, or the orrery looking down on the orbits.
enum class ViewMode
{
    Solar,
    Galaxy,
    Orrery
};

//! The user's choices of what is seen and how the flight camera is steered. The program keeps
//! one (viewState()); the mode changes only through activateViewCamera, so the active camera
//! always belongs to it.
struct ViewState
{
    ViewMode mode = ViewMode::Solar;
    bool mouseLook = false; //!< the flight camera takes mouse and keys (Space)
    bool rulerMode = false; //!< orbit overlay drawn on black (Ruler button, R)
    //! The Sun light's ambient colour from before ruler mode went on.
    irr::video::SColorf sunAmbientBeforeRuler{0.0f, 0.0f, 0.0f, 0.0f};
    bool labelsVisible = false;         //!< body name labels shown (Labels button, L)
    bool constellationsVisible = false; //!< constellation lines and names shown (button, V)
    //! What the orrery replaced, brought back when it closes.
    ViewMode modeBeforeOrrery = ViewMode::Solar;
    bool mouseLookBeforeOrrery = false;
    //! The Camera window's Look choices: positions in its lists; 0 = none.
    irr::s32 lookFromSelection = 0;
    irr::s32 lookAtSelection = 0;
    //! The cameras of the modes; the engine owns them. The flight and galaxy cameras are made
    //! with the scene, the orrery camera when the orrery first opens.
    irr::scene::ICameraSceneNode* flightCamera = nullptr;
    irr::scene::ICameraSceneNode* galaxyCamera = nullptr;
    irr::scene::ICameraSceneNode* orreryCamera = nullptr;
    //! The map object under the cursor at the last hover pick; null when none is.
    GameObject* hoveredObject = nullptr;
};

//! The running program's view state; tests start each case with a fresh one.
ViewState& viewState();

//! Makes the camera of the mode active (flight, galaxy or orrery camera) and sets the mode. A
//! mode whose camera does not exist yet is refused: false, and nothing changes.
bool activateViewCamera(ViewMode mode);
