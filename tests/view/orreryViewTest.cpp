#include "view/orreryView.h"

#include "core/appContext.h"
#include "tests/support/nullDevice.h"
#include "view/orbitOverlay.h"
#include "view/viewState.h"

#include <cmath>
#include <vector>

using namespace irr;

namespace
{

class OrreryViewTest : public NullDeviceTest
{
protected:
    //! Opens the orrery at a window size and lets the scene manager compute the camera's view.
    void showAt(u32 width, u32 height)
    {
        gContext.videoDriver->OnResize(core::dimension2d<u32>(width, height));
        showOrreryCamera();
        ASSERT_EQ(viewState().mode, ViewMode::Orrery);
        ASSERT_NE(viewState().orreryCamera, nullptr);
        refresh();
    }

    void refresh()
    {
        // The orrery places its camera at every drawn frame; drawing updates the view matrix.
        drawOrreryContents();
        gContext.sceneManager->drawAll();
    }

    //! Every point of a ring at the radius, in screen pixels.
    std::vector<core::position2df> ringOnScreen(f32 radius) const
    {
        const core::dimension2d<u32> view = gContext.videoDriver->getScreenSize();
        const core::matrix4 viewProjection = viewState().orreryCamera->getProjectionMatrix() *
                                             viewState().orreryCamera->getViewMatrix();
        std::vector<core::position2df> points;
        const s32 count = orbitSegmentCount(radius);
        for (s32 k = 0; k < count; ++k)
        {
            const core::vector3df p = orbitCirclePoint(k, count, radius);
            f32 clip[4] = {p.X, p.Y, p.Z, 1.0f};
            viewProjection.multiplyWith1x4Matrix(clip);
            EXPECT_GT(clip[3], 0.0f);
            points.push_back(core::position2df(view.Width * 0.5f * (1.0f + clip[0] / clip[3]),
                                               view.Height * 0.5f * (1.0f - clip[1] / clip[3])));
        }
        return points;
    }

