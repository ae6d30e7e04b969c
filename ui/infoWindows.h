#pragma once

//! The help text of the descriptions file in a message box.
void showHelp();
//! Opens or closes the System Information window.
void toggleSystemInfo();
//! The video driver's features in a message box.
void showAdvancedSysInfo();
