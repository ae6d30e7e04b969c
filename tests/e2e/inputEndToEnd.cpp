#include "tests/e2e/interfaceTextReader.h"
#include "tests/support/programUnderTest.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{

using Clock = std::chrono::steady_clock;

// Window coordinates at the default 800 by 600.
constexpr int dayButtonX = 780, dayButtonY = 283; // time panel's "3"
constexpr int cameraButtonX = 214, cameraButtonY = 35;
constexpr int dateX = 576, dateY = 564;
constexpr int distanceX = 52, distanceY = 564;

//! The date panel read from the screen, with the real time the picture was taken.
struct DateReading
{
    long long simulatedSeconds = -1;
    double realSeconds = 0;
    std::string text;
};

DateReading readDate(const ProgramUnderTest& program, const ScreenTextReader& reader,
                     Clock::time_point origin)
{
    DateReading reading;
    const Clock::time_point before = Clock::now();
    const Capture picture = program.capture();
    const Clock::time_point after = Clock::now();
    reading.realSeconds =
        std::chrono::duration<double>(before - origin + (after - before) / 2).count();
    reading.text = reader.read(picture, dateX, dateY, "DDDD-MMM-DD DD:DD:DD");
    reading.simulatedSeconds = unixSecondsOfDateText(reading.text);
    return reading;
}

//! Simulated seconds per real second over a stretch of real time.
double dateRate(const ProgramUnderTest& program, const ScreenTextReader& reader, double seconds)
{
    const Clock::time_point origin = Clock::now();
    const DateReading first = readDate(program, reader, origin);
    sleepSeconds(seconds);
    const DateReading second = readDate(program, reader, origin);
    EXPECT_GE(first.simulatedSeconds, 0) << "unreadable date: " << first.text;
    EXPECT_GE(second.simulatedSeconds, 0) << "unreadable date: " << second.text;
    std::printf("date %s -> %s over %.2f s\n", first.text.c_str(), second.text.c_str(),
                second.realSeconds - first.realSeconds);
    return (second.simulatedSeconds - first.simulatedSeconds) /
           (second.realSeconds - first.realSeconds);
}

//! The distance line in any of its widths ("96 Mkm = ..." to "150 Mkm = ..."); empty if none.
std::string readDistance(const Capture& picture, const ScreenTextReader& reader)
{
    for (const char* pattern : {"DDD Mkm = D.DD a.u.", "DD Mkm = D.DD a.u."})
    {
        const std::string text = reader.read(picture, distanceX, distanceY, pattern);
        if (!text.empty())
            return text;
    }
    return "";
}

