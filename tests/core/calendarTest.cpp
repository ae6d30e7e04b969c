/*
 * Checks the program's calendar against the C library. civilTimeOfUnixSeconds is compared with
 * gmtime_r at chosen boundaries and on every day from 1600 to 2400. unixSecondsOfCivilTime is
 * checked as its inverse and for how it carries out-of-range fields. localCivilTime is compared
 * with localtime_r under zone rules given as POSIX TZ strings. Both readings are printed as the
 * same "year-month-day hh:mm:ss" text before they are compared, so a failure shows both side by
 * side.
 */
#include "core/calendar.h"

#include "tests/support/timeZone.h"

#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace
{

//! The C library's reading of a moment, as our calendar's fields.
CivilTime fromTm(const std::tm& tm)
{
    CivilTime time;
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted to the calendar's own
    // numbering; tm_year 126 with tm_mon 0 becomes January 2026.
    time.year = tm.tm_year + 1900;
    time.month = tm.tm_mon + 1;
    time.day = tm.tm_mday;
    time.hour = tm.tm_hour;
    time.minute = tm.tm_min;
    time.second = tm.tm_sec;
    return time;
}

std::string text(const CivilTime& t)
{
    char buffer[64];
    // The year is cast to long long to match %lld, and the other fields are zero-padded, so two
    // equal times always give equal strings.
    std::snprintf(buffer, sizeof(buffer), "%lld-%02d-%02d %02d:%02d:%02d",
                  static_cast<long long>(t.year), t.month, t.day, t.hour, t.minute, t.second);
    return buffer;
}

CivilTime utcByCLibrary(std::int64_t seconds)
{
    const std::time_t moment = static_cast<std::time_t>(seconds);
    std::tm tm = {};
    gmtime_r(&moment, &tm);
    return fromTm(tm);
}

CivilTime localByCLibrary(std::int64_t seconds)
{
    const std::time_t moment = static_cast<std::time_t>(seconds);
    std::tm tm = {};
    localtime_r(&moment, &tm);
    return fromTm(tm);
}

// timegm reads the fields as UTC whatever the zone is, so the local-time cases can also place
// their moments in UTC; (1970, 1, 1) gives 0.
std::int64_t utcMoment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm tm = {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&tm));
}

} // namespace

TEST(CalendarTest, UtcDatesAgreeWithTheCLibraryAcrossBoundaries)
{
    // Each moment is checked one second before, at and after it.
    const struct
    {
        int year, month, day;
    } boundaries[] = {
        {1970, 1, 1},  {1900, 3, 1},  {1901, 1, 1},  {1999, 12, 31}, {2000, 1, 1},
        {2000, 2, 29}, {2000, 3, 1},  {2024, 2, 29}, {2024, 3, 1},   {2023, 3, 1},
        {2026, 5, 1},  {2026, 7, 1},  {2026, 10, 1}, {2026, 12, 1},  {2027, 1, 1},
        {2027, 3, 1},  {2038, 1, 19}, {2100, 3, 1},  {2400, 2, 29},  {1600, 3, 1},
    };
    for (const auto& b : boundaries)
    {
        const std::int64_t moment = utcMoment(b.year, b.month, b.day);
        // A second either side of midnight is where the day, month and year can all change at
        // once, which is where an off-by-one would show.
        for (std::int64_t t : {moment - 1, moment, moment + 1})
        {
            const CivilTime ours = civilTimeOfUnixSeconds(t);
            EXPECT_EQ(text(ours), text(utcByCLibrary(t))) << "at " << t;
            // The civil time must also turn back into the very second it came from.
            EXPECT_EQ(unixSecondsOfCivilTime(ours), t) << text(ours);
        }
    }
}

TEST(CalendarTest, EveryDayOfEightCenturiesAgreesWithTheCLibrary)
{
    const std::int64_t first = utcMoment(1600, 1, 1);
    const std::int64_t last = utcMoment(2400, 12, 31);
    int mismatches = 0;
    // This is close to 293,000 days; the loop stops after five mismatches so that one wrong rule
    // does not flood the report.
    for (std::int64_t day = first, i = 0; day <= last && mismatches < 5; day += 86400, ++i)
    {
        // A different time of day each day, so hours, minutes and seconds are covered too.
        const std::int64_t t = day + (i * 7919) % 86400;
        const std::string ours = text(civilTimeOfUnixSeconds(t));
        const std::string theirs = text(utcByCLibrary(t));
        if (ours != theirs)
        {
            ++mismatches;
            ADD_FAILURE() << t << ": " << ours << " against " << theirs;
        }
    }
}

TEST(CalendarTest, FieldsOutOfRangeCarryOver)
{
    CivilTime t;
    t.year = 2026;
    // Month 13 carries into January of the next year, and month 0 falls back to December of the
    // year before.
    t.month = 13;
    t.day = 1;
    EXPECT_EQ(unixSecondsOfCivilTime(t), utcMoment(2027, 1, 1));
    t.month = 0;
    EXPECT_EQ(unixSecondsOfCivilTime(t), utcMoment(2025, 12, 1));
    t.month = 2;
    t.day = 29; // 2026 is no leap year
    // 29 February 2026 carries over to 1 March.
    EXPECT_EQ(unixSecondsOfCivilTime(t), utcMoment(2026, 3, 1));
}

TEST(CalendarTest, LocalDatesFollowTheZoneRulesLikeTheCLibrary)
{
    // Rules written out, so that no zone database is needed: central Europe with summer time,
    // New Zealand (summer time across the new year) and India (half an hour off, none).
    const struct
    {
        const char* zone;
        int year, month, day, hour, minute;
    } cases[] = {
        {"CET-1CEST,M3.5.0,M10.5.0/3", 2026, 3, 29, 1, 0},   // to summer time
        {"CET-1CEST,M3.5.0,M10.5.0/3", 2026, 10, 25, 1, 0},  // back
        {"CET-1CEST,M3.5.0,M10.5.0/3", 2026, 12, 31, 23, 0}, // local new year
        {"CET-1CEST,M3.5.0,M10.5.0/3", 2024, 2, 29, 23, 0},  // local leap day's end
        {"NZST-12NZDT,M9.5.0,M4.1.0/3", 2026, 12, 31, 11, 0},
        {"NZST-12NZDT,M9.5.0,M4.1.0/3", 2027, 4, 3, 14, 0},
        {"NZST-12NZDT,M9.5.0,M4.1.0/3", 2027, 2, 28, 11, 0},
        {"IST-5:30", 2026, 12, 31, 18, 30},
        {"IST-5:30", 2026, 6, 30, 18, 29},
    };
    for (const auto& c : cases)
    {
        TimeZoneScope zone(c.zone);
        // The moments are given in UTC; 2026-03-29 01:00 UTC is 02:00 CET on the last Sunday of
        // March, so local time reads 01:59:59 one second before and 03:00:00 at the moment.
        const std::int64_t moment = utcMoment(c.year, c.month, c.day, c.hour, c.minute);
        // Half an hour later catches the half-hour offset: 2026-12-31 18:30 UTC plus 5:30 is local
        // midnight of the new year.
        for (std::int64_t t : {moment - 1, moment, moment + 1, moment + 1800})
        {
            EXPECT_EQ(text(localCivilTime(t)), text(localByCLibrary(t))) << c.zone << " at " << t;
        }
    }
}
