#pragma once

#include <cstdint>

// The simulated clock: UTC seconds since 1970-01-01 00:00:00, kept as a 64-bit whole count and
// a fraction so that it never wraps and loses no precision over centuries. It starts from the
// wall clock and advances every frame by the real time that passed, times its rate (simulated
// seconds per real second: 60 makes one real second a simulated minute). Everything that moves
// in the scene reads it; the engine's own timer runs at real speed.

//! The clock's time: UTC seconds since the Unix epoch, with their fraction.
double simulatedUnixSeconds();
//! The whole seconds of the clock, rounded down (for calendars).
std::int64_t simulatedUnixWholeSeconds();
//! The clock's time as a Julian date (days since noon UT of 1 January 4713 BC, Julian calendar).
double simulatedJulianDate();

//! Puts the clock as a program starts it: running forward at a simulated minute per second, at
//! the epoch until started (tests).
void resetSimulatedClock();
//! Sets the clock to a moment, in UTC seconds since the Unix epoch, and forgets the engine
//! time of the last frame (the next frame only takes the timer's reading).
void startSimulatedClock(double unixSeconds);
//! Sets the clock to the wall clock's time now.
void startSimulatedClockFromWallClock();
//! Advances the clock by real seconds times the time speed; nothing while paused.
void advanceSimulatedClock(double realSeconds);
//! Advances the clock by the time since the previous reading of the monotonic clock. The
//! engine's timer is not used: it follows the wall clock, whose steps (a time server's
//! correction, a manual change, a resumed virtual machine) are no real time passing.
void advanceSimulatedClockToNow();
//! The same with a given reading of the monotonic clock, in seconds; a reading that is not
//! later than the previous one adds nothing.
void advanceSimulatedClockTo(double monotonicSeconds);

void setSimulatedClockPaused(bool paused);
bool simulatedClockPaused();
//! While reversed, the clock steps back by as much as it would otherwise step forward.
void setSimulatedClockReversed(bool reversed);
bool simulatedClockReversed();
//! Simulated seconds that pass per real second while running; a minute at start.
double simulatedSecondsPerRealSecond();
//! Sets the rate; a rate that is not a finite number above zero leaves the rate as it was (the
//! direction of time is set apart, by reversing).
void setSimulatedSecondsPerRealSecond(double rate);

//! The rates the keys and the speed buttons choose, in simulated seconds per real second.
constexpr double REAL_TIME_RATE = 1.0;
constexpr double MINUTE_PER_SECOND_RATE = 60.0;
constexpr double HOUR_PER_SECOND_RATE = 3600.0;
constexpr double DAY_PER_SECOND_RATE = 86400.0;
constexpr double WEEK_PER_SECOND_RATE = 604800.0;
constexpr double THIRTY_DAYS_PER_SECOND_RATE = 2592000.0;

//! The system's monotonic clock, in seconds since an unspecified start; steps of the wall clock
//! leave it alone.
double monotonicSeconds();
//! The monotonic clock in milliseconds, modulo 2^32 (it wraps after 49 days: compare readings
//! by unsigned subtraction).
std::uint32_t monotonicMilliseconds();

//! The wall clock now, in UTC seconds since the Unix epoch with their fraction.
double wallClockUnixSeconds();
//! Julian date of the Unix epoch, 1970-01-01 00:00:00 UTC.
constexpr double UNIX_EPOCH_JULIAN_DATE = 2440587.5;
