#pragma once

#include <irrlicht.h>

//! The simulated date and time line.
void updateDateText();
//! The camera's distance from the Sun in million km and astronomical units.
void updateDistanceText();
//! The system information line, while the System Information window is open.
void updateSysInfoText();

//! Where the system information line reads the processor's clock in MHz when the engine
//! cannot tell it; 0 shows as "n/a".
extern irr::u32 (*processorSpeedSource)();
