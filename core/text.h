#pragma once

#include <irrlicht.h>

//! Widens 8-bit text for the GUI: each byte becomes one character, read as unsigned so that
//! bytes from 0x80 up stay Latin-1 letters instead of turning negative.
irr::core::stringw widenText(const char* text);
//! The same for an engine string.
irr::core::stringw widenText(const irr::core::stringc& text);
