/*
 * Gives the engine's X11 window a class, a UTF-8 name and an icon by writing window properties
 * through Xlib. Both public calls first take the display and window from the OpenGL driver's
 * exposed data and return without effect when either is missing. Each flushes the display once its
 * properties are written, so the requests are sent at once.
 */
#include "app/windowIdentity.h"

#include "core/appContext.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstring>
#include <vector>

using namespace irr;

namespace
{

//! The icons the archive holds, in the sizes a desktop shows most.
const char* const iconFiles[] = {"icons/heliovista-48.png", "icons/heliovista-128.png"};

struct XWindowHandle
{
    Display* display = nullptr;
    Window window = 0;
};

// Only the OpenGL driver's exposed data is read as X11 handles; any other driver, or no driver,
// gives the empty handle the callers test for.
XWindowHandle windowOf(const EngineHandles& context)
{
    XWindowHandle handle;
    if (!context.videoDriver || context.videoDriver->getDriverType() != video::EDT_OPENGL)
        return handle;
    const video::SExposedVideoData& data = context.videoDriver->getExposedVideoData();
    handle.display = static_cast<Display*>(data.OpenGLLinux.X11Display);
    handle.window = static_cast<Window>(data.OpenGLLinux.X11Window);
    return handle;
}

//! Appends one picture in _NET_WM_ICON's layout: width, height, then ARGB pixels row by row,
//! each in a long as Xlib takes 32-bit property items.
bool appendIcon(video::IVideoDriver* driver, const char* file, std::vector<unsigned long>& data)
{
    video::IImage* image = driver->createImageFromFile(file);
    if (!image)
    {
        logMessage("ERROR: The window icon \"%s\" cannot be read.", file);
        return false;
    }
    const core::dimension2du size = image->getDimension();
    // The two sizes lead each picture, so several pictures sit end to end in one array; a 48 by 48
    // icon adds 2 + 2304 items.
    data.push_back(size.Width);
    data.push_back(size.Height);
    for (u32 y = 0; y < size.Height; ++y)
    {
        for (u32 x = 0; x < size.Width; ++x)
            data.push_back(image->getPixel(x, y).color);
    }
    image->drop();
    return true;
}

} // namespace

void setWindowClassAndName(const EngineHandles& context)
{
    const XWindowHandle handle = windowOf(context);
    if (!handle.display || !handle.window)
        return;
    XClassHint* hint = XAllocClassHint();
    if (hint)
    {
        // Writable local arrays, because the hint's fields are non-const char pointers; XFree
        // releases only the hint.
        char name[] = "heliovista";
        char className[] = "Heliovista";
        hint->res_name = name;
        hint->res_class = className;
        XSetClassHint(handle.display, handle.window, hint);
        XFree(hint);
    }
    const char title[] = "Heliovista";
    XChangeProperty(handle.display, handle.window,
                    XInternAtom(handle.display, "_NET_WM_NAME", False),
                    XInternAtom(handle.display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title), std::strlen(title));
    XFlush(handle.display);
}

void setWindowIcon(const EngineHandles& context)
{
    const XWindowHandle handle = windowOf(context);
    if (!handle.display || !handle.window)
        return;
    std::vector<unsigned long> data;
    // A picture that cannot be read is skipped and the others are still sent; with none read, no
    // property is written.
    for (const char* file : iconFiles)
        appendIcon(context.videoDriver, file, data);
    if (data.empty())
        return;
    // Format 32 with the count in items: both icons give 2306 + 16386 = 18692 longs.
    XChangeProperty(handle.display, handle.window,
                    XInternAtom(handle.display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    XFlush(handle.display);
}
