#pragma once

#include <functional>
#include <irrlicht.h>

//! The help text of the descriptions file in a message box.
void showHelp();
//! Opens or closes the System Information window.
void toggleSystemInfo();
//! The video driver's features in a message box.
void showAdvancedSysInfo();
//! The heading and one line per supported feature, in the Advanced SysInfo order.
irr::core::stringw
driverFeatureText(const std::function<bool(irr::video::E_VIDEO_DRIVER_FEATURE)>& supported);
