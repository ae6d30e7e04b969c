#pragma once

#include <optional>

//! Sets how the C library's allocator holds freed memory while the program starts; called
//! first thing, before the engine allocates. Does nothing where the allocator has no such
//! settings.
void tuneMemoryAllocator();

//! Ends the start-up's use of huge pages and hands what start-up left free back to the system;
//! called once the first frame is drawn.
void settleMemoryAllocator();

//! Start-up, main loop and shutdown of the whole program, the clock starting at the given moment
//! (UTC seconds since the Unix epoch) or, without one, now; the process exit status.
int runHeliovista(std::optional<double> startUnixSeconds);
