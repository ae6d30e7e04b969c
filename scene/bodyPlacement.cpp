#include "scene/bodyPlacement.h"

#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "sky/ephemeris.h"

#include <cmath>

using namespace irr;

namespace
{

const double degreesToRadians = M_PI / 180.0;

// The theories cost up to a tenth of a millisecond per body, so a body's place is worked out
// again only once the date has moved far enough for the body to move by a thousandth of a degree
// at its fastest. These are the fastest motions in degrees per day: heliocentric for the planets
// and Pluto, geocentric for the Moon, and the mean motions of the circling moons (which cost
// next to nothing, but a zero here would hold them still).
const double fastestDailyMotion[SKY_BODY_COUNT] = {
    6.4, 1.62, 1.02, 0.67, 0.09, 0.037, 0.013, 0.0062, 0.0085, 15.4, 203.5, 101.4, 50.4, 21.6, 22.6,
};
const double placeTolerance = 0.001; // degrees

struct CachedPlace
{
    bool valid;
    double julianDate;
    SkyPlace place;
};

CachedPlace cachedPlaces[SKY_BODY_COUNT];

const SkyPlace& placeAt(int body, double julianDate)
{
    CachedPlace& cached = cachedPlaces[body];
    const double reach = fastestDailyMotion[body] * std::fabs(julianDate - cached.julianDate);
    if (!cached.valid || reach > placeTolerance)
        cached = {true, julianDate, skyBodyPlace(body, julianDate)};
    return cached.place;
}

//! Rotation of a node's parent frame relative to the scene, from the relative transforms up the
//! chain, so that it is right before the engine has computed any absolute transform.
core::matrix4 parentFrameRotation(scene::ISceneNode* node)
{
    core::matrix4 frame;
    for (scene::ISceneNode* parent = node->getParent(); parent && parent->getParent();
         parent = parent->getParent())
    {
        core::matrix4 rotation;
        rotation.setRotationDegrees(parent->getRotation());
        frame = rotation * frame;
    }
    return frame;
}

//! Turns a node about its own +Y axis so that its surface's longitude 0 (the mesh's +X) faces
//! the direction of right ascension equal to Greenwich sidereal time, which puts the sub-solar
//! meridian where it is at that moment. The node's own tilt (its x and z rotation) stays.
void turnLikeEarth(scene::ISceneNode* node, double julianDate)
{
    core::vector3df rotation = node->getRotation();
    rotation.Y = 0;
    core::matrix4 unturned;
    unturned.setRotationDegrees(rotation);
    unturned = parentFrameRotation(node) * unturned;
    // The equinox of the date in the node's own frame before its turn; the equator crosses the
    // ecliptic there, so it lies close to the node's x-z plane (the axis stays on the J2000
    // pole, a few tenths of a degree from the pole of a date a century away).
    core::vector3df equinox = scenePosition(equinoxOfDate(julianDate), 1.0f);
    core::matrix4 inverse;
    unturned.getInverse(inverse);
    inverse.rotateVect(equinox);
    // Turning by y moves a direction of frame longitude m to m - y; the mesh's +X has frame
    // longitude 180 and must reach the equinox's frame longitude plus sidereal time.
    const double target = sceneLongitude(equinox) + greenwichSiderealDegrees(julianDate);
    double turn = std::fmod(180.0 - target, 360.0);
    if (turn < 0)
        turn += 360.0;
    rotation.Y = f32(turn);
    node->setRotation(rotation);
}

} // namespace

core::vector3df scenePosition(const SkyPlace& place, f32 distance)
{
    const double longitude = place.longitude * degreesToRadians;
    const double latitude = place.latitude * degreesToRadians;
    const double planar = distance * std::cos(latitude);
    return core::vector3df(f32(-planar * std::cos(longitude)), f32(distance * std::sin(latitude)),
                           f32(-planar * std::sin(longitude)));
}

double sceneLongitude(const core::vector3df& direction)
{
    const double longitude =
        std::atan2(-double(direction.Z), -double(direction.X)) / degreesToRadians;
    return longitude < 0 ? longitude + 360.0 : longitude;
}

void placeBodies(double julianDate)
{
    GameMap* map = gContext.gameMap;
    if (!map)
        return;
    for (u32 i = 0; i < map->followers.size(); ++i)
    {
        const GameFollower& follower = map->followers[i];
        scene::ISceneNode* node = follower.object->node;
        if (!node)
            continue;
        if (follower.turns)
        {
            turnLikeEarth(node, julianDate);
            continue;
        }
        const SkyPlace& place = placeAt(follower.body, julianDate);
        node->setPosition(scenePosition(place, follower.distance));
        // A moon shows its planet always the same face: the mesh's +X (frame longitude 180)
        // turned to the longitude opposite its own.
        if (follower.body >= SKY_MOON)
            node->setRotation(core::vector3df(node->getRotation().X, f32(-place.longitude),
                                              node->getRotation().Z));
    }
}
