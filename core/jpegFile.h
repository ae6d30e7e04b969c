#pragma once

#include "core/writeResult.h"

#include <cstddef>
#include <irrlicht.h>
#include <vector>

//! How a plain picture's pixels lie in memory.
enum class PixelLayout
{
    Rgb,  //!< red, green, blue bytes
    Bgrx, //!< blue, green, red and one unused byte, as OpenGL reads a window's frame
};

//! A picture as rows of pixels without padding: plain memory, which any thread may encode while
//! the engine goes on drawing.
struct PlainPicture
{
    std::vector<unsigned char> rows;
    irr::u32 width = 0;
    irr::u32 height = 0;
    PixelLayout layout = PixelLayout::Rgb;
    bool bottomRowFirst = false; //!< the rows run from the picture's bottom up

    std::size_t bytesPerPixel() const { return layout == PixelLayout::Bgrx ? 4 : 3; }
};

//! The picture's pixels as red, green and blue rows, top row first; empty for no picture.
PlainPicture plainPicture(irr::video::IImage* image);

//! Encodes the rows as a JPEG in memory; quality 1..100 (held within that range). Not ok, with
//! the JPEG library's own words in the reason, when it cannot be encoded. Never ends the
//! program, whatever the library meets; touches no engine object, so any thread may call it.
WriteResult encodeJpegRows(const PlainPicture& picture, irr::s32 quality,
                           std::vector<unsigned char>& bytes);

//! Encodes the rows in memory and puts them at the path as a whole file: written beside it
//! under a temporary name, checked and renamed into place. On failure nothing is left at the
//! path or beside it, and the reason says which step failed and why. Touches no engine object.
WriteResult writeJpegRows(const PlainPicture& picture, const char* path, irr::s32 quality);

//! Decodes a JPEG held in memory into a 32-bit picture (ECF_A8R8G8B8, opaque), with the JPEG
//! library alone: its errors come back here, and the picture's memory is sized by what the
//! library says it writes. Null, with the library's words in the reason, for a broken picture
//! or one larger than maxSide on a side.
irr::video::IImage* decodeJpeg(irr::video::IVideoDriver* driver, const unsigned char* bytes,
                               std::size_t size, irr::u32 maxSide, irr::core::stringc& reason);
