#include "core/appContext.h"
#include "core/settings.h"
#include "measurer/GameMeasurer.h"
#include "tests/support/nullDevice.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace irr;

namespace
{

SEvent guiEvent(gui::IGUIElement* caller, gui::EGUI_EVENT_TYPE type)
{
    SEvent event;
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.Caller = caller;
    event.GUIEvent.Element = nullptr;
    event.GUIEvent.EventType = type;
    return event;
}

std::wstring textOf(const gui::IGUIElement* element)
{
    return std::wstring(element->getText());
}

std::vector<core::rect<s32>> pictureRects()
{
    std::vector<core::rect<s32>> rects;
    for (u32 i = 0; i < gameMeasurer().bodies.size(); ++i)
        rects.push_back(gameMeasurer().bodies[i].image->getRelativePosition());
    return rects;
}
} // namespace

// The NULL device with the main panel's "Measurer" button, placed away from its usual spot so
// that the "Close" button's place shows where it came from.
class MeasurerView : public NullDeviceTest
{
protected:
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        measurerButton = gContext.guiEnvironment->addButton(core::rect<s32>(500, 50, 580, 69),
                                                            nullptr, 780, L"Measurer");
        gameMeasurer().init();
    }

    void TearDown() override
    {
        gameMeasurer().close();
        gameMeasurer().init();
        NullDeviceTest::TearDown();
    }

    gui::IGUIFont* font() const
    {
        gui::IGUIFont* skinFont = gContext.guiEnvironment->getSkin()->getFont();
        return skinFont ? skinFont : gContext.guiEnvironment->getBuiltInFont();
    }

    s32 textWidth(const wchar_t* text) const
    {
        return static_cast<s32>(font()->getDimension(text).Width);
    }

    s32 textHeight(const wchar_t* text) const
    {
        return static_cast<s32>(font()->getDimension(text).Height);
    }

    //! Moves the view so that a distance shows at the column.
    void panTo(f32 distance, s32 column)
    {
        gameMeasurer().panX = distance - column / (2 * gameMeasurer().scale);
        gameMeasurer().layout();
    }

    gui::IGUIButton* measurerButton = nullptr;
};

TEST_F(MeasurerView, OpensAtTheStartValuesWithTheSunHalfShownAndTheLabelsAtTheEdges)
{
    gameMeasurer().open();
    ASSERT_TRUE(gameMeasurer().isActive());
    EXPECT_FALSE(gContext.sceneManager->getRootSceneNode()->isVisible());
    ASSERT_EQ(gameMeasurer().bodies.size(), measurerBodyCount());

    // The Sun: 2 x 256 + 1 pixels wide, centred on column 0 and on the window's middle row.
    const GameMeasurer::Body& sun = gameMeasurer().bodies[0];
    EXPECT_EQ(sun.image->getRelativePosition(), core::rect<s32>(-256, 44, 257, 557));
    EXPECT_TRUE(sun.image->isVisible());
    EXPECT_EQ(textOf(sun.label), L"<-Sun");
    EXPECT_EQ(sun.label->getRelativePosition(),
              core::rect<s32>(0, 32, textWidth(L"<-Sun"), 32 + textHeight(L"<-Sun")));

    // Mercury to Neptune lie far right: stacked at the right edge from row 32 in table order.
    const s32 lineHeight = textHeight(L"Qq");
    for (u32 i = 1; i < measurerBodyCount(); ++i)
    {
        const GameMeasurer::Body& body = gameMeasurer().bodies[i];
        const std::wstring expected =
            std::wstring(core::stringw(measurerBody(i).name).c_str()) + L"->";
        EXPECT_EQ(textOf(body.label), expected);
        const s32 w = textWidth(expected.c_str());
        const s32 top = 32 + static_cast<s32>(i - 1) * lineHeight;
        EXPECT_EQ(body.label->getRelativePosition(),
                  core::rect<s32>(800 - w, top, 800, top + textHeight(expected.c_str())))
            << "label of " << i;
        EXPECT_TRUE(body.label->isOverrideColorEnabled());
        EXPECT_EQ(body.label->getOverrideColor().color, 0x80FFFFFFu);

        // Pictures sit on their own columns, off screen to the right at this zoom.
        const s32 x = gameMeasurer().toScreenX(measurerDistance(measurerBody(i)));
        const core::rect<s32> picture = body.image->getRelativePosition();
        EXPECT_LE(std::abs((picture.UpperLeftCorner.X + picture.LowerRightCorner.X) / 2 - x), 1);
        EXPECT_GT(picture.UpperLeftCorner.X, 800);
    }
}

