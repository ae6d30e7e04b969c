#include "tests/support/programUnderTest.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace
{

// Window positions at the default 800 by 600.
constexpr int CAMERA_X = 214, CAMERA_Y = 35;
constexpr int LOOK_AT_FIRST_ITEM_X = 470, LOOK_AT_FIRST_ITEM_Y = 156;
constexpr int CAMERA_OK_X = 490, CAMERA_OK_Y = 467;
constexpr int CENTRE_X = 400, CENTRE_Y = 300;
// Off the scene: nothing glows under the cursor there.
constexpr int ASIDE_X = 790, ASIDE_Y = 590;
// Saturn's place in the Camera window's lists, after "- Not used -".
constexpr int SATURN_ROW = 14;
// Brighter than this is Saturn (or its rings); the sky behind it is darker.
constexpr double LIT = 45.0;

double brightness(std::uint32_t pixel)
{
    return (((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff)) / 3.0;
}

//! Whether the picture is lit within a few pixels along a direction from a point: dark gaps
//! that narrow (the divisions of the rings, their shadows) do not end a walk over Saturn.
bool litNear(const Capture& capture, int x, int y, int dx, int dy)
{
    const int gap = 4;
    for (int i = 0; i <= gap; ++i, x += dx, y += dy)
    {
        if (x < 0 || y < 0 || x >= capture.width || y >= capture.height)
            return false;
        if (brightness(capture.pixel(x, y)) > LIT)
            return true;
    }
    return false;
}

//! Pixels from a point along a direction to the last lit pixel of the run that starts there.
int litReach(const Capture& capture, int x, int y, int dx, int dy)
{
    int reach = 0;
    while (litNear(capture, x + dx * (reach + 1), y + dy * (reach + 1), dx, dy))
        ++reach;
    return reach;
}

//! The rows of the window's middle column that Saturn and its rings cover around the middle.
struct Disc
{
    int top = CENTRE_Y;
    int bottom = CENTRE_Y;
    int height() const { return bottom - top + 1; }
    int middle() const { return (top + bottom) / 2; }
};

Disc discAtCentre(const Capture& capture)
{
    Disc disc;
    disc.top = CENTRE_Y - litReach(capture, CENTRE_X, CENTRE_Y, 0, -1);
    disc.bottom = CENTRE_Y + litReach(capture, CENTRE_X, CENTRE_Y, 0, 1);
    return disc;
}

//! The window once the disc at its centre has stood still between two captures a fifth of a
//! second apart, after at least the given wait: a zoom eases in over several frames, and a
//! loaded machine draws fewer of them.
Capture settledView(ProgramUnderTest& program, double atLeast)
{
    sleepSeconds(atLeast);
    Capture before = program.capture();
    for (int wait = 0; wait < 15; ++wait)
    {
        sleepSeconds(0.2);
        Capture after = program.capture();
        const Disc was = discAtCentre(before), is = discAtCentre(after);
        if (was.top == is.top && was.bottom == is.bottom)
            return after;
        before = std::move(after);
    }
    return before;
}

std::string describe(const Disc& disc)
{
    return "disc rows " + std::to_string(disc.top) + " to " + std::to_string(disc.bottom);
}

class GoToEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(startAndSettle(program)) << program.logText(); }

    //! Aims the camera at Saturn with the Camera window, so that it stands in the middle.
    void aimAtSaturn()
    {
        program.click(CAMERA_X, CAMERA_Y);
        sleepSeconds(1.0);
        program.click(LOOK_AT_FIRST_ITEM_X, LOOK_AT_FIRST_ITEM_Y);
        sleepSeconds(0.3);
        for (int i = 0; i < SATURN_ROW; ++i)
        {
            program.key("Down");
            sleepSeconds(0.1);
        }
        program.click(CAMERA_OK_X, CAMERA_OK_Y);
        program.moveMouse(ASIDE_X, ASIDE_Y);
        sleepSeconds(1.5);
    }

    ProgramUnderTest program;
};

