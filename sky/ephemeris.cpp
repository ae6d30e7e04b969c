#include "sky/ephemeris.h"

#include "core/angles.h"
#include "core/calendar.h"
#include "core/simClock.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <libnova/dynamical_time.h>
#include <libnova/earth.h>
#include <libnova/julian_day.h>
#include <libnova/jupiter.h>
#include <libnova/lunar.h>
#include <libnova/mars.h>
#include <libnova/mercury.h>
#include <libnova/neptune.h>
#include <libnova/pluto.h>
#include <libnova/precession.h>
#include <libnova/saturn.h>
#include <libnova/sidereal_time.h>
#include <libnova/transform.h>
#include <libnova/uranus.h>
#include <libnova/venus.h>

// Frames: libnova hands back the planets' VSOP87 places already turned into the J2000 ecliptic
// and equinox, and its lunar theory (ELP 2000-82B) and Pluto's theory answer in the same frame,
// so no precession is applied here. A check at 1900 and 2100 shows Earth's and the Moon's
// longitudes a century's precession (1.40 degrees) away from formulas of the equinox of date,
// and none at 2000.
//
// Time: the theories run on dynamical time; the clock and the command line give UT, so each
// place is asked for at the matching dynamical Julian date.

namespace
{

typedef void (*HelioFunction)(double, ln_helio_posn*);

const HelioFunction helioFunctions[SKY_PLANET_COUNT] = {
    ln_get_mercury_helio_coords, ln_get_venus_helio_coords,   ln_get_earth_helio_coords,
    ln_get_mars_helio_coords,    ln_get_jupiter_helio_coords, ln_get_saturn_helio_coords,
    ln_get_uranus_helio_coords,  ln_get_neptune_helio_coords, ln_get_pluto_helio_coords,
};

const char* const bodyNames[SKY_BODY_COUNT] = {
    "Mercury", "Venus", "Earth", "Mars",   "Jupiter",  "Saturn",   "Uranus", "Neptune",
    "Pluto",   "Moon",  "Io",    "Europa", "Ganymede", "Callisto", "Titan",
};

//! A moon on a circle: its mean longitude at an epoch and its mean motion.
struct CircleMoon
{
    double epoch;            //!< Julian date (dynamical time)
    double longitudeAtEpoch; //!< degrees
    double degreesPerDay;
};

// Approximate mean longitudes, recalled from the classical satellite theories rather than
// computed or checked here: the four large moons of Jupiter at 1976 August 10, 0h (JDE
// 2443000.5), Titan at JDE 2411368.0 (1890 January 1). The scene counts them in the planet's
// equator plane from the direction of the equinox, as close as a circle can follow them; a moon
// may stand some degrees from its real place, and no test takes these figures as the truth.
const CircleMoon circleMoons[SKY_BODY_COUNT - SKY_IO] = {
    {2443000.5, 106.07719, 203.488955790}, // Io
    {2443000.5, 175.73161, 101.374724735}, // Europa
    {2443000.5, 120.55883, 50.317609207},  // Ganymede
    {2443000.5, 84.44459, 21.571071177},   // Callisto
    {2411368.0, 261.1582, 22.57697855},    // Titan
};

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

//! Reads exactly `count` decimal digits; false if any is not a digit.
bool readDigits(const char* text, int count, int* value)
{
    *value = 0;
    for (int i = 0; i < count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        *value = *value * 10 + (text[i] - '0');
    }
    return true;
}

//! The value, or 0 where it would print as "-0.000".
double withoutNegativeZero(double degrees)
{
    return std::fabs(degrees) < 0.0005 ? 0.0 : degrees;
}

// Pluto's theory in libnova holds from 1885 to 2099 only; outside it Pluto drifts away. There it
// is placed from mean orbital elements: those of Pluto for 3000 BC to AD 3000 of E. M. Standish,
// "Keplerian Elements for Approximate Positions of the Major Planets" (JPL Solar System
// Dynamics), table 2a, with the extra term b of table 2b (J2000 ecliptic and equinox; per Julian
// century of dynamical time from J2000). The place so found is shifted by the difference of the
// two at the nearer end of the theory's span, so that Pluto goes on without a step there.
const double plutoTheoryFirst = 2408811.5; // 1885-01-01 0h, dynamical time
const double plutoTheoryLast = 2488433.5;  // 2099-12-31 0h

struct OrbitElements
{
    double a, e, inclination, meanLongitude, perihelionLongitude, nodeLongitude;
};

const OrbitElements plutoAtJ2000 = {39.48686035,  0.24885238,   17.14104260,
                                    238.96535011, 224.09702598, 110.30167986};
const OrbitElements plutoPerCentury = {0.00449751,   0.00006016,  0.00000501,
                                       145.18042903, -0.00968827, -0.00809981};
const double plutoMeanAnomalyB = -0.01262724; // degrees per century squared

//! Heliocentric place from Pluto's mean elements at a dynamical Julian date.
SkyPlace plutoFromElements(double dynamicalDate)
{
    const double t = (dynamicalDate - 2451545.0) / 36525.0;
    const double toRadians = M_PI / 180.0;
    const double a = plutoAtJ2000.a + plutoPerCentury.a * t;
    const double e = plutoAtJ2000.e + plutoPerCentury.e * t;
    const double i = (plutoAtJ2000.inclination + plutoPerCentury.inclination * t) * toRadians;
    const double meanLongitude = plutoAtJ2000.meanLongitude + plutoPerCentury.meanLongitude * t;
    const double perihelion =
        plutoAtJ2000.perihelionLongitude + plutoPerCentury.perihelionLongitude * t;
    const double node = plutoAtJ2000.nodeLongitude + plutoPerCentury.nodeLongitude * t;
    const double w = (perihelion - node) * toRadians;
    const double o = node * toRadians;
    const double meanAnomaly =
        wrapDegrees(meanLongitude - perihelion + plutoMeanAnomalyB * t * t) * toRadians;
    // Kepler's equation by Newton's method; a few steps reach double precision at e = 0.25.
    double eccentric = meanAnomaly + e * std::sin(meanAnomaly);
    for (int step = 0; step < 8; ++step)
        eccentric -=
            (eccentric - e * std::sin(eccentric) - meanAnomaly) / (1.0 - e * std::cos(eccentric));
    const double xo = a * (std::cos(eccentric) - e);
    const double yo = a * std::sqrt(1.0 - e * e) * std::sin(eccentric);
    const double x = (std::cos(w) * std::cos(o) - std::sin(w) * std::sin(o) * std::cos(i)) * xo +
                     (-std::sin(w) * std::cos(o) - std::cos(w) * std::sin(o) * std::cos(i)) * yo;
    const double y = (std::cos(w) * std::sin(o) + std::sin(w) * std::cos(o) * std::cos(i)) * xo +
                     (-std::sin(w) * std::sin(o) + std::cos(w) * std::cos(o) * std::cos(i)) * yo;
    const double z = std::sin(w) * std::sin(i) * xo + std::cos(w) * std::sin(i) * yo;
    return {wrapDegrees(std::atan2(y, x) / toRadians), std::atan2(z, std::hypot(x, y)) / toRadians,
            std::sqrt(x * x + y * y + z * z)};
}

SkyPlace plutoFromTheory(double dynamicalDate)
{
    ln_helio_posn helio;
    ln_get_pluto_helio_coords(dynamicalDate, &helio);
    return {wrapDegrees(helio.L), helio.B, helio.R};
}

//! Pluto's place: the theory within its span, the joined elements outside it.
SkyPlace plutoPlace(double dynamicalDate)
{
    if (dynamicalDate >= plutoTheoryFirst && dynamicalDate <= plutoTheoryLast)
        return plutoFromTheory(dynamicalDate);
    const double end = dynamicalDate < plutoTheoryFirst ? plutoTheoryFirst : plutoTheoryLast;
    const SkyPlace theory = plutoFromTheory(end);
    const SkyPlace elementsAtEnd = plutoFromElements(end);
    const SkyPlace elements = plutoFromElements(dynamicalDate);
    return {wrapDegrees(elements.longitude + theory.longitude - elementsAtEnd.longitude),
            elements.latitude + theory.latitude - elementsAtEnd.latitude,
            elements.distance + theory.distance - elementsAtEnd.distance};
}

} // namespace

