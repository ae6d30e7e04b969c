#pragma once

#include <irrlicht.h>

//! The interface scales the Options window offers, in percent of the basic layout.
constexpr irr::s32 interfaceScales[] = {100, 150, 200};
constexpr irr::s32 INTERFACE_SCALE_COUNT = 3;

//! True for one of the offered interface scales.
bool isInterfaceScale(irr::s32 percent);

//! A length of the basic layout at the running interface scale.
irr::s32 scaledPixels(irr::s32 length);
//! A rectangle of the basic layout at the running interface scale.
irr::core::rect<irr::s32> scaledRect(irr::s32 x1, irr::s32 y1, irr::s32 x2, irr::s32 y2);

//! Pixel size of a font of the basic layout when it is baked for a scale.
irr::s32 scaledFontPixels(irr::s32 basePixels, irr::s32 percent);
//! The archive's bitmap font of a family at the running scale, e.g. ("SegoeUI", 10, "_bold")
//! gives "media_fonts/SegoeUI_15px_bold.xml" at 150 percent.
irr::io::path scaledFontFile(const char* family, irr::s32 basePixels, const char* style = "");

//! A rectangle of the given size centred on the screen.
irr::core::rect<irr::s32> centredRect(irr::s32 width, irr::s32 height);
