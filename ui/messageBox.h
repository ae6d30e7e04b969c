#pragma once

#include <irrlicht.h>

//! Closes the message box on top, as its Close button does; false when none is open.
bool closeTopMessageBox();

//! A modal message box with the single "Close" button, wide enough for its longest line.
void showMessageBox(const irr::core::stringw& caption, const irr::core::stringw& text);
