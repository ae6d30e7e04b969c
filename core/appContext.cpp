#include "core/appContext.h"

#include "core/fileReplace.h"
#include "core/interfaceScale.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

//! The settings text read so far and the place the next token starts.
struct ConfigText
{
    std::vector<char> bytes;
    size_t next = 0;
};

//! Reads the next whitespace-delimited token; keeps its first 1023 characters and skips the
//! rest of it, so that the file goes on being read from the token after it.
bool readToken(ConfigText& text, char (&token)[TOKEN_CAPACITY])
{
    const std::vector<char>& bytes = text.bytes;
    size_t& i = text.next;
    while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i])))
        ++i;
    if (i >= bytes.size())
        return false;

    int length = 0;
    while (i < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[i])))
    {
        if (length < TOKEN_CAPACITY - 1)
            token[length++] = bytes[i];
        ++i;
    }
    token[length] = '\0';
    return true;
}

//! Bytes of the settings file that are read; the file holds ten short lines.
constexpr size_t CONFIG_SIZE_LIMIT = 64 * 1024;
//! Fault lines one reading logs before it only counts them.
constexpr int CONFIG_FAULT_LINES = 10;

int configFaultsLogged = 0;
int configFaultsUnlisted = 0;

//! An error line about the settings file, unless this reading has logged enough of them.
void configFault(const char* format, ...) __attribute__((format(printf, 1, 2)));
void configFault(const char* format, ...)
{
    if (configFaultsLogged >= CONFIG_FAULT_LINES)
    {
        ++configFaultsUnlisted;
        return;
    }
    ++configFaultsLogged;
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    logMessage("%s", text);
}

//! The text of the settings file, up to its size limit and its first zero byte. Only a plain
//! file is read: a pipe would block the start for ever, a device never end.
bool readConfigText(const char* fileName, ConfigText& text)
{
    // Opening a pipe without a writer waits for one unless the call may not block.
    const int fd = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        logMessage("ERROR: \"%s\" not found.", fileName);
        return false;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        logMessage("ERROR: \"%s\" is not a plain file; it is not read.", fileName);
        close(fd);
        return false;
    }
    text.bytes.resize(CONFIG_SIZE_LIMIT + 1);
    size_t filled = 0;
    while (filled < text.bytes.size())
    {
        const ssize_t got = read(fd, &text.bytes[filled], text.bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += static_cast<size_t>(got);
    }
    close(fd);
    if (filled > CONFIG_SIZE_LIMIT)
    {
        logMessage("ERROR: \"%s\" is larger than %u bytes; only its first %u bytes are read.",
                   fileName, static_cast<unsigned>(CONFIG_SIZE_LIMIT),
                   static_cast<unsigned>(CONFIG_SIZE_LIMIT));
        filled = CONFIG_SIZE_LIMIT;
    }
    text.bytes.resize(filled);
    const std::vector<char>::iterator zero = std::find(text.bytes.begin(), text.bytes.end(), '\0');
    if (zero != text.bytes.end())
    {
        logMessage("ERROR: \"%s\" holds a zero byte at offset %u; reading stops there.", fileName,
                   static_cast<unsigned>(zero - text.bytes.begin()));
        text.bytes.erase(zero, text.bytes.end());
    }
    return true;
}

//! What reading a value as a whole number found besides the number.
enum NumberFault
{
    NUMBER_PLAIN,       //!< a whole number and nothing else
    NUMBER_FOLLOWED,    //!< characters follow the number ("1024px", "1e9")
    NUMBER_MISSING,     //!< no number at the start ("yes"); 0 is read
    NUMBER_OUT_OF_RANGE //!< beyond the int range; the nearest end of it is read
};

