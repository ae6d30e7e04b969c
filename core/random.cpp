/*
 * Keeps one shared generator state that seedRandom sets and nextRandom steps.
 */
#include "core/random.h"

using namespace irr;

namespace
{
u32 randomState = 1;
}

void seedRandom(u32 seed)
{
    randomState = seed;
}

s32 nextRandom()
{
    randomState = randomState * 214013u + 2531011u;
    return static_cast<s32>((randomState >> 16) & 32767u);
}
