#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

//! Sets the process's time zone (a TZ text, e.g. a POSIX rule such as
//! "CET-1CEST,M3.5.0,M10.5.0/3") while it lives, and puts the old one back afterwards.
class TimeZoneScope
{
public:
    explicit TimeZoneScope(const char* zone)
    {
        const char* old = std::getenv("TZ");
        hadZone = old != nullptr;
        if (old)
            oldZone = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (hadZone)
            setenv("TZ", oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    bool hadZone = false;
    std::string oldZone;
};
