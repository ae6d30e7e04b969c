#pragma once

#include "core/commandIds.h"

#include <irrlicht.h>
#include <vector>

//! One element of the interface and where it goes.
struct InterfaceSlot
{
    irr::s32 id;
    irr::core::rect<irr::s32> area;
    //! Slots of one group (a panel's picture, its line and its buttons) may overlap each other;
    //! slots of different groups must not.
    irr::s32 group;
};

//! Every element of the interface laid out for a window of w x h pixels at an interface scale
//! (percent): the panels anchored to their edges, the side panels centred on the height.
std::vector<InterfaceSlot> interfaceSlots(irr::s32 w, irr::s32 h, irr::s32 percent);

//! The sizes of the program's fixed-size windows (Options, Camera) at a scale.
std::vector<irr::core::dimension2d<irr::s32>> windowSizesAt(irr::s32 percent);

//! True when at that scale every element lies inside the window, no two groups overlap and
//! every fixed-size window fits inside it.
bool interfaceFits(irr::s32 w, irr::s32 h, irr::s32 percent);

//! The largest offered scale, not above the wanted one, whose layout fits the window; the
//! smallest scale when none does.
irr::s32 fittingInterfaceScale(irr::s32 w, irr::s32 h, irr::s32 wanted);

//! The smallest window in which the interface at that scale fits.
irr::core::dimension2d<irr::s32> smallestWindowFor(irr::s32 percent);

//! A length of the basic layout at a given scale (percent).
irr::s32 pixelsAtScale(irr::s32 length, irr::s32 percent);
