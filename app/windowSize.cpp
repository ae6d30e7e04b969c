#include "app/windowSize.h"

#include "core/appContext.h"
#include "core/interfaceScale.h"
#include "core/settings.h"
#include "ui/windowSize.h"
#include "view/interface.h"
#include "view/interfaceLayout.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace irr;

namespace
{

//! The engine's own connection to the X server and its window; null display without one.
struct XWindow
{
    Display* display;
    Window window;
};

XWindow engineWindow()
{
    if (!gContext.videoDriver || gSettings.fullscreen ||
        gContext.videoDriver->getDriverType() != video::EDT_OPENGL)
        return XWindow{nullptr, 0};
    const video::SExposedVideoData& data = gContext.videoDriver->getExposedVideoData();
    return XWindow{static_cast<Display*>(data.OpenGLLinux.X11Display), data.OpenGLLinux.X11Window};
}

//! The minimum size: where the smallest scale fits, never larger than the window as it was
//! made (a screen too small for the layout still gets its window).
core::dimension2d<s32> minimumWindowSize()
{
    const core::dimension2d<s32> smallest = smallestWindowFor(interfaceScales[0]);
    return core::dimension2d<s32>(core::min_(smallest.Width, gSettings.width),
                                  core::min_(smallest.Height, gSettings.height));
}

} // namespace

WindowFit& windowFit()
{
    static WindowFit fit;
    return fit;
}

void fitInterfaceScale()
{
    const s32 wantedScale = gSettings.interfaceScale;
    windowFit().wantedScale = wantedScale;
    const s32 scale = fittingInterfaceScale(gSettings.width, gSettings.height, wantedScale);
    if (scale == gSettings.interfaceScale)
        return;
    logMessage("The interface at %d%% does not fit a window of %d x %d; it is shown at %d%%.",
               wantedScale, gSettings.width, gSettings.height, scale);
    gSettings.interfaceScale = scale;
}

void allowWindowResize()
{
    const XWindow x = engineWindow();
    if (!x.display || !gContext.device)
        return;
    const core::dimension2d<s32> minimumSize = minimumWindowSize();
    windowFit().minimumSize = minimumSize;
    // The size hints are replaced whole: a minimum and no maximum. The engine's own switch to
    // a resizable window unmaps and maps the window again, which loses the input focus where
    // no window manager gives it back; the engine follows a new size either way.
    XSizeHints* hints = XAllocSizeHints();
    if (!hints)
        return;
    hints->flags = PMinSize;
    hints->min_width = minimumSize.Width;
    hints->min_height = minimumSize.Height;
    XSetWMNormalHints(x.display, x.window, hints);
    XFree(hints);
    XFlush(x.display);
    logMessage("The window can be resized down to %d x %d.", minimumSize.Width, minimumSize.Height);
}

void followWindowSize()
{
    const core::dimension2d<u32> size = gContext.videoDriver->getScreenSize();
    const s32 width = static_cast<s32>(size.Width);
    const s32 height = static_cast<s32>(size.Height);
    if (width == gSettings.width && height == gSettings.height)
        return;
    const WindowFit& fit = windowFit();
    const core::dimension2d<s32>& minimumSize = fit.minimumSize;
    // Without a window manager that keeps the minimum, the program grows the window back.
    const XWindow x = engineWindow();
    if (x.display && minimumSize.Width > 0 &&
        (width < minimumSize.Width || height < minimumSize.Height))
    {
        XResizeWindow(x.display, x.window,
                      static_cast<unsigned>(core::max_(width, minimumSize.Width)),
                      static_cast<unsigned>(core::max_(height, minimumSize.Height)));
        XFlush(x.display);
    }
    if (width <= 0 || height <= 0)
        return;
    logMessage("The window is now %d x %d.", width, height);
    const s32 scale = fittingInterfaceScale(width, height, fit.wantedScale);
    if (scale != gSettings.interfaceScale)
    {
        logMessage("The interface is now shown at %d%% (%d%% asked for).", scale, fit.wantedScale);
        gSettings.interfaceScale = scale;
        gSettings.width = width;
        gSettings.height = height;
        rebuildInterface();
    }
    applyWindowSize(width, height);
}
