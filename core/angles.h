#pragma once

#include <cmath>

//! An angle in degrees brought into [0, 360). Rounding can leave a tiny negative angle at 360
//! after the shift up; that is 0.
inline double wrapDegrees(double degrees)
{
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    return wrapped >= 360.0 ? 0.0 : wrapped;
}
