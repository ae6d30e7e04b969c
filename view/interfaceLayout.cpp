/*
 * Turns a fixed table of element positions, given at the basic scale, into pixel rectangles for a
 * window size and an interface scale in percent, and decides whether a scale fits. interfaceSlots
 * scales each table entry and places it against the window's edges or the side panels' offset.
 * interfaceFits builds those slots and checks window bounds, overlaps between groups and the fixed
 * window sizes. fittingInterfaceScale and smallestWindowFor search scales or window sizes by
 * calling interfaceFits over and over. Nothing is shared between calls except the constant tables.
 */
#include "view/interfaceLayout.h"

#include "core/interfaceScale.h"

#include <cmath>

using namespace irr;

namespace
{

// Elements of one group may overlap each other (a text lies on its panel picture); interfaceFits
// only refuses overlaps between different groups.
enum SlotGroup
{
    GROUP_TOP_BUTTONS,
    GROUP_BANNER,
    GROUP_DISTANCE,
    GROUP_TIME,
    GROUP_CAMERA_SPEED,
    GROUP_TIME_SPEED,
};

//! An element given at the basic scale: x from the left edge or back from the right one, y from
//! the top, from the side panels' offset or back from the bottom.
enum Anchor
{
    FROM_LEFT_TOP,
    FROM_RIGHT_TOP,
    FROM_LEFT_BOTTOM,
    FROM_RIGHT_BOTTOM,
    FROM_LEFT_MIDDLE,
    FROM_RIGHT_MIDDLE,
};

// Coordinates are basic-scale pixels at 100 percent; their meaning depends on the anchor. The
// group is stored as s32 so that it can be copied straight into InterfaceSlot.
struct SlotPlacement
{
    s32 id;
    Anchor anchor;
    s32 x1, y1, x2, y2;
    s32 group;
};

// Right-anchored x values are distances back from the right edge, bottom-anchored y values back
// from the bottom edge, middle-anchored y values below the side panels' offset.
const SlotPlacement slotPlacements[] = {
    {COMMAND_EXIT, FROM_LEFT_TOP, 6, 4, 86, 23, GROUP_TOP_BUTTONS},
    {COMMAND_HELP, FROM_LEFT_TOP, 6, 26, 86, 45, GROUP_TOP_BUTTONS},
    {COMMAND_OPTIONS, FROM_LEFT_TOP, 90, 4, 170, 23, GROUP_TOP_BUTTONS},
    {COMMAND_SYSINFO, FROM_LEFT_TOP, 90, 26, 148, 45, GROUP_TOP_BUTTONS},
    {COMMAND_ADVANCED_SYSINFO, FROM_LEFT_TOP, 150, 26, 170, 45, GROUP_TOP_BUTTONS},
    {COMMAND_LABELS, FROM_LEFT_TOP, 174, 4, 254, 23, GROUP_TOP_BUTTONS},
    {COMMAND_CAMERA, FROM_LEFT_TOP, 174, 26, 254, 45, GROUP_TOP_BUTTONS},
    {COMMAND_SCREENSHOT, FROM_LEFT_TOP, 258, 4, 338, 23, GROUP_TOP_BUTTONS},
    {COMMAND_GALAXY, FROM_LEFT_TOP, 258, 26, 338, 45, GROUP_TOP_BUTTONS},
    {COMMAND_MEASURER, FROM_LEFT_TOP, 342, 4, 422, 23, GROUP_TOP_BUTTONS},
    {COMMAND_RULER, FROM_LEFT_TOP, 342, 26, 422, 45, GROUP_TOP_BUTTONS},
    {COMMAND_ORRERY, FROM_LEFT_TOP, 426, 4, 506, 23, GROUP_TOP_BUTTONS},
    {COMMAND_CONSTELLATIONS, FROM_LEFT_TOP, 426, 26, 506, 45, GROUP_TOP_BUTTONS},
    {PANEL_BANNER, FROM_RIGHT_TOP, 266, 10, 10, 74, GROUP_BANNER},
    {PANEL_DISTANCE_PICTURE, FROM_LEFT_BOTTOM, 10, 40, 266, 8, GROUP_DISTANCE},
    {PANEL_DISTANCE_TEXT, FROM_LEFT_BOTTOM, 52, 36, 264, 10, GROUP_DISTANCE},
    {PANEL_TIME_PICTURE, FROM_RIGHT_BOTTOM, 266, 40, 10, 8, GROUP_TIME},
    {PANEL_DATE_TEXT, FROM_RIGHT_BOTTOM, 224, 36, 10, 8, GROUP_TIME},
    {PANEL_CAMERA_SPEED_PICTURE, FROM_LEFT_MIDDLE, 4, 50, 36, 270, GROUP_CAMERA_SPEED},
    {COMMAND_CAMERA_SLOW, FROM_LEFT_MIDDLE, 10, 98, 30, 120, GROUP_CAMERA_SPEED},
    {COMMAND_CAMERA_NORMAL, FROM_LEFT_MIDDLE, 10, 125, 30, 167, GROUP_CAMERA_SPEED},
    {COMMAND_CAMERA_FAST, FROM_LEFT_MIDDLE, 10, 172, 30, 255, GROUP_CAMERA_SPEED},
    {PANEL_CAMERA_CHOICE_TEXT, FROM_LEFT_MIDDLE, 4, 274, 244, 306, GROUP_CAMERA_SPEED},
    {PANEL_TIME_SPEED_PICTURE, FROM_RIGHT_MIDDLE, 36, 50, 4, 270, GROUP_TIME_SPEED},
    {COMMAND_TIME_MINUTE, FROM_RIGHT_MIDDLE, 30, 98, 10, 120, GROUP_TIME_SPEED},
    {COMMAND_TIME_HOUR, FROM_RIGHT_MIDDLE, 30, 125, 10, 147, GROUP_TIME_SPEED},
    {COMMAND_TIME_DAY, FROM_RIGHT_MIDDLE, 30, 152, 10, 174, GROUP_TIME_SPEED},
    {COMMAND_TIME_WEEK, FROM_RIGHT_MIDDLE, 30, 179, 10, 211, GROUP_TIME_SPEED},
    {COMMAND_TIME_MONTH, FROM_RIGHT_MIDDLE, 30, 216, 10, 255, GROUP_TIME_SPEED},
    {PANEL_PAUSED_TEXT, FROM_RIGHT_MIDDLE, 46, 272, 2, 290, GROUP_TIME_SPEED},
    // The longer marks would run off the window if centred on the buttons' column.
    {PANEL_REVERSE_TEXT, FROM_RIGHT_MIDDLE, 66, 292, 2, 310, GROUP_TIME_SPEED},
    {PANEL_REAL_TIME_TEXT, FROM_RIGHT_MIDDLE, 66, 312, 2, 330, GROUP_TIME_SPEED},
};

//! The Options and Camera windows at the basic scale.
const s32 fixedWindowSizes[][2] = {{498, 380}, {500, 400}};

//! Sides searched for the smallest window.
constexpr s32 SMALLEST_SIDE = 200;
// Also serves as the spare height while widths are searched; both searches stop here even if
// nothing fitted.
constexpr s32 LARGEST_SIDE = 8192;

// Strict comparisons: rectangles that only share an edge do not overlap, so neighbouring groups
// may touch.
bool overlaps(const core::rect<s32>& a, const core::rect<s32>& b)
{
    return a.UpperLeftCorner.X < b.LowerRightCorner.X &&
           b.UpperLeftCorner.X < a.LowerRightCorner.X &&
           a.UpperLeftCorner.Y < b.LowerRightCorner.Y && b.UpperLeftCorner.Y < a.LowerRightCorner.Y;
}

} // namespace