//! The integer at the start of the text, as atoi reads it, held within the int range.
int integerValue(const char* text, NumberFault& fault)
{
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    fault = NUMBER_PLAIN;
    if (end == text)
        fault = NUMBER_MISSING;
    else if (errno == ERANGE || value > INT_MAX || value < INT_MIN)
        fault = NUMBER_OUT_OF_RANGE;
    else if (*end != '\0')
        fault = NUMBER_FOLLOWED;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

//! One error line for a value that is no plain whole number and was taken all the same.
void reportNumberFault(const char* keyword, const char* value, NumberFault fault, int used)
{
    switch (fault)
    {
    case NUMBER_FOLLOWED:
        configFault("ERROR: The value \"%s\" of %s has characters after its number; %d is used.",
                    value, keyword, used);
        break;
    case NUMBER_MISSING:
        configFault("ERROR: The value \"%s\" of %s is not a number; %d is used.", value, keyword,
                    used);
        break;
    case NUMBER_OUT_OF_RANGE:
        configFault("ERROR: The value \"%s\" of %s does not fit; %d is used.", value, keyword,
                    used);
        break;
    case NUMBER_PLAIN:
        break;
    }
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

//! A byte-order mark some editors put at the start of a text file.
const char UTF8_BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

void applyValue(int keyword, const char* value, int number, AppContext& context);

void applySetting(int keyword, const char* value, AppContext& context)
{
    NumberFault fault = NUMBER_PLAIN;
    const int number = integerValue(value, fault);
    // A value the keyword's own check refused has its line already; one taken though it is
    // no plain number gets a line here.
    const int faultsBefore = configFaultsLogged + configFaultsUnlisted;
    applyValue(keyword, value, number, context);
    if (keyword != 0 && configFaultsLogged + configFaultsUnlisted == faultsBefore)
        reportNumberFault(keywords[keyword], value, fault, number);
}

void applyValue(int keyword, const char* value, int number, AppContext& context)
{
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
        configFault("ERROR: Unknown driver type used \"%s\"!", value);
        break;
    case 1:
        if (number >= 1)
            context.width = number;
        else
            configFault("ERROR: Width value cannot be \"%s\"!", value);
        break;
    case 2:
        if (number >= 1)
            context.height = number;
        else
            configFault("ERROR: Height value cannot be \"%s\"!", value);
        break;
    case 3:
        if (number == 16 || number == 24 || number == 32)
            context.bitsPerPixel = number;
        else
            configFault("ERROR: BitsPerPixel value can be 16, 24 or 32 only! Not \"%s\".", value);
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
            configFault("ERROR: ScreenshotQuality value must be in range from 1 to 100! Using "
                        "default value.");
            context.screenshotQuality = 100;
        }
        break;
    case 10:
        if (isInterfaceScale(number))
            context.interfaceScale = number;
        else
            configFault("ERROR: InterfaceScale value can be 100, 150 or 200 only! Not \"%s\".",
                        value);
        break;
    }
}

} // namespace

void loadConfig(const core::stringc& fileName, AppContext& context)
{
    ConfigText text;
    if (!readConfigText(fileName.c_str(), text))
        return;
    configFaultsLogged = 0;
    configFaultsUnlisted = 0;
    if (text.bytes.size() >= 3 && std::memcmp(text.bytes.data(), UTF8_BYTE_ORDER_MARK, 3) == 0)
        text.next = 3;

    char token[TOKEN_CAPACITY];
    char value[TOKEN_CAPACITY];
    while (readToken(text, token))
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
            configFault("ERROR: Unknown keyword \"%s\"", token);
            continue;
        }
        if (!readToken(text, value))
        {
            configFault("ERROR: Keyword \"%s\" has no value at the end of \"%s\".", token,
                        fileName.c_str());
            break;
        }
        applySetting(keyword, value, context);
    }
    if (configFaultsUnlisted > 0)
        logMessage("ERROR: \"%s\" has %d more faults that are not listed.", fileName.c_str(),
                   configFaultsUnlisted);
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

bool writeConfigFile(const io::path& fileName, const AppContext& settings, core::stringc& reason)
{
    const core::stringc& name = fileName;
    const core::stringc text = formatConfigText(settings);
    if (replaceFileContents(name.c_str(), text.c_str(), text.size(), reason))
        return true;
    logMessage("ERROR: \"%s\" could not be saved (%s); the file stays as it was.", name.c_str(),
               reason.c_str());
    return false;
}
