/*
 * Tests message boxes shown by showMessageBox: their size against the skin's text-width limits,
 * how overlong text is cut, the modal state they hold, closing by button or Escape, and keeping
 * them inside the 800 x 600 window. Boxes are found by walking the GUI tree from the root, because
 * each sits below a modal screen rather than directly on the root. Stacked boxes are reached
 * through openMessageBoxCount and topMessageBox. Dragging is simulated by posting raw mouse
 * events, each followed by keepModalWindowsInsideWindow.
 */
#include "ui/messageBox.h"

#include "core/appContext.h"
#include "core/simClock.h"
#include "tests/ui/dispatchFixture.h"
#include "view/frame.h"
#include "view/modalWindows.h"

#include <gtest/gtest.h>
#include <string>

using namespace irr;

namespace
{

//! The message box below the GUI root (message boxes sit on a modal screen), or null.
gui::IGUIElement* findMessageBox(gui::IGUIElement* element)
{
    // Depth-first: a direct child of the right type is returned before its own children are
    // searched. With several boxes open, the first one in child order wins.
    for (gui::IGUIElement* child : element->getChildren())
    {
        if (child->getType() == gui::EGUIET_MESSAGE_BOX)
            return child;
        if (gui::IGUIElement* found = findMessageBox(child))
            return found;
    }
    return nullptr;
}

// Only direct children are matched; nested elements are not searched.
core::array<gui::IGUIElement*> childrenOfType(gui::IGUIElement* element,
                                              gui::EGUI_ELEMENT_TYPE type)
{
    core::array<gui::IGUIElement*> found;
    for (gui::IGUIElement* child : element->getChildren())
    {
        if (child->getType() == type)
            found.push_back(child);
    }
    return found;
}

} // namespace

class MessageBoxTest : public InputTest
{
protected:
    gui::IGUIElement* root() const { return gContext.guiEnvironment->getRootGUIElement(); }
    // Width in pixels of the text in the skin's default font.
    s32 textWidth(const wchar_t* text) const
    {
        return static_cast<s32>(
            gContext.guiSkin->getFont(gui::EGDF_DEFAULT)->getDimension(text).Width);
    }
};

TEST_F(MessageBoxTest, BoxIsWideEnoughForItsLongestLine)
{
    const wchar_t* text =
        L"Short line\n"
        L"A much longer line that is wider than the engine would let a message "
        L"box grow on its own, with a few more words and then some more words again\n"
        L"Short again";
    const s32 widest = textWidth(
        L"A much longer line that is wider than the engine would let a "
        L"message box grow on its own, with a few more words and then some more words again");
    // Guard on the fixture itself: if the long line already fit within the skin's limit, the test
    // would pass without showMessageBox doing anything.
    ASSERT_GT(widest, gContext.guiSkin->getSize(gui::EGDS_MESSAGE_BOX_MAX_TEXT_WIDTH))
        << "the fixture must be wider than the engine's own limit";

    // showMessageBox must rewrite the skin's max and min text widths from the widest line. Both
    // end at fixed offsets above it, so the engine's own limit no longer forces a wrap.
    showMessageBox(L"Wide", text);

    EXPECT_EQ(gContext.guiSkin->getSize(gui::EGDS_MESSAGE_BOX_MAX_TEXT_WIDTH), widest + 92);
    EXPECT_EQ(gContext.guiSkin->getSize(gui::EGDS_MESSAGE_BOX_MIN_TEXT_WIDTH), widest + 56);
    gui::IGUIElement* box = findMessageBox(root());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->getText(), L"Wide");
    core::array<gui::IGUIElement*> texts = childrenOfType(box, gui::EGUIET_STATIC_TEXT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_STREQ(texts[0]->getText(), text);
    // Three lines and no more: nothing was wrapped.
    const s32 lineHeight =
        textWidth(L"") >= 0
            ? static_cast<s32>(
                  gContext.guiSkin->getFont(gui::EGDF_DEFAULT)->getDimension(L"Ag").Height)
            : 0;
    EXPECT_GE(texts[0]->getRelativePosition().getWidth(), widest);
    // Three lines fit under four line heights; a single wrap would add a fourth.
    EXPECT_LT(texts[0]->getRelativePosition().getHeight(), 4 * lineHeight);
    EXPECT_GT(box->getRelativePosition().getWidth(), widest);
    EXPECT_TRUE(modalWindowOpen());
}