TEST_F(MeasurerView, ElementsInDrawingOrderAndPlace)
{
    const u32 rootChildrenBefore =
        gContext.guiEnvironment->getRootGUIElement()->getChildren().size();
    gameMeasurer().open();
    ASSERT_TRUE(gameMeasurer().isActive());
    EXPECT_EQ(gameMeasurer().root->getParent(), gContext.guiEnvironment->getRootGUIElement());
    EXPECT_EQ(gameMeasurer().root->getRelativePosition(), core::rect<s32>(0, 0, 800, 600));

    const core::list<gui::IGUIElement*>& children = gameMeasurer().root->getChildren();
    std::vector<gui::IGUIElement*> order;
    for (auto it = children.begin(); it != children.end(); ++it)
        order.push_back(*it);
    ASSERT_EQ(order.size(), 2 * measurerBodyCount() + 7);
    for (u32 i = 0; i < measurerBodyCount(); ++i)
    {
        EXPECT_EQ(order[2 * i], gameMeasurer().bodies[i].image);
        EXPECT_EQ(order[2 * i + 1], gameMeasurer().bodies[i].label);
    }
    gui::IGUIElement* const* rest = &order[2 * measurerBodyCount()];
    EXPECT_EQ(textOf(rest[0]), L"[i] Hold left mouse button and drag to navigate\n"
                               L"[i] Use mouse wheel to zoom in/out");
    // The bottom lines are as tall as the font needs (10 pixels a line here), above the edge.
    EXPECT_EQ(rest[0]->getRelativePosition(), core::rect<s32>(12, 568, 788, 596));
    EXPECT_EQ(rest[1], gameMeasurer().ruler);
    EXPECT_EQ(rest[1]->getRelativePosition().UpperLeftCorner, core::position2d<s32>(-112, 514));
    EXPECT_EQ(rest[2], gameMeasurer().net);
    EXPECT_EQ(rest[2]->getRelativePosition(), core::rect<s32>(-112, 64, 912, 534));
    EXPECT_EQ(rest[3], gameMeasurer().line);
    EXPECT_EQ(rest[3]->getRelativePosition().UpperLeftCorner, core::position2d<s32>(-112, 300));
    EXPECT_EQ(rest[4], gameMeasurer().scaleText);
    EXPECT_EQ(textOf(rest[4]), L"1740000 km (0.012 au)");
    EXPECT_EQ(rest[4]->getRelativePosition(), core::rect<s32>(16, 554, 784, 566));
    EXPECT_EQ(textOf(rest[5]), L"Mouse Pointing At");
    EXPECT_EQ(rest[5]->getRelativePosition(), core::rect<s32>(16, 568, 788, 580));
    EXPECT_EQ(rest[6], gameMeasurer().pointerText);
    EXPECT_EQ(textOf(rest[6]), L"0");
    EXPECT_EQ(rest[6]->getRelativePosition(), core::rect<s32>(16, 580, 788, 596));

    // "Close" comes last, above everything, on the "Measurer" button's rectangle.
    const core::list<gui::IGUIElement*>& top =
        gContext.guiEnvironment->getRootGUIElement()->getChildren();
    EXPECT_EQ(top.size(), rootChildrenBefore + 2);
    EXPECT_EQ(*top.getLast(), gameMeasurer().closeButton);
    EXPECT_EQ(gameMeasurer().closeButton->getType(), gui::EGUIET_BUTTON);
    EXPECT_EQ(textOf(gameMeasurer().closeButton), L"Close");
    EXPECT_EQ(std::wstring(gameMeasurer().closeButton->getToolTipText().c_str()), L"Exit Measurer");
    EXPECT_EQ(gameMeasurer().closeButton->getRelativePosition(), core::rect<s32>(500, 50, 580, 69));

    // No archive is mounted: every picture is missing, and the view works all the same.
    EXPECT_EQ(gameMeasurer().root->getImage(), nullptr);
    EXPECT_EQ(gameMeasurer().bodies[0].image->getImage(), nullptr);
}

