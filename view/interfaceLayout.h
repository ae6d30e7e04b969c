#pragma once

#include <irrlicht.h>
#include <vector>

//! Ids of the command buttons along the top edge, of the two speed panels and of the panels'
//! pictures and lines.
enum GameCommandId
{
    COMMAND_EXIT = 111,
    COMMAND_HELP = 222,
    COMMAND_CAMERA = 333,
    COMMAND_LABELS = 444,
    COMMAND_SYSINFO = 555,
    COMMAND_OPTIONS = 667,
    COMMAND_GALAXY = 778,
    COMMAND_RULER = 779,
    COMMAND_MEASURER = 780,
    COMMAND_ORRERY = 781,
    COMMAND_CONSTELLATIONS = 782,
    COMMAND_ADVANCED_SYSINFO = 837,
    COMMAND_SCREENSHOT = 888,
    COMMAND_TIME_MINUTE = 911,
    COMMAND_TIME_HOUR = 912,
    COMMAND_TIME_DAY = 913,
    COMMAND_TIME_WEEK = 914,
    COMMAND_TIME_MONTH = 915,
    COMMAND_CAMERA_SLOW = 921,
    COMMAND_CAMERA_NORMAL = 922,
    COMMAND_CAMERA_FAST = 923,

    PANEL_DISTANCE_PICTURE = 6001,
    PANEL_DISTANCE_TEXT = 6002,
    PANEL_TIME_PICTURE = 6003,
    PANEL_DATE_TEXT = 6004,
    PANEL_BANNER = 6005,
    PANEL_CAMERA_SPEED_PICTURE = 6006,
    PANEL_TIME_SPEED_PICTURE = 6007,
    PANEL_PAUSED_TEXT = 6008,
    PANEL_CAMERA_CHOICE_TEXT = 6009,
    PANEL_REVERSE_TEXT = 6010,
    PANEL_REAL_TIME_TEXT = 6011,
};

//! One element of the interface and where it goes.
struct InterfaceSlot
{
    irr::s32 id;
    irr::core::rect<irr::s32> area;
    //! Slots of one group (a panel's picture, its line and its buttons) may overlap each other;
    //! slots of different groups must not.
    irr::s32 group;
};

//! Every element of the interface laid out for a window of w x h pixels at an interface scale
//! (percent): the panels anchored to their edges, the side panels centred on the height.
std::vector<InterfaceSlot> interfaceSlots(irr::s32 w, irr::s32 h, irr::s32 percent);

//! The sizes of the program's fixed-size windows (Options, Camera) at a scale.
std::vector<irr::core::dimension2d<irr::s32>> windowSizesAt(irr::s32 percent);

//! True when at that scale every element lies inside the window, no two groups overlap and
//! every fixed-size window fits inside it.
bool interfaceFits(irr::s32 w, irr::s32 h, irr::s32 percent);

//! The largest offered scale, not above the wanted one, whose layout fits the window; the
//! smallest scale when none does.
irr::s32 fittingInterfaceScale(irr::s32 w, irr::s32 h, irr::s32 wanted);

//! The smallest window in which the interface at that scale fits.
irr::core::dimension2d<irr::s32> smallestWindowFor(irr::s32 percent);

//! A length of the basic layout at a given scale (percent).
irr::s32 pixelsAtScale(irr::s32 length, irr::s32 percent);