    //! Checks that the ring lies wholly inside the window clear of the interface, and fills
    //! that room: its farthest point reaches the room's edge to within two pixels.
    void expectRingFramed(f32 radius, const char* what) const
    {
        const core::dimension2d<u32> view = gContext.videoDriver->getScreenSize();
        const f32 room = orreryPixelRadius(view);
        const core::position2df centre(view.Width * 0.5f, view.Height * 0.5f);
        f32 farthest = 0.0f;
        for (const core::position2df& p : ringOnScreen(radius))
        {
            EXPECT_GE(p.X, 0.0f) << what;
            EXPECT_LE(p.X, static_cast<f32>(view.Width)) << what;
            EXPECT_GE(p.Y, 45.0f) << what << ": under the button rows";
            EXPECT_LE(p.Y, view.Height - 40.0f) << what << ": under the bottom panels";
            farthest = core::max_(farthest, p.getDistanceFrom(centre));
        }
        EXPECT_LE(farthest, room + 0.5f) << what;
        EXPECT_GE(farthest, room - 2.0f) << what << ": the ring does not fill the window";
    }
};

TEST_F(OrreryViewTest, NeptunesRingFillsTheWindowAtEveryAspect)
{
    const struct
    {
        u32 width, height;
    } windows[] = {{800, 600}, {1280, 1024}, {1920, 1080}, {2560, 1080}, {600, 800}, {640, 1136}};
    for (const auto& window : windows)
    {
        showAt(window.width, window.height);
        const std::string what = std::to_string(window.width) + "x" + std::to_string(window.height);
        expectRingFramed(bodyScaleTable[BODY_NEPTUNE].sceneDistance, what.c_str());
        // Looking straight down from the ecliptic's north: longitude 0 (-X) to the right,
        // longitude 90 (-Z) up.
        EXPECT_NEAR(viewState().orreryCamera->getAbsolutePosition().X, 0.0f, 0.001f);
        EXPECT_NEAR(viewState().orreryCamera->getAbsolutePosition().Z, 0.0f, 0.001f);
        const std::vector<core::position2df> ring = ringOnScreen(3000.0f);
        // Point 0 is (0, 0, 3000), +Z: straight below the Sun; a quarter on, +X: to the left.
        EXPECT_NEAR(ring[0].X, window.width * 0.5f, 1.0f) << what;
        EXPECT_GT(ring[0].Y, window.height * 0.5f + 10.0f) << what;
        EXPECT_LT(ring[ring.size() / 4].X, window.width * 0.5f - 10.0f) << what;
    }
}

TEST_F(OrreryViewTest, WheelZoomsFromMercurysRingToPlutosAndNoFurther)
{
    showAt(1024, 768);
    EXPECT_FLOAT_EQ(orreryFramedRadius(), orreryStartRadius());
    zoomOrrery(1.0f);
    EXPECT_NEAR(orreryFramedRadius(), 2400.0f, 0.01f);
    zoomOrrery(-2.0f);
    EXPECT_FLOAT_EQ(orreryFramedRadius(), 3700.0f);
    zoomOrrery(-5.0f);
    EXPECT_FLOAT_EQ(orreryFramedRadius(), 3700.0f);
    refresh();
    expectRingFramed(bodyScaleTable[BODY_PLUTO].sceneDistance, "widest: Pluto's ring");

    for (int step = 0; step < 40; ++step)
        zoomOrrery(1.0f);
    EXPECT_FLOAT_EQ(orreryFramedRadius(), 150.0f);
    refresh();
    expectRingFramed(bodyScaleTable[BODY_MERCURY].sceneDistance, "closest: Mercury's ring");

    // Opening the orrery again starts from Neptune's ring.
    showOrreryCamera();
    EXPECT_FLOAT_EQ(orreryFramedRadius(), orreryStartRadius());
}

TEST_F(OrreryViewTest, EveryRingStandsOutOnBlackInItsOwnHue)
{
    for (s32 row = 1; row <= 10; ++row)
    {
        const video::SColor original = bodyScaleTable[row].orbitColor;
        const video::SColor ring = orreryRingColor(original);
        EXPECT_GE(contrastAgainstBlack(ring), ORRERY_MIN_CONTRAST) << bodyScaleTable[row].name;
        EXPECT_EQ(ring.getAlpha(), 255u);
        // Brightened, never darkened, and the channels keep their order (the hue).
        EXPECT_GE(ring.getRed(), original.getRed());
        EXPECT_GE(ring.getGreen(), original.getGreen());
        EXPECT_GE(ring.getBlue(), original.getBlue());
        const auto order = [](video::SColor c)
        {
            return (c.getRed() >= c.getGreen()) * 4 + (c.getGreen() >= c.getBlue()) * 2 +
                   (c.getRed() >= c.getBlue());
        };
        EXPECT_EQ(order(ring), order(original)) << bodyScaleTable[row].name;
    }
    // Bright enough already: kept as it is. Pluto's dark purple is lifted well up.
    EXPECT_EQ(orreryRingColor(bodyScaleTable[BODY_EARTH].orbitColor).color, 0xff40cc40u);
    EXPECT_LT(contrastAgainstBlack(bodyScaleTable[BODY_PLUTO].orbitColor), 2.0f);
    EXPECT_EQ(orreryRingColor(video::SColor(0)).color & 0x00ffffffu,
              orreryRingColor(video::SColor(0x00010101)).color & 0x00ffffffu);
}

//! Names of the planets and Pluto as the label font measures them, roughly.
std::vector<OrreryMark> crowd(s32 x, s32 y, s32 spread)
{
    const s32 widths[] = {50, 40, 38, 32, 46, 44, 46, 54, 34};
    std::vector<OrreryMark> marks;
    for (s32 i = 0; i < 9; ++i)
    {
        // A tight spiral: each marker a few pixels from the last, as the inner planets stand
        // when the orrery frames Pluto's orbit.
        const f32 angle = i * 2.4f;
        const s32 r = spread * (i + 1) / 9;
        marks.push_back(OrreryMark{core::position2d<s32>(x + core::round32(r * std::cos(angle)),
                                                         y + core::round32(r * std::sin(angle))),
                                   core::dimension2d<s32>(widths[i], 14)});
    }
    return marks;
}

void expectNoOverlaps(const std::vector<OrreryMark>& marks,
                      const std::vector<core::rect<s32>>& names, s32 markerRadius,
                      const core::rect<s32>& viewport)
{
    ASSERT_EQ(names.size(), marks.size());
    for (size_t a = 0; a < names.size(); ++a)
    {
        if (names[a].getArea() == 0)
            continue;
        EXPECT_TRUE(viewport.isPointInside(names[a].UpperLeftCorner) &&
                    names[a].LowerRightCorner.X <= viewport.LowerRightCorner.X &&
                    names[a].LowerRightCorner.Y <= viewport.LowerRightCorner.Y)
            << a;
        EXPECT_EQ(names[a].getWidth(), marks[a].nameSize.Width + 2) << a;
        for (size_t b = 0; b < names.size(); ++b)
        {
            if (b != a && names[b].getArea() > 0)
            {
                EXPECT_FALSE(names[a].isRectCollided(names[b])) << a << " and " << b;
            }
            const core::rect<s32> marker(
                marks[b].centre.X - markerRadius, marks[b].centre.Y - markerRadius,
                marks[b].centre.X + markerRadius, marks[b].centre.Y + markerRadius);
            EXPECT_FALSE(names[a].isRectCollided(marker)) << "name " << a << ", marker " << b;
        }
    }
}

TEST_F(OrreryViewTest, CrowdedNamesNeverOverlapAndStayNearTheirMarkers)
{
    const core::rect<s32> viewport(0, 0, 800, 600);
    const std::vector<OrreryMark> marks = crowd(400, 300, 30);
    const std::vector<core::rect<s32>> names = placeOrreryNames(marks, 4, viewport);
    expectNoOverlaps(marks, names, 4, viewport);
    for (size_t m = 0; m < marks.size(); ++m)
    {
        ASSERT_GT(names[m].getArea(), 0) << "name " << m << " found no place";
        // Beside the marker: its nearest edge within a few name heights.
        const core::position2d<s32> c = marks[m].centre;
        const s32 dx =
            core::max_(names[m].UpperLeftCorner.X - c.X, c.X - names[m].LowerRightCorner.X, 0);
        const s32 dy =
            core::max_(names[m].UpperLeftCorner.Y - c.Y, c.Y - names[m].LowerRightCorner.Y, 0);
        EXPECT_LE(dx + dy, 4 + 3 + 6 * 16) << m;
    }
    // A lone marker's name stands right beside it, centred on it.
    const std::vector<OrreryMark> lone = {
        OrreryMark{core::position2d<s32>(100, 100), core::dimension2d<s32>(40, 14)}};
    EXPECT_EQ(placeOrreryNames(lone, 4, viewport)[0], core::rect<s32>(107, 92, 149, 108));
}

TEST_F(OrreryViewTest, NamesWithoutRoomAreLeftOutRatherThanOverlapped)
{
    // At the window's corner, with room for only a few of the names.
    const core::rect<s32> viewport(0, 0, 120, 60);
    const std::vector<OrreryMark> marks = crowd(20, 20, 20);
    const std::vector<core::rect<s32>> names = placeOrreryNames(marks, 4, viewport);
    expectNoOverlaps(marks, names, 4, viewport);
    size_t placed = 0;
    for (const core::rect<s32>& name : names)
        placed += name.getArea() > 0;
    EXPECT_GT(placed, 0u);
    EXPECT_LT(placed, marks.size());
}

} // namespace
