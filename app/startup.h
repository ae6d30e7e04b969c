#pragma once

//! Starts the program once more, with the same arguments, with the C library's allocator told
//! to put its heap in huge pages, unless it was started so already (or the user's own tunables
//! say how); called first thing, before the engine allocates. Returns only when there is no
//! new start: the tunable was set, the allocator has no such tunable or the start failed.
void startWithHugePageHeap(char** argv);

//! Hands what start-up left free back to the system; called once the first frame is drawn.
void settleMemoryAllocator();

//! Start-up, main loop and shutdown of the whole program; the process exit status.
int runHeliovista();
