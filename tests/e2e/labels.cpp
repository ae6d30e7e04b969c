#include "tests/e2e/interfaceTextReader.h"
#include "tests/support/programUnderTest.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// Window positions of the controls (the interface is laid out for 800 x 600).
constexpr int LABELS_X = 214, LABELS_Y = 13;
constexpr int CAMERA_X = 214, CAMERA_Y = 35;
constexpr int LOOK_AT_FIRST_ITEM_X = 470, LOOK_AT_FIRST_ITEM_Y = 156;
constexpr int CAMERA_OK_X = 490, CAMERA_OK_Y = 467;
constexpr int CENTRE_X = 400, CENTRE_Y = 300;

double brightness(std::uint32_t pixel)
{
    return (((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff)) / 3.0;
}

class LabelsEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(labelText.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/SegoeUI_10px_bold.xml"));
        ASSERT_TRUE(startAndSettle(program));
    }

    void TearDown() override
    {
        if (program.running())
            program.closeAndWait();
    }

    //! Aims the camera at the body that stands at this position of the Camera window's list.
    void lookAt(int listPosition)
    {
        program.click(CAMERA_X, CAMERA_Y);
        sleepSeconds(1.0);
        program.click(LOOK_AT_FIRST_ITEM_X, LOOK_AT_FIRST_ITEM_Y);
        sleepSeconds(0.3);
        for (int i = 0; i < listPosition; ++i)
        {
            program.key("Down");
            sleepSeconds(0.1);
        }
        program.click(CAMERA_OK_X, CAMERA_OK_Y);
        // Off the scene and the buttons, so that nothing glows or shows a tooltip.
        program.moveMouse(790, 590);
        sleepSeconds(1.5);
    }

    //! The first row above the window's centre where the bright disc there ends. A row counts
    //! as disc when any of the five middle columns is bright: a small planet's dark bands
    //! turn under the centre column as it spins.
    static int discTop(const Capture& capture)
    {
        const auto rowIsDisc = [&capture](int y)
        {
            for (int x = CENTRE_X - 2; x <= CENTRE_X + 2; ++x)
            {
                if (brightness(capture.pixel(x, y)) > 120)
                    return true;
            }
            return false;
        };
        int y = CENTRE_Y;
        while (y > 60 && rowIsDisc(y - 1))
            --y;
        return y;
    }

    ScreenTextReader labelText;
    ProgramUnderTest program;
};

TEST_F(LabelsEndToEnd, SunLabelIsOpaqueOutlinedAndAboveTheDisc)
{
    lookAt(1); // the Sun heads the list
    const Capture unlabelled = program.capture();
    program.click(LABELS_X, LABELS_Y);
    program.moveMouse(790, 590);
    sleepSeconds(1.0);
    const Capture labelled = program.capture();
    labelled.saveArtefact("labels_sun");

    const int top = discTop(labelled);
    ASSERT_LT(top, CENTRE_Y - 20) << "the Sun is not in the middle of the view";
    // The disc itself carries no writing: it looks as it did without labels.
    const int inner = (CENTRE_Y - top) / 2;
    EXPECT_LT(unlabelled.differenceFraction(labelled, CENTRE_X - inner, CENTRE_Y - inner,
                                            CENTRE_X + inner, CENTRE_Y + inner, 40),
              0.02);

    // "Sun" stands centred just above the disc; the bold 10 px font is 13 px high.
    const int textTop = top - 2 - 13;
    const double found = labelText.match(labelled, CENTRE_X - 11, textTop, "Sun");
    EXPECT_GT(found, ScreenTextReader::acceptedMatch) << "top of disc at " << top;

    // Opaque white letters on a black outline, whatever lies behind.
    int white = 0, black = 0;
    for (int y = textTop - 4; y < top; ++y)
    {
        for (int x = CENTRE_X - 20; x < CENTRE_X + 20; ++x)
        {
            const double b = brightness(labelled.pixel(x, y));
            white += b > 245 ? 1 : 0;
            black += b < 20 ? 1 : 0;
        }
    }
    EXPECT_GE(white, 15);
    EXPECT_GE(black, 15);
}

TEST_F(LabelsEndToEnd, PlanetKeepsItsLabelAmongItsMoons)
{
    program.click(LABELS_X, LABELS_Y);
    lookAt(9); // Jupiter follows the inner planets, the Moon, Ceres and the belt
    const Capture capture = program.capture();
    capture.saveArtefact("labels_jupiter");

    // The moons stand within a few pixels of the planet: their labels would cover its label,
    // so only "Jupiter" is written there, readable, a little above the middle. Before, the
    // five labels were centred on the bodies, faint and written over one another.
    const int top = discTop(capture);
    ASSERT_LT(top, CENTRE_Y) << "Jupiter is not in the middle of the view";
    double best = -1;
    int bestY = 0;
    for (int y = CENTRE_Y - 40; y <= CENTRE_Y; y += 4)
    {
        const double found = labelText.match(capture, CENTRE_X - 20, y, "Jupiter");
        if (found > best)
        {
            best = found;
            bestY = y;
        }
    }
    EXPECT_GT(best, ScreenTextReader::acceptedMatch) << "best at row " << bestY;
    // Above the disc (the bold 10 px font is 13 px high), in opaque white.
    EXPECT_LE(bestY + 13, top + 1) << "top of disc at " << top;
    int white = 0;
    for (int y = bestY - 6; y < bestY + 19; ++y)
    {
        for (int x = CENTRE_X - 25; x < CENTRE_X + 25; ++x)
            white += brightness(capture.pixel(x, y)) > 245 ? 1 : 0;
    }
    EXPECT_GE(white, 15);
}

} // namespace
