#pragma once

#include <irrlicht.h>

struct ArchiveReport;

//! The fill of a pressed toggle or speed button: the speed in use and the views switched on.
const irr::video::SColor PRESSED_BUTTON_COLOUR(0xff3a8ae0);

//! The interface's lines and marks that the text panels and the windows write, and the fader
//! over everything; the engine owns the elements. Null until the interface is built (the system
//! information line: while its window is closed).
struct InterfaceTexts
{
    irr::gui::IGUIInOutFader* fader = nullptr;             //!< full-screen fader (start and exit)
    irr::gui::IGUIStaticText* dateText = nullptr;          //!< the simulated date line
    irr::gui::IGUIStaticText* distanceText = nullptr;      //!< the distance line
    irr::gui::IGUIStaticText* clockPausedText = nullptr;   //!< the time-speed panel's pause mark
    irr::gui::IGUIStaticText* clockReverseText = nullptr;  //!< its "REVERSE" mark
    irr::gui::IGUIStaticText* clockRealTimeText = nullptr; //!< its "REAL TIME" mark
    irr::gui::IGUIStaticText* sysInfoText = nullptr;       //!< the System information window's line
    //! The Camera window's Look choices, under the camera panel.
    irr::gui::IGUIStaticText* cameraChoiceText = nullptr;
};

//! The running program's interface texts; tests start each case with a fresh one.
InterfaceTexts& interfaceTexts();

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
