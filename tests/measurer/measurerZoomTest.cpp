// The measurer's wheel: quick steps zoom faster, the zoom keeps to a range where every figure
// stays finite, and labels that would run into each other take further rows.
#include "core/appContext.h"
#include "core/settings.h"
#include "measurer/GameMeasurer.h"
#include "tests/support/nullDevice.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace irr;

namespace
{

class MeasurerZoom : public NullDeviceTest
{
protected:
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        gContext.guiEnvironment->addButton(core::rect<s32>(342, 4, 422, 23), nullptr, 780,
                                           L"Measurer");
        gameMeasurer().init();
        gameMeasurer().open();
        ASSERT_TRUE(gameMeasurer().isActive());
    }

    void TearDown() override
    {
        gameMeasurer().close();
        gameMeasurer().init();
        NullDeviceTest::TearDown();
    }

    //! Wheel steps with the pointer at the column, the given real time apart; returns the time
    //! of the last one.
    u32 wheelSteps(f32 wheel, s32 column, int count, u32 apart, u32 start)
    {
        u32 now = start;
        for (int i = 0; i < count; ++i)
        {
            now = start + static_cast<u32>(i) * apart;
            gameMeasurer().wheelStep(wheel, column, now);
        }
        return now;
    }

    //! Every shown label lies on the screen and keeps clear of every other shown label.
    void expectLabelsApart(const std::string& when) const
    {
        for (u32 i = 0; i < gameMeasurer().bodies.size(); ++i)
        {
            const gui::IGUIElement* a = gameMeasurer().bodies[i].label;
            ASSERT_TRUE(a->isVisible()) << when << ": label " << i;
            const core::rect<s32> ra = a->getRelativePosition();
            EXPECT_GE(ra.UpperLeftCorner.X, 0) << when << ": label " << i;
            EXPECT_LE(ra.LowerRightCorner.X, gSettings.width) << when << ": label " << i;
            for (u32 k = i + 1; k < gameMeasurer().bodies.size(); ++k)
            {
                const core::rect<s32> rb = gameMeasurer().bodies[k].label->getRelativePosition();
                EXPECT_FALSE(ra.isRectCollided(rb))
                    << when << ": labels " << i << " and " << k << " overlap";
            }
        }
    }
};

TEST_F(MeasurerZoom, QuickWheelStepsZoomByMoreAndASlowStepByOne)
{
    const f32 start = gameMeasurer().zoom;
    // Steps far apart: one single step each, as ever.
    u32 now = wheelSteps(-1.0f, 0, 3, 500, 100000);
    const f32 down = 1.0f / MEASURER_WHEEL_STEP;
    EXPECT_NEAR(gameMeasurer().zoom, start * down * down * down, 1e-3f);

    // Ten steps 10 ms apart: 1, 2, ... 8 single steps at once, then 8 each.
    const f32 before = gameMeasurer().zoom;
    // Five quick steps: one, two, three, four and five single steps.
    now = wheelSteps(-1.0f, 0, 5, 10, now + 500);
    EXPECT_NEAR(gameMeasurer().zoom / before, std::pow(down, 15), 1e-4 * std::pow(down, 15));

    // A pause, or a change of direction, starts over with a single step.
    f32 last = gameMeasurer().zoom;
    gameMeasurer().wheelStep(-1.0f, 0, now + MEASURER_HELD_WHEEL_INTERVAL);
    EXPECT_NEAR(gameMeasurer().zoom, last * down, 1e-4f * last);
    last = gameMeasurer().zoom;
    gameMeasurer().wheelStep(1.0f, 0, now + MEASURER_HELD_WHEEL_INTERVAL + 5);
    EXPECT_NEAR(gameMeasurer().zoom, last * MEASURER_WHEEL_STEP, 1e-4f * last);
}

TEST_F(MeasurerZoom, FortySteadyNotchesLeadFromTheSunsDiscToNeptunesDistance)
{
    // From the Sun's disc across the window, one notch every half second.
    while (gameMeasurer().zoom < gameMeasurer().maximumZoom())
        gameMeasurer().wheelStep(1.0f, 0, 0);
    const f32 neptune = measurerDistance(measurerBody(measurerBodyCount() - 1));
    auto span = []
    { return gameMeasurer().toWorldX(gSettings.width) - gameMeasurer().toWorldX(0); };
    EXPECT_NEAR(span(), measurerBody(0).pictureSpan, 1.0f);
    u32 now = 100000;
    int notches = 0;
    while (span() < neptune && notches < 200)
    {
        now += 500;
        gameMeasurer().handleEvent(mouseEvent(EMIE_MOUSE_WHEEL, 0, 300, -1.0f));
        gameMeasurer().wheelRun = 0;
        ++notches;
    }
    EXPECT_GE(notches, 36);
    EXPECT_LE(notches, 44);
}

TEST_F(MeasurerZoom, PointerReadOutFollowsTheViewWithoutAMove)
{
    auto shown = [] { return std::wstring(gameMeasurer().pointerText->getText()); };
    auto under = [](s32 x)
    { return std::wstring(formatDistance(std::fabs(gameMeasurer().toWorldX(x)) * 1000).c_str()); };
    // Before the pointer ever moved, a zoom already reads the distance under it.
    ASSERT_EQ(shown(), L"0");
    gameMeasurer().handleEvent(mouseEvent(EMIE_MOUSE_WHEEL, 700, 300, -1.0f));
    EXPECT_EQ(shown(), under(700));
    // A name that brings its body into the middle changes what lies under the pointer.
    const std::wstring before = shown();
    const core::rect<s32> name =
        gameMeasurer().bodies[measurerBodyCount() - 1].label->getAbsolutePosition();
    gameMeasurer().handleEvent(
        mouseEvent(EMIE_LMOUSE_PRESSED_DOWN, name.getCenter().X, name.getCenter().Y));
    EXPECT_EQ(shown(), under(name.getCenter().X));
    EXPECT_NE(shown(), before);
}

