#pragma once

#include <irrlicht.h>

//! The "Look From" list box while the Camera window is open, else null.
extern irr::gui::IGUIListBox* lookFromList;
//! The "Look At" list box while the Camera window is open, else null.
extern irr::gui::IGUIListBox* lookAtList;
//! The "Go to" list while the Camera window is open, else null.
extern irr::gui::IGUIComboBox* goToList;

//! Opens the modal Camera window with the described bodies.
void openCameraDialog();
//! OK stores the two selections and flies to the body chosen to go to, Cancel keeps them; both
//! close the window.
bool handleCameraDialogEvent(const irr::SEvent& event);
