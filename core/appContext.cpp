#include "core/appContext.h"

#include "core/interfaceScale.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace irr;

AppContext gContext;
VideoModeEntry videoModeTable[VIDEO_MODE_TABLE_SIZE];

void initAppContext(AppContext& context)
{
    std::memset(static_cast<void*>(&context), 0, sizeof(context));
    context.bitsPerPixel = 32;
    context.width = 800;
    context.height = 600;
    context.driverType = video::EDT_OPENGL;
    context.fullscreen = false;
    context.antialias = false;
    context.vsync = true;
    context.clearZBuffer = true;
    context.clearBackBuffer = true;
    context.clearColor = video::SColor(0xff647896);
    context.backgroundRendering = false;
    context.screenshotQuality = 100;
    context.screenshotWithoutGui = false;
    context.interfaceScale = 100;
}

void cacheEngineInterfaces(AppContext& context, IrrlichtDevice* device)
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

namespace
{

constexpr int TOKEN_CAPACITY = 1024;

//! Reads the next whitespace-delimited token; keeps its first 1023 characters and skips the
//! rest of it, so that the file goes on being read from the token after it.
bool readToken(FILE* file, char (&token)[TOKEN_CAPACITY])
{
    int c = std::fgetc(file);
    while (c != EOF && std::isspace(static_cast<unsigned char>(c)))
        c = std::fgetc(file);
    if (c == EOF)
        return false;

    int length = 0;
    while (c != EOF && !std::isspace(static_cast<unsigned char>(c)))
    {
        if (length < TOKEN_CAPACITY - 1)
            token[length++] = static_cast<char>(c);
        c = std::fgetc(file);
    }
    token[length] = '\0';
    return true;
}

//! The integer at the start of the text, as atoi reads it, held within the int range.
int integerValue(const char* text)
{
    errno = 0;
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

struct DriverName
{
    const char* name;
    video::E_DRIVER_TYPE type;
};

const DriverName driverNames[] = {
    {"null", video::EDT_NULL},
    {"software", video::EDT_SOFTWARE},
    {"burningsvideo", video::EDT_BURNINGSVIDEO},
    {"direct3d8", video::EDT_DIRECT3D8},
    {"direct3d9", video::EDT_DIRECT3D9},
    {"opengl", video::EDT_OPENGL},
};

const char* const keywords[] = {
    "drivertype",
    "width",
    "height",
    "bitsperpixel",
    "fullscreen",
    "antialias",
    "vsync",
    "backgroundrendering",
    "screenshotwithoutgui",
    "screenshotquality",
    "interfacescale",
};

void applySetting(int keyword, const char* value, AppContext& context)
{
    const int number = integerValue(value);
    switch (keyword)
    {
    case 0:
        for (const DriverName& driver : driverNames)
        {
            if (std::strcmp(value, driver.name) == 0)
            {
                context.driverType = driver.type;
                return;
            }
        }
        logMessage("ERROR: Unknown driver type used \"%s\"!", value);
        break;
    case 1:
        if (number >= 1)
            context.width = number;
        else
            logMessage("ERROR: Width value cannot be \"%s\"!", value);
        break;
    case 2:
        if (number >= 1)
            context.height = number;
        else
            logMessage("ERROR: Height value cannot be \"%s\"!", value);
        break;
    case 3:
        if (number == 16 || number == 24 || number == 32)
            context.bitsPerPixel = number;
        else
            logMessage("ERROR: BitsPerPixel value can be 16, 24 or 32 only! Not \"%s\".", value);
        break;
    case 4:
        context.fullscreen = number != 0;
        break;
    case 5:
        context.antialias = number != 0;
        break;
    case 6:
        context.vsync = number != 0;
        break;
    case 7:
        context.backgroundRendering = number != 0;
        break;
    case 8:
        context.screenshotWithoutGui = number != 0;
        break;
    case 9:
        if (number >= 1 && number <= 100)
            context.screenshotQuality = number;
        else
        {
            logMessage("ERROR: ScreenshotQuality value must be in range from 1 to 100! Using "
                       "default value.");
            context.screenshotQuality = 100;
        }
        break;
    case 10:
        if (isInterfaceScale(number))
            context.interfaceScale = number;
        else
            logMessage("ERROR: InterfaceScale value can be 100, 150 or 200 only! Not \"%s\".",
                       value);
        break;
    }
}

} // namespace

void loadConfig(const core::stringc& fileName, AppContext& context)
{
    FILE* file = std::fopen(fileName.c_str(), "r");
    if (!file)
    {
        logMessage("ERROR: \"%s\" not found.", fileName.c_str());
        return;
    }

    char token[TOKEN_CAPACITY];
    char value[TOKEN_CAPACITY];
    while (readToken(file, token))
    {
        int keyword = -1;
        for (int k = 0; k < static_cast<int>(sizeof(keywords) / sizeof(keywords[0])); ++k)
        {
            if (std::strcmp(token, keywords[k]) == 0)
            {
                keyword = k;
                break;
            }
        }
        if (keyword < 0)
        {
            logMessage("ERROR: Unknown keyword \"%s\"", token);
            continue;
        }
        if (!readToken(file, value))
        {
            logMessage("ERROR: Keyword \"%s\" has no value at the end of \"%s\".", token,
                       fileName.c_str());
            break;
        }
        applySetting(keyword, value, context);
    }
    std::fclose(file);
}

core::stringc formatConfigText(const AppContext& settings)
{
    const char* driver = "drivertype opengl\r\n";
    if (settings.driverType == video::EDT_DIRECT3D8)
        driver = "drivertype direct3d8\r\n";
    else if (settings.driverType == video::EDT_DIRECT3D9)
        driver = "drivertype direct3d9\r\n";

    auto flag = [](bool on) { return on ? "1" : "0"; };
    char text[1024];
    std::snprintf(
        text, sizeof(text),
        "%s"
        "width %u\r\nheight %u\r\nbitsperpixel %u\r\n"
        "fullscreen %s\r\n"
        "antialias %s\r\n"
        "vsync %s\r\n"
        "backgroundrendering %s\r\n"
        "screenshotwithoutgui %s\r\n"
        "screenshotquality %u\r\n"
        "interfacescale %u\r\n",
        driver, static_cast<unsigned>(settings.width), static_cast<unsigned>(settings.height),
        static_cast<unsigned>(settings.bitsPerPixel), flag(settings.fullscreen),
        flag(settings.antialias), flag(settings.vsync), flag(settings.backgroundRendering),
        flag(settings.screenshotWithoutGui), static_cast<unsigned>(settings.screenshotQuality),
        static_cast<unsigned>(settings.interfaceScale));
    return core::stringc(text);
}

bool writeConfigFile(io::IFileSystem* fileSystem, const io::path& fileName,
                     const AppContext& settings)
{
    io::IWriteFile* file = fileSystem ? fileSystem->createAndWriteFile(fileName) : nullptr;
    if (!file)
    {
        logMessage("ERROR: \"%s\" cannot be created.", core::stringc(fileName).c_str());
        return false;
    }
    const core::stringc text = formatConfigText(settings);
    const bool written = file->write(text.c_str(), text.size()) == static_cast<s32>(text.size());
    file->drop();
    if (!written)
        logMessage("ERROR: \"%s\" could not be written.", core::stringc(fileName).c_str());
    return written;
}
