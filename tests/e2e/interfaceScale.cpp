#include "tests/e2e/interfaceTextReader.h"
#include "tests/support/programUnderTest.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

TEST(InterfaceScaleEndToEnd, CameraWindowOpensInTheMiddleOfALargeWindow)
{
    ProgramUnderTest program;
    program.writeConfig("width 1280\r\nheight 1024\r\n");
    ASSERT_TRUE(startAndSettle(program)) << program.logText();
    ASSERT_EQ(program.windowWidth(), 1280);
    program.moveMouse(1200, 980);
    sleepSeconds(0.5);
    const Capture before = program.capture();

    program.click(214, 35); // "Camera" at the basic scale
    program.moveMouse(1200, 980);
    sleepSeconds(1.0);
    const Capture open = program.capture();
    open.saveArtefact("scale_camera_centred");
    // The 500 x 400 window stands in the middle, not at the top left.
    EXPECT_GT(before.differenceFraction(open, 400, 322, 880, 702), 0.3);
    EXPECT_LT(before.differenceFraction(open, 150, 100, 380, 300), 0.05);
    EXPECT_TRUE(program.running());
}

TEST(InterfaceScaleEndToEnd, DoubleScaleWritesLargerTextAndTheOptionsSaveANewScale)
{
    ScreenTextReader large;
    ScreenTextReader basic;
    ASSERT_TRUE(large.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/SegoeUI_22px.xml"));
    ASSERT_TRUE(basic.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/SegoeUI_11px.xml"));

    ProgramUnderTest program;
    // Twice the basic layout fits a 1920 x 1080 window (not a 1280 x 1024 one).
    program.writeConfig("width 1920\r\nheight 1080\r\ninterfacescale 200\r\n");
    ASSERT_TRUE(startAndSettle(program, 1920, 1080));

    // "Options" stands twice as far from the corner, twice as large.
    program.click(260, 27);
    program.moveMouse(1800, 1040);
    sleepSeconds(1.0);
    const Capture options = program.capture();
    options.saveArtefact("scale_options_double");

    // The 996 x 760 window is centred: its "Video Driver" caption stands at (40, 60) in it,
    // written in the font baked at twice the size.
    const int left = (1920 - 996) / 2, top = (1080 - 760) / 2;
    const int captionX = left + 40, captionY = top + 60;
    EXPECT_GT(large.match(options, captionX, captionY, "Video Driver"),
              ScreenTextReader::acceptedMatch);
    EXPECT_LT(basic.match(options, captionX, captionY, "Video Driver"),
              ScreenTextReader::acceptedMatch);
    EXPECT_GT(large.match(options, left + 520, top + 420, "Interface Scale"),
              ScreenTextReader::acceptedMatch);

    // Choose 1.5x, the second row of the opened scale list, and save.
    program.click(left + 740, top + 480);
    sleepSeconds(0.7);
    program.capture().saveArtefact("scale_options_list_open");
    program.click(left + 580, top + 546);
    sleepSeconds(0.5);
    program.capture().saveArtefact("scale_options_chosen");
    program.click(left + 680, top + 705);
    const std::string config = program.workingDirectory() + "/config.dat";
    EXPECT_TRUE(waitForFileText(config, "\r\ninterfacescale 150\r\n")) << fileText(config);
    EXPECT_TRUE(program.running());
}

} // namespace