TEST_F(MeasurerZoom, AnArrowedNameBringsItsBodyIntoTheMiddle)
{
    // At the start view Neptune lies far off to the right: its name points there.
    GameMeasurer::Body& neptune = gameMeasurer().bodies[measurerBodyCount() - 1];
    ASSERT_NE(std::wstring(neptune.label->getText()).find(L"->"), std::wstring::npos);
    const core::rect<s32> name = neptune.label->getAbsolutePosition();
    EXPECT_TRUE(gameMeasurer().handleEvent(
        mouseEvent(EMIE_LMOUSE_PRESSED_DOWN, name.getCenter().X, name.getCenter().Y)));
    EXPECT_FALSE(gameMeasurer().dragging);
    EXPECT_NEAR(gameMeasurer().toScreenX(neptune.distance), gSettings.width / 2, 1);
    EXPECT_EQ(std::wstring(neptune.label->getText()), L"Neptune");
}

TEST_F(MeasurerZoom, AQuickRunOfThirteenStepsBringsMarsIntoView)
{
    // From the start view, with the pointer on the Sun's centre.
    wheelSteps(-1.0f, 0, 13, 15, 5000);
    const GameMeasurer::Body& mars = gameMeasurer().bodies[4];
    const s32 column = gameMeasurer().toScreenX(mars.distance);
    EXPECT_GT(column, 0);
    EXPECT_LT(column, gSettings.width);
    EXPECT_EQ(std::wstring(mars.label->getText()), L"Mars");
}

TEST_F(MeasurerZoom, ZoomStaysWithinTheRangeWhereEveryFigureIsFinite)
{
    // Far more steps down than it took to reach zero before: the view stops where the window
    // spans beyond Pluto's farthest distance from the Sun.
    for (int i = 0; i < 2000; ++i)
        gameMeasurer().handleEvent(mouseEvent(EMIE_MOUSE_WHEEL, 400, 300, -1.0f));
    EXPECT_FLOAT_EQ(gameMeasurer().zoom, gameMeasurer().minimumZoom());
    EXPECT_GT(gameMeasurer().zoom, 0.0f);
    EXPECT_TRUE(std::isfinite(gameMeasurer().panX));
    EXPECT_GE(gameMeasurer().toWorldX(gSettings.width) - gameMeasurer().toWorldX(0), 7376000.0f);
    const std::wstring ruler = gameMeasurer().scaleText->getText();
    EXPECT_EQ(ruler.find(L"inf"), std::wstring::npos) << std::string(ruler.begin(), ruler.end());
    EXPECT_EQ(ruler.find(L"nan"), std::wstring::npos) << std::string(ruler.begin(), ruler.end());
    gameMeasurer().handleEvent(mouseEvent(EMIE_MOUSE_MOVED, 790, 300));
    const std::wstring pointer = gameMeasurer().pointerText->getText();
    EXPECT_NE(pointer.find(L" km ("), std::wstring::npos)
        << std::string(pointer.begin(), pointer.end());
    for (u32 i = 0; i < gameMeasurer().bodies.size(); ++i)
    {
        EXPECT_TRUE(gameMeasurer().bodies[i].image->isVisible()) << i;
        EXPECT_TRUE(gameMeasurer().bodies[i].label->isVisible()) << i;
    }

    // Wheel up comes all the way back, and stops where the Sun's disc spans the window.
    for (int i = 0; i < 2000; ++i)
        gameMeasurer().handleEvent(mouseEvent(EMIE_MOUSE_WHEEL, 0, 300, 1.0f));
    EXPECT_FLOAT_EQ(gameMeasurer().zoom, gameMeasurer().maximumZoom());
    EXPECT_EQ(gameMeasurer().bodies[0].image->getRelativePosition().getWidth(),
              gSettings.width + 1);
    // A wheel value far beyond any notch goes to the widest view, not past it.
    gameMeasurer().wheelStep(-1e6f, 0, 0);
    EXPECT_FLOAT_EQ(gameMeasurer().zoom, gameMeasurer().minimumZoom());
    EXPECT_TRUE(std::isfinite(gameMeasurer().panX));
}

TEST_F(MeasurerZoom, LabelsThatWouldOverlapStackOntoFurtherRows)
{
    // From the inner planets crowding near the Sun to everything within a few hundred pixels.
    for (const f32 zoom : {40.0f, 8.0f, 2.0f, 0.6f, 0.2f})
    {
        gameMeasurer().zoom = zoom;
        gameMeasurer().updateScale();
        expectLabelsApart("zoom " + std::to_string(zoom));
    }
    // Everything on screen: Neptune's label, far from the others, stays on the top row, while
    // the crowd near the Sun takes rows below it.
    gameMeasurer().zoom = 0.2f;
    gameMeasurer().updateScale();
    EXPECT_EQ(std::wstring(gameMeasurer().bodies[8].label->getText()), L"Neptune");
    EXPECT_EQ(gameMeasurer().bodies[8].label->getRelativePosition().UpperLeftCorner.Y, 32);
    s32 lowestRow = 0;
    for (u32 i = 0; i < gameMeasurer().bodies.size(); ++i)
        lowestRow = std::max(
            lowestRow, gameMeasurer().bodies[i].label->getRelativePosition().UpperLeftCorner.Y);
    EXPECT_GT(lowestRow, 32);
}

} // namespace
