#include "ui/screenshot.h"

#include "app/core/appContext.h"
#include "app/core/random.h"
#include "app/core/text.h"
#include "app/frame.h"
#include "ui/infoWindows.h"
#include "ui/messageBox.h"

using namespace irr;

namespace
{

//! Renders the frame into a texture and reads it back; null when the driver has no render
//! targets or the texture is not the screen's size.
video::IImage* captureThroughRenderTarget(AppContext& context, bool withGui)
{
    video::IVideoDriver* driver = context.videoDriver;
    if (!driver->queryFeature(video::EVDF_RENDER_TO_TARGET))
        return nullptr;
    const core::dimension2d<u32> screen = driver->getScreenSize();
    video::ITexture* target =
        driver->addRenderTargetTexture(screen, "heliovista-screenshot", video::ECF_A8R8G8B8);
    if (!target)
        return nullptr;

    driver->beginScene(context.clearBackBuffer, context.clearZBuffer, context.clearColor);
    // The texture starts with undefined contents, so it is always cleared; where the frame
    // skips clearing, the sky box covers every pixel anyway.
    driver->setRenderTarget(target, true, true, context.clearColor);
    drawFrameContents(withGui);
    driver->setRenderTarget(nullptr, false, false);
    // The window shows this frame too, always with its interface.
    drawFrameContents(true);
    driver->endScene();

    video::IImage* image = nullptr;
    if (target->getSize() == screen)
    {
        void* pixels = target->lock(video::ETLM_READ_ONLY);
        if (pixels)
            image =
                driver->createImageFromData(target->getColorFormat(), screen, pixels, false, false);
        target->unlock();
    }
    driver->removeTexture(target);
    return image;
}

} // namespace

video::IImage* captureFrame(AppContext& context, bool withGui)
{
    // The OpenGL driver's screen shot reads the front buffer, which some systems (a virtual X
    // server with Mesa among them) never fill: the picture would be black. A render target
    // holds exactly the frame that is drawn.
    video::IImage* image = captureThroughRenderTarget(context, withGui);
    if (image)
        return image;

    // Drivers without render targets (the software renderers) read their own frame buffer.
    video::IVideoDriver* driver = context.videoDriver;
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