TEST_F(MeasurerView, LaidOutFromTheConfiguredWindowSize)
{
    gSettings.width = 1024;
    gSettings.height = 768;
    gameMeasurer().open();
    EXPECT_EQ(gameMeasurer().root->getRelativePosition(), core::rect<s32>(0, 0, 1024, 768));
    EXPECT_EQ(gameMeasurer().bodies[0].image->getRelativePosition(),
              core::rect<s32>(-256, 128, 257, 641));
    EXPECT_EQ(gameMeasurer().bodies[1].label->getRelativePosition().LowerRightCorner.X, 1024);
    EXPECT_EQ(gameMeasurer().ruler->getRelativePosition().UpperLeftCorner,
              core::position2d<s32>(0, 682));
    EXPECT_EQ(gameMeasurer().net->getRelativePosition(), core::rect<s32>(0, 64, 1024, 702));
    EXPECT_EQ(gameMeasurer().line->getRelativePosition().UpperLeftCorner,
              core::position2d<s32>(0, 384));
    EXPECT_EQ(gameMeasurer().pointerText->getRelativePosition(),
              core::rect<s32>(16, 748, 1012, 764));
}

TEST_F(MeasurerView, AWideWindowIsGriddedEdgeToEdgeAndBothHintLinesFit)
{
    gSettings.width = 1920;
    gSettings.height = 1080;
    gameMeasurer().open();
    // The grid's copies lie side by side, lined up with the centred one, over the whole width.
    std::vector<core::rect<s32>> grid;
    for (gui::IGUIElement* child : gameMeasurer().root->getChildren())
    {
        if (child->getType() == gui::EGUIET_IMAGE &&
            child->getRelativePosition().UpperLeftCorner.Y == 64 &&
            child->getRelativePosition().getWidth() == 1024)
            grid.push_back(child->getRelativePosition());
    }
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_EQ(grid[1], gameMeasurer().net->getRelativePosition());
    EXPECT_EQ(grid[1].UpperLeftCorner.X, (1920 - 1024) / 2);
    EXPECT_LE(grid.front().UpperLeftCorner.X, 0);
    EXPECT_GE(grid.back().LowerRightCorner.X, 1920);
    for (size_t i = 1; i < grid.size(); ++i)
        EXPECT_EQ(grid[i].UpperLeftCorner.X, grid[i - 1].LowerRightCorner.X);

    // Both lines of the hint fit inside its box and the window.
    gui::IGUIElement* hint = nullptr;
    for (gui::IGUIElement* child : gameMeasurer().root->getChildren())
    {
        if (textOf(child).rfind(L"[i] Hold", 0) == 0)
            hint = child;
    }
    ASSERT_NE(hint, nullptr);
    gui::IGUIFont* font = gContext.guiEnvironment->getSkin()->getFont();
    const s32 lines = static_cast<s32>(font->getDimension(L"Qq").Height) * 2;
    EXPECT_GE(hint->getRelativePosition().getHeight(), lines);
    EXPECT_LE(hint->getRelativePosition().LowerRightCorner.Y, 1080);
}

