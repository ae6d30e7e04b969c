#pragma once

#include <irrlicht.h>

//! The processor's clock in MHz as the system reports it: the first "cpu MHz" line of the
//! cpuinfo file, else the frequency file (kHz) of the cpufreq folder; 0 when neither says.
irr::u32 readProcessorMHz(const char* cpuinfoFile, const char* frequencyFile);

//! The same from the running system's own files.
irr::u32 systemProcessorMHz();