TEST_F(MessageBoxTest, SingleCloseButtonEndsTheModalState)
{
    // The cancel caption is set before the box is built, so the box's single button is expected to
    // carry it.
    gContext.guiSkin->setDefaultText(gui::EGDT_MSG_BOX_CANCEL, L"Close");
    showMessageBox(L"Mars", L"The red planet.");
    gui::IGUIElement* box = findMessageBox(root());
    ASSERT_NE(box, nullptr);
    // Besides the title bar's close cross, one button.
    core::array<gui::IGUIElement*> buttons = childrenOfType(box, gui::EGUIET_BUTTON);
    // The title bar's close cross is a button child too. It is dropped if present, so only the
    // box's own buttons are counted.
    const s32 cross = buttons.linear_search(static_cast<gui::IGUIWindow*>(box)->getCloseButton());
    if (cross >= 0)
        buttons.erase(cross);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_STREQ(buttons[0]->getText(), L"Close");
    ASSERT_TRUE(modalWindowOpen());

    clickElement(buttons[0]);
    EXPECT_FALSE(modalWindowOpen());
    EXPECT_EQ(findMessageBox(root()), nullptr);
}

TEST_F(MessageBoxTest, EscapeClosesTheBoxRatherThanTheProgram)
{
    showMessageBox(L"Help", L"Keys and buttons.");
    ASSERT_TRUE(modalWindowOpen());

    // Both press and release are posted. exitRequested must stay false because the open box takes
    // the key.
    postKey(KEY_ESCAPE, true);
    postKey(KEY_ESCAPE, false);
    EXPECT_FALSE(fadeState().exitRequested);
    EXPECT_FALSE(modalWindowOpen());
    EXPECT_EQ(findMessageBox(root()), nullptr);
}

TEST_F(MessageBoxTest, AnyTextKeepsTheBoxAndItsCloseButtonOnScreen)
{
    // 400 lines overflow the height, and 8000 characters on one line overflow the width. In both
    // cases the box must still fit the window.
    std::wstring manyLines;
    for (int i = 0; i < 400; ++i)
        manyLines +=
            L"Line " + std::to_wstring(i) + L" of a description far taller than a window\n";
    const std::wstring oneLongLine(8000, L'w');
    const std::wstring cases[] = {manyLines, oneLongLine};
    for (const std::wstring& text : cases)
    {
        SCOPED_TRACE(text.size());
        showMessageBox(L"Long", text.c_str());
        gui::IGUIElement* box = findMessageBox(root());
        ASSERT_NE(box, nullptr);
        const core::rect<s32> screen(0, 0, 800, 600);
        EXPECT_TRUE(screen.isRectCollided(box->getAbsolutePosition()));
        EXPECT_GE(box->getAbsolutePosition().UpperLeftCorner.X, 0);
        EXPECT_GE(box->getAbsolutePosition().UpperLeftCorner.Y, 0);
        EXPECT_LE(box->getAbsolutePosition().LowerRightCorner.X, 800);
        EXPECT_LE(box->getAbsolutePosition().LowerRightCorner.Y, 600);
        core::array<gui::IGUIElement*> buttons = childrenOfType(box, gui::EGUIET_BUTTON);
        ASSERT_FALSE(buttons.empty());
        // The last button child is checked: its lower right corner must be inside the window, so
        // it can be reached.
        const core::rect<s32> close = buttons[buttons.size() - 1]->getAbsolutePosition();
        EXPECT_LE(close.LowerRightCorner.Y, 600);
        EXPECT_LE(close.LowerRightCorner.X, 800);
        // The box shows the start of the text and says that the rest is left out.
        core::array<gui::IGUIElement*> texts = childrenOfType(box, gui::EGUIET_STATIC_TEXT);
        ASSERT_EQ(texts.size(), 1u);
        const std::wstring shown = texts[0]->getText();
        // The text starts as given and ends with the "[...]" marker, so it was cut rather than
        // shown whole.
        EXPECT_EQ(shown.compare(0, 4, text.substr(0, 4)), 0);
        EXPECT_EQ(shown.substr(shown.size() - 5), L"[...]");
        // Removes the box's parent, the modal screen, so the next case starts with no box open.
        box->getParent()->remove();
    }
}

