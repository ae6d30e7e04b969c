#include "scene/textureCopies.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

using namespace irr;

namespace
{

//! Drops the whole pages inside [begin, begin + bytes): the kernel takes them back and they read
//! as zeros afterwards. The partial pages at either end, which may hold other blocks or the
//! allocator's own bookkeeping, are left alone.
u64 dropWholePages(void* begin, u64 bytes)
{
#if defined(__linux__)
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t last = (start + bytes) / page * page;
    if (last <= first)
        return 0;
    if (madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) != 0)
        return 0;
    return last - first;
#else
    (void)begin;
    (void)bytes;
    return 0;
#endif
}

} // namespace

u64 releaseTextureCopies(video::IVideoDriver* driver)
{
    if (!driver || driver->getDriverType() != video::EDT_OPENGL)
        return 0;
    u64 released = 0;
    for (u32 i = 0; i < driver->getTextureCount(); ++i)
    {
        video::ITexture* texture = driver->getTextureByIndex(i);
        if (!texture || texture->isRenderTarget())
            continue;
        // A read-only lock hands out the copy's pixels without a round trip to the renderer,
        // and its unlock uploads nothing.
        void* pixels = texture->lock(video::ETLM_READ_ONLY);
        if (!pixels)
            continue;
        const u64 bytes = static_cast<u64>(texture->getPitch()) * texture->getSize().Height;
        texture->unlock();
        released += dropWholePages(pixels, bytes);
    }
    return released;
}
