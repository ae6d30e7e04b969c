#pragma once

#include <irrlicht.h>
#include <optional>

//! Builds the solar system, the cameras, the labels and the interface, and starts the clock at
//! the given moment (UTC seconds since the Unix epoch) or, without one, at the wall clock's now.
//! phaseEnded, when given, is called as each phase of the construction ends (the start-up
//! benchmark times them).
void buildSceneAndInterface(std::optional<double> startUnixSeconds = std::nullopt,
                            void (*phaseEnded)(const char* phase) = nullptr);

//! Has the node and everything under it that draws a mesh, a sphere or a billboard with the
//! engine's default test (against the box around the view's pyramid) also tested against the
//! pyramid's faces: with the far plane 10,000 units out, that box holds what lies beside and
//! above the view, and behind the camera when it looks askew. What lies wholly outside one
//! face draws nothing, so frames stay the same.
void cullByViewPyramid(irr::scene::ISceneNode* node);

//! The body labels of the described items, each on its body's node; belts, the star field and
//! the galaxy (described clouds) get none. Sets the label font.
void addBodyLabels();
