#pragma once

#include <irrlicht.h>

class GameObject;

//! Real milliseconds a go-to flight takes, whatever the time speed.
constexpr irr::u32 GOTO_FLIGHT_MILLISECONDS = 1000;
//! The farthest the orbit camera stands from a body's centre, in the body's radii.
constexpr irr::f32 ORBIT_FARTHEST_RADII = 50.0f;
//! The orbit camera's pitch stays this many degrees short of the body's poles.
constexpr irr::f32 ORBIT_STEEPEST_PITCH = 80.0f;

//! What the orbit camera is doing with the flight camera.
enum OrbitPhase
{
    ORBIT_OFF,     //!< free flight: the flight camera is left alone
    ORBIT_FLYING,  //!< on its way to the body
    ORBIT_HOLDING, //!< at the body, moving with it
};

//! The body a go-to aims at for a picked object: the object named by the first key of the
//! description that lists the picked one (Saturn's rings stand for Saturn, the corona for the
//! Sun), else the object itself. Null when that is no solid body: point clouds, pivots that draw
//! nothing, lights, sky boxes, billboards.
GameObject* orbitBodyFor(GameObject* picked);

//! Distance from the centre of a sphere of this radius at which its disc fills a third of the
//! height of a view with this vertical field of view (radians).
irr::f32 thirdOfViewDistance(irr::f32 radius, irr::f32 fieldOfView);
//! A distance from a body's centre brought between just outside the body (and the camera's near
//! plane beyond its surface) and ORBIT_FARTHEST_RADII radii.
irr::f32 clampOrbitDistance(irr::f32 distance, irr::f32 radius, irr::f32 nearValue);
//! Share of the flight done after this many real milliseconds: eased in and out, 0 at the start
//! and exactly 1 from GOTO_FLIGHT_MILLISECONDS on.
irr::f32 flightShare(irr::u32 elapsedMilliseconds);

//! Takes the flight camera to a body and round it. The program has one (orbitCamera()); a test
//! may make its own. It moves the flight camera of the shared state.
class OrbitCamera
{
public:
    //! Sets the flight camera flying from where it stands to the body, which it then keeps in
    //! the middle of the view; the real clock's time now in milliseconds. False, and nothing
    //! changes, for an object that is no solid body or without a flight camera.
    bool startGoTo(GameObject* body, irr::u32 realMilliseconds);
    //! Back to free flight: the flight camera stays where it stands, looking the same way.
    void stop() { *this = OrbitCamera(); }
    OrbitPhase phase() const { return phase_; }
    //! The body flown to or orbited, or null in free flight.
    GameObject* body() const { return body_; }
    //! The distance from the body's centre the camera ends at (or stands at), in scene units.
    irr::f32 distance() const { return distance_; }
    //! Turns the camera around the body: degrees to the side (about the scene's up axis) and up.
    void turn(irr::f32 yawDegrees, irr::f32 pitchDegrees);
    //! Moves the camera nearer (factor below 1) or farther, within the clamp.
    void zoom(irr::f32 factor);
    //! Places the flight camera for this frame, from where the body stands now; run once a
    //! frame after the bodies are placed, with the real clock's time in milliseconds.
    void update(irr::u32 realMilliseconds);

private:
    //! The unit direction from the body's centre to the camera for the orbit's angles.
    irr::core::vector3df direction() const;

    // Angles are about the body's centre: yaw about the scene's up axis from +Z, pitch up from
    // the plane of the orbits.
    OrbitPhase phase_ = ORBIT_OFF;
    GameObject* body_ = nullptr;
    irr::f32 radius_ = 0.0f;
    irr::f32 yaw_ = 0.0f;
    irr::f32 pitch_ = 0.0f;
    irr::f32 distance_ = 0.0f;
    irr::u32 flightStart_ = 0;         //!< real milliseconds
    irr::core::vector3df startPlace_;  //!< where the camera stood when the flight began
    irr::core::vector3df startFacing_; //!< the unit direction it looked in then
};

//! The running program's orbit camera.
OrbitCamera& orbitCamera();
