#include "tests/e2e/interfaceTextReader.h"
#include "tests/support/programUnderTest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace
{

//! Width over height of the bright disc in a region (the Sun in the start view): the box of the
//! rows and columns that hold at least a few bright pixels, so that stars do not count.
double discAspect(const Capture& picture, int x1, int y1, int x2, int y2)
{
    auto bright = [&](int x, int y)
    {
        const std::uint32_t p = picture.pixel(x, y);
        return ((p >> 16 & 255) + (p >> 8 & 255) + (p & 255)) / 3 > 200;
    };
    int left = x2, right = x1, top = y2, bottom = y1;
    for (int y = y1; y < y2; ++y)
    {
        int count = 0;
        for (int x = x1; x < x2; ++x)
            count += bright(x, y);
        if (count >= 6)
        {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    for (int x = x1; x < x2; ++x)
    {
        int count = 0;
        for (int y = y1; y < y2; ++y)
            count += bright(x, y);
        if (count >= 6)
        {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (right < left || bottom < top)
        return 0;
    return static_cast<double>(right - left + 1) / (bottom - top + 1);
}

//! Number of dark pixels (all channels below 90) in a rectangle.
int darkPixels(const Capture& picture, int x1, int y1, int x2, int y2)
{
    int count = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
        {
            const std::uint32_t p = picture.pixel(x, y);
            if ((p >> 16 & 255) < 90 && (p >> 8 & 255) < 90 && (p & 255) < 90)
                ++count;
        }
    return count;
}

TEST(WindowFitEndToEnd, ResizedWindowKeepsItsPanelsAtTheEdgesAndItsMinimumSize)
{
    ProgramUnderTest program;
    program.writeConfig("width 1920\r\nheight 1080\r\n");
    ASSERT_TRUE(startAndSettle(program, 2560, 1600));
    program.moveMouse(960, 200);
    const Capture large = program.capture();
    large.saveArtefact("fit_resize_before");

    program.resizeWindow(1280, 720);
    ASSERT_TRUE(program.waitForLog("The window is now 1280 x 720."));
    program.moveMouse(640, 150);
    sleepSeconds(1.5);
    const Capture small = program.capture();
    small.saveArtefact("fit_resize_1280x720");
    ASSERT_EQ(small.width, 1280);
    ASSERT_EQ(small.height, 720);

    // The date and distance panels stand at the new bottom edge: the same pictures as at the
    // large size, moved with their edges.
    const int dateX = 1280 - 266, dateY = 720 - 40;
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const std::uint32_t a = large.pixel(1920 - 266 + x, 1080 - 40 + y);
            const std::uint32_t b = small.pixel(dateX + x, dateY + y);
            differing += std::abs(int(a & 255) - int(b & 255)) > 24;
        }
    EXPECT_LT(differing, 40) << "the time panel's clock corner is not at the new corner";
    EXPECT_GT(small.meanChannel(2, 10, 680, 266, 712), small.meanChannel(0, 10, 680, 266, 712))
        << "no blue distance panel at the bottom left";

    // The Sun stays round: the camera took the new aspect.
    EXPECT_NEAR(discAspect(large, 960, 340, 1360, 740), 1.0, 0.08);
    EXPECT_NEAR(discAspect(small, 640, 160, 1040, 560), 1.0, 0.08);

    // Options shows and saves the size in use.
    program.click(130, 13);
    sleepSeconds(1.0);
    program.capture().saveArtefact("fit_resize_options");
    // SAVE of the 498 x 380 window centred in 1280 x 720.
    program.click(391 + 340, 170 + 352);
    const std::string config = program.workingDirectory() + "/config.dat";
    EXPECT_TRUE(waitForFileText(config, "width 1280\r\nheight 720\r\n")) << fileText(config);

    // The window manager is told the smallest size, and without one the program keeps to it:
    // a window made smaller is grown back to it.
    int minimumWidth = 0;
    int minimumHeight = 0;
    ASSERT_TRUE(program.minimumSizeHint(minimumWidth, minimumHeight));
    EXPECT_EQ(minimumWidth, 772);
    EXPECT_EQ(minimumHeight, 408);
    program.resizeWindow(500, 300);
    EXPECT_TRUE(program.waitForLog("The window is now 772 x 408.")) << program.logText();
    EXPECT_EQ(program.windowWidth(), 772);
    EXPECT_EQ(program.windowHeight(), 408);
    EXPECT_TRUE(program.running());
}

TEST(WindowFitEndToEnd, DoubleScaleOnASmallWindowFallsBackAndEscapeClosesOptions)
{
    ProgramUnderTest program;
    program.writeConfig("width 800\r\nheight 600\r\ninterfacescale 200\r\n");
    ASSERT_TRUE(startAndSettle(program)) << program.logText();
    EXPECT_TRUE(program.waitForLog(
        "The interface at 200% does not fit a window of 800 x 600; it is shown at 100%."));
    program.moveMouse(700, 520);
    sleepSeconds(0.5);
    const Capture before = program.capture();

    // "Orrery", the last button of the top row, is within reach at 1x.
    program.click(130, 13);
    program.moveMouse(700, 520);
    sleepSeconds(1.0);
    const Capture options = program.capture();
    options.saveArtefact("fit_options_small_window");
    // The 498 x 380 window stands inside, SAVE and Cancel included.
    EXPECT_GT(before.differenceFraction(options, 151, 110, 649, 490), 0.3);
    EXPECT_GT(before.differenceFraction(options, 551, 450, 631, 475), 0.3) << "no Cancel";
    // The time-lapse box is filled white and writes its number in a dark colour.
    EXPECT_GT(options.meanBrightness(413, 291, 471, 305), 150.0);
    EXPECT_GT(darkPixels(options, 413, 291, 471, 305), 4) << "the number is not readable";

    // Escape: the open list first, then the window, then the program.
    program.click(520, 350);
    sleepSeconds(0.7);
    const Capture list = program.capture();
    list.saveArtefact("fit_options_list_open");
    EXPECT_GT(options.differenceFraction(list, 411, 360, 631, 380), 0.3) << "no list opened";
    program.key("Escape");
    sleepSeconds(0.7);
    const Capture listClosed = program.capture();
    EXPECT_LT(options.differenceFraction(listClosed, 411, 360, 631, 380), 0.05);
    program.key("Escape");
    program.moveMouse(700, 520);
    sleepSeconds(0.7);
    const Capture closed = program.capture();
    closed.saveArtefact("fit_options_closed");
    EXPECT_LT(before.differenceFraction(closed, 151, 110, 649, 490), 0.1);
    EXPECT_TRUE(program.running());
    program.key("Escape");
    EXPECT_EQ(program.waitForExit(), 0);
}

TEST(WindowFitEndToEnd, HelpScrollsToItsLastLineAtDoubleScale)
{
    ScreenTextReader reader;
    ASSERT_TRUE(reader.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/SegoeUI_22px.xml"));
    ProgramUnderTest program;
    program.writeConfig("width 1920\r\nheight 1080\r\ninterfacescale 200\r\n");
    ASSERT_TRUE(startAndSettle(program, 1920, 1080));

    program.key("F1");
    program.moveMouse(960, 540);
    sleepSeconds(1.0);
    const Capture top = program.capture();
    top.saveArtefact("fit_help_top");

    // The best match of a line anywhere down the list's left edge.
    const std::string lastLine = "Click a body to read about it";
    auto found = [&](const Capture& picture)
    {
        double best = -1;
        for (int y = 66; y < 1040; y += 12)
            best = std::max(best, reader.match(picture, 426, y, lastLine));
        return best;
    };
    EXPECT_LT(found(top), ScreenTextReader::acceptedMatch) << "the whole text fits unscrolled";
    EXPECT_GT(reader.match(top, 426, 70, "Buttons along the top:"),
              ScreenTextReader::acceptedMatch);

    program.spinWheel(960, 540, -40, 40);
    sleepSeconds(1.0);
    const Capture bottom = program.capture();
    bottom.saveArtefact("fit_help_bottom");
    EXPECT_GT(found(bottom), ScreenTextReader::acceptedMatch) << "the last lines cannot be read";

    program.key("Escape");
    program.moveMouse(960, 540);
    sleepSeconds(1.0);
    EXPECT_GT(top.differenceFraction(program.capture(), 420, 100, 1500, 1000), 0.3)
        << "Escape left Help open";
    EXPECT_TRUE(program.running());
}

} // namespace
