#pragma once

#include <irrlicht.h>
#include <optional>

// The engine's bitmap-font loader trusts its description: a glyph without its character, a
// texture index far out of range or a glyph that names a texture the font does not have ends
// the program inside the engine. Every font description is therefore checked before the engine
// reads it, as the map files are.

//! A font description's first element that the engine's font loader could not read safely.
struct FontFault
{
    irr::s32 element;          //!< the glyph (or texture) element, counting from 0
    irr::core::stringc reason; //!< what is wrong with it
};

//! The description's first fault; nothing when it is sound. The reader is consumed.
std::optional<FontFault> findFontFault(irr::io::IXMLReader* reader);

//! What is wrong with a loaded bitmap font that would end the program when it measures or
//! draws text: no glyph, no texture, or a glyph that names a texture or area the font lacks.
//! Nothing when it is sound (and for any font that is not a bitmap font).
std::optional<irr::core::stringc> checkLoadedFont(irr::gui::IGUIFont* font);

//! The font of the archive, checked first; the engine's built-in font when the description is
//! missing, refused (with an "ERROR: " line) or does not load.
irr::gui::IGUIFont* loadFont(const irr::io::path& fileName);