SkyPlace plutoPlaceFromElements(double julianDate)
{
    return plutoFromElements(ln_get_jde(julianDate));
}

const char* skyBodyName(int body)
{
    return body >= 0 && body < SKY_BODY_COUNT ? bodyNames[body] : nullptr;
}

int findSkyBody(const char* name)
{
    for (int body = 0; name && body < SKY_BODY_COUNT; ++body)
        if (std::strcmp(name, bodyNames[body]) == 0)
            return body;
    return -1;
}

SkyPlace skyBodyPlace(int body, double julianDate)
{
    const double dynamicalDate = ln_get_jde(julianDate);
    SkyPlace place = {0, 0, 0};
    if (body == SKY_PLUTO)
    {
        place = plutoPlace(dynamicalDate);
    }
    else if (body >= 0 && body < SKY_PLANET_COUNT)
    {
        ln_helio_posn helio;
        helioFunctions[body](dynamicalDate, &helio);
        place = {wrapDegrees(helio.L), helio.B, helio.R};
    }
    else if (body == SKY_MOON)
    {
        ln_rect_posn moon; // kilometres, x towards the equinox, z towards the ecliptic's pole
        // Terms below this size are left out: 30 times faster, within a thousandth of a degree.
        ln_get_lunar_geo_posn(dynamicalDate, &moon, 1e-6);
        const double planar = std::hypot(moon.X, moon.Y);
        place.longitude = wrapDegrees(std::atan2(moon.Y, moon.X) * 180.0 / M_PI);
        place.latitude = std::atan2(moon.Z, planar) * 180.0 / M_PI;
        place.distance = std::hypot(planar, moon.Z);
    }
    else if (body >= SKY_IO && body < SKY_BODY_COUNT)
    {
        const CircleMoon& moon = circleMoons[body - SKY_IO];
        place.longitude =
            wrapDegrees(moon.longitudeAtEpoch + moon.degreesPerDay * (dynamicalDate - moon.epoch));
    }
    return place;
}

