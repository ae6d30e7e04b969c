#pragma once

#include <irrlicht.h>

//! Escape closes the topmost open drop-down list, else the topmost window that has a Cancel or
//! Close button, as that button would. Escape over a message box is left to the box. False
//! (the key goes on) when nothing of that kind is open.
bool handleEscape(const irr::SEvent& event);
