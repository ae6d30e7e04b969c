/*
 * Converts between Unix seconds and Gregorian dates, in UTC and in local time. Day counts use era
 * arithmetic over years that start in March: daysFromCivil and civilFromDays map a date to and
 * from days since 1970-01-01. The public functions split seconds into days and time of day with
 * floor division, so moments before 1970 land on the previous day. Local time adds the C library's
 * offset for that moment.
 */
#include "core/calendar.h"

#include <ctime>

namespace
{

constexpr std::int64_t SECONDS_PER_DAY = 86400;
//! Days in 400 Gregorian years, after which the calendar repeats.
constexpr std::int64_t DAYS_PER_ERA = 146097;
//! Days from 0000-03-01 to 1970-01-01: the computations count years from March, so that the
//! leap day falls at the end of the counted year.
constexpr std::int64_t DAYS_TO_UNIX_EPOCH = 719468;

// Rounds toward negative infinity, unlike plain division: floorDivide(-1, 86400) is -1, so one
// second before the epoch reads as 1969-12-31 23:59:59.
std::int64_t floorDivide(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t daysFromCivil(std::int64_t year, int month, int day)
{
    if (month <= 2)
        --year;
    const std::int64_t era = floorDivide(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t marchMonth = month > 2 ? month - 3 : month + 9;
    // marchMonth 0 is March, and (153 * m + 2) / 5 gives the month starts 0, 31, 61 and so on; May
    // 1 gives (153 * 2 + 2) / 5 = 61.
    const std::int64_t dayOfYear = (153 * marchMonth + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * DAYS_PER_ERA + dayOfEra - DAYS_TO_UNIX_EPOCH;
}

void civilFromDays(std::int64_t days, CivilTime& time)
{
    days += DAYS_TO_UNIX_EPOCH;
    const std::int64_t era = floorDivide(days, DAYS_PER_ERA);
    const std::int64_t dayOfEra = days - era * DAYS_PER_ERA;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t marchMonth = (5 * dayOfYear + 2) / 153;
    time.day = static_cast<int>(dayOfYear - (153 * marchMonth + 2) / 5 + 1);
    time.month = static_cast<int>(marchMonth < 10 ? marchMonth + 3 : marchMonth - 9);
    // January and February were counted in the March-based year before, so one is added back.
    time.year = yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0);
}

} // namespace

CivilTime civilTimeOfUnixSeconds(std::int64_t unixSeconds)
{
    CivilTime time;
    const std::int64_t days = floorDivide(unixSeconds, SECONDS_PER_DAY);
    const std::int64_t secondOfDay = unixSeconds - days * SECONDS_PER_DAY;
    civilFromDays(days, time);
    time.hour = static_cast<int>(secondOfDay / 3600);
    time.minute = static_cast<int>(secondOfDay % 3600 / 60);
    time.second = static_cast<int>(secondOfDay % 60);
    return time;
}

std::int64_t unixSecondsOfCivilTime(const CivilTime& time)
{
    const std::int64_t monthIndex = time.month - 1;
    // Carries an out-of-range month into the year: month 13 becomes January of the next year, and
    // month 0 becomes December of the year before.
    const std::int64_t year = time.year + floorDivide(monthIndex, 12);
    const int month = static_cast<int>(monthIndex - floorDivide(monthIndex, 12) * 12) + 1;
    const std::int64_t days = daysFromCivil(year, month, 1) + (time.day - 1);
    return days * SECONDS_PER_DAY + time.hour * std::int64_t(3600) + time.minute * 60 + time.second;
}

std::int64_t localUtcOffsetSeconds(std::int64_t unixSeconds)
{
    const std::time_t moment = static_cast<std::time_t>(unixSeconds);
    std::tm local = {};
    // A moment the C library cannot convert is shown in UTC.
    if (!localtime_r(&moment, &local))
        return 0;
    // tm_gmtoff is the local zone's offset east of UTC in seconds, summer time included.
    return local.tm_gmtoff;
}

CivilTime localCivilTime(std::int64_t unixSeconds)
{
    return civilTimeOfUnixSeconds(unixSeconds + localUtcOffsetSeconds(unixSeconds));
}