namespace
{

//! The box's own Close button (not the title bar's cross).
gui::IGUIElement* closeButtonOf(gui::IGUIElement* box)
{
    // The title bar's cross is excluded, and the first other button child is returned.
    gui::IGUIElement* cross = static_cast<gui::IGUIWindow*>(box)->getCloseButton();
    for (gui::IGUIElement* child : box->getChildren())
        if (child->getType() == gui::EGUIET_BUTTON && child != cross)
            return child;
    return nullptr;
}

} // namespace

TEST_F(MessageBoxTest, StackedBoxesHoldTheKeysUntilTheLastOneCloses)
{
    // A description, and a time-lapse report on top of it.
    showMessageBox(L"Earth", L"Our planet.");
    showMessageBox(L"Time-lapse", L"Time-lapse stopped.\nNo frame was saved.");
    ASSERT_EQ(openMessageBoxCount(), 2u);
    ASSERT_STREQ(topMessageBox()->getText(), L"Time-lapse");

    // Closing the top box leaves the lower box open and the modal state in place.
    clickElement(closeButtonOf(topMessageBox()));
    ASSERT_EQ(openMessageBoxCount(), 1u);
    EXPECT_STREQ(topMessageBox()->getText(), L"Earth");
    EXPECT_TRUE(modalWindowOpen());
    // 5 is posted while a box is still open. The rate staying at MINUTE_PER_SECOND_RATE shows that
    // the key did not act.
    postKey(KEY_KEY_5, true);
    postKey(KEY_KEY_5, false);
    EXPECT_EQ(simulatedSecondsPerRealSecond(), MINUTE_PER_SECOND_RATE)
        << "a key acted behind the description";

    // Escape closes the box left, and only that: the program goes on and the keys act again.
    postKey(KEY_ESCAPE, true);
    postKey(KEY_ESCAPE, false);
    EXPECT_EQ(openMessageBoxCount(), 0u);
    EXPECT_FALSE(modalWindowOpen());
    EXPECT_FALSE(fadeState().exitRequested);
    // With no box left, the same key now changes the rate.
    postKey(KEY_KEY_5, true);
    EXPECT_EQ(simulatedSecondsPerRealSecond(), THIRTY_DAYS_PER_SECOND_RATE);
}

TEST_F(MessageBoxTest, EscapeClosesTheTopBoxWhereverTheFocusIs)
{
    showMessageBox(L"Earth", L"Our planet.");
    showMessageBox(L"Mars", L"The red planet.");
    // The focus on the lower box: Escape still takes the top one first.
    gContext.guiEnvironment->setFocus(findMessageBox(root()));
    postKey(KEY_ESCAPE, true);
    postKey(KEY_ESCAPE, false);
    ASSERT_EQ(openMessageBoxCount(), 1u);
    EXPECT_STREQ(topMessageBox()->getText(), L"Earth");
}