TEST_F(MeasurerView, DraggingMovesEveryPictureSideways)
{
    gameMeasurer().open();
    const std::vector<core::rect<s32>> before = pictureRects();

    EXPECT_FALSE(gameMeasurer().handleEvent(mouseEvent(EMIE_LMOUSE_PRESSED_DOWN, 300, 300)));
    EXPECT_FALSE(gameMeasurer().handleEvent(mouseEvent(EMIE_MOUSE_MOVED, 350, 320)));
    // The move counts from where the drag began; the height of the pointer plays no part.
    EXPECT_FALSE(gameMeasurer().handleEvent(mouseEvent(EMIE_MOUSE_MOVED, 400, 100)));
    const std::vector<core::rect<s32>> after = pictureRects();
    for (u32 i = 0; i < after.size(); ++i)
    {
        EXPECT_NEAR(after[i].UpperLeftCorner.X, before[i].UpperLeftCorner.X + 100, 1) << i;
        EXPECT_NEAR(after[i].LowerRightCorner.X, before[i].LowerRightCorner.X + 100, 1) << i;
        EXPECT_EQ(after[i].UpperLeftCorner.Y, before[i].UpperLeftCorner.Y) << i;
        EXPECT_EQ(after[i].LowerRightCorner.Y, before[i].LowerRightCorner.Y) << i;
    }
    // The Sun's centre is now near column 100: its label fits there, centred on the top row.
    const s32 sunX = gameMeasurer().toScreenX(0);
    EXPECT_NEAR(sunX, 100, 1);
    const s32 w = textWidth(L"Sun");
    EXPECT_EQ(textOf(gameMeasurer().bodies[0].label), L"Sun");
    EXPECT_EQ(gameMeasurer().bodies[0].label->getRelativePosition(),
              core::rect<s32>(sunX - w / 2, 32, sunX - w / 2 + w, 32 + textHeight(L"Sun")));
    EXPECT_EQ(textOf(gameMeasurer().pointerText), L"0");

    // After the release, moving the pointer reads out instead of panning.
    gameMeasurer().handleEvent(mouseEvent(EMIE_LMOUSE_LEFT_UP, 400, 100));
    const f32 pan = gameMeasurer().panX;
    gameMeasurer().handleEvent(mouseEvent(EMIE_MOUSE_MOVED, 700, 100));
    EXPECT_EQ(gameMeasurer().panX, pan);
    EXPECT_EQ(pictureRects(), after);
    EXPECT_NE(textOf(gameMeasurer().pointerText), L"0");
}

TEST_F(MeasurerView, WheelZoomsAroundThePointer)
{
    gameMeasurer().open();
    panTo(149600, 420); // Earth on screen
    const s32 earthColumn = gameMeasurer().toScreenX(149600);
    const f32 pointedBefore = gameMeasurer().toWorldX(earthColumn);
    const std::vector<core::rect<s32>> before = pictureRects();

    EXPECT_FALSE(gameMeasurer().handleEvent(mouseEvent(EMIE_MOUSE_WHEEL, earthColumn, 300, 1.0f)));
    EXPECT_FLOAT_EQ(gameMeasurer().zoom, 512.0f * MEASURER_WHEEL_STEP);
    EXPECT_EQ(textOf(gameMeasurer().scaleText), L"1420408 km (0.009 au)");
    EXPECT_NEAR(gameMeasurer().toWorldX(earthColumn), pointedBefore, 1e-3f * 149600 / 1000);
    const core::rect<s32> earth = gameMeasurer().bodies[3].image->getRelativePosition();
    EXPECT_LE(std::abs(earth.getCenter().X - earthColumn), 1);

    // Every picture grows by one step, up to the whole pixels at each edge.
    const std::vector<core::rect<s32>> after = pictureRects();
    EXPECT_EQ(after[0].getWidth(), 628);
    for (u32 i = 0; i < after.size(); ++i)
    {
        const f32 grown = (before[i].getWidth() - 1) * MEASURER_WHEEL_STEP;
        EXPECT_NEAR(after[i].getWidth() - 1, grown, 2.0f) << i;
    }

    // A step down shrinks by as much around the pointer just the same.
    gameMeasurer().handleEvent(mouseEvent(EMIE_MOUSE_WHEEL, earthColumn, 300, -1.0f));
    EXPECT_FLOAT_EQ(gameMeasurer().zoom, 512.0f);
    EXPECT_NEAR(gameMeasurer().toWorldX(earthColumn), pointedBefore, 1e-3f * 149600 / 1000);
}

