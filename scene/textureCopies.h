#pragma once

#include <irrlicht.h>

// The OpenGL driver of this engine keeps, beside every texture it uploads, a converted copy of
// the picture in main memory (about as large as the texture itself) and never lets go of it;
// it reads that copy again only when the texture is locked. The textures the scene and the
// interface load at start are never locked afterwards, so their copies can go.

//! Hands the memory of the driver's main-memory copy of each loaded texture back to the system;
//! the copies read as zeros afterwards. Render targets, which hold no such copy, are skipped.
//! Returns the number of bytes handed back. Never lock a texture after this.
irr::u64 releaseTextureCopies(irr::video::IVideoDriver* driver);
