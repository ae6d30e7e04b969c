#pragma once

#include <irrlicht.h>

//! Width of the dark border around outlined text, in pixels.
constexpr irr::s32 TEXT_OUTLINE = 1;

//! Writes a text in the body labels' style: its colour over a dark outline one pixel wide,
//! drawn by writing the text in black at the eight neighbouring offsets first. The glyphs take
//! the area as given; the outline reaches TEXT_OUTLINE pixels beyond it. Clipped to clip.
void drawOutlinedText(irr::gui::IGUIFont* font, const irr::core::stringw& text,
                      const irr::core::rect<irr::s32>& glyphs, irr::video::SColor fill,
                      const irr::core::rect<irr::s32>& clip);
