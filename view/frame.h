#pragma once

#include <irrlicht.h>

//! Length of the start-up fade-in and the exit fade-out, in milliseconds of the engine's timer,
//! which runs at real speed.
constexpr irr::u32 FADE_MILLISECONDS = 1000;

//! The engine's timer follows the wall clock: a step of it (a time server's correction, a
//! manual change, a resumed virtual machine) made the engine's animators take one long step,
//! and the flight camera, whose step is its speed times that time, left the solar system. Each
//! frame sets the timer from the monotonic clock, counted from the first frame, before anything
//! of the frame reads it.
class EngineTimerHold
{
public:
    void apply(irr::ITimer* timer);

private:
    bool held_ = false;
    irr::u32 engineAtStart_ = 0;    //!< the engine's time at the first frame
    irr::u32 monotonicAtStart_ = 0; //!< the monotonic clock's then, in milliseconds
};

//! The running program's hold, used by the frame step.
EngineTimerHold& engineTimerHold();

//! The start-up fade-in and the exit fade-out: the dispatcher asks for the exit, the frame step
//! closes the device once the fade-out has ended.
struct FadeState
{
    bool fadeInStarted = false; //!< the start-up fade-in has begun
    bool exitRequested = false; //!< Exit chosen; the device closes when the fade ends
};

//! The running program's fades; tests start each case with a fresh one.
FadeState& fadeState();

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
