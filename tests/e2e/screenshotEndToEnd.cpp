#include "tests/support/programUnderTest.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <irrlicht.h>
#include <regex>
#include <string>
#include <vector>

using namespace irr;

namespace
{

// Window positions of the controls the tests use (the interface is laid out for 800 x 600).
constexpr int SCREENSHOT_X = 298, SCREENSHOT_Y = 13;
constexpr int OPTIONS_X = 130, OPTIONS_Y = 13;
constexpr int NO_GUI_BOX_X = 179, NO_GUI_BOX_Y = 290;
constexpr int SAVE_X = 491, SAVE_Y = 462;

//! The JPEG as a picture, read with the engine's own loader; empty when it cannot be read.
Capture readJpeg(const std::string& path)
{
    Capture picture;
    IrrlichtDevice* device = createDevice(video::EDT_NULL);
    if (!device)
        return picture;
    device->getLogger()->setLogLevel(ELL_NONE);
    video::IImage* image = device->getVideoDriver()->createImageFromFile(path.c_str());
    if (image)
    {
        picture = captureOfImage(image);
        image->drop();
    }
    device->drop();
    return picture;
}

std::vector<std::string> jpegFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code missing; // a folder not made yet holds none
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
    {
        if (entry.path().extension() == ".jpg")
            names.push_back(entry.path().filename().string());
    }
    return names;
}

//! Waits until the folder holds a JPEG; its name, or "" on time-out.
std::string waitForJpeg(const std::string& folder, double seconds = 15.0)
{
    for (double waited = 0.0; waited < seconds; waited += 0.2)
    {
        const std::vector<std::string> names = jpegFiles(folder);
        if (!names.empty())
        {
            sleepSeconds(0.5); // let the writer finish
            return names.front();
        }
        sleepSeconds(0.2);
    }
    return "";
}

//! Share of the 16 x 16 blocks of a rectangle that agree in their mean colour (within the
//! tolerance in every channel), counting only blocks where at least one picture shows
//! something (the dark sky alone would let a black picture pass). Block means are robust to
//! JPEG artefacts and single-pixel stars.
double matchingBlocks(const Capture& a, const Capture& b, int x1, int y1, int x2, int y2,
                      int tolerance = 16)
{
    int blocks = 0;
    int matching = 0;
    for (int by = y1; by + 16 <= y2; by += 16)
    {
        for (int bx = x1; bx + 16 <= x2; bx += 16)
        {
            if (a.meanBrightness(bx, by, bx + 16, by + 16) < 12.0 &&
                b.meanBrightness(bx, by, bx + 16, by + 16) < 12.0)
                continue;
            bool same = true;
            for (int channel = 0; channel < 3; ++channel)
            {
                const double ma = a.meanChannel(channel, bx, by, bx + 16, by + 16);
                const double mb = b.meanChannel(channel, bx, by, bx + 16, by + 16);
                same = same && std::abs(ma - mb) <= tolerance;
            }
            ++blocks;
            matching += same ? 1 : 0;
        }
    }
    return blocks ? static_cast<double>(matching) / blocks : 0.0;
}

//! True when a message box covers the middle of the window that was not there before.
bool boxAppeared(const Capture& before, const Capture& after)
{
    return before.differenceFraction(after, 300, 260, 500, 340) > 0.3;
}

TEST(ScreenshotEndToEnd, ButtonWritesTheFrameTheWindowShows)
{
    ProgramUnderTest program;
    ASSERT_TRUE(startAndSettle(program)) << program.logText();
    const Capture before = program.capture();
    before.saveArtefact("screenshot_window_before");

    program.click(SCREENSHOT_X, SCREENSHOT_Y);
    // Without a settings file in the working folder, pictures go to the user's pictures folder
    // (the home folder when it has no Pictures), in a folder of the program's own.
    const std::string pictures = program.homeDirectory() + "/Heliovista";
    const std::string name = waitForJpeg(pictures);
    ASSERT_FALSE(name.empty()) << program.logText();
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(heliovista-\d{4}-\d\d-\d\d-\d{6}\.jpg)")))
        << name;
    EXPECT_TRUE(jpegFiles(program.workingDirectory()).empty());
    sleepSeconds(1.0);
    const Capture after = program.capture();
    after.saveArtefact("screenshot_window_after");

    const Capture shot = readJpeg(pictures + "/" + name);
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);
    shot.saveArtefact("screenshot_file");
    EXPECT_GT(shot.meanBrightness(0, 0, 800, 600), 3.0) << "black picture";
    EXPECT_GT(shot.distinctColours(0, 0, 800, 600), 200);
    // The same picture as the window, interface included (the pressed button aside).
    EXPECT_GT(matchingBlocks(shot, before, 0, 32, 800, 600), 0.9);
    EXPECT_GT(matchingBlocks(shot, before, 0, 0, 240, 48), 0.9);
    EXPECT_TRUE(boxAppeared(before, after)) << "no report box";
    EXPECT_TRUE(program.running());
}

