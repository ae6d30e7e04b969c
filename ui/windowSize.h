#pragma once

#include <irrlicht.h>

//! Lays the program out for a window of a new size: the settings take the size, the panels
//! and buttons move to their edges, every top-level window is kept inside, the cameras take
//! the new aspect and an open measurer is built again for the size.
void applyWindowSize(irr::s32 width, irr::s32 height);

//! Moves every top-level window (message boxes and the windows of modal screens included) so
//! that it lies inside a window of that size; one larger than the window keeps its top left
//! corner on it.
void keepWindowsInside(irr::s32 width, irr::s32 height);
