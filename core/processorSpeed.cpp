/*
 * Reads the processor clock from two Linux text files. The first usable "cpu MHz" value in the
 * cpuinfo file wins, and only when there is none is the first line of the cpufreq file read as
 * kilohertz. Every reading passes validMHz, so 0 means no usable figure.
 */
#include "core/processorSpeed.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace irr;

namespace
{

//! A clock reading that can be shown: positive and within the u32 range.
u32 validMHz(double mhz)
{
    // The negated comparison also sends NaN to 0, and the upper bound keeps the rounded value
    // within u32 before the cast.
    if (!(mhz >= 1.0) || mhz > 4.0e9)
        return 0;
    return static_cast<u32>(std::lround(mhz));
}

u32 cpuinfoMHz(const char* file)
{
    FILE* in = std::fopen(file, "r");
    if (!in)
        return 0;
    char line[512];
    u32 mhz = 0;
    while (mhz == 0 && std::fgets(line, sizeof(line), in))
    {
        if (std::strncmp(line, "cpu MHz", 7) != 0)
            continue;
        const char* colon = std::strchr(line, ':');
        if (!colon)
            continue;
        char* end = nullptr;
        const double value = std::strtod(colon + 1, &end);
        // A line with no number after the colon leaves end at colon + 1 and is skipped. The loop
        // goes on until a line gives a valid reading.
        if (end != colon + 1)
            mhz = validMHz(value);
    }
    std::fclose(in);
    return mhz;
}

u32 frequencyFileMHz(const char* file)
{
    FILE* in = std::fopen(file, "r");
    if (!in)
        return 0;
    char line[64];
    u32 mhz = 0;
    if (std::fgets(line, sizeof(line), in))
    {
        char* end = nullptr;
        const double kilohertz = std::strtod(line, &end);
        if (end != line)
            mhz = validMHz(kilohertz / 1000.0);
    }
    std::fclose(in);
    return mhz;
}

} // namespace

u32 readProcessorMHz(const char* cpuinfoFile, const char* frequencyFile)
{
    const u32 mhz = cpuinfoMHz(cpuinfoFile);
    return mhz != 0 ? mhz : frequencyFileMHz(frequencyFile);
}

u32 systemProcessorMHz()
{
    return readProcessorMHz("/proc/cpuinfo",
                            "/sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq");
}
