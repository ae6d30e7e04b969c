#include "core/simClock.h"

#include "core/globals.h"

#include <cstdint>
#include <ctime>
#include <gtest/gtest.h>

namespace
{

//! 2026-12-16 18:18:00 UTC.
constexpr std::int64_t SOME_MOMENT = 1797445080;

class SimClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetGlobals();
        startSimulatedClock(static_cast<double>(SOME_MOMENT));
    }
    void TearDown() override { resetGlobals(); }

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
        irr::f32 timeSpeed;
        double perRealSecond;
    } speeds[] = {
        {REAL_TIME_SPEED, 1.0}, {0.06f, 60.0},      {3.6f, 3600.0},
        {86.4f, 86400.0},       {604.8f, 604800.0}, {2592.0f, 2592000.0},
    };
    for (const auto& s : speeds)
    {
        timeSpeed = s.timeSpeed;
        startSimulatedClock(static_cast<double>(SOME_MOMENT));
        // A thousand frames of a millisecond each: the fractions carry over exactly.
        for (int i = 0; i < 1000; ++i)
            advanceSimulatedClock(0.001);
        EXPECT_NEAR(elapsed(), s.perRealSecond, 1e-6 * s.perRealSecond) << s.timeSpeed;

        // Reversed, the same frames take the clock back by the same span, through the start
        // and past it; turned forward again it comes back to the start exactly.
        setSimulatedClockReversed(true);
        for (int i = 0; i < 2000; ++i)
            advanceSimulatedClock(0.001);
        EXPECT_NEAR(elapsed(), -s.perRealSecond, 1e-6 * s.perRealSecond) << s.timeSpeed;
        setSimulatedClockReversed(false);
        for (int i = 0; i < 1000; ++i)
            advanceSimulatedClock(0.001);
        EXPECT_NEAR(elapsed(), 0.0, 1e-6 * s.perRealSecond) << s.timeSpeed;
    }
}

TEST_F(SimClockTest, ReverseKeepsThePauseAndAPausedClockStandsEitherWay)
{
    timeSpeed = 86.4f;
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

TEST_F(SimClockTest, EngineTimerWrapIsAnOrdinaryStep)
{
    // A month per real second, the engine's 32-bit timer read each frame from just below its
    // wrap to just after it: every frame adds its 16 ms, never a jump.
    timeSpeed = 2592.0f;
    std::uint32_t timer = 0xFFFFFFFFu - 100u;
    advanceSimulatedClockToTimer(timer); // the first reading only takes the timer's value
    EXPECT_EQ(simulatedUnixWholeSeconds(), SOME_MOMENT);
    double previous = elapsed();
    for (int frame = 1; frame <= 20; ++frame)
    {
        timer += 16u; // wraps from 2^32 - 1 to 0 on the seventh frame
        advanceSimulatedClockToTimer(timer);
        EXPECT_NEAR(elapsed() - previous, 0.016 * 2592000.0, 1e-3) << "frame " << frame;
        previous = elapsed();
    }
    EXPECT_LT(timer, 1000u);
    EXPECT_NEAR(elapsed(), 20 * 0.016 * 2592000.0, 1e-2);
}

TEST_F(SimClockTest, PauseHoldsTheClockAndResumesWithoutCatchingUp)
{
    timeSpeed = 86.4f;
    advanceSimulatedClockToTimer(5000);
    advanceSimulatedClockToTimer(6000);
    EXPECT_NEAR(elapsed(), 86400.0, 1e-6);

    setSimulatedClockPaused(true);
    EXPECT_TRUE(simulatedClockPaused());
    advanceSimulatedClockToTimer(9000);
    advanceSimulatedClock(5.0);
    EXPECT_NEAR(elapsed(), 86400.0, 1e-6);

    // The three paused seconds are not made up for after the pause.
    setSimulatedClockPaused(false);
    advanceSimulatedClockToTimer(9500);
    EXPECT_NEAR(elapsed(), 86400.0 * 1.5, 1e-6);
}

TEST_F(SimClockTest, WallClockStartIsNowAndKeepsThePause)
{
    timeSpeed = 2592.0f;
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
    advanceSimulatedClockToTimer(123456);
    EXPECT_EQ(simulatedUnixWholeSeconds(), started);
}
