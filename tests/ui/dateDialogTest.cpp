/*
 * Drives the date dialog through the fixture's real event route. F5 or a click on the date panel
 * opens it, the test fills its six edit boxes and its UTC or local combo box, and OK, Enter, Now,
 * Cancel or Escape ends it. SetUp starts the simulated clock at SOME_MOMENT, so a refused or
 * cancelled entry shows as the clock still reading exactly that value. The helpers find the
 * dialog's direct children by element type in window order. The tests therefore take the six edit
 * boxes to be the dialog's only ones, and the message line to be its last static text.
 */
#include "ui/dateDialog.h"

#include "core/appContext.h"
#include "core/calendar.h"
#include "core/simClock.h"
#include "tests/support/timeZone.h"
#include "tests/ui/dispatchFixture.h"
#include "view/frame.h"
#include "view/interface.h"
#include "view/modalWindows.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace irr;

namespace
{

//! 2026-12-16 18:18:00 UTC.
constexpr double SOME_MOMENT = 1797445080.0;

// The helpers on top of InputTest return empty or null when no dialog is open, except message,
// which expects one.
class DateDialogTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        // Every test starts from the same moment, so the expected values below can compare against
        // SOME_MOMENT directly.
        startSimulatedClock(SOME_MOMENT);
    }

    // Edit boxes in child order, which enter and shownFields take as year, month, day, hour,
    // minute and second.
    std::vector<gui::IGUIEditBox*> fields() const
    {
        std::vector<gui::IGUIEditBox*> found;
        if (gui::IGUIWindow* window = dateDialogWindow())
            for (gui::IGUIElement* child : window->getChildren())
                if (child->getType() == gui::EGUIET_EDIT_BOX)
                    found.push_back(static_cast<gui::IGUIEditBox*>(child));
        return found;
    }

    // The first direct child of the type, narrowed by an exact caption match when text is given.
    // It gives null when nothing matches, so a caller that clicks the result needs the caption
    // spelled as shown.
    gui::IGUIElement* child(gui::EGUI_ELEMENT_TYPE type, const wchar_t* text = nullptr) const
    {
        if (gui::IGUIWindow* window = dateDialogWindow())
            for (gui::IGUIElement* c : window->getChildren())
                if (c->getType() == type && (!text || core::stringw(text) == c->getText()))
                    return c;
        return nullptr;
    }

    // Walks all direct children and keeps the last static text. It dereferences that text, so it
    // needs an open dialog that has at least one.
    std::string message() const
    {
        gui::IGUIElement* line = nullptr;
        for (gui::IGUIElement* c : dateDialogWindow()->getChildren())
            if (c->getType() == gui::EGUIET_STATIC_TEXT)
                line = c; // the message line is the last text
        return core::stringc(line->getText()).c_str();
    }

    // The texts become narrow strings so a test can compare them with a plain vector of
    // std::string.
    std::vector<std::string> shownFields() const
    {
        std::vector<std::string> texts;
        for (gui::IGUIEditBox* field : fields())
            texts.push_back(core::stringc(field->getText()).c_str());
        return texts;
    }

    //! Types a date into the six fields and picks UTC or local time.
    void enter(const std::vector<const wchar_t*>& values, bool utc)
    {
        const std::vector<gui::IGUIEditBox*> boxes = fields();
        // ASSERT in a void helper returns only from enter. values is indexed up to 5, so it must
        // hold six entries.
        ASSERT_EQ(boxes.size(), 6u);
        for (size_t i = 0; i < 6; ++i)
            boxes[i]->setText(values[i]);
        // Item 0 is UTC and item 1 local time, as the F5 test checks.
        auto* zone = static_cast<gui::IGUIComboBox*>(child(gui::EGUIET_COMBO_BOX));
        ASSERT_NE(zone, nullptr);
        // The zone is switched only when the current choice differs from the wanted one, so the
        // fields typed above stay as they are in the common case.
        if ((zone->getSelected() == 0) != utc)
        {
            // The fields are read as they are typed: a zone change converts only a valid date.
            zone->setSelected(utc ? 0 : 1);
            // The change is handed straight to the program's receiver as the GUI event a combo box
            // raises when an item is picked, so the dialog reacts to the switch.
            SEvent changed;
            changed.EventType = EET_GUI_EVENT;
            changed.GUIEvent.Caller = zone;
            changed.GUIEvent.Element = nullptr;
            changed.GUIEvent.EventType = gui::EGET_COMBO_BOX_CHANGED;
            receiver->OnEvent(changed);
            // The fields are typed again after the switch because the dialog may have rewritten
            // them while converting. This way they end up holding exactly the given values in the
            // new zone.
            for (size_t i = 0; i < 6; ++i)
                boxes[i]->setText(values[i]);
        }
    }
};

} // namespace

