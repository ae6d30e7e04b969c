#include "tests/support/openGlWindow.h"

#include "core/appContext.h"

#include <GL/gl.h>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace irr;

OpenGlWindow::OpenGlWindow(int width, int height) : width_(width), height_(height)
{
    const std::string display = startXvfb(width, height, xvfb_);
    if (display.empty())
        return;
    setenv("DISPLAY", display.c_str(), 1);
    device_ =
        createDevice(video::EDT_OPENGL,
                     core::dimension2d<u32>(static_cast<u32>(width), static_cast<u32>(height)), 24);
    if (!device_)
        return;
    device_->getLogger()->setLogLevel(ELL_ERROR);
    gContext.device = device_;
    gContext.videoDriver = device_->getVideoDriver();
    gContext.sceneManager = device_->getSceneManager();
    gContext.fileSystem = device_->getFileSystem();
    ready_ =
        gContext.fileSystem->addFileArchive(HELIOVISTA_DATA_ARCHIVE, false, false, io::EFAT_ZIP);
}

OpenGlWindow::~OpenGlWindow()
{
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
    std::vector<unsigned char> rgb(static_cast<size_t>(width_) * height_ * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    driver->endScene();
    Capture capture;
    capture.width = width_;
    capture.height = height_;
    capture.pixels.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
    {
        // OpenGL counts rows from the bottom.
        const unsigned char* row = &rgb[static_cast<size_t>(height_ - 1 - y) * width_ * 3];
        for (int x = 0; x < width_; ++x)
            capture.pixels[static_cast<size_t>(y) * width_ + x] =
                (static_cast<std::uint32_t>(row[3 * x]) << 16) |
                (static_cast<std::uint32_t>(row[3 * x + 1]) << 8) | row[3 * x + 2];
    }
    return capture;
}
