/*
 * Brings up an OpenGL engine device on a private Xvfb display and points the program's global
 * engine handles at it, so that drawing code can be tested. Frames are read from the back buffer
 * into a Capture.
 */
#include "tests/support/openGlWindow.h"

#include "core/appContext.h"
#include "ui/screenshot.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

using namespace irr;

OpenGlWindow::OpenGlWindow(int width, int height)
{
    // If Xvfb cannot start, the display is empty and the object stays not ready, with no device.
    const std::string display = startXvfb(width, height, xvfb_);
    if (display.empty())
        return;
    setenv("DISPLAY", display.c_str(), 1);
    device_ =
        createDevice(video::EDT_OPENGL,
                     core::dimension2d<u32>(static_cast<u32>(width), static_cast<u32>(height)), 24);
    if (!device_)
        return;
    // Only errors are logged.
    device_->getLogger()->setLogLevel(ELL_ERROR);
    gContext.device = device_;
    gContext.videoDriver = device_->getVideoDriver();
    gContext.sceneManager = device_->getSceneManager();
    gContext.fileSystem = device_->getFileSystem();
    // ready_ is true only when the data archive mounts, which happens only after the server and
    // device have both come up.
    ready_ =
        gContext.fileSystem->addFileArchive(HELIOVISTA_DATA_ARCHIVE, false, false, io::EFAT_ZIP);
}

OpenGlWindow::~OpenGlWindow()
{
    // The handles are cleared before the device is dropped, so the globals never name a dead
    // device.
    gContext = EngineHandles();
    if (device_)
    {
        device_->closeDevice();
        device_->drop();
    }
    if (xvfb_ > 0)
    {
        kill(xvfb_, SIGTERM);
        waitpid(xvfb_, nullptr, 0);
    }
}

Capture OpenGlWindow::drawnFrame(video::SColor clearColour) const
{
    video::IVideoDriver* driver = gContext.videoDriver;
    driver->beginScene(true, true, clearColour);
    gContext.sceneManager->drawAll();
    // Read between beginScene and endScene, so the back buffer is captured before it is presented.
    const Capture capture = captureOfPicture(readDrawnFrame(driver));
    driver->endScene();
    return capture;
}
