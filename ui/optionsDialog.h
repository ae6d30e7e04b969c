#pragma once

#include <irrlicht.h>

//! Opens the modal Options window showing the saved settings.
void openOptionsDialog();
//! The quality caption, SAVE and Cancel of the Options window.
bool handleOptionsEvent(const irr::SEvent& event);
//! Writes "config.dat" from the window's controls and applies the three immediate settings.
void saveConfig(irr::gui::IGUIElement* window);
//! Entries of the video mode table that the last opened resolution list shows.
extern irr::s32 videoModeCount;
