#pragma once

#include <irrlicht.h>

// The engine decodes a picture whole before it makes a texture of it: a picture of 16384 by
// 16384 pixels takes a gigabyte for itself and seconds to load. And when one of its loaders
// fails on a file, it offers the file to every other loader that likes its first bytes, each
// of which believes the size it reads there. The guard stands in front of them all: it tells
// the format from the file's content (a TGA, which has no signature, from its name), reads the
// size from the header, and hands a PNG or TGA within the limit to the engine's loader for that
// format alone. Anything else (too large, of no known format, or not decodable) is refused
// with an error line, and the engine gets a transparent one-pixel picture in its place.

//! Largest side of a picture this program loads, whatever the renderer would allow.
constexpr irr::u32 MAX_PICTURE_SIDE = 4096;

//! The picture formats the guard tells apart; BMP is told only to be refused.
enum PictureFormat
{
    PICTURE_UNKNOWN,
    PICTURE_PNG,
    PICTURE_JPEG,
    PICTURE_BMP,
    PICTURE_TGA,
};

//! Format, width and height from the header of a PNG, JPEG or BMP file (told by content) or a
//! file named .tga; PICTURE_UNKNOWN when it is none of these or its header is cut short.
//! Reads only the header, never the pixels; the file's position is kept.
PictureFormat readPictureSize(irr::io::IReadFile* file, irr::u32& width, irr::u32& height);

//! Puts the guard in front of the driver's own picture loaders. Every picture the driver or
//! the engine's loaders (fonts, meshes) load afterwards passes it.
void installPictureGuard(irr::video::IVideoDriver* driver);