TEST(InputEndToEnd, DayButtonRunsTheDateADayPerRealSecond)
{
    ScreenTextReader panelText;
    ASSERT_TRUE(panelText.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/SansSerif_14px.xml"));
    ProgramUnderTest program;
    ASSERT_TRUE(startAndSettle(program));

    // A simulated minute per second at start.
    EXPECT_NEAR(dateRate(program, panelText, 3.0), 60.0, 15.0);

    program.click(dayButtonX, dayButtonY);
    sleepSeconds(0.5);
    program.capture().saveArtefact("input_day_speed");
    EXPECT_NEAR(dateRate(program, panelText, 4.0), 86400.0, 86400.0 * 0.12);

    EXPECT_EQ(program.closeAndWait(), 0) << program.logText();
}

TEST(InputEndToEnd, SpaceThenWFliesTheCamera)
{
    ScreenTextReader panelText;
    ASSERT_TRUE(panelText.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/SansSerif_14px.xml"));
    ProgramUnderTest program;
    ASSERT_TRUE(startAndSettle(program));
    const std::string atStart = readDistance(program.capture(), panelText);
    EXPECT_EQ(atStart, "150 Mkm = 1.00 a.u.");

    // Without mouse look the camera ignores its keys.
    program.keyDown("w");
    sleepSeconds(1.0);
    program.keyUp("w");
    sleepSeconds(0.3);
    EXPECT_EQ(readDistance(program.capture(), panelText), atStart);

    // Normal speed is 60 scene units a real second: a 1.5-second flight covers about 90 of
    // the 400 units to the Sun.
    program.key("x");
    sleepSeconds(0.3);
    program.key("space");
    sleepSeconds(0.3);
    program.keyDown("w");
    sleepSeconds(1.5);
    program.keyUp("w");
    sleepSeconds(0.3);
    const Capture flown = program.capture();
    flown.saveArtefact("input_flown");
    const std::string afterFlight = readDistance(flown, panelText);
    EXPECT_FALSE(afterFlight.empty());
    EXPECT_NE(afterFlight, atStart);
    int megametres = 0;
    ASSERT_EQ(std::sscanf(afterFlight.c_str(), "%d", &megametres), 1) << afterFlight;
    EXPECT_GT(std::abs(megametres - 150), 10) << afterFlight;

    // C while flying: the camera stays where it stands and looks where it looked, and flies on
    // at 150 units a second. Half a second of W towards the Sun takes off about 26 Mkm (11 at
    // the normal speed); a busy machine may hold the key a little longer.
    program.key("c");
    sleepSeconds(0.3);
    EXPECT_EQ(readDistance(program.capture(), panelText), afterFlight);
    program.keyDown("w");
    sleepSeconds(0.5);
    program.keyUp("w");
    sleepSeconds(0.3);
    const std::string afterFast = readDistance(program.capture(), panelText);
    int nearer = 0;
    ASSERT_EQ(std::sscanf(afterFast.c_str(), "%d", &nearer), 1) << afterFast;
    EXPECT_GT(megametres - nearer, 18) << afterFlight << " -> " << afterFast;
    EXPECT_LT(megametres - nearer, 70) << afterFlight << " -> " << afterFast;

    EXPECT_EQ(program.closeAndWait(), 0) << program.logText();
}

TEST(InputEndToEnd, ClickOnAPlanetShowsItsDescriptionUntilClose)
{
    ScreenTextReader captionText;
    ASSERT_TRUE(captionText.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/SegoeUI_11px.xml"));
    ProgramUnderTest program;
    ASSERT_TRUE(startAndSettle(program));

    // Ride along with Callisto and aim at Jupiter through the Camera window, so that Jupiter's disc
    // fills the centre wherever the planets stand on the day the test runs. The moons circle in
    // Jupiter's equator plane, as Callisto does, so from Callisto they pass in front of the disc
    // only along its equator, a level line through the centre: the click goes to a point of the
    // disc well above it. The mouse rests there for both pictures, so that the same body shows
    // the hover glow in each.
    const int bodyX = 400;
    const int bodyY = 240;
    program.click(cameraButtonX, cameraButtonY);
    sleepSeconds(0.5);
    program.click(194, 393); // "Callisto", fourteenth row of the "Look From" list
    program.click(434, 321); // "Jupiter", tenth row of the "Look At" list
    program.click(489, 467); // "OK"
    program.moveMouse(bodyX, bodyY);
    sleepSeconds(1.5);
    const Capture aimed = program.capture();
    aimed.saveArtefact("input_aimed_at_jupiter");

    program.click(bodyX, bodyY);
    sleepSeconds(1.0);
    const Capture described = program.capture();
    described.saveArtefact("input_jupiter_description");
    EXPECT_EQ(captionText.read(described, 198, 216, "Jupiter"), "Jupiter");
    EXPECT_GT(described.differenceFraction(aimed, 200, 230, 600, 380), 0.3);

    program.click(399, 357); // the box's only button, "Close"
    program.moveMouse(bodyX, bodyY);
    sleepSeconds(1.0);
    const Capture closed = program.capture();
    closed.saveArtefact("input_description_closed");
    // The box is gone; what differs is Jupiter's turn, the moons' and the camera's ride in those
    // seconds.
    EXPECT_LT(closed.differenceFraction(aimed, 200, 230, 600, 380), 0.15);
    EXPECT_EQ(captionText.read(closed, 198, 216, "Jupiter"), "");

    EXPECT_EQ(program.closeAndWait(), 0) << program.logText();
}

TEST(InputEndToEnd, EscapeEndsTheProgramAboutASecondLater)
{
    ProgramUnderTest program;
    ASSERT_TRUE(startAndSettle(program));
    const Capture before = program.capture();

    const Clock::time_point pressed = Clock::now();
    program.key("Escape");
    sleepSeconds(0.5);
    EXPECT_TRUE(program.running()) << "the program fades out before it ends";
    const Capture fading = program.capture();
    fading.saveArtefact("input_exit_fading");
    EXPECT_LT(fading.meanBrightness(0, 0, 800, 600), before.meanBrightness(0, 0, 800, 600));

    EXPECT_EQ(program.waitForExit(10.0), 0) << program.logText();
    const double took = std::chrono::duration<double>(Clock::now() - pressed).count();
    EXPECT_GT(took, 0.9);
    EXPECT_LT(took, 3.0);
}

} // namespace
