#pragma once

#include <irrlicht.h>

//! Builds the solar system, the cameras, the labels and the interface, and starts the clock.
void buildSceneAndInterface();

//! Called, when set, as each phase of the scene construction ends (the start-up benchmark
//! times them).
extern void (*sceneBuildPhaseHook)(const char* phase);
