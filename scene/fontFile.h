#pragma once

#include <irrlicht.h>

// The engine's bitmap-font loader trusts its description: a glyph without its character, a
// texture index far out of range or a glyph that names a texture the font does not have ends
// the program inside the engine. Every font description is therefore checked before the engine
// reads it, as the map files are.

//! Index of the first glyph (or texture) element the engine's font loader could not read
//! safely, counting the font's elements from 0, or -1 when the description is sound. The
//! reason names the fault. The reader is consumed.
irr::s32 findFontFault(irr::io::IXMLReader* reader, irr::core::stringc& reason);

//! What is wrong with a loaded bitmap font that would end the program when it measures or
//! draws text: no glyph, no texture, or a glyph that names a texture or area the font lacks.
//! Empty when it is sound (and for any font that is not a bitmap font).
irr::core::stringc checkLoadedFont(irr::gui::IGUIFont* font);

//! The font of the archive, checked first; the engine's built-in font when the description is
//! missing, refused (with an "ERROR: " line) or does not load.
irr::gui::IGUIFont* loadFont(const irr::io::path& fileName);
