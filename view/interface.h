#pragma once

#include <irrlicht.h>

struct ArchiveReport;

//! The fill of a pressed toggle or speed button: the speed in use and the views switched on.
const irr::video::SColor PRESSED_BUTTON_COLOUR(0xff3a8ae0);

//! Restyles the skin and adds the panels, banner, buttons, speed panels and fader.
void buildInterface();
//! Builds the panels, banner, buttons and skin anew at the running interface scale (after it
//! changed), keeping open windows above them.
void rebuildInterface();
//! Places every panel, line and button for the window's size and the interface scale; run at
//! start and whenever the window changes size.
void layoutInterface();
//! Shows the toggle buttons and the speed buttons of the state in use as pressed.
void updateInterfaceButtons();
//! What the user is told when the data archive is missing or damaged.
irr::core::stringw archiveNoticeText(const ArchiveReport& report);
//! A notice in the middle of the window, over the scene, that stays for the whole run; in the
//! built-in font, which needs nothing from the archive.
void addArchiveNotice(const irr::core::stringw& text);
