#include "core/jpegFile.h"
#include "tests/support/programUnderTest.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <irrlicht.h>
#include <iterator>
#include <string>
#include <vector>

using namespace irr;
namespace fs = std::filesystem;

namespace
{

//! Where the REC mark stands in an 800 by 600 window.
constexpr int MARK_X1 = 6, MARK_Y1 = 52, MARK_X2 = 116, MARK_Y2 = 70;
// The Options button, the number field of the time-lapse's spin box and SAVE.
constexpr int OPTIONS_X = 130, OPTIONS_Y = 13;
constexpr int INTERVAL_X = 430, INTERVAL_Y = 298;
constexpr int SAVE_X = 491, SAVE_Y = 462;

//! The JPEG as a picture, read with the program's own JPEG reader; empty when it cannot be
//! read.
Capture readJpeg(video::IVideoDriver* driver, const std::string& path, std::string& problem)
{
    Capture picture;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    core::stringc reason;
    video::IImage* image = decodeJpeg(driver, bytes.data(), bytes.size(), 8192, reason);
    if (!image)
    {
        problem = reason.c_str();
        return picture;
    }
    picture = captureOfImage(image);
    image->drop();
    return picture;
}

//! Pixels of the REC mark's red in the mark's place.
int redPixelsAtMark(const Capture& picture)
{
    int count = 0;
    for (int y = MARK_Y1; y < MARK_Y2; ++y)
    {
        for (int x = MARK_X1; x < MARK_X2; ++x)
        {
            const std::uint32_t p = picture.pixel(x, y);
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            count += r > 150 && g < 100 && b < 100 ? 1 : 0;
        }
    }
    return count;
}

std::vector<std::string> timeLapseFolders(const std::string& workDir)
{
    std::vector<std::string> folders;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(workDir, missing))
    {
        if (entry.is_directory() && entry.path().filename().string().rfind("timelapse-", 0) == 0)
            folders.push_back(entry.path().string());
    }
    return folders;
}

std::vector<std::string> sortedNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class TimeLapseEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reader = createDevice(video::EDT_NULL);
        ASSERT_NE(reader, nullptr);
        reader->getLogger()->setLogLevel(ELL_NONE);
    }
    void TearDown() override
    {
        if (reader)
            reader->drop();
    }

    IrrlichtDevice* reader = nullptr;
};

TEST_F(TimeLapseEndToEnd, KeyRecordsNumberedChangingFramesWithoutTheMark)
{
    ProgramUnderTest program;
    program.writeConfig("screenshotquality 90\r\n");
    ASSERT_TRUE(startAndSettle(program));
    program.key("5"); // a month per second: the bodies turn and travel between frames
    sleepSeconds(0.5);

    Capture live;
    ASSERT_TRUE(recordTimeLapse(program, 2.0, live));
    live.saveArtefact("timelapse-window");

    // The window showed the mark while it recorded.
    EXPECT_GT(redPixelsAtMark(live), 30);

    const std::vector<std::string> folders = timeLapseFolders(program.workingDirectory());
    ASSERT_EQ(folders.size(), 1u);
    const std::vector<std::string> names = sortedNames(folders.front());
    ASSERT_GE(names.size(), 3u) << program.logText();
    std::vector<Capture> frames;
    for (size_t i = 0; i < names.size(); ++i)
    {
        char expected[32];
        std::snprintf(expected, sizeof expected, "frame-%05zu.jpg", i + 1);
        ASSERT_EQ(names[i], expected);
        std::string problem;
        frames.push_back(
            readJpeg(reader->getVideoDriver(), folders.front() + "/" + names[i], problem));
        ASSERT_EQ(frames.back().width, 800) << names[i] << ": " << problem;
        ASSERT_EQ(frames.back().height, 600) << names[i];
        EXPECT_EQ(redPixelsAtMark(frames.back()), 0) << names[i];
    }
    // The pictures hold the scene without the interface. Above the belt, clear of the panels,
    // the sky stands still: there the last picture is the window as it looked, the right way up
    // and in its own colours.
    const double unlike = frames.back().differenceFraction(live, 45, 80, 755, 240, 12);
    std::printf("sky of the last picture against the window: %.4f of the pixels differ\n", unlike);
    EXPECT_LT(unlike, 0.01);
    frames.front().saveArtefact("timelapse-first-frame");
    frames.back().saveArtefact("timelapse-last-frame");

    // Each picture differs from the one before, and the last clearly from the first.
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_GT(frames[i].differenceFraction(frames[i - 1], 0, 0, 800, 600, 8), 0.0)
            << names[i] << " repeats the picture before it";
    EXPECT_GT(frames.back().differenceFraction(frames.front(), 0, 0, 800, 600), 0.002);

    // The report names the folder and the count.
    const std::string count = std::to_string(names.size()) + " frames in \"" + folders.front();
    EXPECT_NE(program.logText().find(count), std::string::npos) << program.logText();
}

TEST_F(TimeLapseEndToEnd, OptionsIntervalIsUsedAndNotSaved)
{
    ProgramUnderTest program;
    ASSERT_TRUE(startAndSettle(program));
    program.click(OPTIONS_X, OPTIONS_Y);
    sleepSeconds(1.0);
    program.click(INTERVAL_X, INTERVAL_Y);
    sleepSeconds(0.3);
    program.key("ctrl+a");
    program.key("4");
    sleepSeconds(0.5);
    program.capture().saveArtefact("timelapse-options");
    const std::string settings = program.homeDirectory() + "/.config/heliovista/config.dat";
    program.click(SAVE_X, SAVE_Y);
    ASSERT_TRUE(waitForFileText(settings, "screenshotquality")) << program.logText();

    Capture recording;
    ASSERT_TRUE(recordTimeLapse(program, 1.5, recording));
    EXPECT_NE(program.logText().find("(one drawn frame in 4 saved)"), std::string::npos)
        << program.logText();
    // Without a settings file in the working folder, the settings are saved in the user's
    // configuration folder and the pictures go to the pictures folder (here the home folder,
    // which has no Pictures).
    EXPECT_TRUE(timeLapseFolders(program.workingDirectory()).empty());
    const std::vector<std::string> folders =
        timeLapseFolders(program.homeDirectory() + "/Heliovista");
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_FALSE(sortedNames(folders.front()).empty());

    // The settings file keeps its own lines only.
    const std::string saved = fileText(settings);
    EXPECT_NE(saved.find("screenshotquality"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("lapse"), std::string::npos) << saved;
}

} // namespace
