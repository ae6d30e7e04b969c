#pragma once

#include <irrlicht.h>

// Which modal windows are open is read from the interface itself, never kept in a flag beside
// it: modal windows stack (a description under a time-lapse report), and a flag cleared by the
// top one would let keys act behind the one below. Every modal window (message box, Options,
// Camera) stands in a modal screen of the engine's own, a direct child of the interface's root.

//! A modal window or the measurer is open.
bool modalWindowOpen();

//! The message boxes open now.
irr::u32 openMessageBoxCount();

//! The message box drawn on top, or null when none is open.
irr::gui::IGUIElement* topMessageBox();

//! Moves an element so that its rectangle lies inside the window: by as little as it takes, and
//! with its upper left corner kept visible when it is larger than the window.
void keepInsideWindow(irr::gui::IGUIElement* element);

//! Keeps every open modal window inside the program's window (after a drag or a change of the
//! window's size), so that its buttons stay within reach.
void keepModalWindowsInsideWindow();
