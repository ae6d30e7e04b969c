#include "tests/e2e/interfaceTextReader.h"
#include "tests/support/programUnderTest.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{

// Window positions at the default 800 by 600.
constexpr int CAMERA_X = 214, CAMERA_Y = 35;
constexpr int SYSINFO_X = 119, SYSINFO_Y = 35;
constexpr int GALAXY_X = 298, GALAXY_Y = 35;
constexpr int RULER_X = 382, RULER_Y = 35;
constexpr int CAMERA_OK_X = 490, CAMERA_OK_Y = 467;
// Rows of the Camera window's two lists: "- Not used -", then the Sun, Mercury, Venus, Earth.
constexpr int LOOK_FROM_X = 280, LOOK_AT_X = 520;
constexpr int SUN_ROW = 1, EARTH_ROW = 4;

int rowY(int row)
{
    return 159 + 18 * row;
}

//! Chooses a row in each list of the Camera window (0 leaves "- Not used -") and confirms.
void chooseInCameraWindow(ProgramUnderTest& program, int fromRow, int atRow)
{
    program.click(CAMERA_X, CAMERA_Y);
    sleepSeconds(0.7);
    program.click(LOOK_FROM_X, rowY(fromRow));
    sleepSeconds(0.3);
    program.click(LOOK_AT_X, rowY(atRow));
    sleepSeconds(0.3);
    program.click(CAMERA_OK_X, CAMERA_OK_Y);
    sleepSeconds(1.5);
}

//! True when the text stands anywhere in the rectangle (the reader looks 6 pixels around each
//! place it is given).
bool textWithin(const ScreenTextReader& reader, const Capture& capture, const std::string& text,
                int x1, int y1, int x2, int y2)
{
    for (int y = y1; y <= y2; y += 12)
    {
        for (int x = x1; x <= x2; x += 12)
        {
            if (reader.match(capture, x, y, text) >= ScreenTextReader::acceptedMatch)
                return true;
        }
    }
    return false;
}

//! A message box is open: its one button, "Close", stands centred below the window's middle.
bool messageBoxOpen(const ScreenTextReader& reader, const Capture& capture)
{
    return textWithin(reader, capture, "Close", 378, 200, 390, 480);
}

class PickingEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(skinText.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/SegoeUI_11px.xml"));
        ASSERT_TRUE(startAndSettle(program)) << program.logText();
    }

    bool boxOpen(const Capture& capture) const { return messageBoxOpen(skinText, capture); }

    ScreenTextReader skinText;
    ProgramUnderTest program;
};

int channel(std::uint32_t pixel, int c)
{
    return (pixel >> (16 - 8 * c)) & 0xff;
}

//! Pixels outside the interface strips that have the colour of Earth's ring in ruler mode.
int earthRingPixels(const Capture& capture)
{
    int count = 0;
    for (int y = 50; y < capture.height - 45; ++y)
    {
        for (int x = 40; x < capture.width - 40; ++x)
        {
            const std::uint32_t p = capture.pixel(x, y);
            if (std::abs(channel(p, 0) - 0x40) <= 24 && std::abs(channel(p, 1) - 0xcc) <= 24 &&
                std::abs(channel(p, 2) - 0x40) <= 24)
                ++count;
        }
    }
    return count;
}

TEST_F(PickingEndToEnd, ClicksOnEmptySkyOpenNothingButTheGalaxyStillTellsItsStory)
{
    // Dark sky above and below the plane of the orbits, where stars and the sky box are drawn.
    const int spots[][2] = {{400, 120}, {150, 480}, {650, 160}, {600, 520}};
    for (const auto& spot : spots)
    {
        SCOPED_TRACE(std::to_string(spot[0]) + "," + std::to_string(spot[1]));
        program.click(spot[0], spot[1]);
        sleepSeconds(0.8);
        const Capture after = program.capture();
        if (boxOpen(after))
        {
            after.saveArtefact("picking_sky_click_opened_a_box");
            ADD_FAILURE() << "a click on empty sky opened a box";
            program.key("Escape");
            sleepSeconds(0.8);
        }
    }

    // In the galaxy view a click on the galaxy opens its description.
    program.click(GALAXY_X, GALAXY_Y);
    program.moveMouse(700, 100);
    sleepSeconds(1.0);
    const Capture galaxy = program.capture();
    galaxy.saveArtefact("picking_galaxy_view");
    ASSERT_FALSE(boxOpen(galaxy));
    program.click(galaxy.width / 2, galaxy.height / 2);
    sleepSeconds(1.0);
    const Capture described = program.capture();
    described.saveArtefact("picking_galaxy_described");
    EXPECT_TRUE(boxOpen(described)) << "no description of the galaxy";
    EXPECT_TRUE(textWithin(skinText, described, "Milky Way", 150, 150, 300, 300));
}

