#pragma once

#include <cstdint>
#include <optional>

//! The stretch of the heap marked for huge pages while the program starts; empty when none is.
struct StartupHeap
{
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

//! Sets how the C library's allocator holds freed memory while the program starts and grows the
//! heap by the start-up stretch; called first thing, before the engine allocates. Does nothing
//! where the allocator has no such settings.
StartupHeap tuneMemoryAllocator();

//! Ends the start-up stretch's use of huge pages and hands what start-up left free back to the
//! system; called once the first frame is drawn.
void settleMemoryAllocator(const StartupHeap& heap);

//! Start-up, main loop and shutdown of the whole program, the clock starting at the given moment
//! (UTC seconds since the Unix epoch) or, without one, now; the heap is the one
//! tuneMemoryAllocator prepared. The process exit status.
int runHeliovista(std::optional<double> startUnixSeconds, const StartupHeap& heap);