TEST_F(GoToEndToEnd, RightClickFliesToSaturnWhichStaysCentredWhileTurnedAndZoomed)
{
    aimAtSaturn();
    const Capture aimed = program.capture();
    aimed.saveArtefact("goto_aimed_at_saturn");
    const Disc far = discAtCentre(aimed);
    ASSERT_GT(brightness(aimed.pixel(CENTRE_X, CENTRE_Y)), LIT) << "Saturn is not in the middle";
    ASSERT_LT(far.height(), 20) << describe(far);

    // The flight takes one real second at the starting time speed of a minute per second.
    program.click(CENTRE_X, CENTRE_Y, 3);
    program.moveMouse(ASIDE_X, ASIDE_Y);
    sleepSeconds(1.4);
    const Capture arrived = program.capture();
    arrived.saveArtefact("goto_arrived_at_saturn");
    const Disc near = discAtCentre(arrived);
    EXPECT_NEAR(near.height(), arrived.height / 3.0, arrived.height * 0.05) << describe(near);
    EXPECT_NEAR(near.middle(), CENTRE_Y, 6) << describe(near);

    // A drag across the lower part of the view swings the camera round Saturn.
    program.drag(250, 470, 450, 470);
    program.moveMouse(ASIDE_X, ASIDE_Y);
    sleepSeconds(1.0);
    const Capture turned = program.capture();
    turned.saveArtefact("goto_turned_round_saturn");
    EXPECT_GT(arrived.differenceFraction(turned, 100, 60, 700, 540), 0.05)
        << "the view did not turn";
    // Seen from aside, the rings may stand above the globe and its night side may merge with
    // the sky, but the globe's lower limb stays where it was, and across a row just above it
    // the lit part reaches the limb on one side and nowhere beyond it on the other.
    const Disc side = discAtCentre(turned);
    EXPECT_NEAR(side.bottom, near.bottom, 3) << describe(side);
    const int radius = near.height() / 2;
    const int row = near.bottom - 10;
    const double halfChord = std::sqrt(double(radius * radius - (radius - 10) * (radius - 10)));
    const int left = litReach(turned, CENTRE_X, row, -1, 0);
    const int right = litReach(turned, CENTRE_X, row, 1, 0);
    EXPECT_NEAR(std::max(left, right), halfChord, 4) << left << " and " << right;
    EXPECT_LE(std::min(left, right), halfChord + 4) << left << " and " << right;

    // The wheel brings the camera as near as it goes: Saturn covers the view, seen from
    // outside (from inside, the sphere's faces turn away and only sky would show).
    program.spinWheel(CENTRE_X, CENTRE_Y, 25, 60);
    program.moveMouse(ASIDE_X, ASIDE_Y);
    const Capture closest = settledView(program, 1.0);
    closest.saveArtefact("goto_closest_to_saturn");
    const Disc filled = discAtCentre(closest);
    EXPECT_LE(filled.top, 60) << describe(filled);
    EXPECT_GE(filled.bottom, closest.height - 60) << describe(filled);
    EXPECT_GT(closest.meanBrightness(300, 200, 500, 400), LIT);

    // And out as far as it goes: fifty radii, where the disc is about 16 pixels tall.
    program.spinWheel(CENTRE_X, CENTRE_Y, -50, 60);
    program.moveMouse(ASIDE_X, ASIDE_Y);
    const Capture farthest = settledView(program, 1.0);
    farthest.saveArtefact("goto_farthest_from_saturn");
    const Disc small = discAtCentre(farthest);
    EXPECT_GE(small.height(), 10) << describe(small);
    EXPECT_LE(small.height(), 26) << describe(small);
    EXPECT_NEAR(small.middle(), CENTRE_Y, 4) << describe(small);
}

TEST_F(GoToEndToEnd, GGoesThereAndSpaceWithWFliesOnFromWhereTheOrbitLeftTheCamera)
{
    aimAtSaturn();
    program.moveMouse(CENTRE_X, CENTRE_Y);
    sleepSeconds(0.5);
    program.key("g");
    program.moveMouse(ASIDE_X, ASIDE_Y);
    // The flight takes a second; on a loaded machine the key may wait a slow frame or two
    // before it is read, so the arrival is awaited (a few seconds at most) rather than timed.
    sleepSeconds(1.4);
    Capture arrived = program.capture();
    for (int wait = 0; wait < 10 && discAtCentre(arrived).height() < arrived.height / 4; ++wait)
    {
        sleepSeconds(0.5);
        arrived = program.capture();
    }
    arrived.saveArtefact("goto_g_arrived");
    const Disc orbiting = discAtCentre(arrived);
    EXPECT_NEAR(orbiting.height(), arrived.height / 3.0, arrived.height * 0.05)
        << describe(orbiting);

    // Mouse look takes the camera over where it stands, looking the same way.
    program.key("space");
    sleepSeconds(1.0);
    const Capture free = program.capture();
    free.saveArtefact("goto_space_free_flight");
    EXPECT_LT(arrived.differenceFraction(free, 200, 100, 600, 500), 0.05)
        << "the view jumped when the orbit ended";

    // W then flies on towards Saturn from there: its disc grows.
    program.keyDown("w");
    sleepSeconds(0.6);
    program.keyUp("w");
    sleepSeconds(0.8);
    const Capture nearer = program.capture();
    nearer.saveArtefact("goto_flown_on");
    const Disc grown = discAtCentre(nearer);
    EXPECT_GT(grown.height(), orbiting.height() * 1.1) << describe(grown);
}

} // namespace
