#pragma once

#include <irrlicht.h>

//! Length of the start-up fade-in and the exit fade-out, in milliseconds of the engine's timer,
//! which runs at real speed.
constexpr irr::u32 FADE_MILLISECONDS = 1000;

//! The per-frame update, run inside each drawn frame before the scene is drawn; it first
//! advances the simulated clock by the real time since the previous frame.
void updateFrame();
//! Starts the fade-in once; closes the device when the exit fade-out has ended.
void updateFader();
//! Draws the scene, the orbit overlay, the body labels and, when asked, the interface into the
//! current frame.
void drawFrameContents(bool withGui);
//! One whole frame as the main loop draws it: begin with the context's clear settings, the
//! per-frame update, scene, overlay and labels, then the given step (when there is one), the
//! interface, end.
void drawFrame(void (*beforeInterface)() = nullptr);
