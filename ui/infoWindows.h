#pragma once

#include <functional>
#include <irrlicht.h>

//! Ids of the Help window, its text and its Close button (the button that Escape presses).
constexpr irr::s32 HELP_WINDOW_ID = 7777;
constexpr irr::s32 HELP_TEXT_ID = 1;
constexpr irr::s32 HELP_CLOSE_ID = 2;

//! The help text of the descriptions file in a modal window sized to the program's window, its
//! lines wrapped to the window's width and scrolled with the wheel or the scroll bar.
void showHelp();
//! The Help window's Close button; a click on a line selects nothing. True when used up.
bool handleHelpEvent(const irr::SEvent& event);
//! The text's lines wrapped to a width in pixels in the font; its own line breaks are kept.
irr::core::array<irr::core::stringw> wrapLines(const irr::core::stringw& text,
                                               irr::gui::IGUIFont* font, irr::s32 width);
//! Opens or closes the System Information window.
void toggleSystemInfo();
//! The video driver's features in a message box.
void showAdvancedSysInfo();
//! The heading and one line per supported feature, in the Advanced SysInfo order.
irr::core::stringw
driverFeatureText(const std::function<bool(irr::video::E_VIDEO_DRIVER_FEATURE)>& supported);
