/*
 * Turns lengths, rectangles and font file names of the basic layout into their size at the
 * interface scale held in gContext. A scale that is not one of the offered ones counts as 100
 * percent. centredRect centres a window on the GUI root element, or on the configured screen size
 * before a GUI exists.
 */
#include "core/interfaceScale.h"

#include "core/appContext.h"

#include <cmath>
#include <cstdio>

using namespace irr;

bool isInterfaceScale(s32 percent)
{
    for (s32 scale : interfaceScales)
    {
        if (percent == scale)
            return true;
    }
    return false;
}

namespace
{

// A stored scale outside the offered list, such as 125, reads as 100, so a bad setting draws the
// basic layout.
s32 runningScale()
{
    return isInterfaceScale(gContext.interfaceScale) ? gContext.interfaceScale : 100;
}

} // namespace

s32 scaledPixels(s32 length)
{
    // Rounds to the nearest pixel: a length of 15 at 150 percent gives 22.5, which lround takes
    // away from zero to 23.
    return static_cast<s32>(std::lround(length * (runningScale() / 100.0)));
}

core::rect<s32> scaledRect(s32 x1, s32 y1, s32 x2, s32 y2)
{
    return core::rect<s32>(scaledPixels(x1), scaledPixels(y1), scaledPixels(x2), scaledPixels(y2));
}

s32 scaledFontPixels(s32 basePixels, s32 percent)
{
    return static_cast<s32>(std::lround(basePixels * (percent / 100.0)));
}

io::path scaledFontFile(const char* family, s32 basePixels, const char* style)
{
    char name[128];
    std::snprintf(name, sizeof(name), "media_fonts/%s_%dpx%s.xml", family,
                  static_cast<int>(scaledFontPixels(basePixels, runningScale())), style);
    return io::path(name);
}

core::rect<s32> centredRect(s32 width, s32 height)
{
    core::dimension2d<s32> screen(gContext.width, gContext.height);
    if (gContext.guiEnvironment)
    {
        const core::rect<s32> root =
            gContext.guiEnvironment->getRootGUIElement()->getAbsolutePosition();
        screen = core::dimension2d<s32>(root.getWidth(), root.getHeight());
    }
    // A window larger than the screen keeps its title bar on it.
    const s32 left = core::max_(0, (screen.Width - width) / 2);
    const s32 top = core::max_(0, (screen.Height - height) / 2);
    return core::rect<s32>(left, top, left + width, top + height);
}
