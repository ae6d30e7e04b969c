#include "view/constellations.h"

#include "core/appContext.h"
#include "sky/starCatalogue.h"
#include "tests/support/nullDevice.h"
#include "view/viewState.h"

#include <gtest/gtest.h>

using namespace irr;

namespace
{

using ConstellationsTest = NullDeviceTest;

//! Three stars: 10 on the equinox, 20 at RA 6h on the equator, 30 at the north pole.
std::vector<unsigned char> threeStars()
{
    return encodeStarFile(
        {{1, 0, 0, 1.0f, 0.5f, 10}, {0, 1, 0, 2.0f, 0.5f, 20}, {0, 0, 1, 3.0f, 0.5f, 30}});
}

} // namespace

TEST_F(ConstellationsTest, LinesJoinTheNamedStarsAndUnreadableLinesAreSkippedWithALine)
{
    const std::string text = "# a comment\n"
                             "line 10 20\n" // before any constellation
                             "constellation Tri Triangle Major\n"
                             "line 10 20\n"
                             "line 20 30\n"
                             "line 20 99\n"        // a star the file lacks
                             "line 20\n"           // one end only
                             "constellation Emp\n" // no name
                             "star 30 Polestar\n"
                             "star 98 Nowhere\n"
                             "comet 1 2\n"
                             "\n";
    std::vector<ConstellationFigure> figures;
    std::vector<NamedStar> stars;
    ASSERT_TRUE(readConstellations(text, threeStars(), figures, stars));
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].name, L"Triangle Major");
    EXPECT_EQ(figures[0].abbreviation, "Tri");
    ASSERT_EQ(figures[0].lineEnds.size(), 4u);
    // The equinox is the scene's -X; the celestial pole leans from +Y toward longitude 90 (-Z).
    EXPECT_TRUE(figures[0].lineEnds[0].equals(core::vector3df(-1, 0, 0), 1e-4f));
    const f32 e = f32(J2000_OBLIQUITY_DEGREES * M_PI / 180);
    EXPECT_TRUE(
        figures[0].lineEnds[3].equals(core::vector3df(0, std::cos(e), -std::sin(e)), 1e-4f));
    // The name stands at the mean direction of the line ends.
    core::vector3df mean = figures[0].lineEnds[0] + figures[0].lineEnds[1] +
                           figures[0].lineEnds[2] + figures[0].lineEnds[3];
    EXPECT_TRUE(figures[0].nameDirection.equals(mean.normalize(), 1e-5f));
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0].name, L"Polestar");
    // Each unreadable line is named once: before a constellation, the lacking star, one end,
    // no name, the unknown star and the unknown kind.
    EXPECT_EQ(countLinesStartingWith("ERROR: constellations line "), 6);
    EXPECT_EQ(countLinesStartingWith("ERROR: constellations line 6 "), 1);

    // A star file that is refused gives nothing.
    std::vector<unsigned char> cut = threeStars();
    cut.pop_back();
    figures.clear();
    stars.clear();
    EXPECT_FALSE(readConstellations(text, cut, figures, stars));
    EXPECT_TRUE(figures.empty());
}

TEST_F(ConstellationsTest, VAndTheButtonToggleTheLinesAndTheButtonShowsTheState)
{
    gui::IGUIButton* button = gContext.guiEnvironment->addButton(core::rect<s32>(426, 26, 506, 45),
                                                                 nullptr, 782, L"Constellations");
    button->setIsPushButton(true);
    for (bool expected : {true, false, true})
    {
        toggleConstellations();
        EXPECT_EQ(viewState().constellationsVisible, expected);
        EXPECT_EQ(button->isPressed(), expected);
    }
}
