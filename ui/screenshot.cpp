#include "ui/screenshot.h"

#include "core/appContext.h"
#include "core/jpegFile.h"
#include "core/programPlaces.h"
#include "core/text.h"
#include "ui/infoWindows.h"
#include "ui/messageBox.h"
#include "view/frame.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>
#include <cstdio>
#include <string>
#include <sys/stat.h>

using namespace irr;

namespace
{

//! OpenGL: the frame drawn so far, read from the back buffer before it is shown, in the
//! window's own byte order (BGRX rows, bottom row first) so that the renderer copies the rows
//! as they are. The driver's own screen shot reads the front buffer, which some systems (a
//! virtual X server with Mesa among them) never fill: the picture would be black. Drawing the
//! frame into a texture instead left Mesa's software renderer holding some twenty megabytes
//! more after each picture of the galaxy view, long after the texture was gone.
PlainPicture readBackBuffer(video::IVideoDriver* driver)
{
    PlainPicture picture;
    const core::dimension2d<u32> screen = driver->getScreenSize();
    if (screen.Width == 0 || screen.Height == 0)
        return picture;
    picture.width = screen.Width;
    picture.height = screen.Height;
    picture.layout = PixelLayout::Bgrx;
    picture.bottomRowFirst = true; // as OpenGL gives them
    picture.rows.resize(static_cast<size_t>(screen.Width) * screen.Height * 4);
    GLint readBuffer = GL_BACK;
    GLint packAlignment = 4;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4); // four-byte pixels: rows are never padded
    glReadPixels(0, 0, static_cast<GLsizei>(screen.Width), static_cast<GLsizei>(screen.Height),
                 GL_BGRA, GL_UNSIGNED_BYTE, picture.rows.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glReadBuffer(static_cast<GLenum>(readBuffer));
    return picture;
}

//! The other drivers: what their own screen shot reads.
PlainPicture driverScreenShot(video::IVideoDriver* driver)
{
    video::IImage* image = driver->createScreenShot();
    PlainPicture picture = plainPicture(image);
    if (image)
        image->drop();
    return picture;
}

} // namespace

PlainPicture readDrawnFrame(video::IVideoDriver* driver)
{
    if (driver->getDriverType() == video::EDT_OPENGL)
        return readBackBuffer(driver);
    return driverScreenShot(driver);
}

PlainPicture captureFrame(const EngineHandles& engine, const Settings& settings, bool withGui)
{
    video::IVideoDriver* driver = engine.videoDriver;
    const bool openGl = driver->getDriverType() == video::EDT_OPENGL;
    driver->beginScene(settings.clearBackBuffer, settings.clearZBuffer, settings.clearColor);
    drawFrameContents(withGui);
    PlainPicture picture = openGl ? readBackBuffer(driver) : PlainPicture();
    // The window shows this frame too, always with its interface.
    if (openGl && !withGui)
        engine.guiEnvironment->drawAll();
    driver->endScene();
    // The other drivers read a frame buffer that holds the last frame drawn.
    return openGl ? picture : driverScreenShot(driver);
}

core::stringc screenshotFileName(const core::stringc& folder, const std::tm& localTime)
{
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "heliovista-%04d-%02d-%02d-%02d%02d%02d",
                  localTime.tm_year + 1900, localTime.tm_mon + 1, localTime.tm_mday,
                  localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
    core::stringc base = folder;
    if (!base.empty() && base.lastChar() != '/')
        base += '/';
    base += stamp;
    core::stringc name = base + ".jpg";
    // Pictures taken within one second are numbered on; none replaces another.
    struct stat status;
    for (u32 suffix = 2; lstat(name.c_str(), &status) == 0; ++suffix)
    {
        name = base;
        name += '-';
        name += suffix;
        name += ".jpg";
    }
    return name;
}

WriteResult takeScreenshot(const EngineHandles& engine, const Settings& settings,
                           core::stringc& fileName)
{
    std::string folder;
    const WriteResult folderMade = preparePictureFolder(
        core::stringc(engine.fileSystem->getWorkingDirectory()).c_str(), folder);
    if (!folderMade.ok)
    {
        fileName = folder.c_str();
        logMessage("ERROR: Screenshot could not be written: %s.", folderMade.reason.c_str());
        return folderMade;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    fileName = screenshotFileName(folder.c_str(), local);

    if (settings.screenshotWithoutGui)
        engine.device->run();
    const PlainPicture picture = captureFrame(engine, settings, !settings.screenshotWithoutGui);
    if (picture.rows.empty())
    {
        logMessage("ERROR: No picture could be taken for \"%s\".", fileName.c_str());
        return WriteResult::failed("no picture could be taken");
    }
    // The picture is encoded in memory and put in place whole: a full disk or any other
    // failure leaves no cut file behind and never ends the program.
    const WriteResult written =
        writeJpegRows(picture, fileName.c_str(), settings.screenshotQuality);
    if (!written.ok)
        logMessage("ERROR: Screenshot could not be written to \"%s\": %s.", fileName.c_str(),
                   written.reason.c_str());
    return written;
}

void screenshotCommand()
{
    core::stringc fileName;
    const bool written = takeScreenshot(gContext, gSettings, fileName).ok;
    core::stringw text =
        written ? L"Screenshot successfully saved to\n" : L"Error saving screenshot to\n";
    text += widenText(fileName);
    showMessageBox(L"Screenshot", text);
}
