#include "app/engineDevice.h"

#include "core/appContext.h"
#include "core/settings.h"
#include "scene/pictureGuard.h"

#include <X11/Xlib.h>

using namespace irr;

namespace
{

int glxMajorOpcode = -1;

//! Sides no renderer is asked for when the display's size is unknown.
constexpr u32 LARGEST_WINDOW_SIDE = 16384;

// Setting the swap interval under a virtual X server draws an asynchronous GLX error that
// Xlib's default handler turns into an exit; that one error only means vsync has no effect.
int ignoreSwapIntervalError(Display* display, XErrorEvent* error)
{
    if (glxMajorOpcode >= 0 && error->request_code == glxMajorOpcode && error->minor_code == 16)
        return 0;
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof(text));
    logMessage("ERROR: X error \"%s\" (request %d.%d)", text, error->request_code,
               error->minor_code);
    return 0;
}

//! Installs the handler; gives back the size of the display's screen (0 x 0 without one).
core::dimension2du installXErrorHandler()
{
    core::dimension2du screen(0, 0);
    Display* display = XOpenDisplay(nullptr);
    if (display)
    {
        int firstEvent = 0;
        int firstError = 0;
        if (!XQueryExtension(display, "GLX", &glxMajorOpcode, &firstEvent, &firstError))
            glxMajorOpcode = -1;
        const int number = DefaultScreen(display);
        screen.Width = static_cast<u32>(DisplayWidth(display, number));
        screen.Height = static_cast<u32>(DisplayHeight(display, number));
        XCloseDisplay(display);
    }
    XSetErrorHandler(ignoreSwapIntervalError);
    return screen;
}

//! Holds the configured window size within the limit (a side of 0 sets none), with one error
//! line naming the size asked for and the size used. The interface is laid out from the held
//! size. True when it changed.
bool holdWindowSize(Settings& context, core::dimension2du limit, const char* what)
{
    if (limit.Width == 0)
        limit.Width = LARGEST_WINDOW_SIDE;
    if (limit.Height == 0)
        limit.Height = LARGEST_WINDOW_SIDE;
    const s32 width = core::min_(context.width, static_cast<s32>(limit.Width));
    const s32 height = core::min_(context.height, static_cast<s32>(limit.Height));
    if (width == context.width && height == context.height)
        return false;
    logMessage("ERROR: The window size %d x %d is larger than %s (%u x %u); %d x %d is used.",
               context.width, context.height, what, limit.Width, limit.Height, width, height);
    context.width = width;
    context.height = height;
    return true;
}

IrrlichtDevice* tryCreateDevice(const Settings& context, IEventReceiver* receiver,
                                video::E_DRIVER_TYPE type)
{
    logMessage("Creating the engine device with the %s driver...", driverKeyword(type));
    IrrlichtDevice* device = createDevice(
        type,
        core::dimension2d<u32>(static_cast<u32>(context.width), static_cast<u32>(context.height)),
        static_cast<u32>(context.bitsPerPixel), context.fullscreen, false, context.vsync, receiver);
    if (!device)
        logMessage("ERROR: the engine could not create the %s driver.", driverKeyword(type));
    return device;
}

} // namespace

bool createEngineDevice(Settings& context, IEventReceiver* receiver, EngineHandles& engine)
{
    // A window far larger than the screen ended the program inside the driver.
    holdWindowSize(context, installXErrorHandler(), "the screen");

    video::E_DRIVER_TYPE configured = static_cast<video::E_DRIVER_TYPE>(context.driverType);
    // A driver that opens no window would start a program nobody can see, use or end.
    if (configured == video::EDT_NULL)
    {
        logMessage("ERROR: The %s driver opens no window; the opengl driver is used.",
                   driverKeyword(configured));
        configured = video::EDT_OPENGL;
    }
    IrrlichtDevice* device = tryCreateDevice(context, receiver, configured);
    const video::E_DRIVER_TYPE fallbacks[] = {video::EDT_OPENGL, video::EDT_BURNINGSVIDEO};
    for (video::E_DRIVER_TYPE fallback : fallbacks)
    {
        if (device)
            break;
        if (fallback != configured)
            device = tryCreateDevice(context, receiver, fallback);
    }
    if (!device)
    {
        logMessage("ERROR: no engine device could be created.");
        return false;
    }

    // The renderer's own limit is known only once it exists: a window past it is made anew.
    if (holdWindowSize(context, device->getVideoDriver()->getMaxTextureSize(),
                       "what the renderer can draw"))
    {
        const video::E_DRIVER_TYPE type = device->getVideoDriver()->getDriverType();
        device->closeDevice();
        device->drop();
        device = tryCreateDevice(context, receiver, type);
        if (!device)
        {
            logMessage("ERROR: no engine device could be created.");
            return false;
        }
    }
    installPictureGuard(device->getVideoDriver());
    // Mip-maps built on the processor: the renderer's own update compiles shaders for every
    // texture, and on a software renderer that was half of the start-up. Same pictures.
    device->getVideoDriver()->disableFeature(video::EVDF_MIP_MAP_AUTO_UPDATE);
    cacheEngineInterfaces(engine, device);
    return true;
}
