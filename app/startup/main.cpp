#include "app/startup/startup.h"

#if defined(__linux__)
#include <malloc.h>
#endif

int main()
{
#if defined(M_MMAP_THRESHOLD)
    // The software OpenGL renderer takes and frees blocks of a megabyte and more while it
    // draws (some twenty megabytes for an off-screen screenshot frame). The C library would
    // otherwise raise its threshold after the first such block and serve the later ones from
    // the main heap, where they stay resident after they are freed and the program's memory
    // creeps up over a long session. Big blocks always get pages of their own this way, and
    // the pages go back to the system when the block is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    return runHeliovista();
}
