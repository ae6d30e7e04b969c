#include "core/simClock.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>

namespace
{

//! 2026-12-16 18:18:00 UTC.
constexpr std::int64_t SOME_MOMENT = 1797445080;

class SimClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetSimulatedClock();
        startSimulatedClock(static_cast<double>(SOME_MOMENT));
    }
    void TearDown() override { resetSimulatedClock(); }

    //! Simulated seconds since the test's start moment.
    double elapsed() const
    {
        return static_cast<double>(simulatedUnixWholeSeconds() - SOME_MOMENT) +
               (simulatedUnixSeconds() - static_cast<double>(simulatedUnixWholeSeconds()));
    }
};

} // namespace

TEST_F(SimClockTest, EachSpeedGivesItsSimulatedSpanPerRealSecond)
{
    const struct
    {
        double rate;
        double perRealSecond;
    } speeds[] = {
        {REAL_TIME_RATE, 1.0},
        {MINUTE_PER_SECOND_RATE, 60.0},
        {HOUR_PER_SECOND_RATE, 3600.0},
        {DAY_PER_SECOND_RATE, 86400.0},
        {WEEK_PER_SECOND_RATE, 604800.0},
        {THIRTY_DAYS_PER_SECOND_RATE, 30.0 * 86400.0},
    };
    for (const auto& s : speeds)
    {
        setSimulatedSecondsPerRealSecond(s.rate);
        startSimulatedClock(static_cast<double>(SOME_MOMENT));
        // A thousand frames of a millisecond each: the fractions carry over exactly.
        for (int i = 0; i < 1000; ++i)
            advanceSimulatedClock(0.001);
        EXPECT_NEAR(elapsed(), s.perRealSecond, 1e-6 * s.perRealSecond) << s.rate;

        // Reversed, the same frames take the clock back by the same span, through the start
        // and past it; turned forward again it comes back to the start exactly.
        setSimulatedClockReversed(true);
        for (int i = 0; i < 2000; ++i)
            advanceSimulatedClock(0.001);
        EXPECT_NEAR(elapsed(), -s.perRealSecond, 1e-6 * s.perRealSecond) << s.rate;
        setSimulatedClockReversed(false);
        for (int i = 0; i < 1000; ++i)
            advanceSimulatedClock(0.001);
        EXPECT_NEAR(elapsed(), 0.0, 1e-6 * s.perRealSecond) << s.rate;
    }
}

TEST_F(SimClockTest, RatesThatAreNoForwardSpeedAreRefused)
{
    setSimulatedSecondsPerRealSecond(HOUR_PER_SECOND_RATE);
    for (double rate : {0.0, -60.0, std::nan(""), std::numeric_limits<double>::infinity()})
    {
        setSimulatedSecondsPerRealSecond(rate);
        EXPECT_EQ(simulatedSecondsPerRealSecond(), HOUR_PER_SECOND_RATE) << rate;
    }
    advanceSimulatedClock(1.0);
    EXPECT_NEAR(elapsed(), 3600.0, 1e-6);
}

TEST_F(SimClockTest, ReverseKeepsThePauseAndAPausedClockStandsEitherWay)
{
    setSimulatedSecondsPerRealSecond(DAY_PER_SECOND_RATE);
    setSimulatedClockReversed(true);
    setSimulatedClockPaused(true);
    advanceSimulatedClock(2.0);
    EXPECT_EQ(elapsed(), 0.0);
    setSimulatedClockPaused(false);
    EXPECT_TRUE(simulatedClockReversed());
    advanceSimulatedClock(0.5);
    EXPECT_NEAR(elapsed(), -43200.0, 1e-6);
    // A new start (the return to now) keeps the direction.
    startSimulatedClock(static_cast<double>(SOME_MOMENT));
    EXPECT_TRUE(simulatedClockReversed());
}

