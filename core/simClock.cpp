/*
 * Keeps one process-wide simulated clock in a single SimulatedClock value that every function here
 * reads or writes. Each frame a monotonic reading goes to advanceSimulatedClockTo, which turns its
 * difference from the previous reading into real seconds. advanceSimulatedClock scales those by
 * the rate and the direction, then carryFraction renormalises the time. startSimulatedClock clears
 * the stored reading, so the frame after it only records a base.
 */
#include "core/simClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace
{

constexpr double SECONDS_PER_DAY = 86400.0;

struct SimulatedClock
{
    std::int64_t wholeSeconds = 0;
    double fraction = 0.0; //!< 0 <= fraction < 1
    bool paused = false;
    bool reversed = false;
    bool clockRead = false; //!< lastReading holds a reading of the monotonic clock
    double lastReading = 0.0;
    double rate = MINUTE_PER_SECOND_RATE; //!< simulated seconds per real second
};

SimulatedClock simClock;

//! Moves whole seconds out of the fraction, so the fraction stays in [0, 1).
void carryFraction()
{
    // After one step the fraction lies in [0, 2), so one whole second at most is moved. For
    // example, fraction 0.7 reversed by 1.5 seconds: floor(-1.5) = -2 whole seconds, the fraction
    // becomes 1.2, and carrying leaves 0.2, a net change of -1.5.
    const double whole = std::floor(simClock.fraction);
    simClock.wholeSeconds += static_cast<std::int64_t>(whole);
    simClock.fraction -= whole;
}

} // namespace

double simulatedUnixSeconds()
{
    return static_cast<double>(simClock.wholeSeconds) + simClock.fraction;
}

std::int64_t simulatedUnixWholeSeconds()
{
    return simClock.wholeSeconds;
}

double simulatedJulianDate()
{
    // Whole days and the rest are divided apart, so the date keeps the fraction's precision.
    const std::int64_t wholeDays = simClock.wholeSeconds / 86400;
    const double days = static_cast<double>(wholeDays);
    // Before the epoch, C++ division and remainder truncate toward zero. For -1 second this gives
    // 0 days and a rest of -1 plus the fraction, so the sum is still right.
    const double rest = static_cast<double>(simClock.wholeSeconds % 86400) + simClock.fraction;
    return UNIX_EPOCH_JULIAN_DATE + days + rest / SECONDS_PER_DAY;
}

void resetSimulatedClock()
{
    simClock = SimulatedClock();
}

void startSimulatedClock(double unixSeconds)
{
    const double whole = std::floor(unixSeconds);
    simClock.wholeSeconds = static_cast<std::int64_t>(whole);
    simClock.fraction = unixSeconds - whole;
    simClock.clockRead = false;
}

void startSimulatedClockFromWallClock()
{
    startSimulatedClock(wallClockUnixSeconds());
}

void advanceSimulatedClock(double realSeconds)
{
    if (simClock.paused || !(realSeconds > 0.0))
        return;
    const double step =
        (simClock.reversed ? -realSeconds : realSeconds) * simulatedSecondsPerRealSecond();
    // Splitting the step keeps its whole seconds exact in the 64-bit count, however large the rate
    // makes the step.
    const double whole = std::floor(step);
    simClock.wholeSeconds += static_cast<std::int64_t>(whole);
    simClock.fraction += step - whole;
    carryFraction();
}

void advanceSimulatedClockToNow()
{
    advanceSimulatedClockTo(monotonicSeconds());
}

void advanceSimulatedClockTo(double monotonicReading)
{
    const bool firstReading = !simClock.clockRead;
    const double elapsed = monotonicReading - simClock.lastReading;
    simClock.lastReading = monotonicReading;
    simClock.clockRead = true;
    // The reading is stored even when it is not later, so a clock that went back becomes the new
    // base and nothing is added.
    if (!firstReading && elapsed > 0.0)
        advanceSimulatedClock(elapsed);
}

void setSimulatedClockPaused(bool paused)
{
    simClock.paused = paused;
}

bool simulatedClockPaused()
{
    return simClock.paused;
}

void setSimulatedClockReversed(bool reversed)
{
    simClock.reversed = reversed;
}

bool simulatedClockReversed()
{
    return simClock.reversed;
}

double simulatedSecondsPerRealSecond()
{
    return simClock.rate;
}

void setSimulatedSecondsPerRealSecond(double rate)
{
    if (rate > 0.0 && std::isfinite(rate))
        simClock.rate = rate;
}

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::uint32_t monotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                       static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(milliseconds);
}

double wallClockUnixSeconds()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}