TEST_F(DateDialogTest, F5OpensTheWindowCentredWithTheClocksLocalTime)
{
    // The fixed Central European rules make the local fields and the zone abbreviation predictable
    // whatever zone the host runs in.
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    ASSERT_TRUE(postKey(KEY_F5, true));
    gui::IGUIWindow* window = dateDialogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(modalWindowOpen());
    const core::rect<s32> area = window->getAbsolutePosition();
    const core::rect<s32> screen =
        gContext.guiEnvironment->getRootGUIElement()->getAbsolutePosition();
    // The centres may differ by one pixel to allow for integer halving of an odd size.
    EXPECT_NEAR(area.getCenter().X, screen.getCenter().X, 1);
    EXPECT_NEAR(area.getCenter().Y, screen.getCenter().Y, 1);
    // 18:18 UTC is 19:18 in Central Europe in December; the zone is named by its abbreviation.
    EXPECT_EQ(shownFields(), (std::vector<std::string>{"2026", "12", "16", "19", "18", "00"}));
    auto* zoneList = static_cast<gui::IGUIComboBox*>(child(gui::EGUIET_COMBO_BOX));
    ASSERT_NE(zoneList, nullptr);
    // Local time, item 1, is preselected when the dialog opens.
    EXPECT_EQ(zoneList->getSelected(), 1);
    EXPECT_EQ(core::stringc(zoneList->getItem(1)), "Local time (CET)");
    EXPECT_EQ(core::stringc(zoneList->getItem(0)), "UTC");

    // Keys typed into the window do nothing behind it.
    postKey(KEY_KEY_0, true);
    // The pause state is the check, so the test relies on 0 changing it when no dialog is open, as
    // the modal test in dispatchTest also assumes.
    EXPECT_FALSE(simulatedClockPaused());
}

TEST_F(DateDialogTest, OkSetsTheClockKeepingSpeedPauseAndDirection)
{
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // Speed, pause and direction are set to values other than the start ones, so the checks after
    // the loop show that OK sets only the instant.
    setSimulatedSecondsPerRealSecond(WEEK_PER_SECOND_RATE);
    setSimulatedClockPaused(true);
    setSimulatedClockReversed(true);
    // Each case gives the six typed fields, the zone choice and the Unix seconds OK must set. The
    // first two name one instant, once in UTC and once in local summer time.
    const struct
    {
        std::vector<const wchar_t*> values;
        bool utc;
        double expected;
    } cases[] = {
        {{L"1990", L"5", L"17", L"12", L"0", L"0"}, true, 642945600.0},
        // Summer time: 14:00 in Central Europe is 12:00 UTC.
        {{L"1990", L"05", L"17", L"14", L"00", L"00"}, false, 642945600.0},
        // The earliest year, a leap day of a proleptic Gregorian year, in UTC.
        {{L"-3000", L"1", L"1", L"0", L"0", L"0"},
         true,
         double(unixSecondsOfCivilTime(CivilTime{-3000, 1, 1, 0, 0, 0}))},
        {{L"2024", L"2", L"29", L"23", L"59", L"59"}, true, 1709251199.0},
    };
    for (const auto& c : cases)
    {
        // The dialog is reopened in each round because a successful OK closes it.
        ASSERT_TRUE(postKey(KEY_F5, true));
        enter(c.values, c.utc);
        clickElement(child(gui::EGUIET_BUTTON, L"OK"));
        // The expected seconds are streamed so a failure names its case.
        EXPECT_EQ(dateDialogWindow(), nullptr) << c.expected;
        EXPECT_FALSE(modalWindowOpen());
        EXPECT_EQ(simulatedUnixSeconds(), c.expected);
    }
    // These still hold after four dates have been set, so setting a date does not reset them.
    EXPECT_EQ(simulatedSecondsPerRealSecond(), WEEK_PER_SECOND_RATE);
    EXPECT_TRUE(simulatedClockPaused());
    EXPECT_TRUE(simulatedClockReversed());
}

