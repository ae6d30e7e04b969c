#pragma once

#include <irrlicht.h>

//! Builds the solar system, the cameras, the labels and the interface, and starts the clock.
void buildSceneAndInterface();
//! Brings every node's rotation at and below the node into [0, 360). The rotation animators add
//! their turn to the rotation, so the start-up clock jump leaves huge angles where later small
//! turns vanish in float precision.
void wrapSceneRotations(irr::scene::ISceneNode* node);

//! Called, when set, as each phase of the scene construction ends (the start-up benchmark
//! times them).
extern void (*sceneBuildPhaseHook)(const char* phase);
