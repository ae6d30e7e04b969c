/*
 * Tests the keyword config file on the NULL-device fixture, checking both reading and writing.
 * loadConfig lays the values it reads over the defaults, and each bad value must leave the
 * expected field and a line in the fixture's log. The writing tests check that writeConfigFile
 * produces exact CRLF text that reads back without messages. They also check that replacing a file
 * keeps its owner and mode, and that a failed save is reported.
 */
#include "core/appContext.h"
#include "core/settings.h"
#include "tests/support/nullDevice.h"

#include <climits>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace irr;

namespace
{

// read() writes its text to a fixture file and clears the log first, so only that read's messages
// are counted; when no settings come back, the default Settings are returned for the field checks.
class ConfigTest : public NullDeviceTest
{
protected:
    //! Settings read from a file of that text over the defaults.
    Settings read(const std::string& text)
    {
        writeFixture("config.dat", text);
        log.lines.clear();
        const std::optional<Settings> settings = loadConfig(fixturePath("config.dat").c_str());
        EXPECT_TRUE(settings.has_value());
        return settings.value_or(Settings());
    }
};

// The fields expected after reading text, plus the log lines expected in order, each matched as a
// prefix of the logged line.
struct ConfigCase
{
    const char* text;
    int width;
    int height;
    int bits;
    int driver;
    int quality;
    bool fullscreen;
    std::vector<std::string> lines;
};

TEST_F(ConfigTest, KeywordFileCases)
{
    const int gl = video::EDT_OPENGL;
    // The leading number of a value is kept: "1024px" gives 1024, "1e9" gives 1, and an overflow
    // is clamped to INT_MAX. A byte-order mark is skipped, and spaces, tabs, CR and LF all
    // separate tokens. Keywords are case-sensitive, so the value after an unknown keyword is
    // itself read as a keyword. A later setting wins, but an out-of-range screenshotquality falls
    // back to the default rather than to the earlier 50. Any nonzero fullscreen counts as true.
    const std::vector<ConfigCase> cases = {
        {"", 800, 600, 32, gl, 100, false, {}},
        {" \r\n\t \n", 800, 600, 32, gl, 100, false, {}},
        {"width 0", 800, 600, 32, gl, 100, false, {"ERROR: Width value cannot be \"0\"!"}},
        {"width -5", 800, 600, 32, gl, 100, false, {"ERROR: Width value cannot be \"-5\"!"}},
        // The leading number counts, and anything else about the value is said.
        {"width 1024px",
         1024,
         600,
         32,
         gl,
         100,
         false,
         {"ERROR: The value \"1024px\" of width has characters after its number; 1024 is used."}},
        {"height 1e9",
         800,
         1,
         32,
         gl,
         100,
         false,
         {"ERROR: The value \"1e9\" of height has characters after its number; 1 is used."}},
        {"width 99999999999",
         INT_MAX,
         600,
         32,
         gl,
         100,
         false,
         {"ERROR: The value \"99999999999\" of width does not fit; 2147483647 is used."}},
        {"screenshotquality 70%",
         800,
         600,
         32,
         gl,
         70,
         false,
         {"ERROR: The value \"70%\" of screenshotquality has characters after its number; 70 "
          "is used."}},
        {"\xEF\xBB\xBFwidth 640", 640, 600, 32, gl, 100, false, {}},
        {"height abc", 800, 600, 32, gl, 100, false, {"ERROR: Height value cannot be \"abc\"!"}},
        {"bitsperpixel 8",
         800,
         600,
         32,
         gl,
         100,
         false,
         {"ERROR: BitsPerPixel value can be 16, 24 or 32 only! Not \"8\"."}},
        {"bitsperpixel 16", 800, 600, 16, gl, 100, false, {}},
        {"screenshotquality 0",
         800,
         600,
         32,
         gl,
         100,
         false,
         {"ERROR: ScreenshotQuality value must be in range from 1 to 100! Using default value."}},
        {"screenshotquality 1", 800, 600, 32, gl, 1, false, {}},
        {"screenshotquality 100", 800, 600, 32, gl, 100, false, {}},
        {"screenshotquality 50 screenshotquality 101",
         800,
         600,
         32,
         gl,
         100,
         false,
         {"ERROR: ScreenshotQuality value must be in range from 1 to 100! Using default value."}},
        {"fullscreen 2", 800, 600, 32, gl, 100, true, {}},
        {"fullscreen true",
         800,
         600,
         32,
         gl,
         100,
         false,
         {"ERROR: The value \"true\" of fullscreen is not a number; 0 is used."}},
        {"fullscreen 1 vsync yes",
         800,
         600,
         32,
         gl,
         100,
         true,
         {"ERROR: The value \"yes\" of vsync is not a number; 0 is used."}},
        {"Width 1024",
         800,
         600,
         32,
         gl,
         100,
         false,
         {"ERROR: Unknown keyword \"Width\"", "ERROR: Unknown keyword \"1024\""}},
        {"drivertype vulkan",
         800,
         600,
         32,
         gl,
         100,
         false,
         {"ERROR: Unknown driver type used \"vulkan\"!"}},
        {"drivertype software", 800, 600, 32, video::EDT_SOFTWARE, 100, false, {}},
        {"drivertype\r\nburningsvideo\r\nwidth\n\n640",
         640,
         600,
         32,
         video::EDT_BURNINGSVIDEO,
         100,
         false,
         {}},
        {"width 1024 height 768 width 640", 640, 768, 32, gl, 100, false, {}},
        {"height 700 width",
         800,
         700,
         32,
         gl,
         100,
         false,
         {"ERROR: Keyword \"width\" has no value at the end of \"" /* file name follows */}},
    };

    for (const ConfigCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        const Settings settings = read(c.text);
        EXPECT_EQ(settings.width, c.width);
        EXPECT_EQ(settings.height, c.height);
        EXPECT_EQ(settings.bitsPerPixel, c.bits);
        EXPECT_EQ(settings.driverType, c.driver);
        EXPECT_EQ(settings.screenshotQuality, c.quality);
        EXPECT_EQ(settings.fullscreen, c.fullscreen);
        // ASSERT ends the whole test at the first case whose count of lines differs, so any later
        // cases go unchecked.
        ASSERT_EQ(log.lines.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(log.lines[i].compare(0, c.lines[i].size(), c.lines[i]), 0) << log.lines[i];
    }
}

// Only 100, 150 and 200 are accepted; 120 falls back to 100, while "2x" after 150 leaves 150 in
// place, and "200abc" is used as 200 with a warning.
TEST_F(ConfigTest, InterfaceScaleTakesOnlyTheOfferedSizes)
{
    const struct
    {
        const char* text;
        int scale;
        const char* error;
    } cases[] = {
        {"interfacescale 150", 150, nullptr},
        {"interfacescale 200", 200, nullptr},
        {"interfacescale 200 interfacescale 100", 100, nullptr},
        {"interfacescale 120", 100,
         "ERROR: InterfaceScale value can be 100, 150 or 200 only! Not \"120\"."},
        {"interfacescale 150 interfacescale 2x", 150,
         "ERROR: InterfaceScale value can be 100, 150 or 200 only! Not \"2x\"."},
        {"interfacescale 200abc", 200,
         "ERROR: The value \"200abc\" of interfacescale has characters after its number; 200 is "
         "used."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read(c.text).interfaceScale, c.scale);
        // A case without an error must leave the log empty, which makes sure valid values log
        // nothing.
        if (c.error)
            EXPECT_TRUE(logged(c.error));
        else
            EXPECT_TRUE(log.lines.empty());
    }
}

TEST_F(ConfigTest, MissingFileKeepsDefaultsAndSaysSo)
{
    Settings settings;
    settings.width = 1234;
    // The two-argument form reads over the given settings; a missing file gives no value at all
    // and logs the path.
    EXPECT_FALSE(loadConfig(fixturePath("nothing-here.dat").c_str(), settings).has_value());
    EXPECT_TRUE(logged("ERROR: \"" + fixturePath("nothing-here.dat") + "\" not found."));
}

TEST_F(ConfigTest, OverlongTokenIsCutAndReadingGoesOn)
{
    const std::string longWord(5000, 'x');
    // The 5000-character word is reported once, cut to 1023 characters; the rest of it is dropped
    // rather than read as more tokens, and the following "width 1280" still applies.
    const Settings settings = read(longWord + " width 1280");
    EXPECT_EQ(settings.width, 1280);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "ERROR: Unknown keyword \"" + std::string(1023, 'x') + "\"");
}

TEST_F(ConfigTest, OverlongLogLineIsCutToTheBuffer)
{
    const std::string text(6000, 'y');
    // A 6000-character message still gives a single log line, holding its first 4095 characters.
    logMessage("%s", text.c_str());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], std::string(4095, 'y'));
}