double greenwichSiderealDegrees(double julianDate)
{
    return wrapDegrees(ln_get_mean_sidereal_time(julianDate) * 15.0);
}

SkyPlace equinoxOfDate(double julianDate)
{
    const double j2000 = 2451545.0;
    ln_equ_posn ofDate = {0, 0}, inJ2000;
    ln_get_equ_prec2(&ofDate, julianDate, j2000, &inJ2000);
    ln_lnlat_posn ecliptic;
    ln_get_ecl_from_equ(&inJ2000, j2000, &ecliptic);
    return {wrapDegrees(ecliptic.lng), ecliptic.lat, 1};
}

double julianDateOf(int year, int month, int day, int hour, int minute, double second)
{
    // libnova reads dates before 1582-10-15 in the Julian calendar; the program's dates are
    // Gregorian throughout (the parser, the panel and the clock), so the day is counted here.
    CivilTime time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    const double whole = std::floor(second);
    time.second = static_cast<int>(whole);
    const std::int64_t seconds = unixSecondsOfCivilTime(time);
    // Whole days and the rest apart, so that the date keeps the second's precision.
    const std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const double rest = static_cast<double>(seconds - days * 86400) + (second - whole);
    return UNIX_EPOCH_JULIAN_DATE + static_cast<double>(days) + rest / 86400.0;
}

bool parseUtcDateTime(const char* text, double* julianDate)
{
    if (!text || std::strlen(text) != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return false;
    int year, month, day, hour, minute, second;
    if (!readDigits(text, 4, &year) || !readDigits(text + 5, 2, &month) ||
        !readDigits(text + 8, 2, &day) || !readDigits(text + 11, 2, &hour) ||
        !readDigits(text + 14, 2, &minute) || !readDigits(text + 17, 2, &second))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    *julianDate = julianDateOf(year, month, day, hour, minute, second);
    return true;
}

std::string skyPositionsReport(double julianDate)
{
    std::string report;
    for (int body = 0; body < SKY_PLANET_COUNT; ++body)
    {
        const SkyPlace place = skyBodyPlace(body, julianDate);
        char line[96];
        std::snprintf(line, sizeof line, "%s %.3f %.3f %.6f\n", bodyNames[body],
                      withoutNegativeZero(place.longitude), withoutNegativeZero(place.latitude),
                      place.distance);
        report += line;
    }
    return report;
}
