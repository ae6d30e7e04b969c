#pragma once

//! Sets how the C library's allocator holds freed memory while the program starts; called
//! first thing, before the engine allocates. Does nothing where the allocator has no such
//! settings.
void tuneMemoryAllocator();

//! Sets the allocator for a long session of software rendering; called once the first frame
//! is drawn.
void settleMemoryAllocator();

//! Hands the heap's free pages back to the system; the main loop calls it every ten seconds.
//! Does nothing where the C library cannot.
void releaseFreedMemory();

//! Start-up, main loop and shutdown of the whole program; the process exit status.
int runHeliovista();
