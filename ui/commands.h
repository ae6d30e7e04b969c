#pragma once

#include "view/interfaceLayout.h"

#include <irrlicht.h>

//! Runs the command of a clicked command button; a speed button does what its key does.
bool handleCommandButton(const irr::SEvent& event);
//! Starts the one-second fade-out after which the program ends.
void requestExit();
//! Opens the measurer over the scene.
void openMeasurer();
//! Switches between the flight camera and the galaxy camera.
void toggleGalaxyView();
//! Shows or hides every body label.
void toggleLabels();
//! Orbit rings on black without the sky boxes, and a grey ambient share from the Sun's light.
void toggleRulerMode();
//! A left click on a body drawn under the cursor, away from every interface element, shows its
//! description; such a click never goes further.
bool handleObjectClick(const irr::SEvent& event);
