#pragma once

struct EngineHandles;

// What a desktop knows the window by: its class (which a .desktop entry's StartupWMClass
// matches), its name in UTF-8 and its icon. The engine's X11 window sets only the old title
// properties. Without an X11 window (the software renderers, the null driver) nothing is set.

//! Sets WM_CLASS ("heliovista", "Heliovista") and _NET_WM_NAME "Heliovista"; called right
//! after the device is made.
void setWindowClassAndName(const EngineHandles& context);

//! Sets _NET_WM_ICON from the icons of the data archive; called once it is mounted. Missing
//! icons leave the window without one.
void setWindowIcon(const EngineHandles& context);