TEST_F(MeasurerView, PointerReadsTheDistanceFromTheSunsCentre)
{
    gameMeasurer().open();
    struct Case
    {
        f32 panX;
        s32 column;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {0, 0, L"0 m"},
        // 640 pixels are the ruler's length.
        {0, 640, L"1740000 km (0.012 au)"},
        // Left of the Sun the distance still counts upward.
        {-1000, 0, L"1000000 km (0.007 au)"},
        {0, -64, L"174000 km (0.001 au)"},
    };
    for (const Case& c : cases)
    {
        gameMeasurer().panX = c.panX;
        EXPECT_FALSE(gameMeasurer().handleEvent(mouseEvent(EMIE_MOUSE_MOVED, c.column, 200)));
        EXPECT_EQ(textOf(gameMeasurer().pointerText), c.expected) << "column " << c.column;
    }
}

TEST_F(MeasurerView, CloseRestoresTheSceneAndReopeningKeepsPanAndZoom)
{
    gui::IGUIElement* guiRoot = gContext.guiEnvironment->getRootGUIElement();
    const u32 childrenBefore = guiRoot->getChildren().size();
    gameMeasurer().open();
    gameMeasurer().handleEvent(mouseEvent(EMIE_LMOUSE_PRESSED_DOWN, 300, 300));
    gameMeasurer().handleEvent(mouseEvent(EMIE_MOUSE_MOVED, 250, 300));
    gameMeasurer().handleEvent(mouseEvent(EMIE_LMOUSE_LEFT_UP, 250, 300));
    gameMeasurer().handleEvent(mouseEvent(EMIE_MOUSE_WHEEL, 200, 300, 1.0f));
    const f32 pan = gameMeasurer().panX;
    const f32 zoom = gameMeasurer().zoom;
    const std::vector<core::rect<s32>> pictures = pictureRects();
    const std::wstring ruler = textOf(gameMeasurer().scaleText);

    // Keys and other GUI events pass through untouched; only the "Close" click is taken.
    EXPECT_FALSE(gameMeasurer().handleEvent(guiEvent(measurerButton, gui::EGET_BUTTON_CLICKED)));
    EXPECT_FALSE(gameMeasurer().handleEvent(
        guiEvent(gameMeasurer().closeButton, gui::EGET_ELEMENT_HOVERED)));
    SEvent key;
    key.EventType = EET_KEY_INPUT_EVENT;
    key.KeyInput.Key = KEY_ESCAPE;
    key.KeyInput.PressedDown = true;
    key.KeyInput.Char = 0;
    key.KeyInput.Shift = false;
    key.KeyInput.Control = false;
    EXPECT_FALSE(gameMeasurer().handleEvent(key));
    ASSERT_TRUE(gameMeasurer().isActive());

    EXPECT_TRUE(
        gameMeasurer().handleEvent(guiEvent(gameMeasurer().closeButton, gui::EGET_BUTTON_CLICKED)));
    EXPECT_FALSE(gameMeasurer().isActive());
    EXPECT_EQ(gameMeasurer().closeButton, nullptr);
    EXPECT_TRUE(gContext.sceneManager->getRootSceneNode()->isVisible());
    EXPECT_EQ(guiRoot->getChildren().size(), childrenBefore);
    EXPECT_FALSE(gameMeasurer().handleEvent(mouseEvent(EMIE_MOUSE_WHEEL, 200, 300, 1.0f)));
    EXPECT_EQ(gameMeasurer().zoom, zoom);

    gameMeasurer().open();
    ASSERT_TRUE(gameMeasurer().isActive());
    EXPECT_EQ(gameMeasurer().panX, pan);
    EXPECT_EQ(gameMeasurer().zoom, zoom);
    EXPECT_EQ(pictureRects(), pictures);
    EXPECT_EQ(textOf(gameMeasurer().scaleText), ruler);
    EXPECT_EQ(gameMeasurer().bodies.size(), measurerBodyCount());
}

