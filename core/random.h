#pragma once

#include <irrlicht.h>

//! The program's pseudo-random generator: state = state * 214013 + 2531011 (mod 2^32),
//! each draw yields bits 16 to 30 of the new state (0 .. 32767). Seeded once at start.
void seedRandom(irr::u32 seed);

//! The next draw, 0 .. 32767.
irr::s32 nextRandom();
