#pragma once

// The GUI ids of the interface's buttons and panels, here at the bottom so that every part that
// finds or lays out one of them (the interface, the commands, the measurer, the constellations)
// names it the same way.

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
