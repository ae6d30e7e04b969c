#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The catalogue stars: read at build time from the zoned star catalogues of a planetarium data
// package, kept in the archive in a small file of the program's own, and turned into the
// scene's directions. Directions are unit vectors in the J2000 equatorial frame: x toward right
// ascension 0h on the equator, z toward the north celestial pole.

struct CatalogueStar
{
    float x, y, z;        //!< J2000 equatorial unit direction
    float magnitude;      //!< visual magnitude
    float colourIndex;    //!< B-V
    std::uint32_t number; //!< Hipparcos catalogue number; 0 when the star has none
};

//! Reads a zoned star catalogue (the icosahedron-zoned binary catalogue, records of type 0) and
//! appends its stars. False, with the reason, for a file it cannot read whole; nothing is
//! appended then.
bool readZonedCatalogue(const unsigned char* bytes, std::size_t size,
                        std::vector<CatalogueStar>& stars, std::string& error);

//! The program's own star file: "HVSC", version, record count and record size (each a
//! little-endian u32), then the records of six little-endian 32-bit fields in the order of
//! CatalogueStar.
std::vector<unsigned char> encodeStarFile(const std::vector<CatalogueStar>& stars);
//! Reads the program's star file; false, with the reason, for anything but a whole file of its
//! version whose size matches its count, or a record with a non-finite or non-unit direction.
bool decodeStarFile(const unsigned char* bytes, std::size_t size, std::vector<CatalogueStar>& stars,
                    std::string& error);

//! The mean obliquity of the ecliptic at J2000, in degrees.
constexpr double J2000_OBLIQUITY_DEGREES = 23.4392911;

//! Ecliptic longitude ([0, 360)) and latitude in degrees (J2000 ecliptic and equinox) of a J2000
//! equatorial direction.
void eclipticOfEquatorial(double x, double y, double z, double& longitude, double& latitude);

//! The J2000 equatorial direction of an ecliptic longitude and latitude in degrees (J2000).
void equatorialOfEcliptic(double longitude, double latitude, double& x, double& y, double& z);

//! Where a J2000 equatorial direction lies on the Milky Way panorama, an equirectangular
//! picture in right ascension and declination seen from inside: u across (0..1, right ascension
//! growing to the left from 86 degrees at the left edge), v down (0 at the north pole).
void milkyWayPanoramaOf(double x, double y, double z, double& u, double& v);

//! Right ascension in degrees ([0, 360)) and declination in degrees of a J2000 direction.
void rightAscensionOf(const CatalogueStar& star, double& rightAscension, double& declination);
