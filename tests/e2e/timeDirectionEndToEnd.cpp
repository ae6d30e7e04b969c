#include "tests/e2e/interfaceTextReader.h"
#include "tests/support/programUnderTest.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace
{

// Where the interface puts its pieces in an 800 by 600 window.
const int dateX = 576, dateY = 564;
const char* const datePattern = "DDDD-MMM-DD DD:DD:DD";
//! The marks under the time-speed buttons, each centred there, one line below the other.
const int markX = 758, reverseY = 412, realTimeY = 432;

//! 1990-05-17 12:00:00 UTC.
const long long startMoment = 642945600;

//! The program started at a chosen date.
class TimeDirectionEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(panelText.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/SansSerif_14px.xml"));
        ASSERT_TRUE(speedText.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/Impact_11px.xml"));
        program.setArguments({"--date", "1990-05-17 12:00:00"});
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

    //! How well a mark stands on its line under the time-speed buttons; it is centred, so its
    //! start is searched along the line.
    double mark(const Capture& capture, int y, const std::string& text) const
    {
        double best = -1;
        for (int x = markX - 24; x <= markX + 8; x += 1)
            best = std::max(best, speedText.match(capture, x, y, text));
        return best;
    }

    ScreenTextReader panelText;
    ScreenTextReader speedText;
    ProgramUnderTest program;
};

} // namespace

TEST_F(TimeDirectionEndToEnd, TheClockStartsAtTheDateRunsBackAtADayPerSecondAndKeepsRealTime)
{
    // Started at the given moment, at a minute per second for the few seconds of the start.
    const Capture first = program.capture();
    const long long atStart = shownDate(first, "direction_start");
    EXPECT_GE(atStart, startMoment);
    EXPECT_LE(atStart - startMoment, 60LL * 30) << atStart;
    EXPECT_LT(mark(first, reverseY, "REVERSE"), ScreenTextReader::acceptedMatch);
    EXPECT_LT(mark(first, realTimeY, "REAL TIME"), ScreenTextReader::acceptedMatch);

    // A day per second, turned back with J: two seconds later the date is about two days
    // earlier.
    program.key("3");
    program.key("j");
    sleepSeconds(0.3);
    const long long before = shownDate(program.capture());
    sleepSeconds(2.0);
    const Capture back = program.capture();
    const long long after = shownDate(back, "direction_reverse");
    EXPECT_LT(after - before, -86400LL) << before << " " << after;
    EXPECT_GT(after - before, -4LL * 86400) << before << " " << after;
    EXPECT_GT(mark(back, reverseY, "REVERSE"), ScreenTextReader::acceptedMatch)
        << mark(back, reverseY, "REVERSE");

    // J again and K: forward in real time, a second per second.
    program.key("j");
    program.key("k");
    sleepSeconds(0.5);
    const long long realStart = shownDate(program.capture());
    sleepSeconds(4.0);
    const Capture real = program.capture();
    const long long realEnd = shownDate(real, "direction_real_time");
    EXPECT_GE(realEnd - realStart, 3) << realStart << " " << realEnd;
    EXPECT_LE(realEnd - realStart, 6) << realStart << " " << realEnd;
    EXPECT_GT(mark(real, realTimeY, "REAL TIME"), ScreenTextReader::acceptedMatch)
        << mark(real, realTimeY, "REAL TIME");
    EXPECT_LT(mark(real, reverseY, "REVERSE"), ScreenTextReader::acceptedMatch);
}

namespace
{

//! Centres of the Date and time window's fields and buttons in an 800 by 600 window.
struct Spot
{
    int x, y;
};
const Spot dateFields[6] = {{260, 261}, {335, 261}, {395, 261}, {245, 311}, {305, 311}, {365, 311}};
const Spot okButton = {457, 374};
const Spot messageLine = {222, 334};

//! A local moment as seconds since 1970 (the C library knows the zone's rules).
long long localSeconds(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local = {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&local));
}

} // namespace

TEST_F(TimeDirectionEndToEnd, TheDateWindowRefusesAnImpossibleDateAndSetsAGoodOne)
{
    ScreenTextReader windowText;
    ASSERT_TRUE(windowText.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/SegoeUI_11px.xml"));
    auto typeInto = [this](const Spot& field, const std::string& value)
    {
        program.click(field.x, field.y);
        program.key("ctrl+a");
        program.key("BackSpace");
        for (char c : value)
            program.key(c == '-' ? std::string("minus") : std::string(1, c));
    };
    auto typeDate = [&](const char* const values[6])
    {
        for (int i = 0; i < 6; ++i)
            typeInto(dateFields[i], values[i]);
        program.click(okButton.x, okButton.y);
        program.moveMouse(790, 590);
        sleepSeconds(0.8);
    };

    program.key("F5");
    sleepSeconds(0.8);
    const char* const impossible[6] = {"2023", "2", "29", "12", "0", "0"};
    typeDate(impossible);
    const Capture refused = program.capture();
    refused.saveArtefact("date_window_refused");
    EXPECT_GT(windowText.match(refused, messageLine.x, messageLine.y, "No such date"),
              ScreenTextReader::acceptedMatch);
    EXPECT_LT(shownDate(refused) - startMoment, 3600LL) << "the clock stayed in 1990";

    // Local time, as the fields start: the date panel shows the very moment typed in.
    const char* const good[6] = {"2000", "1", "1", "12", "30", "0"};
    typeDate(good);
    const long long shown = shownDate(program.capture(), "date_window_set");
    const long long typed = localSeconds(2000, 1, 1, 12, 30, 0);
    EXPECT_GE(shown, typed);
    EXPECT_LE(shown - typed, 120) << shown - typed;
}