// Rounds to the nearest pixel, halves away from zero: 45 at 125 gives 56.25, so 56; 10 at 125
// gives 12.5, so 13.
s32 pixelsAtScale(s32 length, s32 percent)
{
    return static_cast<s32>(std::lround(length * (percent / 100.0)));
}

std::vector<InterfaceSlot> interfaceSlots(s32 w, s32 h, s32 percent)
{
    auto at = [percent](s32 length) { return pixelsAtScale(length, percent); };
    // The side panels stay centred on the window's height at every scale.
    const s32 s = h / 2 - at(180);
    std::vector<InterfaceSlot> slots;
    slots.reserve(sizeof(slotPlacements) / sizeof(slotPlacements[0]));
    for (const SlotPlacement& placement : slotPlacements)
    {
        const bool fromRight = placement.anchor == FROM_RIGHT_TOP ||
                               placement.anchor == FROM_RIGHT_BOTTOM ||
                               placement.anchor == FROM_RIGHT_MIDDLE;
        // Right-anchored values count back from the right edge: the banner's 266 and 10 at w =
        // 1024 become x1 = 758 and x2 = 1014, so x1 stays the smaller.
        s32 x1 = fromRight ? w - at(placement.x1) : at(placement.x1);
        s32 x2 = fromRight ? w - at(placement.x2) : at(placement.x2);
        s32 y1 = at(placement.y1);
        s32 y2 = at(placement.y2);
        if (placement.anchor == FROM_LEFT_BOTTOM || placement.anchor == FROM_RIGHT_BOTTOM)
        {
            // Bottom-anchored y values are subtracted from the height, after scaling. With the
            // table's larger value first, the upper corner stays above the lower one.
            y1 = h - y1;
            y2 = h - y2;
        }
        else if (placement.anchor == FROM_LEFT_MIDDLE || placement.anchor == FROM_RIGHT_MIDDLE)
        {
            y1 += s;
            y2 += s;
        }
        slots.push_back(
            InterfaceSlot{placement.id, core::rect<s32>(x1, y1, x2, y2), placement.group});
    }
    return slots;
}

