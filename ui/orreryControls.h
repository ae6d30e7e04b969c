#pragma once

#include <irrlicht.h>

//! Opens the orrery (O and the Orrery button), or closes it and brings back the view it
//! replaced: the flight camera or the galaxy view, with mouse look as it was.
void toggleOrreryView();
//! Closes an open orrery; with backToGalaxy false the flight camera comes back even when the
//! orrery replaced the galaxy view. Nothing happens while the orrery is closed.
void closeOrreryView(bool backToGalaxy);
//! While the orrery is open the wheel zooms it, from Mercury's orbit out to Pluto's.
bool handleOrreryWheel(const irr::SEvent& event);
//! In the orrery a click on a planet's dot shows its description, and a right click leaves the
//! orrery and flies to the planet. True when used up.
bool handleOrreryClick(const irr::SEvent& event);
