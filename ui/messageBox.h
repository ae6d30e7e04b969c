#pragma once

#include <irrlicht.h>

//! A modal message box with the single "Close" button, wide enough for its longest line.
void showMessageBox(const irr::core::stringw& caption, const irr::core::stringw& text);
