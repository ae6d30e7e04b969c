#include "app/engineDevice.h"

#include "core/appContext.h"
#include "ui/GameEventReceiver.h"

#include <X11/Xlib.h>

using namespace irr;

namespace
{

int glxMajorOpcode = -1;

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

void installXErrorHandler()
{
    Display* display = XOpenDisplay(nullptr);
    if (display)
    {
        int firstEvent = 0;
        int firstError = 0;
        if (!XQueryExtension(display, "GLX", &glxMajorOpcode, &firstEvent, &firstError))
            glxMajorOpcode = -1;
        XCloseDisplay(display);
    }
    XSetErrorHandler(ignoreSwapIntervalError);
}

const char* driverName(video::E_DRIVER_TYPE type)
{
    switch (type)
    {
    case video::EDT_NULL:
        return "null";
    case video::EDT_SOFTWARE:
        return "software";
    case video::EDT_BURNINGSVIDEO:
        return "burningsvideo";
    case video::EDT_DIRECT3D8:
        return "direct3d8";
    case video::EDT_DIRECT3D9:
        return "direct3d9";
    case video::EDT_OPENGL:
        return "opengl";
    default:
        return "unknown";
    }
}

IrrlichtDevice* tryCreateDevice(const AppContext& context, video::E_DRIVER_TYPE type)
{
    logMessage("Creating the engine device with the %s driver...", driverName(type));
    IrrlichtDevice* device = createDevice(
        type,
        core::dimension2d<u32>(static_cast<u32>(context.width), static_cast<u32>(context.height)),
        static_cast<u32>(context.bitsPerPixel), context.fullscreen, false, context.vsync,
        context.eventReceiver);
    if (!device)
        logMessage("ERROR: the engine could not create the %s driver.", driverName(type));
    return device;
}

} // namespace

bool createEngineDevice(AppContext& context)
{
    installXErrorHandler();

    const video::E_DRIVER_TYPE configured = static_cast<video::E_DRIVER_TYPE>(context.driverType);
    IrrlichtDevice* device = tryCreateDevice(context, configured);
    const video::E_DRIVER_TYPE fallbacks[] = {video::EDT_OPENGL, video::EDT_BURNINGSVIDEO};
    for (video::E_DRIVER_TYPE fallback : fallbacks)
    {
        if (device)
            break;
        if (fallback != configured)
            device = tryCreateDevice(context, fallback);
    }
    if (!device)
    {
        logMessage("ERROR: no engine device could be created.");
        return false;
    }

    // Mip-maps built on the processor: the renderer's own update compiles shaders for every
    // texture, and on a software renderer that was half of the start-up. Same pictures.
    device->getVideoDriver()->disableFeature(video::EVDF_MIP_MAP_AUTO_UPDATE);
    cacheEngineInterfaces(context, device);
    return true;
}
