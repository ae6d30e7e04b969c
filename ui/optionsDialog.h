#pragma once

#include "core/writeResult.h"

#include <irrlicht.h>

struct Settings;

//! Opens the modal Options window showing the saved settings.
void openOptionsDialog();
//! The quality caption, SAVE and Cancel of the Options window.
bool handleOptionsEvent(const irr::SEvent& event);
//! Writes "config.dat" from the window's controls and applies the three immediate settings
//! and the time-lapse's frame interval (which the file does not hold);
//! not ok, with the reason, when the file could not be written (the old one is then kept).
WriteResult saveConfig(irr::gui::IGUIElement* window);
//! The message box that tells the user the settings were not saved, and why.
void showSaveFailure(const irr::core::stringc& reason);
//! Lists the modes of at least 800 x 600 x 16 in the combo box, each as "W x H x D" (the
//! record's own mode when there is none); the item matching the record, else 0. The list's
//! items are the one record of the modes offered: Save reads the chosen one back.
irr::s32 fillResolutionList(irr::gui::IGUIComboBox* list, const Settings& settings,
                            irr::video::IVideoModeList* modes);
//! One video mode offered in the Options window's resolution list.
struct VideoModeEntry
{
    irr::s32 width;
    irr::s32 height;
    irr::s32 bitsPerPixel;
};
//! The mode an item of the resolution list shows; false when the text is no mode.
bool modeOfResolutionItem(const wchar_t* item, VideoModeEntry& mode);
