#include "core/appContext.h"

#include <cstdarg>
#include <cstdio>

using namespace irr;

EngineHandles gContext;

void cacheEngineInterfaces(EngineHandles& context, IrrlichtDevice* device)
{
    context.device = device;
    context.sceneManager = device->getSceneManager();
    context.collisionManager = context.sceneManager->getSceneCollisionManager();
    context.videoDriver = device->getVideoDriver();
    context.logger = device->getLogger();
    context.timer = device->getTimer();
    context.guiEnvironment = device->getGUIEnvironment();
    context.fileSystem = device->getFileSystem();
    context.osOperator = device->getOSOperator();
    context.cursorControl = device->getCursorControl();
    context.guiSkin = context.guiEnvironment->getSkin();
}

void logMessage(const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    // vsnprintf truncates an over-long line at the buffer's end.
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);

    if (gContext.logger)
        gContext.logger->log(text, ELL_INFORMATION);
    else
    {
        std::printf("%s\n", text);
        std::fflush(stdout);
    }
}
