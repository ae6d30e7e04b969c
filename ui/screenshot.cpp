#include "ui/screenshot.h"

#include "app/core/appContext.h"
#include "app/core/random.h"
#include "app/core/text.h"
#include "app/frame.h"
#include "ui/infoWindows.h"
#include "ui/messageBox.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>
#include <cstring>

using namespace irr;

namespace
{

//! Draws the frame and reads it from the back buffer before it is shown. The driver's own
//! screen shot reads the front buffer, which some systems (a virtual X server with Mesa among
//! them) never fill: the picture would be black. Drawing the frame into a texture instead
//! left Mesa's software renderer holding some twenty megabytes more after each picture of
//! the galaxy view, long after the texture was gone.
video::IImage* captureBackBuffer(AppContext& context, bool withGui)
{
    video::IVideoDriver* driver = context.videoDriver;
    const core::dimension2d<u32> screen = driver->getScreenSize();
    if (screen.Width == 0 || screen.Height == 0)
        return nullptr;
    // Bytes in the order red, green, blue: what glReadPixels gives for GL_RGB.
    video::IImage* image = driver->createImage(video::ECF_R8G8B8, screen);
    if (!image)
        return nullptr;

    driver->beginScene(context.clearBackBuffer, context.clearZBuffer, context.clearColor);
    drawFrameContents(withGui);
    GLint readBuffer = GL_BACK;
    GLint packAlignment = 4;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1); // rows of three-byte pixels are not padded
    u8* pixels = static_cast<u8*>(image->lock());
    glReadPixels(0, 0, static_cast<GLsizei>(screen.Width), static_cast<GLsizei>(screen.Height),
                 GL_RGB, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glReadBuffer(static_cast<GLenum>(readBuffer));
    // The window shows this frame too, always with its interface.
    if (!withGui)
        context.guiEnvironment->drawAll();
    driver->endScene();

    // OpenGL gives the bottom row first.
    const u32 pitch = image->getPitch();
    core::array<u8> row(pitch);
    row.set_used(pitch);
    for (u32 top = 0, bottom = screen.Height - 1; top < bottom; ++top, --bottom)
    {
        std::memcpy(row.pointer(), pixels + top * pitch, pitch);
        std::memcpy(pixels + top * pitch, pixels + bottom * pitch, pitch);
        std::memcpy(pixels + bottom * pitch, row.pointer(), pitch);
    }
    image->unlock();
    return image;
}

} // namespace

video::IImage* captureFrame(AppContext& context, bool withGui)
{
    video::IVideoDriver* driver = context.videoDriver;
    if (driver->getDriverType() == video::EDT_OPENGL)
        return captureBackBuffer(context, withGui);

    // The other drivers read a frame buffer that holds the last frame drawn.
    driver->beginScene(context.clearBackBuffer, context.clearZBuffer, context.clearColor);
    drawFrameContents(withGui);
    driver->endScene();
    return driver->createScreenShot();
}

bool takeScreenshot(AppContext& context, core::stringc& fileName)
{
    fileName = core::stringc(context.fileSystem->getWorkingDirectory());
    fileName += '/';
    fileName += core::stringc(context.timer->getRealTime());
    fileName += '-';
    fileName += core::stringc(nextRandom() % 9000 + 1000);
    fileName += ".jpg";

    if (context.screenshotWithoutGui)
        context.device->run();
    video::IImage* image = captureFrame(context, !context.screenshotWithoutGui);
    if (!image)
    {
        logMessage("ERROR: No picture could be taken for \"%s\".", fileName.c_str());
        return false;
    }
    const bool written = context.videoDriver->writeImageToFile(
        image, fileName, static_cast<u32>(context.screenshotQuality));
    image->drop();
    if (!written)
        logMessage("ERROR: Screenshot could not be written to \"%s\".", fileName.c_str());
    return written;
}

void screenshotCommand()
{
    core::stringc fileName;
    const bool written = takeScreenshot(gContext, fileName);
    core::stringw text =
        written ? L"Screenshot successfuly saved to\n" : L"Error saving screenshot to\n";
    text += widenText(fileName);
    showMessageBox(L"Screenshot", text);
}
