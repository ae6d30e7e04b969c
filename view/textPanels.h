#pragma once

#include "core/processorSpeed.h"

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
//! The system information line, while the System Information window is open. The processor's
//! clock in MHz comes from the engine, else from the given source (the system's); 0 or no source
//! shows as "n/a".
void updateSysInfoText(irr::u32 (*processorSpeedSource)() = systemProcessorMHz);