std::vector<core::dimension2d<s32>> windowSizesAt(s32 percent)
{
    std::vector<core::dimension2d<s32>> sizes;
    for (const auto& size : fixedWindowSizes)
        sizes.emplace_back(pixelsAtScale(size[0], percent), pixelsAtScale(size[1], percent));
    return sizes;
}

bool interfaceFits(s32 w, s32 h, s32 percent)
{
    const std::vector<InterfaceSlot> slots = interfaceSlots(w, h, percent);
    for (size_t i = 0; i < slots.size(); ++i)
    {
        // A slot must lie wholly inside the window; its right and bottom edges may equal w and h.
        if (slots[i].area.UpperLeftCorner.X < 0 || slots[i].area.UpperLeftCorner.Y < 0 ||
            slots[i].area.LowerRightCorner.X > w || slots[i].area.LowerRightCorner.Y > h)
            return false;
        // Each pair is compared once, j after i. The check costs quadratic time in the table's
        // size, and smallestWindowFor repeats it for every side it tries.
        for (size_t j = i + 1; j < slots.size(); ++j)
        {
            if (slots[i].group != slots[j].group && overlaps(slots[i].area, slots[j].area))
                return false;
        }
    }
    // The Options and Camera windows must fit whole at this scale, even though they are not part
    // of the layout.
    for (const core::dimension2d<s32>& size : windowSizesAt(percent))
    {
        if (size.Width > w || size.Height > h)
            return false;
    }
    return true;
}

s32 fittingInterfaceScale(s32 w, s32 h, s32 wanted)
{
    // Walks the scale list from its last entry down and returns the first entry that is no more
    // than wanted and fits.
    for (s32 i = INTERFACE_SCALE_COUNT - 1; i >= 0; --i)
    {
        if (interfaceScales[i] <= wanted && interfaceFits(w, h, interfaceScales[i]))
            return interfaceScales[i];
    }
    // When no scale fits, the first entry is returned anyway, so the caller still gets a scale
    // even if it overflows.
    return interfaceScales[0];
}

core::dimension2d<s32> smallestWindowFor(s32 percent)
{
    // Widths first with room to spare in height, then heights at that width; a layout that
    // still clashes at the corner grows both.
    s32 w = SMALLEST_SIDE;
    // The height is held at LARGEST_SIDE, so only the width can fail here. The search goes one
    // pixel at a time.
    while (w < LARGEST_SIDE && !interfaceFits(w, LARGEST_SIDE, percent))
        ++w;
    s32 h = SMALLEST_SIDE;
    // Heights are tried at the width just found. If the width reached LARGEST_SIDE without
    // fitting, the search runs at that width and may end at LARGEST_SIDE too.
    while (h < LARGEST_SIDE && !interfaceFits(w, h, percent))
        ++h;
    return core::dimension2d<s32>(w, h);
}
