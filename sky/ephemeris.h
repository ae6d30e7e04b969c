#pragma once

#include <string>

//! Bodies whose places the ephemeris knows. The planets and Pluto come first, in order from
//! the Sun; their places are heliocentric. The Moon's place is geocentric, and the other moons'
//! places are mean longitudes on circles in their planet's equator plane.
enum SkyBody
{
    SKY_MERCURY,
    SKY_VENUS,
    SKY_EARTH,
    SKY_MARS,
    SKY_JUPITER,
    SKY_SATURN,
    SKY_URANUS,
    SKY_NEPTUNE,
    SKY_PLUTO,
    SKY_MOON,
    SKY_IO,
    SKY_EUROPA,
    SKY_GANYMEDE,
    SKY_CALLISTO,
    SKY_TITAN,
    SKY_BODY_COUNT,
    SKY_PLANET_COUNT = SKY_MOON, //!< the planets and Pluto
};

//! Ecliptic longitude and latitude in degrees, referred to the J2000 ecliptic and equinox, with
//! the longitude in [0, 360), and a distance whose unit depends on the body.
struct SkyPlace
{
    double longitude;
    double latitude;
    double distance;
};

//! English name of a body ("Mercury" ... "Titan"); null outside the table.
const char* skyBodyName(int body);
//! Index of the body with exactly this name, or -1.
int findSkyBody(const char* name);

//! Where a body stands at a Julian date (UT) as seen from what it circles: a planet's or Pluto's
//! heliocentric place with its true distance in astronomical units, the Moon's geocentric place
//! with its distance in kilometres, another moon's mean longitude in its planet's equator plane
//! (latitude and distance 0).
SkyPlace skyBodyPlace(int body, double julianDate);

//! Pluto's heliocentric place from its mean orbital elements alone, at a Julian date (UT): what
//! skyBodyPlace joins on outside 1885 to 2099, where the theory of Pluto does not hold.
SkyPlace plutoPlaceFromElements(double julianDate);

//! Greenwich mean sidereal time in degrees, [0, 360), at a Julian date (UT).
double greenwichSiderealDegrees(double julianDate);

//! Where the equinox of a date stands in the J2000 ecliptic (distance 1): sidereal time counts
//! from it, and precession carries it west of the J2000 equinox by some 50 seconds of arc a year.
SkyPlace equinoxOfDate(double julianDate);

//! Julian date (UT) of a date and time of day, UTC, in the Gregorian calendar also before its
//! introduction in 1582 (as the date parser, the date panel and the clock count).
double julianDateOf(int year, int month, int day, int hour, int minute, double second);

//! Reads "YYYY-MM-DD HH:MM:SS" (UTC, nothing before or after it, a real calendar day, hour 0
//! to 23, minute and second 0 to 59) into a Julian date; false for any other text.
bool parseUtcDateTime(const char* text, double* julianDate);

//! The positions report: one line per planet and Pluto, from Mercury out, each
//! "Name longitude latitude distance" with the heliocentric place in degrees (three decimals)
//! and the true distance in astronomical units (six decimals), each line ending in a newline.
std::string skyPositionsReport(double julianDate);
