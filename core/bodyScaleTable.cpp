#include "core/bodyScaleTable.h"

using namespace irr;

// Saturn's picture spans its rings; the others their discs.
const BodyScaleRow bodyScaleTable[BODY_SCALE_ROWS] = {
    {"Sun", 0.0f, 0.0f, video::SColor(0x00000000), "media_measurer/sun.png", 1392.0f},
    {"Mercury", 150.0f, 57.9f, video::SColor(0x00dbb787), "media_measurer/mercury.png", 4.879f},
    {"Venus", 265.0f, 108.2f, video::SColor(0x00cd8c30), "media_measurer/venus.png", 12.104f},
    {"Earth", 400.0f, 149.6f, video::SColor(0x0040cc40), "media_measurer/earth.png", 12.756f},
    {"Mars", 600.0f, 230.0f, video::SColor(0x00b53724), "media_measurer/mars.png", 6.788f},
    {"Ceres", 820.0f, 414.7f, video::SColor(0x00859298), nullptr, 0.0f},
    {"Jupiter", 1200.0f, 778.3f, video::SColor(0x00dfa468), "media_measurer/jupiter.png", 142.984f},
    {"Saturn", 1800.0f, 1427.0f, video::SColor(0x00f0c382), "media_measurer/saturn.png", 277.2328f},
    {"Uranus", 2400.0f, 2871.0f, video::SColor(0x009cbac5), "media_measurer/uranus.png", 102.236f},
    {"Neptune", 3000.0f, 4497.0f, video::SColor(0x005c77ce), "media_measurer/neptune.png", 49.52f},
    {"Pluto", 3700.0f, 5900.0f, video::SColor(0x00412533), nullptr, 0.0f},
    {"Kuiper Belt", 7000.0f, 14960.0f, video::SColor(0x00000000), nullptr, 0.0f},
};