TEST_F(PickingEndToEnd, RulerTogglesOnAClickThatFollowsAMoveAtOnce)
{
    // The hover of the last frame was over the scene; the press arrives with the move.
    program.moveMouse(400, 120);
    sleepSeconds(0.5);
    const Capture before = program.capture();
    program.moveAndClickAtOnce(RULER_X, RULER_Y);
    sleepSeconds(1.0);
    const Capture after = program.capture();
    after.saveArtefact("picking_ruler_at_once");
    EXPECT_GE(earthRingPixels(after), 300) << "ruler mode did not go on";
    EXPECT_LT(earthRingPixels(before), 30);
    EXPECT_FALSE(boxOpen(after)) << "the click opened a box instead";
}

TEST_F(PickingEndToEnd, RidingEarthTheSunCanStillBeClicked)
{
    chooseInCameraWindow(program, EARTH_ROW, SUN_ROW);
    program.moveMouse(600, 450);
    sleepSeconds(0.5);
    const Capture riding = program.capture();
    riding.saveArtefact("picking_riding_earth");
    ASSERT_GT(riding.meanBrightness(390, 290, 410, 310), 150.0) << "the Sun is not in the middle";
    ASSERT_FALSE(boxOpen(riding));

    program.click(400, 300);
    sleepSeconds(1.0);
    const Capture clicked = program.capture();
    clicked.saveArtefact("picking_riding_earth_sun_clicked");
    EXPECT_TRUE(boxOpen(clicked)) << "no description of the Sun";
}

TEST_F(PickingEndToEnd, SystemInformationWindowKeepsClicksFromTheScene)
{
    chooseInCameraWindow(program, 0, SUN_ROW);
    // The window opens below the top strip; dragged down by its title bar it covers the Sun's
    // lower half. The drag itself must move the window, not act on the scene.
    program.click(SYSINFO_X, SYSINFO_Y);
    sleepSeconds(0.7);
    program.drag(300, 86, 300, 86 + 230);
    program.moveMouse(700, 500);
    sleepSeconds(1.0);
    const Capture covered = program.capture();
    covered.saveArtefact("picking_sysinfo_over_sun");
    ASSERT_FALSE(boxOpen(covered)) << "the drag opened a box";
    ASSERT_GT(covered.meanBrightness(390, 270, 410, 285), 150.0) << "the Sun's top is not clear";
    ASSERT_GT(covered.meanChannel(2, 200, 310, 600, 380),
              covered.meanChannel(0, 200, 310, 600, 380))
        << "the window did not move over the Sun";

    // On the window over the Sun: nothing opens.
    program.click(400, 330);
    sleepSeconds(1.0);
    const Capture onWindow = program.capture();
    onWindow.saveArtefact("picking_sysinfo_clicked");
    EXPECT_FALSE(boxOpen(onWindow)) << "a click on the window reached the Sun";

    // Beside the window the Sun still answers.
    program.click(400, 275);
    sleepSeconds(1.0);
    const Capture onSun = program.capture();
    onSun.saveArtefact("picking_sysinfo_sun_clicked");
    EXPECT_TRUE(boxOpen(onSun)) << "no description of the Sun";
}

TEST_F(PickingEndToEnd, OneBodyInBothCameraListsShowsThatBody)
{
    program.click(CAMERA_X, CAMERA_Y);
    sleepSeconds(0.7);
    const Capture window = program.capture();
    program.click(LOOK_FROM_X, rowY(EARTH_ROW));
    sleepSeconds(0.3);
    program.click(LOOK_AT_X, rowY(EARTH_ROW));
    sleepSeconds(0.3);
    program.click(CAMERA_OK_X, CAMERA_OK_Y);
    program.moveMouse(780, 580);
    sleepSeconds(1.5);
    const Capture earth = program.capture();
    earth.saveArtefact("picking_same_body");

    // The window is gone from the picture (no frozen copy of the last frame stays) and
    // Earth's lit face fills the middle.
    EXPECT_GT(window.differenceFraction(earth, 150, 100, 650, 500), 0.3);
    EXPECT_GT(earth.meanBrightness(300, 200, 500, 400), 40.0);

    // With both lists reset and time at a month per second, Earth moves off: the view lives.
    chooseInCameraWindow(program, 0, 0);
    program.key("5");
    program.moveMouse(780, 580);
    sleepSeconds(2.0);
    const Capture later = program.capture();
    later.saveArtefact("picking_same_body_later");
    EXPECT_GT(earth.differenceFraction(later, 200, 150, 600, 450), 0.3) << "the view is frozen";
}

} // namespace
