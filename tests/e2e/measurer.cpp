#include "tests/support/programUnderTest.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace
{

// The "Measurer" button of the main panel at 800 by 600; "Close" takes its place.
constexpr int buttonX = 382;
constexpr int buttonY = 13;

// Mean brightness of a small square around a point of the view's middle row.
double brightnessAt(const Capture& picture, int x, int y = 300)
{
    return picture.meanBrightness(x - 4, y - 4, x + 4, y + 4);
}

// Pixels of a rectangle brighter than a level: text stands out of the view's background so.
int pixelsBrighterThan(const Capture& picture, double level, int x1, int y1, int x2, int y2)
{
    int count = 0;
    for (int y = y1; y < y2; ++y)
    {
        for (int x = x1; x < x2; ++x)
        {
            const std::uint32_t p = picture.pixel(x, y);
            const double brightness = (((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)) / 3.0;
            if (brightness > level)
                ++count;
        }
    }
    return count;
}

TEST(MeasurerEndToEnd, ButtonOpensTheViewDragAndWheelMoveItCloseBringsTheSceneBack)
{
    ProgramUnderTest program;
    ASSERT_TRUE(startAndSettle(program));
    const Capture scene = program.capture();
    scene.saveArtefact("measurer_0_scene");

    program.click(buttonX, buttonY);
    sleepSeconds(1.0);
    const Capture opened = program.capture();
    opened.saveArtefact("measurer_1_opened");
    // The Sun's right half fills the left edge; right of it lies the view's background.
    const double background = brightnessAt(opened, 600);
    EXPECT_GT(brightnessAt(opened, 100), background + 40);
    EXPECT_GT(brightnessAt(opened, 230), background + 30);
    EXPECT_NEAR(brightnessAt(opened, 300), background, 10.0);
    EXPECT_GT(opened.differenceFraction(scene, 0, 60, 800, 540), 0.3);
    // Label text: the planets' stacked at the right edge from row 32 down, the Sun's at the
    // left edge on row 32, nothing in the middle of the top rows.
    const double textLevel = background + 50;
    EXPECT_GT(pixelsBrighterThan(opened, textLevel, 730, 32, 800, 112), 40);
    EXPECT_GT(pixelsBrighterThan(opened, textLevel, 0, 30, 30, 44), 5);
    EXPECT_LT(pixelsBrighterThan(opened, textLevel, 450, 32, 520, 112), 3);

    // Dragging 100 pixels to the right carries the Sun's edge from about 256 to about 356.
    program.drag(300, 300, 400, 300);
    sleepSeconds(1.0);
    const Capture dragged = program.capture();
    dragged.saveArtefact("measurer_2_dragged");
    EXPECT_GT(brightnessAt(dragged, 330), background + 30);
    EXPECT_NEAR(brightnessAt(dragged, 400), background, 10.0);

    // One wheel step up around the Sun's centre (now at column 100) grows its radius to
    // 256 x 1.225 = 314 pixels.
    program.wheel(100, 300, 1);
    sleepSeconds(1.0);
    const Capture zoomed = program.capture();
    zoomed.saveArtefact("measurer_3_zoomed");
    EXPECT_GT(brightnessAt(zoomed, 390), background + 30);
    EXPECT_NEAR(brightnessAt(zoomed, 460), background, 10.0);

    // "Close" lies over the "Measurer" button; the 3D view comes back.
    program.click(buttonX, buttonY);
    sleepSeconds(1.0);
    const Capture closed = program.capture();
    closed.saveArtefact("measurer_4_closed");
    EXPECT_LT(closed.differenceFraction(scene, 0, 60, 800, 540), 0.1);
    EXPECT_GT(closed.differenceFraction(zoomed, 0, 60, 800, 540), 0.3);

    EXPECT_TRUE(program.running()) << program.logText();
    EXPECT_EQ(program.closeAndWait(), 0) << program.logText();
}

TEST(MeasurerEndToEnd, ASpunWheelZoomsFastAndTheZoomStopsBeforeFiguresBreak)
{
    ProgramUnderTest program;
    ASSERT_TRUE(startAndSettle(program));
    program.click(buttonX, buttonY);
    sleepSeconds(1.0);
    const Capture opened = program.capture();
    const double background = brightnessAt(opened, 600);
    ASSERT_GT(brightnessAt(opened, 60), background + 40) << "the Sun's half disc";

    // Fourteen steps spun quickly around the Sun's centre (column 0): one at a time they would
    // leave a disc 200 pixels wide; spun, they zoom by several steps each and the Sun shrinks
    // to a dot.
    program.spinWheel(0, 300, -14, 15);
    sleepSeconds(1.0);
    const Capture spun = program.capture();
    spun.saveArtefact("measurer_spun_down");
    EXPECT_NEAR(brightnessAt(spun, 40), background, 10.0);
    EXPECT_NEAR(brightnessAt(spun, 70), background, 10.0);

    // Far more steps than it once took to zoom out to nothing: the view stops where the window
    // spans the planets, and every label is still shown.
    program.spinWheel(0, 300, -1800, 2);
    sleepSeconds(1.0);
    const Capture widest = program.capture();
    widest.saveArtefact("measurer_widest");
    // Right of the Sun's disc, where the opened view had only stars and grid on the label rows,
    // the labels of the outer planets now stand.
    const double textLevel = background + 50;
    const int labelPixels = pixelsBrighterThan(widest, textLevel, 262, 28, 720, 120);
    const int starPixels = pixelsBrighterThan(opened, textLevel, 262, 28, 720, 120);
    EXPECT_GT(labelPixels, starPixels + 40) << labelPixels << " against " << starPixels;
    ASSERT_TRUE(program.running()) << program.logText();

    // And the wheel brings the Sun back, up to a disc as wide as the window.
    program.spinWheel(0, 300, 40, 15);
    sleepSeconds(1.0);
    const Capture back = program.capture();
    back.saveArtefact("measurer_back");
    EXPECT_GT(brightnessAt(back, 100), background + 40);
    EXPECT_GT(brightnessAt(back, 300), background + 30);
    EXPECT_NEAR(brightnessAt(back, 600), background, 10.0);

    program.click(buttonX, buttonY);
    sleepSeconds(1.0);
    EXPECT_TRUE(program.running()) << program.logText();
    EXPECT_EQ(program.closeAndWait(), 0) << program.logText();
}

} // namespace
