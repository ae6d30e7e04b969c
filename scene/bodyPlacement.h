#pragma once

#include "sky/ephemeris.h"

#include <irrlicht.h>

class GameMap;

//! How far the flight camera sees, in scene units: no body may stand farther from the Sun.
constexpr irr::f32 SCENE_FAR_DISTANCE = 10000.0f;

//! Places the bodies of a map. Between calls it keeps the theory's places at knots around the
//! date asked for; a fresh placer has none.
class BodyPlacer
{
public:
    //! Puts every object of the map that follows a body where the body stands at the Julian
    //! date (UT), and turns every object that turns with a body.
    void place(GameMap& map, double julianDate);

private:
    struct Knots
    {
        bool valid = false;    //!< before and after hold the knots of cell
        double cell = 0.0;     //!< the knots stand at cell and cell + 1 times the spacing
        double lastCell = 0.0; //!< cell of the last date asked for
        SkyPlace before{}, after{};
    };
    SkyPlace placeAt(int body, double julianDate);

    Knots knots_[SKY_BODY_COUNT];
};

//! The running program's placer.
BodyPlacer& bodyPlacer();
//! Places the bodies of the context's map with the program's placer.
void placeBodies(double julianDate);

//! Scene position of an ecliptic place at a distance in scene units: +Y is the ecliptic's north,
//! longitude 0 lies along -X and longitude 90 along -Z, so that longitudes grow counter-clockwise
//! seen from +Y, as the bodies move.
irr::core::vector3df scenePosition(const SkyPlace& place, irr::f32 distance);

//! Ecliptic longitude in degrees, [0, 360), of a scene direction; the inverse of scenePosition.
double sceneLongitude(const irr::core::vector3df& direction);