TEST_F(MessageBoxTest, BoxDraggedAgainstAnEdgeStaysWithinReach)
{
    showMessageBox(L"Earth", L"Our planet.");
    gui::IGUIElement* box = topMessageBox();
    ASSERT_NE(box, nullptr);
    const core::rect<s32> window(0, 0, 800, 600);
    // Dragged by its title bar towards each corner, the pointer stopping at the window's edge.
    const core::position2d<s32> corners[] = {{799, 599}, {0, 0}, {799, 0}, {0, 599}};
    for (const core::position2d<s32>& corner : corners)
    {
        SCOPED_TRACE(corner.X * 1000 + corner.Y);
        const core::rect<s32> area = box->getAbsolutePosition();
        SEvent event;
        event.EventType = EET_MOUSE_INPUT_EVENT;
        event.MouseInput = SEvent::SMouseInput();
        // The press point is 10 right of and 5 below the box's upper-left corner, on its title
        // bar.
        event.MouseInput.X = area.UpperLeftCorner.X + 10;
        event.MouseInput.Y = area.UpperLeftCorner.Y + 5;
        event.MouseInput.Event = EMIE_MOUSE_MOVED;
        device->postEventFromUser(event);
        event.MouseInput.Event = EMIE_LMOUSE_PRESSED_DOWN;
        event.MouseInput.ButtonStates = EMBSM_LEFT;
        device->postEventFromUser(event);
        for (int step = 1; step <= 10; ++step)
        {
            event.MouseInput.Event = EMIE_MOUSE_MOVED;
            // Ten moves, each step/10 of the way from the press point to the corner; step 5, for
            // example, is halfway. The box is kept inside the window after every move, as a frame
            // would do.
            event.MouseInput.X =
                area.UpperLeftCorner.X + 10 + (corner.X - area.UpperLeftCorner.X - 10) * step / 10;
            event.MouseInput.Y =
                area.UpperLeftCorner.Y + 5 + (corner.Y - area.UpperLeftCorner.Y - 5) * step / 10;
            device->postEventFromUser(event);
            keepModalWindowsInsideWindow();
        }
        event.MouseInput.Event = EMIE_LMOUSE_LEFT_UP;
        event.MouseInput.ButtonStates = 0;
        device->postEventFromUser(event);
        keepModalWindowsInsideWindow();

        const core::rect<s32> after = box->getAbsolutePosition();
        EXPECT_TRUE(after.UpperLeftCorner.X >= 0 && after.UpperLeftCorner.Y >= 0 &&
                    after.LowerRightCorner.X <= 800 && after.LowerRightCorner.Y <= 600)
            << after.UpperLeftCorner.X << "," << after.UpperLeftCorner.Y;
        // The close button's centre lying inside the window means the button can still be clicked.
        EXPECT_TRUE(window.isPointInside(closeButtonOf(box)->getAbsolutePosition().getCenter()));
    }
    // Still closes with its button.
    clickElement(closeButtonOf(box));
    EXPECT_FALSE(modalWindowOpen());
}

TEST_F(MessageBoxTest, KeepInsideWindowMovesByAsLittleAsItTakes)
{
    const struct
    {
        core::rect<s32> before;
        core::position2d<s32> expectedCorner;
    } cases[] = {
        {{100, 100, 300, 200}, {100, 100}},   // inside: stays
        {{700, 550, 900, 650}, {600, 500}},   // past the lower right corner
        {{-150, -80, 50, 20}, {0, 0}},        // past the upper left corner
        {{-2000, 300, -1800, 400}, {0, 300}}, // wholly outside on the left
        {{-50, -50, 950, 750}, {0, 0}},       // larger than the window: the corner shows
        {{200, 900, 1200, 1000}, {0, 500}},   // wider than the window, below it
    };
    // keepInsideWindow shifts a rect by the least needed to fit 800 x 600 and never resizes it.
    // For example, 700,550 to 900,650 is 200 x 100, so it moves to 600,500 (800 - 200, 600 - 100).
    // A rect larger than the window is placed with its upper-left corner at the window's edge.
    for (const auto& c : cases)
    {
        // A static text added to the root serves as a plain element with an absolute position.
        gui::IGUIElement* element =
            gContext.guiEnvironment->addStaticText(L"x", c.before, true, false, nullptr, -1, true);
        keepInsideWindow(element);
        EXPECT_EQ(element->getAbsolutePosition().UpperLeftCorner, c.expectedCorner)
            << c.before.UpperLeftCorner.X << "," << c.before.UpperLeftCorner.Y;
        EXPECT_EQ(element->getAbsolutePosition().getSize(), c.before.getSize());
        element->remove();
    }
}
