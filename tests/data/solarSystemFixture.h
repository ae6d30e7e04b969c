#pragma once

#include "tests/support/nullDevice.h"

#include <irrlicht.h>
#include <string>

//! A NULL device with the built data archive mounted.
class DataArchiveTest : public NullDeviceTest
{
protected:
    void SetUp() override;

    //! Loads the fourteen maps in the program's order and runs the animators once.
    void loadSolarSystem();
    //! Scene node of a map object; fails the test when the name is unknown.
    irr::scene::ISceneNode* nodeOf(const std::string& name);
    //! Places the followers for the Julian date and updates every node's absolute transform.
    void placeAt(double julianDate);
    //! Absolute position of a map object's node.
    irr::core::vector3df positionOf(const std::string& name);
    //! Log lines that report an error (the program's "ERROR" lines and the engine's).
    std::vector<std::string> errorLines() const;
};

//! Angle in degrees of a point seen from +Y, counted counter-clockwise (from +X to +Z).
double angleSeenFromAbove(const irr::core::vector3df& v);
//! Julian date of a "YYYY-MM-DD HH:MM:SS" UTC text; fails the test for a malformed one.
double julianDateOfUtc(const char* utc);
//! Difference b - a of two angles in degrees, folded into (-180, 180].
double angleDifference(double a, double b);
