#pragma once

#include <irrlicht.h>

//! What the window's size is held to: the smallest size the interface needs (set once the
//! window may be resized; 0 x 0 before) and the scale the settings ask for (the one in use is the
//! largest up to it that fits the window).
struct WindowFit
{
    irr::core::dimension2d<irr::s32> minimumSize;
    irr::s32 wantedScale = 0;
};

//! The running program's window fit; tests start each case with a fresh one.
WindowFit& windowFit();

//! The interface scale in use: the configured one when its layout fits the window, else the
//! largest that does (with a log line). The configured one is remembered for later sizes.
void fitInterfaceScale();

//! Lets the user resize the window, no smaller than the interface at its scale needs (told to
//! the window manager as the window's minimum size). Nothing happens full screen or without an
//! X window.
void allowWindowResize();

//! After the window changed size: a window made smaller than the minimum is grown back to it,
//! and the program is laid out for the size it has, at the largest scale up to the configured
//! one that fits it. Nothing happens while the size is the one
//! laid out.
void followWindowSize();
