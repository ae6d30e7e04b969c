#pragma once

#include <irrlicht.h>

//! The simulated date and time line.
void updateDateText();
//! Shows the time-speed panel's pause mark while the simulated clock stands still.
void updateClockPausedMark();
//! Under the camera panel, the Camera window's Look From and Look At choices while they hold
//! the camera; hidden without one.
void updateCameraChoiceText();
//! The camera's distance from the Sun in million km and astronomical units.
void updateDistanceText();
//! The system information line, while the System Information window is open.
void updateSysInfoText();

//! Where the system information line reads the processor's clock in MHz when the engine
//! cannot tell it; 0 shows as "n/a".
extern irr::u32 (*processorSpeedSource)();
