#include "core/settings.h"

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
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace irr;

Settings gSettings;

const DriverName driverNames[6] = {
    {"opengl", L"OpenGL", video::EDT_OPENGL, true},
    {"direct3d8", L"Direct3D 8", video::EDT_DIRECT3D8, true},
    {"direct3d9", L"Direct3D 9", video::EDT_DIRECT3D9, true},
    {"null", L"Null", video::EDT_NULL, false},
    {"software", L"Software", video::EDT_SOFTWARE, false},
    {"burningsvideo", L"Burning's Video", video::EDT_BURNINGSVIDEO, false},
};

const char* driverKeyword(s32 type)
{
    for (const DriverName& driver : driverNames)
    {
        if (driver.type == type)
            return driver.keyword;
    }
    return "unknown";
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

//! The faults one reading of the settings file found: the first few are logged, the rest
//! counted.
class ConfigFaults
{
public:
    //! An error line about the settings file, unless this reading has logged enough of them.
    void report(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int unlisted() const { return unlisted_; }

private:
    int logged_ = 0;
    int unlisted_ = 0;
};

void ConfigFaults::report(const char* format, ...)
{
    if (logged_ >= CONFIG_FAULT_LINES)
    {
        ++unlisted_;
        return;
    }
    ++logged_;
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
void reportNumberFault(const char* keyword, const char* value, NumberFault fault, int used,
                       ConfigFaults& faults)
{
    switch (fault)
    {
    case NUMBER_FOLLOWED:
        faults.report("ERROR: The value \"%s\" of %s has characters after its number; %d is used.",
                      value, keyword, used);
        break;
    case NUMBER_MISSING:
        faults.report("ERROR: The value \"%s\" of %s is not a number; %d is used.", value, keyword,
                      used);
        break;
    case NUMBER_OUT_OF_RANGE:
        faults.report("ERROR: The value \"%s\" of %s does not fit; %d is used.", value, keyword,
                      used);
        break;
    case NUMBER_PLAIN:
        break;
    }
}

//! A byte-order mark some editors put at the start of a text file.
const char UTF8_BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

//! The number a driver's word stands for; false, with its line, for a word of no renderer.
bool parseDriver(const char* token, s32& number, NumberFault& fault, ConfigFaults& faults)
{
    fault = NUMBER_PLAIN;
    for (const DriverName& driver : driverNames)
    {
        if (std::strcmp(token, driver.keyword) == 0)
        {
            number = driver.type;
            return true;
        }
    }
    faults.report("ERROR: Unknown driver type used \"%s\"!", token);
    return false;
}

//! The number at the token's start as atoi reads it; what else the token holds is the fault.
bool parseNumber(const char* token, s32& number, NumberFault& fault, ConfigFaults& /*faults*/)
{
    number = integerValue(token, fault);
    return true;
}

//! A saved renderer's word; the others are written as OpenGL, the Options window's first.
void writeDriver(s32 number, std::string& text)
{
    const char* word = "opengl";
    for (const DriverName& driver : driverNames)
    {
        if (driver.saved && driver.type == number)
            word = driver.keyword;
    }
    text += word;
}

void writeNumber(s32 number, std::string& text)
{
    text += std::to_string(static_cast<unsigned>(number));
}

void writeFlag(s32 number, std::string& text)
{
    text += number != 0 ? "1" : "0";
}

bool isPositive(s32 number)
{
    return number >= 1;
}

bool isColourDepth(s32 number)
{
    return number == 16 || number == 24 || number == 32;
}

bool isQuality(s32 number)
{
    return number >= 1 && number <= 100;
}

//! One keyword of the settings file: the field it sets, how its value is read and written,
//! and which values are taken.
struct SettingRow
{
    const char* keyword;
    s32 Settings::*number; //!< the field of a number row; null for a flag row
    bool Settings::*flag;  //!< the field of a flag row, true for every number but 0
    bool (*parse)(const char* token, s32& number, NumberFault& fault, ConfigFaults& faults);
    void (*write)(s32 number, std::string& text);
    bool (*check)(s32 number); //!< null: every number is taken
    //! The line for a refused value, its token in place of %s; a line that does not name the
    //! token takes it as %.0s.
    const char* refusal;
    //! A refused value puts the default back instead of keeping the value before it.
    bool refusalRestoresDefault;
};

// The order of the rows is the order of the lines in the written file.
const SettingRow settingRows[] = {
    {"drivertype", &Settings::driverType, nullptr, parseDriver, writeDriver, nullptr, nullptr,
     false},
    {"width", &Settings::width, nullptr, parseNumber, writeNumber, isPositive,
     "ERROR: Width value cannot be \"%s\"!", false},
    {"height", &Settings::height, nullptr, parseNumber, writeNumber, isPositive,
     "ERROR: Height value cannot be \"%s\"!", false},
    {"bitsperpixel", &Settings::bitsPerPixel, nullptr, parseNumber, writeNumber, isColourDepth,
     "ERROR: BitsPerPixel value can be 16, 24 or 32 only! Not \"%s\".", false},
    {"fullscreen", nullptr, &Settings::fullscreen, parseNumber, writeFlag, nullptr, nullptr, false},
    {"antialias", nullptr, &Settings::antialias, parseNumber, writeFlag, nullptr, nullptr, false},
    {"vsync", nullptr, &Settings::vsync, parseNumber, writeFlag, nullptr, nullptr, false},
    {"backgroundrendering", nullptr, &Settings::backgroundRendering, parseNumber, writeFlag,
     nullptr, nullptr, false},
    {"screenshotwithoutgui", nullptr, &Settings::screenshotWithoutGui, parseNumber, writeFlag,
     nullptr, nullptr, false},
    {"screenshotquality", &Settings::screenshotQuality, nullptr, parseNumber, writeNumber,
     isQuality,
     "ERROR: ScreenshotQuality value must be in range from 1 to 100! Using default value.%.0s",
     true},
    {"interfacescale", &Settings::interfaceScale, nullptr, parseNumber, writeNumber,
     isInterfaceScale, "ERROR: InterfaceScale value can be 100, 150 or 200 only! Not \"%s\".",
     false},
};

void applySetting(const SettingRow& row, const char* token, Settings& settings,
                  ConfigFaults& faults)
{
    s32 number = 0;
    NumberFault fault = NUMBER_PLAIN;
    if (!row.parse(token, number, fault, faults))
        return;
    if (row.check && !row.check(number))
    {
        faults.report(row.refusal, token);
        if (row.refusalRestoresDefault)
            settings.*row.number = Settings().*row.number;
        return;
    }
    // A value taken though it is no plain number gets its own line.
    reportNumberFault(row.keyword, token, fault, number, faults);
    if (row.flag)
        settings.*row.flag = number != 0;
    else
        settings.*row.number = number;
}

const SettingRow* findRow(const char* keyword)
{
    for (const SettingRow& row : settingRows)
    {
        if (std::strcmp(keyword, row.keyword) == 0)
            return &row;
    }
    return nullptr;
}

} // namespace

std::optional<Settings> loadConfig(const char* fileName, const Settings& base)
{
    ConfigText text;
    if (!readConfigText(fileName, text))
        return std::nullopt;
    Settings settings = base;
    ConfigFaults faults;
    if (text.bytes.size() >= 3 && std::memcmp(text.bytes.data(), UTF8_BYTE_ORDER_MARK, 3) == 0)
        text.next = 3;

    char token[TOKEN_CAPACITY];
    char value[TOKEN_CAPACITY];
    while (readToken(text, token))
    {
        const SettingRow* row = findRow(token);
        if (!row)
        {
            faults.report("ERROR: Unknown keyword \"%s\"", token);
            continue;
        }
        if (!readToken(text, value))
        {
            faults.report("ERROR: Keyword \"%s\" has no value at the end of \"%s\".", token,
                          fileName);
            break;
        }
        applySetting(*row, value, settings, faults);
    }
    if (faults.unlisted() > 0)
        logMessage("ERROR: \"%s\" has %d more faults that are not listed.", fileName,
                   faults.unlisted());
    return settings;
}

core::stringc formatConfigText(const Settings& settings)
{
    std::string text;
    for (const SettingRow& row : settingRows)
    {
        text += row.keyword;
        text += ' ';
        row.write(row.flag ? s32(settings.*row.flag) : settings.*row.number, text);
        text += "\r\n";
    }
    return core::stringc(text.c_str());
}

WriteResult writeConfigFile(const io::path& fileName, const Settings& settings)
{
    const core::stringc& name = fileName;
    const core::stringc text = formatConfigText(settings);
    WriteResult result = replaceFileContents(name.c_str(), text.c_str(), text.size());
    if (!result.ok)
        logMessage("ERROR: \"%s\" could not be saved (%s); the file stays as it was.", name.c_str(),
                   result.reason.c_str());
    return result;
}
