#pragma once

#include "core/bodyScaleTable.h"

#include <irrlicht.h>

//! The flat, true-to-scale view of the Sun and the planets with their distances.
class GameMeasurer
{
public:
    //! One body of the view.
    struct Body
    {
        irr::core::stringw name;
        irr::gui::IGUIStaticText* label = nullptr;
        irr::gui::IGUIImage* image = nullptr;
        irr::f32 distance = 0; //!< from the Sun's centre, thousands of km
        irr::f32 size = 0;     //!< width the picture covers, thousands of km
    };

    //! Start values: closed, pan 0, zoom 512.
    void init();
    //! The view is open.
    bool isActive() const { return root != nullptr; }
    //! Screen column of a distance (thousands of km); saturates at the limits of s32.
    irr::s32 toScreenX(irr::f32 distance) const;
    //! Screen column of a distance; false (column untouched) when it lies outside s32.
    bool toScreenXChecked(irr::f32 distance, irr::s32& column) const;
    //! Distance (thousands of km) of a screen column.
    irr::f32 toWorldX(irr::s32 x) const;
    //! Recomputes the scale and the ruler text, then lays the view out.
    void updateScale();
    //! Builds the view over the 3D scene.
    void open();
    //! Removes the view and shows the 3D scene again.
    void close();
    //! Places the pictures and labels from the pan and the scale.
    void layout();
    //! Pans so that the body stands in the middle of the window.
    void centreOn(const Body& body);
    //! The "Mouse Pointing At" distance for a window column.
    void showPointer(irr::s32 x);
    //! Drag, wheel, pointer read-out and the Close button.
    bool handleEvent(const irr::SEvent& event);
    //! One wheel step with the pointer at column x, taken at the real time now (ms): zooms
    //! around the column, by several steps at once while steps follow each other quickly, and
    //! never beyond the zoom range.
    void wheelStep(irr::f32 wheel, irr::s32 x, irr::u32 now);
    //! Zoom at which the window spans from the Sun to beyond Pluto's farthest distance.
    irr::f32 minimumZoom() const;
    //! Zoom at which the Sun's disc is as wide as the window (at least the start zoom).
    irr::f32 maximumZoom() const;
    //! Adds one body's picture and label.
    void addBody(const irr::core::stringw& name, const irr::io::path& picture, irr::f32 size,
                 irr::f32 distance);

    irr::gui::IGUIImage* root = nullptr;
    irr::gui::IGUIButton* closeButton = nullptr;
    irr::gui::IGUIImage* ruler = nullptr;
    irr::gui::IGUIStaticText* scaleText = nullptr;
    irr::gui::IGUIImage* net = nullptr; //!< the grid's middle copy; copies beside it fill the width
    irr::gui::IGUIImage* line = nullptr;
    irr::gui::IGUIStaticText* pointerText = nullptr;
    bool dragging = false;
    irr::s32 dragStartX = 0;
    irr::f32 panAtDragStart = 0;
    irr::f32 panX = 0;
    irr::f32 zoom = 512;
    irr::f32 scale = 0;
    irr::u32 lastWheelTime = 0;  //!< real time of the last wheel step, ms
    irr::s32 wheelRun = 0;       //!< quick wheel steps in a row in one direction
    irr::f32 wheelDirection = 0; //!< sign of the last wheel step
    irr::core::array<Body> bodies;
};

//! One wheel notch zooms by this factor: some forty steady notches lead from the Sun's disc
//! across the window to Neptune's distance across it.
constexpr irr::f32 MEASURER_WHEEL_STEP = 1.225f;
//! Wheel steps closer together than this (real time, ms) count as a held wheel.
constexpr irr::u32 MEASURER_HELD_WHEEL_INTERVAL = 80;
//! A held wheel zooms by up to this many single steps at once.
constexpr irr::s32 MEASURER_MAX_WHEEL_RUN = 8;

//! Number of bodies the measurer shows: the rows of the body scale table with a picture.
irr::u32 measurerBodyCount();
//! Body i of those: the Sun first (the scale follows its size), then the planets outward.
const BodyScaleRow& measurerBody(irr::u32 i);
//! A body's distance from the Sun's centre as the measurer counts it, thousands of km.
irr::f32 measurerDistance(const BodyScaleRow& row);

//! A distance in km as text: metres below 100 km, else km with au and ly parts.
irr::core::stringw formatDistance(irr::f32 kilometres);

//! The program's one measurer; tests start each case with a fresh one.
GameMeasurer& gameMeasurer();
