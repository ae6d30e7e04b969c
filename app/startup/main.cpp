/*
 * Tunes the allocator before anything else allocates, then runs the program.
 */
#include "app/startup/startup.h"

int main()
{
    tuneMemoryAllocator();
    return runHeliovista();
}
