#include "core/codePages.h"

#include <cstdio>
#include <cstring>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace
{

//! One mapping of /proc/self/smaps: its range, rights, file and the sizes that matter here.
struct Mapping
{
    unsigned long begin = 0;
    unsigned long end = 0;
    char rights[8] = {};
    char file[512] = {};
    std::size_t residentKb = 0;
    std::size_t anonymousKb = 0;
};

bool isCodeOf(const Mapping& mapping, const char* libraryName)
{
    return std::strcmp(mapping.rights, "r-xp") == 0 && mapping.file[0] == '/' &&
           std::strstr(mapping.file, libraryName) != nullptr;
}

} // namespace

std::size_t releaseLibraryCodePages(const char* libraryName)
{
#if defined(__linux__)
    if (!libraryName || !*libraryName)
        return 0;
    FILE* smaps = std::fopen("/proc/self/smaps", "r");
    if (!smaps)
        return 0;
    // The mappings to release are gathered first: the list is read while nothing changes it.
    // Before the first mapping's line, current names no file and is not kept.
    std::vector<Mapping> chosen;
    Mapping current;
    char line[1024];
    while (std::fgets(line, sizeof(line), smaps))
    {
        Mapping next;
        unsigned long offset = 0;
        char device[32];
        unsigned long inode = 0;
        if (std::sscanf(line, "%lx-%lx %7s %lx %31s %lu %511s", &next.begin, &next.end, next.rights,
                        &offset, device, &inode, next.file) >= 6)
        {
            if (isCodeOf(current, libraryName))
                chosen.push_back(current);
            current = next;
            continue;
        }
        std::size_t kb = 0;
        if (std::sscanf(line, "Rss: %zu kB", &kb) == 1)
            current.residentKb = kb;
        else if (std::sscanf(line, "Anonymous: %zu kB", &kb) == 1)
            current.anonymousKb = kb;
    }
    if (isCodeOf(current, libraryName))
        chosen.push_back(current);
    std::fclose(smaps);

    std::size_t released = 0;
    for (const Mapping& mapping : chosen)
    {
        // Pages of its own (copies made when code was relocated or patched after loading,
        // counted as anonymous) would be lost, not mapped again from the file.
        if (mapping.anonymousKb != 0)
            continue;
        if (madvise(reinterpret_cast<void*>(mapping.begin), mapping.end - mapping.begin,
                    MADV_DONTNEED) == 0)
            released += mapping.residentKb * 1024;
    }
    return released;
#else
    (void)libraryName;
    return 0;
#endif
}
