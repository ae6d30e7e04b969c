#pragma once

#include <irrlicht.h>

// The engine decodes a picture whole before it makes a texture of it: a picture of 16384 by
// 16384 pixels takes a gigabyte for itself and seconds to load. And when one of its loaders
// fails on a file, it offers the file to every other loader that likes its first bytes, each
// of which believes the size it reads there. The guard stands in front of them all: it tells
// the format from the file's content and reads the size from the header. The program ships PNG
// and JPEG pictures only: a PNG within the limit goes to the engine's PNG loader alone, a JPEG
// to the program's own reader. Anything else (another format, too large, or not decodable) is
// refused with one error line, and the engine gets a transparent one-pixel picture in its
// place.

//! Largest side of a picture this program loads, whatever the renderer would allow.
constexpr irr::u32 MAX_PICTURE_SIDE = 4096;

//! The picture formats the guard lets through.
enum PictureFormat
{
    PICTURE_UNKNOWN,
    PICTURE_PNG,
    PICTURE_JPEG,
};

//! Format, width and height from the header of a PNG or JPEG file (told by content);
//! PICTURE_UNKNOWN when it is neither or its header is cut short. Reads only the header, never
//! the pixels; the file's position is kept.
PictureFormat readPictureSize(irr::io::IReadFile* file, irr::u32& width, irr::u32& height);

//! Puts the guard in front of the driver's own picture loaders. Every picture the driver or
//! the engine's loaders (fonts, meshes) load afterwards passes it.
void installPictureGuard(irr::video::IVideoDriver* driver);