TEST(ScreenshotEndToEnd, SavedWithoutGuiTheNextPictureHasNoInterface)
{
    ProgramUnderTest program;
    // A settings file in the working folder: the settings and the pictures stay there.
    program.writeConfig("");
    ASSERT_TRUE(startAndSettle(program)) << program.logText();

    program.click(OPTIONS_X, OPTIONS_Y);
    sleepSeconds(1.0);
    program.click(NO_GUI_BOX_X, NO_GUI_BOX_Y);
    sleepSeconds(0.5);
    program.capture().saveArtefact("screenshot_options_ticked");
    program.click(SAVE_X, SAVE_Y);
    const std::string configFile = program.workingDirectory() + "/config.dat";
    ASSERT_TRUE(waitForFileText(configFile, "screenshotwithoutgui")) << program.logText();
    const std::string config = fileText(configFile);
    // The virtual X server offers no video modes: the running resolution is kept.
    ASSERT_EQ(config, "drivertype opengl\r\nwidth 800\r\nheight 600\r\nbitsperpixel 32\r\n"
                      "fullscreen 0\r\nantialias 0\r\nvsync 1\r\nbackgroundrendering 0\r\n"
                      "screenshotwithoutgui 1\r\nscreenshotquality 100\r\ninterfacescale 100\r\n");

    program.moveMouse(400, 30);
    sleepSeconds(1.0);
    const Capture before = program.capture();
    before.saveArtefact("screenshot_without_gui_window");
    program.click(SCREENSHOT_X, SCREENSHOT_Y);
    const std::string name = waitForJpeg(program.workingDirectory());
    ASSERT_FALSE(name.empty()) << program.logText();
    const Capture shot = readJpeg(program.workingDirectory() + "/" + name);
    ASSERT_EQ(shot.width, 800);
    shot.saveArtefact("screenshot_without_gui");

    // The scene is the window's; the button rows and the speed panels are gone.
    EXPECT_GT(matchingBlocks(shot, before, 48, 96, 752, 528), 0.9);
    EXPECT_LT(matchingBlocks(shot, before, 0, 0, 432, 48), 0.5);
    EXPECT_LT(matchingBlocks(shot, before, 0, 208, 48, 384), 0.5);
    EXPECT_LT(matchingBlocks(shot, before, 752, 208, 800, 384), 0.5);
    EXPECT_GT(shot.meanBrightness(0, 0, 800, 600), 3.0) << "black picture";
}

TEST(ScreenshotEndToEnd, LowestQualityStillWritesAPicture)
{
    ProgramUnderTest program;
    program.writeConfig("screenshotquality 1\r\n");
    ASSERT_TRUE(startAndSettle(program)) << program.logText();
    const Capture before = program.capture();
    program.click(SCREENSHOT_X, SCREENSHOT_Y);
    const std::string name = waitForJpeg(program.workingDirectory());
    ASSERT_FALSE(name.empty()) << program.logText();
    const Capture shot = readJpeg(program.workingDirectory() + "/" + name);
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);
    shot.saveArtefact("screenshot_quality_1");
    // Coarse, but still the window's picture.
    EXPECT_GT(matchingBlocks(shot, before, 0, 32, 800, 600, 32), 0.8);
}

//! Makes a folder unwritable even for the super-user while it lives.
class ImmutableFolder
{
public:
    explicit ImmutableFolder(std::string path) : folder(std::move(path))
    {
        active = std::system(("chattr +i '" + this->folder + "'").c_str()) == 0;
    }
    ~ImmutableFolder()
    {
        if (active && std::system(("chattr -i '" + folder + "'").c_str()) != 0)
            ADD_FAILURE() << "could not make " << folder << " writable again";
    }
    bool active = false;

private:
    std::string folder;
};

TEST(ScreenshotEndToEnd, UnwritableWorkingDirectoryReportsTheError)
{
    ProgramUnderTest program;
    program.writeConfig(""); // pictures go to the working folder
    ASSERT_TRUE(startAndSettle(program)) << program.logText();
    ImmutableFolder locked(program.workingDirectory());
    if (!locked.active)
        GTEST_SKIP() << "this file system cannot make a folder immutable";

    const Capture before = program.capture();
    program.click(SCREENSHOT_X, SCREENSHOT_Y);
    const std::string expected =
        "ERROR: Screenshot could not be written to \"" + program.workingDirectory() + "/";
    EXPECT_TRUE(program.waitForLog(expected, 15.0)) << program.logText();
    sleepSeconds(1.0);
    EXPECT_TRUE(jpegFiles(program.workingDirectory()).empty());
    const Capture after = program.capture();
    after.saveArtefact("screenshot_unwritable");
    EXPECT_TRUE(boxAppeared(before, after)) << "no report box";
    EXPECT_TRUE(program.running());
}

} // namespace
