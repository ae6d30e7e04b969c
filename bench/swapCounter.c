// Counts a program's frames from outside: preloaded into it (LD_PRELOAD), this stands in for
// glXSwapBuffers, passes each call on and writes the wall-clock time of every buffer swap, in
// seconds since the epoch, one line each, to the file HELIOVISTA_SWAP_LOG names. The program
// itself is not changed.
#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*SwapFunction)(Display*, GLXDrawable);

static SwapFunction realSwap;
static FILE* swapLog;
static int swapLogOpened;

void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    if (!realSwap)
        realSwap = (SwapFunction)dlsym(RTLD_NEXT, "glXSwapBuffers");
    if (!swapLogOpened)
    {
        const char* path = getenv("HELIOVISTA_SWAP_LOG");
        swapLog = path ? fopen(path, "w") : NULL;
        swapLogOpened = 1;
    }
    if (realSwap)
        realSwap(display, drawable);
    if (swapLog)
    {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        fprintf(swapLog, "%lld.%09ld\n", (long long)now.tv_sec, now.tv_nsec);
        fflush(swapLog);
    }
}
