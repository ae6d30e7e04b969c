#pragma once

#include <irrlicht.h>
#include <vector>

//! A body's name, drawn just above the body as it appears in the view.
struct BodyLabel
{
    irr::scene::ISceneNode* node; //!< the body's node; the scene graph owns it
    irr::core::stringw text;
};

//! Where a label stands in this frame, in screen pixels (its dark outline included).
struct PlacedLabel
{
    const BodyLabel* label;
    irr::core::rect<irr::s32> area;
};

//! The labels of the described bodies and the font they are written in; scene set-up fills
//! them. The program keeps one set (bodyLabelSet()); tests start each case with a fresh one.
struct BodyLabelSet
{
    std::vector<BodyLabel> labels;
    irr::gui::IGUIFont* font = nullptr; //!< null falls back to the engine's built-in font
    //! The font to write labels in: the set's own, else the engine's built-in one.
    irr::gui::IGUIFont* fontOrBuiltIn() const;
};

//! The running program's body labels.
BodyLabelSet& bodyLabelSet();

//! The body's radius in scene units: its mesh's extent under the node's absolute scale.
irr::f32 bodyRadius(irr::scene::ISceneNode* node);

//! The labels that can be read from this camera: each sits centred just above its body's
//! disc; a body wholly behind a nearer body, behind the camera, around the camera or beyond
//! the far plane gets none, of two labels that would overlap only the larger body's stays, and a
//! label that would meet one of the panels' rectangles is left out.
std::vector<PlacedLabel> placeBodyLabels(const std::vector<BodyLabel>& labels,
                                         irr::scene::ICameraSceneNode* camera,
                                         const irr::core::rect<irr::s32>& viewport,
                                         irr::gui::IGUIFont* font,
                                         const std::vector<irr::core::rect<irr::s32>>& panels = {});

//! Draws the readable labels, opaque white on a dark outline, while labels are shown.
void drawBodyLabels();