TEST_F(MeasurerView, ExtremeZoomHidesWhatLeavesTheIntegerRangeUntilItComesBack)
{
    gameMeasurer().open();
    const std::vector<core::rect<s32>> start = pictureRects();

    // A billion pixels per Sun: every planet's column lies beyond 2^31.
    gameMeasurer().zoom = 1073741824.0f;
    gameMeasurer().updateScale();
    EXPECT_TRUE(gameMeasurer().bodies[0].image->isVisible());
    EXPECT_TRUE(gameMeasurer().bodies[0].label->isVisible());
    for (u32 i = 1; i < measurerBodyCount(); ++i)
    {
        EXPECT_FALSE(gameMeasurer().bodies[i].image->isVisible()) << i;
        EXPECT_FALSE(gameMeasurer().bodies[i].label->isVisible()) << i;
    }

    // Four times more, and the Sun's own picture no longer fits; its label still shows.
    gameMeasurer().zoom = 4294967296.0f;
    gameMeasurer().updateScale();
    EXPECT_FALSE(gameMeasurer().bodies[0].image->isVisible());
    EXPECT_TRUE(gameMeasurer().bodies[0].label->isVisible());
    EXPECT_EQ(textOf(gameMeasurer().bodies[0].label), L"<-Sun");

    // Panned to the far side of everything, nothing is placed at all.
    gameMeasurer().zoom = 512;
    gameMeasurer().panX = 1e30f;
    gameMeasurer().updateScale();
    for (u32 i = 0; i < measurerBodyCount(); ++i)
        EXPECT_FALSE(gameMeasurer().bodies[i].label->isVisible()) << i;

    // Back at the start values, everything is where it was.
    gameMeasurer().panX = 0;
    gameMeasurer().updateScale();
    EXPECT_EQ(pictureRects(), start);
    for (u32 i = 0; i < measurerBodyCount(); ++i)
    {
        EXPECT_TRUE(gameMeasurer().bodies[i].image->isVisible()) << i;
        EXPECT_TRUE(gameMeasurer().bodies[i].label->isVisible()) << i;
    }
}

TEST_F(MeasurerView, LongWheelRunsInBothDirectionsStayConsistent)
{
    gameMeasurer().open();
    // Up to the largest zoom and back down to the smallest; at every step a body shows exactly
    // when its column is a 32-bit integer, and the pointer's distance stays put.
    for (int step = 0; step < 800; ++step)
    {
        const f32 wheel = step < 400 ? 1.0f : -1.0f;
        const f32 pointed = gameMeasurer().toWorldX(10);
        gameMeasurer().handleEvent(mouseEvent(EMIE_MOUSE_WHEEL, 10, 300, wheel));
        EXPECT_NEAR(gameMeasurer().toWorldX(10), pointed, 1e-3f) << "step " << step;
        for (u32 i = 0; i < measurerBodyCount(); ++i)
        {
            s32 column = 0;
            const bool inRange =
                gameMeasurer().toScreenXChecked(gameMeasurer().bodies[i].distance, column);
            ASSERT_EQ(gameMeasurer().bodies[i].label->isVisible(), inRange)
                << "step " << step << " body " << i;
        }
    }
    EXPECT_LT(gameMeasurer().zoom, 512.0f);
}
