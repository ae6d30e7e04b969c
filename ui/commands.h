#pragma once

#include <irrlicht.h>

//! Ids of the command buttons along the top edge and of the two speed panels.
enum GameCommandId
{
    COMMAND_EXIT = 111,
    COMMAND_HELP = 222,
    COMMAND_CAMERA = 333,
    COMMAND_LABELS = 444,
    COMMAND_SYSINFO = 555,
    COMMAND_OPTIONS = 667,
    COMMAND_GALAXY = 778,
    COMMAND_RULER = 779,
    COMMAND_MEASURER = 780,
    COMMAND_ORRERY = 781,
    COMMAND_CONSTELLATIONS = 782,
    COMMAND_ADVANCED_SYSINFO = 837,
    COMMAND_SCREENSHOT = 888,
    COMMAND_TIME_MINUTE = 911,
    COMMAND_TIME_HOUR = 912,
    COMMAND_TIME_DAY = 913,
    COMMAND_TIME_WEEK = 914,
    COMMAND_TIME_MONTH = 915,
    COMMAND_CAMERA_SLOW = 921,
    COMMAND_CAMERA_NORMAL = 922,
    COMMAND_CAMERA_FAST = 923,
};

//! The Sun light's ambient colour from before ruler mode went on.
extern irr::video::SColorf savedSunAmbient;

//! Runs the command of a clicked command button; the speed buttons only leave their key in
//! pendingKey and return false, so the keyboard handler acts on it in the same dispatch.
bool handleCommandButton(const irr::SEvent& event);
//! Starts the one-second fade-out after which the program ends.
void requestExit();
//! Switches between the flight camera and the galaxy camera.
void toggleGalaxyView();
//! Shows or hides every body label.
void toggleLabels();
//! Orbit rings on black without the sky boxes, and a grey ambient share from the Sun's light.
void toggleRulerMode();
//! A left click on a body drawn under the cursor, away from every interface element, shows its
//! description; such a click never goes further.
bool handleObjectClick(const irr::SEvent& event);
