#pragma once

#include <cstdint>

//! A moment in the Gregorian calendar (extended back before 1582), to the second.
struct CivilTime
{
    std::int64_t year = 1970;
    int month = 1; //!< 1 to 12
    int day = 1;   //!< 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

//! The UTC calendar date and time of whole seconds since 1970-01-01 00:00:00 UTC.
CivilTime civilTimeOfUnixSeconds(std::int64_t unixSeconds);
//! Seconds since the Unix epoch of a UTC calendar date and time (the inverse of the above).
//! Fields out of their range carry over (month 13 is January of the next year).
std::int64_t unixSecondsOfCivilTime(const CivilTime& time);
//! The date and time the local clock shows at that moment, with the system's time zone and
//! summer time rules for it.
CivilTime localCivilTime(std::int64_t unixSeconds);
//! Seconds the local clock is ahead of UTC at that moment (the system's zone rules).
std::int64_t localUtcOffsetSeconds(std::int64_t unixSeconds);
