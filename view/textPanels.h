#pragma once

//! The simulated date and time line.
void updateDateText();
//! The camera's distance from the Sun in million km and astronomical units.
void updateDistanceText();
//! The system information line, while the System Information window is open.
void updateSysInfoText();
