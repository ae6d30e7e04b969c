/*
 * Defines the distance-scale table of bodies and the orbit drawing calls, whose bodies return
 * without work.
 */
#include "app/orbitOverlay.h"

// Scene distances grow more slowly than real ones: Earth sits at 400 for 149.6 million km and
// Neptune at 3000 for 4497, so outer bodies are drawn relatively closer.
const BodyScaleRow bodyScaleTable[BODY_SCALE_ROWS] = {
    {"", 0.0f, 0.0f, irr::video::SColor(0x00000000)},
    {"Mercury", 150.0f, 57.9f, irr::video::SColor(0x00dbb787)},
    {"Venus", 265.0f, 108.2f, irr::video::SColor(0x00cd8c30)},
    {"Earth", 400.0f, 149.6f, irr::video::SColor(0x0040cc40)},
    {"Mars", 600.0f, 230.0f, irr::video::SColor(0x00b53724)},
    {"Ceres", 820.0f, 414.7f, irr::video::SColor(0x00859298)},
    {"Jupiter", 1200.0f, 778.3f, irr::video::SColor(0x00dfa468)},
    {"Saturn", 1800.0f, 1427.0f, irr::video::SColor(0x00f0c382)},
    {"Uranus", 2400.0f, 2871.0f, irr::video::SColor(0x009cbac5)},
    {"Neptune", 3000.0f, 4497.0f, irr::video::SColor(0x005c77ce)},
    {"Pluto", 3700.0f, 5900.0f, irr::video::SColor(0x00412533)},
    {"Kuiper Belt", 7000.0f, 14960.0f, irr::video::SColor(0x00000000)},
};

void drawOrbitOverlay() {}

void drawOrbitCircle(irr::s32, irr::f32, irr::video::SColor) {}
