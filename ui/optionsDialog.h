#pragma once

#include <irrlicht.h>

struct AppContext;

//! Opens the modal Options window showing the saved settings.
void openOptionsDialog();
//! The quality caption, SAVE and Cancel of the Options window.
bool handleOptionsEvent(const irr::SEvent& event);
//! Writes "config.dat" from the window's controls and applies the three immediate settings
//! and the time-lapse's frame interval (which the file does not hold);
//! false, with the reason, when the file could not be written (the old one is then kept).
bool saveConfig(irr::gui::IGUIElement* window, irr::core::stringc& reason);
//! The message box that tells the user the settings were not saved, and why.
void showSaveFailure(const irr::core::stringc& reason);
//! Lists the modes of at least 800 x 600 x 16 in the combo box and the mode table (the
//! record's own mode when there is none); the item matching the record, else 0.
irr::s32 fillResolutionList(irr::gui::IGUIComboBox* list, const AppContext& settings,
                            irr::video::IVideoModeList* modes);
//! Entries of the video mode table that the last opened resolution list shows.
extern irr::s32 videoModeCount;
