#include "tests/support/programUnderTest.h"
#include "view/orbitOverlay.h"
#include "view/orreryView.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{

// Window positions of the controls (the interface is laid out for 800 x 600).
constexpr int ORRERY_X = 466, ORRERY_Y = 13;
constexpr int GALAXY_X = 297, GALAXY_Y = 35;
// Over the date panel: no body glows under the cursor there and no tooltip shows.
constexpr int ASIDE_X = 790, ASIDE_Y = 590;
// The scene between the button rows and the bottom panels.
constexpr int SCENE_TOP = 50, SCENE_BOTTOM = 555;

bool matches(std::uint32_t pixel, irr::video::SColor color, int tolerance)
{
    return std::abs(static_cast<int>((pixel >> 16) & 0xff) - static_cast<int>(color.getRed())) <=
               tolerance &&
           std::abs(static_cast<int>((pixel >> 8) & 0xff) - static_cast<int>(color.getGreen())) <=
               tolerance &&
           std::abs(static_cast<int>(pixel & 0xff) - static_cast<int>(color.getBlue())) <=
               tolerance;
}

int pixelsOfColour(const Capture& picture, irr::video::SColor color)
{
    int count = 0;
    for (int y = SCENE_TOP; y < SCENE_BOTTOM; ++y)
        for (int x = 0; x < picture.width; ++x)
            count += matches(picture.pixel(x, y), color, 10);
    return count;
}

//! True when a square of side 6 somewhere in the scene is wholly of the colour: a marker, as
//! a ring's one-pixel line never fills one.
bool hasMarkerOfColour(const Capture& picture, irr::video::SColor color)
{
    for (int y = SCENE_TOP; y + 6 <= SCENE_BOTTOM; ++y)
    {
        for (int x = 0; x + 6 <= picture.width; ++x)
        {
            bool full = true;
            for (int dy = 0; dy < 6 && full; ++dy)
                for (int dx = 0; dx < 6 && full; ++dx)
                    full = matches(picture.pixel(x + dx, y + dy), color, 10);
            if (full)
                return true;
        }
    }
    return false;
}

class OrreryEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startAndSettle(program));
        program.moveMouse(ASIDE_X, ASIDE_Y);
        sleepSeconds(0.5);
    }

    void TearDown() override
    {
        if (program.running())
            program.closeAndWait();
    }

    //! Every planet's ring and marker in its own colour, and black between the rings.
    void expectOrrery(const Capture& picture)
    {
        // Rows 1 to 9 of the body scale table, Ceres aside: the eight planets.
        for (int row = 1; row <= 9; ++row)
        {
            if (row == 5)
                continue;
            const char* name = bodyScaleTable[row].name;
            const irr::video::SColor color = orreryRingColor(bodyScaleTable[row].orbitColor);
            // The ring framed in 250 pixels around the centre: Neptune's is 1570 pixels
            // long, Mercury's 80; most of each must show.
            const double ringPixels = 2 * 3.14159 * 250 * bodyScaleTable[row].sceneDistance / 3000;
            EXPECT_GT(pixelsOfColour(picture, color), ringPixels * 0.6) << name << " ring";
            EXPECT_TRUE(hasMarkerOfColour(picture, color)) << name << " marker";
        }
        // The sky boxes are gone: between the rings the scene is black, or nearly.
        EXPECT_LT(picture.meanBrightness(0, SCENE_TOP, picture.width, SCENE_BOTTOM), 25.0);
    }

    //! The orrery opened and closed by the action; the picture before, in it and after.
    void openAndClose(void (OrreryEndToEnd::*action)())
    {
        const Capture before = program.capture();
        (this->*action)();
        program.moveMouse(ASIDE_X, ASIDE_Y);
        sleepSeconds(1.0);
        const Capture orrery = program.capture();
        orrery.saveArtefact(std::string("orrery_") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        expectOrrery(orrery);
        // The sky around the planets is mostly dark, with its real stars: the rings, the
        // markers and the belt seen from above make the difference.
        EXPECT_GT(before.differenceFraction(orrery, 0, SCENE_TOP, before.width, SCENE_BOTTOM),
                  0.08);

        (this->*action)();
        program.moveMouse(ASIDE_X, ASIDE_Y);
        sleepSeconds(1.0);
        const Capture after = program.capture();
        after.saveArtefact(std::string("orrery_after_") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same view as before, a second or two of simulated minutes later.
        EXPECT_LT(before.differenceFraction(after, 0, SCENE_TOP, before.width, SCENE_BOTTOM), 0.01);
    }

    ProgramUnderTest program;

public:
    void pressO() { program.key("o"); }
    void clickOrreryButton() { program.click(ORRERY_X, ORRERY_Y); }
};

TEST_F(OrreryEndToEnd, OShowsEveryPlanetsRingAndMarkerAndOAgainGivesTheViewBack)
{
    openAndClose(&OrreryEndToEnd::pressO);
}

TEST_F(OrreryEndToEnd, TheOrreryButtonDoesWhatODoes)
{
    openAndClose(&OrreryEndToEnd::clickOrreryButton);
}

TEST_F(OrreryEndToEnd, FromTheGalaxyViewOGoesToTheOrreryAndBackToTheGalaxy)
{
    program.click(GALAXY_X, GALAXY_Y);
    program.moveMouse(ASIDE_X, ASIDE_Y);
    sleepSeconds(1.0);
    openAndClose(&OrreryEndToEnd::pressO);
}

TEST_F(OrreryEndToEnd, WheelZoomsOutUntilPlutosRingFitsAndInToMercurys)
{
    pressO();
    program.moveMouse(ASIDE_X, ASIDE_Y);
    sleepSeconds(1.0);
    const irr::video::SColor pluto = orreryRingColor(bodyScaleTable[BODY_PLUTO].orbitColor);
    const int plutoFramedAtNeptune = pixelsOfColour(program.capture(), pluto);
    program.wheel(400, 300, -3); // towards the user: zooms out
    program.moveMouse(ASIDE_X, ASIDE_Y);
    sleepSeconds(1.0);
    const Capture widest = program.capture();
    widest.saveArtefact("orrery_widest");
    // Pluto's whole ring, 250 pixels in radius, and more of it than at Neptune's framing.
    EXPECT_GT(pixelsOfColour(widest, pluto), 2 * 3.14159 * 250 * 0.6);
    EXPECT_GT(pixelsOfColour(widest, pluto), plutoFramedAtNeptune);

    program.wheel(400, 300, 20);
    program.moveMouse(ASIDE_X, ASIDE_Y);
    sleepSeconds(1.0);
    const Capture closest = program.capture();
    closest.saveArtefact("orrery_closest");
    const irr::video::SColor mercury = orreryRingColor(bodyScaleTable[BODY_MERCURY].orbitColor);
    EXPECT_GT(pixelsOfColour(closest, mercury), 2 * 3.14159 * 250 * 0.6);
    EXPECT_FALSE(
        hasMarkerOfColour(closest, orreryRingColor(bodyScaleTable[BODY_JUPITER].orbitColor)))
        << "Jupiter lies far outside Mercury's framing";
}

} // namespace