TEST_F(ConfigTest, DefaultsAreTheDocumentedOnes)
{
    const Settings settings;
    EXPECT_EQ(settings.bitsPerPixel, 32);
    EXPECT_EQ(settings.width, 800);
    EXPECT_EQ(settings.height, 600);
    EXPECT_EQ(settings.driverType, video::EDT_OPENGL);
    EXPECT_FALSE(settings.fullscreen);
    EXPECT_FALSE(settings.antialias);
    EXPECT_TRUE(settings.vsync);
    EXPECT_TRUE(settings.clearZBuffer);
    EXPECT_TRUE(settings.clearBackBuffer);
    EXPECT_EQ(settings.clearColor.color, 0xff647896u);
    EXPECT_FALSE(settings.backgroundRendering);
    EXPECT_EQ(settings.screenshotQuality, 100);
    EXPECT_FALSE(settings.screenshotWithoutGui);
    EXPECT_EQ(settings.interfaceScale, 100);
}

TEST_F(ConfigTest, WrittenFileIsElevenCrlfLinesThatReadBack)
{
    Settings settings;
    settings.driverType = video::EDT_DIRECT3D9;
    settings.width = 1024;
    settings.height = 768;
    settings.bitsPerPixel = 16;
    settings.fullscreen = true;
    settings.antialias = true;
    settings.vsync = false;
    settings.backgroundRendering = true;
    settings.screenshotWithoutGui = true;
    settings.screenshotQuality = 42;
    settings.interfaceScale = 150;
    // WriteResult carries ok and a reason, which is printed if the write fails.
    const WriteResult written = writeConfigFile(fixturePath("written.dat").c_str(), settings);
    ASSERT_TRUE(written.ok) << written.reason;

    std::ifstream file(fixturePath("written.dat"), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    // There are eleven keywords in a fixed order, each line ending in CRLF, with booleans written
    // as 0 or 1.
    EXPECT_EQ(bytes.str(),
              "drivertype direct3d9\r\nwidth 1024\r\nheight 768\r\nbitsperpixel 16\r\n"
              "fullscreen 1\r\nantialias 1\r\nvsync 0\r\nbackgroundrendering 1\r\n"
              "screenshotwithoutgui 1\r\nscreenshotquality 42\r\ninterfacescale 150\r\n");

    // The log is cleared so that the read-back must produce no message of its own.
    log.lines.clear();
    const std::optional<Settings> read = loadConfig(fixturePath("written.dat").c_str());
    ASSERT_TRUE(read.has_value());
    const Settings& readBack = *read;
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(readBack.driverType, settings.driverType);
    EXPECT_EQ(readBack.width, 1024);
    EXPECT_EQ(readBack.height, 768);
    EXPECT_EQ(readBack.bitsPerPixel, 16);
    EXPECT_TRUE(readBack.fullscreen);
    EXPECT_TRUE(readBack.antialias);
    EXPECT_FALSE(readBack.vsync);
    EXPECT_TRUE(readBack.backgroundRendering);
    EXPECT_TRUE(readBack.screenshotWithoutGui);
    EXPECT_EQ(readBack.screenshotQuality, 42);
    EXPECT_EQ(readBack.interfaceScale, 150);
}

TEST_F(ConfigTest, SoftwareDriverIsWrittenAsOpenGL)
{
    const Settings settings = read("drivertype software");
    // The first 19 characters are exactly "drivertype opengl\r\n", so a software driver that was
    // read in is written out as opengl.
    EXPECT_EQ(formatConfigText(settings).subString(0, 19), "drivertype opengl\r\n");
}

TEST_F(ConfigTest, ReplacedFileKeepsItsOwnerAndMode)
{
    // Giving the file to another owner needs the super-user, so the test is skipped otherwise.
    if (geteuid() != 0)
        GTEST_SKIP() << "only the super-user can give a file to another owner";
    const std::string path = fixturePath("owned.dat");
    writeFixture("owned.dat", "width 640\r\n");
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    const Settings settings;
    // The file is replaced with the default settings; its owner, group and mode 0640 must stay as
    // they were.
    const WriteResult written = writeConfigFile(path.c_str(), settings);
    ASSERT_TRUE(written.ok) << written.reason;
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    // Masking with 07777 keeps the permission bits and drops the file-type bits of st_mode.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    // The content equals the default text, so the old "width 640" line is gone.
    EXPECT_EQ(bytes.str(), formatConfigText(settings).c_str());
}

TEST_F(ConfigTest, UncreatableFileIsReported)
{
    // The folder does not exist, so the save fails with exactly one error line naming the path,
    // and a reason that is not empty.
    const WriteResult written = writeConfigFile("/nonexistent-folder/config.dat", Settings());
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(
        countLinesStartingWith("ERROR: \"/nonexistent-folder/config.dat\" could not be saved ("),
        1);
    EXPECT_FALSE(written.reason.empty());
}

} // namespace
