#include "tests/e2e/interfaceTextReader.h"
#include "tests/support/programUnderTest.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace
{

using Clock = std::chrono::steady_clock;

// Where the interface puts its pieces in an 800 by 600 window.
const int dateX = 576, dateY = 564;
const char* const datePattern = "DDDD-MMM-DD DD:DD:DD";
//! The "PAUSED" mark, centred under the time-speed buttons.
const int pausedX = 758, pausedY = 392;
//! The "1" time-speed button, which carries the tooltip "Set time speed to min/sec".
const int minuteButtonX = 780, minuteButtonY = 229;

class ClockEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(panelText.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/SansSerif_14px.xml"));
        ASSERT_TRUE(speedText.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/Impact_11px.xml"));
        ASSERT_TRUE(startAndSettle(program));
    }

    void TearDown() override
    {
        if (program.running())
            program.closeAndWait();
    }

    //! The date panel as seconds since 1970 (UTC); -1 when it cannot be read.
    long long shownDate(const Capture& capture, const char* artefact = nullptr)
    {
        if (artefact)
            capture.saveArtefact(artefact);
        const std::string text = panelText.read(capture, dateX, dateY, datePattern);
        EXPECT_NE(text, "") << "unreadable date, confidence " << panelText.lastConfidence();
        return unixSecondsOfDateText(text);
    }

    //! How well "PAUSED" stands under the time-speed buttons; it is centred there, so its start
    //! is searched along the line.
    double pausedMark(const Capture& capture) const
    {
        double best = -1;
        for (int x = pausedX - 12; x <= pausedX + 12; x += 2)
            best = std::max(best, speedText.match(capture, x, pausedY, "PAUSED"));
        return best;
    }

    bool pausedMarkShown(const Capture& capture) const
    {
        return pausedMark(capture) > ScreenTextReader::acceptedMatch;
    }

    ScreenTextReader panelText;
    ScreenTextReader speedText;
    ProgramUnderTest program;
};

//! Pixels of a box in the tooltip's colour: its pale beige face over the dark sky.
int tooltipPixels(const Capture& capture, int x1, int y1, int x2, int y2)
{
    int count = 0;
    for (int y = y1; y < y2; ++y)
    {
        for (int x = x1; x < x2; ++x)
        {
            const std::uint32_t p = capture.pixel(x, y);
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (r > 190 && g > 170 && b > 140 && r - b > 20 && r >= g && g >= b)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST_F(ClockEndToEnd, ZeroPausesAndNReturnsToTheWallClock)
{
    const long long atStart = shownDate(program.capture(), "clock_start");
    EXPECT_LE(std::llabs(atStart - static_cast<long long>(std::time(nullptr))), 600);
    EXPECT_FALSE(pausedMarkShown(program.capture())) << pausedMark(program.capture());

    // A month per second for two seconds puts the date about two months ahead.
    program.key("5");
    sleepSeconds(2.0);
    program.key("0");
    sleepSeconds(0.5);
    const Capture paused = program.capture();
    const long long ahead = shownDate(paused, "clock_paused");
    EXPECT_GT(ahead - static_cast<long long>(std::time(nullptr)), 30LL * 86400) << ahead;
    EXPECT_TRUE(pausedMarkShown(paused)) << pausedMark(paused);
    sleepSeconds(1.5);
    EXPECT_EQ(shownDate(program.capture()), ahead) << "a paused clock stands still";

    // N: back to the wall clock's time, still paused.
    program.key("n");
    sleepSeconds(0.5);
    const long long now = shownDate(program.capture(), "clock_now");
    EXPECT_LE(std::llabs(now - static_cast<long long>(std::time(nullptr))), 5) << now;
    sleepSeconds(1.0);
    EXPECT_EQ(shownDate(program.capture()), now);

    // 0 again: the clock runs on at the month per second it had.
    program.key("0");
    sleepSeconds(1.0);
    const Capture running = program.capture();
    EXPECT_GT(shownDate(running, "clock_running") - now, 10LL * 86400);
    EXPECT_FALSE(pausedMarkShown(running)) << pausedMark(running);
}

TEST_F(ClockEndToEnd, TooltipAppearsWithinTwoRealSecondsAtTheDefaultSpeed)
{
    // Near the minute button, where its tooltip opens, right of the Sun; nothing of that colour
    // before.
    const int x1 = 560, y1 = 150, x2 = 800, y2 = 320;
    program.moveMouse(600, 450);
    sleepSeconds(0.5);
    EXPECT_LT(tooltipPixels(program.capture(), x1, y1, x2, y2), 30);

    program.moveMouse(minuteButtonX, minuteButtonY);
    const Clock::time_point hovered = Clock::now();
    // The time a picture was asked for counts: reading the window takes a while itself.
    double took = 0;
    bool shown = false;
    Capture last;
    while (!shown && took < 4.0)
    {
        sleepSeconds(0.1);
        took = std::chrono::duration<double>(Clock::now() - hovered).count();
        last = program.capture();
        shown = tooltipPixels(last, x1, y1, x2, y2) > 300;
    }
    last.saveArtefact("clock_tooltip");
    std::printf("tooltip seen %.2f s after the hover\n", took);
    // The engine's GUI waits a second before it shows a tooltip; on the engine's timer at a
    // simulated minute per second that used to take some seventeen seconds.
    EXPECT_TRUE(shown) << "no tooltip " << took << " s after the hover";
    EXPECT_LT(took, 2.0);
}

namespace
{

//! The program with the wall clock it reads shifted by the offset written to a file, as a time
//! server's correction, a manual change or a resumed virtual machine steps it. The monotonic
//! clock is left alone, as those steps leave it.
class ClockStepsEndToEnd : public ClockEndToEnd
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(HELIOVISTA_FAKETIME_LIBRARY))
            << HELIOVISTA_FAKETIME_LIBRARY << " (Debian's libfaketime) is missing";
        offsetFile = program.workingDirectory() + "/wall-clock-offset";
        setOffset(0);
        program.setEnvironment("LD_PRELOAD", HELIOVISTA_FAKETIME_LIBRARY);
        program.setEnvironment("FAKETIME_TIMESTAMP_FILE", offsetFile);
        program.setEnvironment("FAKETIME_NO_CACHE", "1");
        program.setEnvironment("FAKETIME_DONT_FAKE_MONOTONIC", "1");
        ClockEndToEnd::SetUp();
    }

    //! Seconds the program's wall clock is off the real one from now on.
    void setOffset(long long seconds)
    {
        const std::string temporary = offsetFile + ".new";
        std::ofstream(temporary) << (seconds < 0 ? "" : "+") << seconds << "\n";
        std::filesystem::rename(temporary, offsetFile);
    }

    std::string offsetFile;
};

} // namespace

TEST_F(ClockStepsEndToEnd, WallClockStepsMoveTheDateByNothingAtAnySpeed)
{
    const struct
    {
        const char* key;
        double perRealSecond;
    } speeds[] = {{"1", 60}, {"2", 3600}, {"3", 86400}, {"4", 604800}, {"5", 2592000}};
    // Back a minute, ahead an hour, back a day: offsets from the real clock, one after another.
    const long long offsets[] = {-60, -60 + 3600, -60 + 3600 - 86400};
    long long offset = 0;
    for (const auto& speed : speeds)
    {
        program.key(speed.key);
        sleepSeconds(0.3);
        for (long long next : {offsets[0], offsets[1], offsets[2], 0LL})
        {
            SCOPED_TRACE(std::string("speed ") + speed.key + ", wall clock " +
                         std::to_string(offset) + " s -> " + std::to_string(next) + " s");
            const Clock::time_point before = Clock::now();
            const long long shownBefore = shownDate(program.capture());
            setOffset(next);
            offset = next;
            sleepSeconds(0.4);
            const long long shownAfter = shownDate(program.capture());
            const double real = std::chrono::duration<double>(Clock::now() - before).count();
            ASSERT_GE(shownBefore, 0);
            ASSERT_GE(shownAfter, 0);
            // What the speed says for the real time between the two pictures; a picture may
            // show a frame drawn up to half a second before it was taken.
            const double moved = static_cast<double>(shownAfter - shownBefore);
            EXPECT_LE(moved, (real + 0.5) * speed.perRealSecond + 1) << moved;
            EXPECT_GE(moved, -1.0) << moved;
        }
    }
    EXPECT_TRUE(program.running()) << program.logText();
}

namespace
{

//! Pixels of the Sun's pale yellow face in the view, away from the interface's panels.
int sunPixels(const Capture& capture)
{
    int count = 0;
    for (int y = 60; y < 540; ++y)
    {
        for (int x = 40; x < 760; ++x)
        {
            const std::uint32_t p = capture.pixel(x, y);
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (r > 220 && g > 190 && r - b > 30)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST_F(ClockStepsEndToEnd, AStepWhileFlyingMovesTheCameraOnlyByTheFlight)
{
    // Mouse look on, then forward for a little over half a second, towards the Sun, with the
    // wall clock stepped back a minute in the middle of it.
    program.key("space");
    sleepSeconds(0.5);
    const Capture before = program.capture();
    before.saveArtefact("clock_step_flight_before");
    ASSERT_GT(sunPixels(before), 1000) << "the Sun is not in view";
    program.keyDown("w");
    sleepSeconds(0.3);
    setOffset(-60);
    sleepSeconds(0.3);
    program.keyUp("w");
    sleepSeconds(0.5);
    const Capture after = program.capture();
    after.saveArtefact("clock_step_flight_after");
    // Nearer to the Sun, not thrown out of the solar system by a minute of the engine's time.
    EXPECT_GT(sunPixels(after), sunPixels(before) / 2) << sunPixels(before);
}
