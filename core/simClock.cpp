#include "core/simClock.h"

#include "core/globals.h"

#include <chrono>
#include <cmath>

namespace
{

constexpr double SECONDS_PER_DAY = 86400.0;

struct SimulatedClock
{
    std::int64_t wholeSeconds = 0;
    double fraction = 0.0; //!< 0 <= fraction < 1
    bool paused = false;
    bool reversed = false;
    bool timerRead = false; //!< lastTimerReading holds a reading
    std::uint32_t lastTimerReading = 0;
};

SimulatedClock simClock;

//! Moves whole seconds out of the fraction, so the fraction stays in [0, 1).
void carryFraction()
{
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
    const double days = static_cast<double>(simClock.wholeSeconds / 86400);
    const double rest = static_cast<double>(simClock.wholeSeconds % 86400) + simClock.fraction;
    return UNIX_EPOCH_JULIAN_DATE + days + rest / SECONDS_PER_DAY;
}

void startSimulatedClock(double unixSeconds)
{
    const double whole = std::floor(unixSeconds);
    simClock.wholeSeconds = static_cast<std::int64_t>(whole);
    simClock.fraction = unixSeconds - whole;
    simClock.timerRead = false;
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
    const double whole = std::floor(step);
    simClock.wholeSeconds += static_cast<std::int64_t>(whole);
    simClock.fraction += step - whole;
    carryFraction();
}

void advanceSimulatedClockToTimer(std::uint32_t engineMilliseconds)
{
    // Unsigned subtraction gives the true step across the timer's wrap from 2^32 - 1 to 0.
    const std::uint32_t elapsed = engineMilliseconds - simClock.lastTimerReading;
    const bool firstReading = !simClock.timerRead;
    simClock.lastTimerReading = engineMilliseconds;
    simClock.timerRead = true;
    if (!firstReading)
        advanceSimulatedClock(elapsed / 1000.0);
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
    // timeSpeed keeps its old meaning, the engine milliseconds per real millisecond with each
    // millisecond read as a simulated second. It is a float (0.06f is 0.0600000024, 86.4f is
    // 86.4000015); rounded to six significant digits, the five speeds come out as exactly a
    // minute, an hour, a day, a week and thirty days per real second.
    const double perSecond = static_cast<double>(timeSpeed) * 1000.0;
    if (!(perSecond > 0.0))
        return 0.0;
    const double unit = std::pow(10.0, std::floor(std::log10(perSecond)) - 5.0);
    return std::round(perSecond / unit) * unit;
}

double wallClockUnixSeconds()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}