TEST_F(SimClockTest, JulianDateOfKnownMoments)
{
    startSimulatedClock(0.0);
    EXPECT_DOUBLE_EQ(simulatedJulianDate(), 2440587.5);
    // 2000-01-01 12:00:00 UTC is Julian date 2451545.0.
    startSimulatedClock(946728000.0);
    EXPECT_DOUBLE_EQ(simulatedJulianDate(), 2451545.0);
    // A quarter of a day later, to the millisecond.
    startSimulatedClock(946728000.0 + 21600.0);
    EXPECT_NEAR(simulatedJulianDate(), 2451545.25, 1e-8);
}

TEST_F(SimClockTest, MonotonicReadingsMoveTheClockAndNothingElseDoes)
{
    // A month per real second, a frame every 16 ms of the monotonic clock.
    setSimulatedSecondsPerRealSecond(THIRTY_DAYS_PER_SECOND_RATE);
    double reading = 5000.0;
    advanceSimulatedClockTo(reading); // the first reading only takes the clock's value
    EXPECT_EQ(simulatedUnixWholeSeconds(), SOME_MOMENT);
    double previous = elapsed();
    for (int frame = 1; frame <= 20; ++frame)
    {
        reading += 0.016;
        advanceSimulatedClockTo(reading);
        EXPECT_NEAR(elapsed() - previous, 0.016 * 2592000.0, 1e-3) << "frame " << frame;
        previous = elapsed();
    }
    // A reading that goes back or stands still adds nothing, and the next one counts from it.
    advanceSimulatedClockTo(reading - 60.0);
    advanceSimulatedClockTo(reading - 60.0);
    EXPECT_EQ(elapsed(), previous);
    advanceSimulatedClockTo(reading - 59.0);
    EXPECT_NEAR(elapsed() - previous, 2592000.0, 1e-3);

    // The real clock: it never goes back, and a frame's reading adds a frame's time.
    const double first = monotonicSeconds();
    EXPECT_GE(monotonicSeconds(), first);
    const std::uint32_t milliseconds = monotonicMilliseconds();
    EXPECT_LE(static_cast<std::uint32_t>(monotonicMilliseconds() - milliseconds), 1000u);
}

TEST_F(SimClockTest, PauseHoldsTheClockAndResumesWithoutCatchingUp)
{
    setSimulatedSecondsPerRealSecond(DAY_PER_SECOND_RATE);
    advanceSimulatedClockTo(5.0);
    advanceSimulatedClockTo(6.0);
    EXPECT_NEAR(elapsed(), 86400.0, 1e-6);

    setSimulatedClockPaused(true);
    EXPECT_TRUE(simulatedClockPaused());
    advanceSimulatedClockTo(9.0);
    advanceSimulatedClock(5.0);
    EXPECT_NEAR(elapsed(), 86400.0, 1e-6);

    // The three paused seconds are not made up for after the pause.
    setSimulatedClockPaused(false);
    advanceSimulatedClockTo(9.5);
    EXPECT_NEAR(elapsed(), 86400.0 * 1.5, 1e-6);
}

TEST_F(SimClockTest, WallClockStartIsNowAndKeepsThePause)
{
    setSimulatedSecondsPerRealSecond(THIRTY_DAYS_PER_SECOND_RATE);
    advanceSimulatedClock(3600.0); // far into the future
    setSimulatedClockPaused(true);

    const std::time_t before = std::time(nullptr);
    startSimulatedClockFromWallClock();
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(simulatedUnixWholeSeconds(), static_cast<std::int64_t>(before));
    EXPECT_LE(simulatedUnixWholeSeconds(), static_cast<std::int64_t>(after));
    EXPECT_TRUE(simulatedClockPaused());

    // A new start forgets the timer: its next reading is a new base, not a step.
    setSimulatedClockPaused(false);
    const std::int64_t started = simulatedUnixWholeSeconds();
    advanceSimulatedClockTo(123456.0);
    EXPECT_EQ(simulatedUnixWholeSeconds(), started);
}
