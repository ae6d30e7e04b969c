#pragma once

//! The per-frame update, run inside each drawn frame before the scene is drawn.
void updateFrame();
//! Puts the cursor back a set number of frames after a camera rebuild.
void updateCursorRestore();
//! Starts the fade-in once; closes the device when the exit fade-out has ended.
void updateFader();
//! Draws the scene, the orbit overlay, the body labels and, when asked, the interface into the
//! current frame.
void drawFrameContents(bool withGui);
//! One whole frame as the main loop draws it: begin with the context's clear settings, the
//! per-frame update, scene, overlay and interface, end.
void drawFrame();