TEST_F(DateDialogTest, AnImpossibleDateIsRefusedWithALineAndChangesNothing)
{
    // The dialog is opened once, and every impossible entry is tried in the same window, since a
    // refused OK keeps it open.
    ASSERT_TRUE(postKey(KEY_F5, true));
    // The entries cover February 29 in a common year, including 1900, which is divisible by 100
    // but not by 400. They also cover months 13 and 0, April 31, year 3001, hour 24, minute 60, a
    // letter and an empty day.
    const std::vector<std::vector<const wchar_t*>> impossible = {
        {L"2023", L"2", L"29", L"12", L"0", L"0"}, {L"2023", L"13", L"1", L"12", L"0", L"0"},
        {L"2023", L"4", L"31", L"0", L"0", L"0"},  {L"1900", L"2", L"29", L"0", L"0", L"0"},
        {L"3001", L"1", L"1", L"0", L"0", L"0"},   {L"2023", L"1", L"1", L"24", L"0", L"0"},
        {L"2023", L"1", L"1", L"12", L"60", L"0"}, {L"2023", L"1", L"x", L"12", L"0", L"0"},
        {L"2023", L"1", L"", L"12", L"0", L"0"},   {L"2023", L"0", L"1", L"12", L"0", L"0"},
    };
    for (const auto& values : impossible)
    {
        // Only the first round switches the zone to UTC; the later rounds just retype the fields.
        enter(values, true);
        clickElement(child(gui::EGUIET_BUTTON, L"OK"));
        ASSERT_NE(dateDialogWindow(), nullptr) << "the window stays open";
        EXPECT_EQ(simulatedUnixSeconds(), SOME_MOMENT);
        EXPECT_NE(message().find("No such date"), std::string::npos) << message();
    }
    // Now fills in the wall clock's time and clears the line; Cancel then changes nothing.
    clickElement(child(gui::EGUIET_BUTTON, L"Now"));
    EXPECT_EQ(message(), "");
    const CivilTime now = civilTimeOfUnixSeconds(std::int64_t(wallClockUnixSeconds()));
    // Only the year is compared, since it is the field least likely to move between the click and
    // this read.
    EXPECT_EQ(shownFields()[0], std::to_string(now.year));
    clickElement(child(gui::EGUIET_BUTTON, L"Cancel"));
    EXPECT_EQ(dateDialogWindow(), nullptr);
    EXPECT_FALSE(modalWindowOpen());
    // Cancel closes the dialog yet leaves the clock at SOME_MOMENT despite the Now entry in the
    // fields.
    EXPECT_EQ(simulatedUnixSeconds(), SOME_MOMENT);
}

TEST_F(DateDialogTest, EscapeClosesTheWindowAndAClickOnTheDatePanelOpensIt)
{
    // The test places the date panel itself in interfaceTexts. The click at (600, 575) then falls
    // inside its rectangle, 570 to 790 across and 560 to 590 down.
    interfaceTexts().dateText = gContext.guiEnvironment->addStaticText(
        L"2026-Dec-16 19:18:00", core::rect<s32>(570, 560, 790, 590), false, false);
    postClick(600, 575);
    ASSERT_NE(dateDialogWindow(), nullptr);
    ASSERT_TRUE(postKey(KEY_ESCAPE, true));
    EXPECT_EQ(dateDialogWindow(), nullptr);
    EXPECT_FALSE(modalWindowOpen());
    EXPECT_FALSE(fadeState().exitRequested) << "Escape closed the window, not the program";
    // A click elsewhere opens nothing.
    postClick(300, 300);
    EXPECT_EQ(dateDialogWindow(), nullptr);

    // Enter in a field does what OK does.
    ASSERT_TRUE(postKey(KEY_F5, true));
    // The zone goes to UTC, so these fields name the same instant as the first case of the OK
    // test.
    enter({L"1990", L"5", L"17", L"12", L"0", L"0"}, true);
    SEvent enterPressed;
    enterPressed.EventType = EET_GUI_EVENT;
    // The last field is the caller. The true result shows the dialog took Enter itself and closed,
    // as OK does.
    enterPressed.GUIEvent.Caller = fields()[5];
    enterPressed.GUIEvent.Element = nullptr;
    enterPressed.GUIEvent.EventType = gui::EGET_EDITBOX_ENTER;
    EXPECT_TRUE(receiver->OnEvent(enterPressed));
    EXPECT_EQ(dateDialogWindow(), nullptr);
    EXPECT_EQ(simulatedUnixSeconds(), 642945600.0);
}
