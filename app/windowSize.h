#pragma once

#include <irrlicht.h>

//! Lets the user resize the window, no smaller than the interface at its scale needs (told to
//! the window manager as the window's minimum size). Nothing happens full screen or without an
//! X window.
void allowWindowResize();

//! After the window changed size: a window made smaller than the minimum is grown back to it,
//! and the program is laid out for the size it has. Nothing happens while the size is the one
//! laid out.
void followWindowSize();
