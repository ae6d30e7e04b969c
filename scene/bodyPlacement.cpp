#include "scene/bodyPlacement.h"

#include "core/angles.h"
#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "sky/ephemeris.h"

#include <cmath>

using namespace irr;

namespace
{

const double degreesToRadians = M_PI / 180.0;

// The theories cost up to 0.4 ms per body, too much for every frame at the fast time speeds.
// So a body's place is worked out on a grid of dates this many days apart and read off the
// straight line between the two knots around the date: across 1900 to 2100 that stays within
// 0.0005 degrees (and a few millionths of the distance) of the theory. A zero means the place is
// worked out every time: Pluto's theory and the circling moons cost next to nothing.
const double knotSpacing[SKY_BODY_COUNT] = {
    0.1, 1, 2, 2, 16, 32, 64, 64, 0, 0.05, 0, 0, 0, 0, 0,
};

//! The place a fraction of the way from one place to the next, the short way round.
SkyPlace placeBetween(const SkyPlace& from, const SkyPlace& to, double fraction)
{
    const double turn = wrapDegrees(to.longitude - from.longitude + 180.0) - 180.0;
    return {wrapDegrees(from.longitude + fraction * turn),
            from.latitude + fraction * (to.latitude - from.latitude),
            from.distance + fraction * (to.distance - from.distance)};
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

SkyPlace BodyPlacer::placeAt(int body, double julianDate)
{
    const double spacing = knotSpacing[body];
    if (spacing <= 0)
        return skyBodyPlace(body, julianDate);
    Knots& knots = knots_[body];
    const double cell = std::floor(julianDate / spacing);
    const double previousCell = knots.lastCell;
    knots.lastCell = cell;
    if (!knots.valid || cell != knots.cell)
    {
        if (knots.valid && cell == knots.cell + 1)
        {
            knots.before = knots.after;
            knots.after = skyBodyPlace(body, (cell + 1) * spacing);
        }
        else if (knots.valid && cell == knots.cell - 1)
        {
            knots.after = knots.before;
            knots.before = skyBodyPlace(body, cell * spacing);
        }
        else if (std::fabs(cell - previousCell) <= 1)
        {
            knots.before = skyBodyPlace(body, cell * spacing);
            knots.after = skyBodyPlace(body, (cell + 1) * spacing);
        }
        else
        {
            // A clock that leaps past the next knot at every frame is served best by the theory
            // at the date itself; knots are laid again once the date stays near.
            knots.valid = false;
            return skyBodyPlace(body, julianDate);
        }
        knots.valid = true;
        knots.cell = cell;
    }
    return placeBetween(knots.before, knots.after, julianDate / spacing - cell);
}

BodyPlacer& bodyPlacer()
{
    static BodyPlacer placer;
    return placer;
}

void placeBodies(double julianDate)
{
    if (activeMap)
        bodyPlacer().place(*activeMap, julianDate);
}

void BodyPlacer::place(GameMap& map, double julianDate)
{
    for (u32 i = 0; i < map.followers.size(); ++i)
    {
        const GameFollower& follower = map.followers[i];
        scene::ISceneNode* node = follower.object->node;
        if (!node)
            continue;
        if (follower.turns)
        {
            turnLikeEarth(node, julianDate);
            continue;
        }
        const SkyPlace place = placeAt(follower.body, julianDate);
        node->setPosition(scenePosition(place, follower.distance));
        // A moon shows its planet always the same face: the mesh's +X (frame longitude 180)
        // turned to the longitude opposite its own.
        if (follower.body >= SKY_MOON)
            node->setRotation(core::vector3df(node->getRotation().X, f32(-place.longitude),
                                              node->getRotation().Z));
    }
}
