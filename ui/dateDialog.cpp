#include "ui/dateDialog.h"

#include "core/appContext.h"
#include "core/calendar.h"
#include "core/interfaceScale.h"
#include "core/simClock.h"
#include "view/interface.h"
#include "view/modalWindows.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>

using namespace irr;

namespace
{

constexpr s32 DATE_WINDOW_ID = 9996;
constexpr s32 NOW_BUTTON_ID = 1;
//! Cancel carries the id every closable window gives its Cancel button, so Escape presses it.
constexpr s32 CANCEL_BUTTON_ID = 2;
constexpr s32 OK_BUTTON_ID = 3;
constexpr s32 ZONE_LIST_ID = 4;
constexpr s32 MESSAGE_ID = 5;
//! The fields' ids: year, month, day, hour, minute, second.
constexpr s32 FIRST_FIELD_ID = 11;
//! The years the window accepts.
constexpr s64 EARLIEST_YEAR = -3000, LATEST_YEAR = 3000;

//! A field of the window: its caption, its box and the range of its value.
struct DateField
{
    const wchar_t* caption;
    s32 x1, y1, x2;
    s64 lowest, highest;
};

const DateField dateFields[6] = {
    {L"Year", 20, 30, 100, EARLIEST_YEAR, LATEST_YEAR},
    {L"Month", 110, 30, 160, 1, 12},
    {L"Day", 170, 30, 220, 1, 31},
    {L"Hour", 20, 80, 70, 0, 23},
    {L"Minute", 80, 80, 130, 0, 59},
    {L"Second", 140, 80, 190, 0, 59},
};

//! Looks the window and its parts up in the interface (the window may have been removed with
//! the interface, or closed from outside); false when it is not open.
bool findDialog()
{
    DateDialog& dialog = dateDialog();
    bool local = dialog.local;
    dialog = DateDialog();
    dialog.local = local;
    gui::IGUIElement* root =
        gContext.guiEnvironment ? gContext.guiEnvironment->getRootGUIElement() : nullptr;
    // A modal window stands inside the engine's modal screen, not on the root itself.
    gui::IGUIElement* window = root ? root->getElementFromId(DATE_WINDOW_ID, true) : nullptr;
    if (!window || window->getType() != gui::EGUIET_WINDOW)
        return false;
    dialog.window = static_cast<gui::IGUIWindow*>(window);
    for (int i = 0; i < 6; ++i)
    {
        gui::IGUIElement* field = window->getElementFromId(FIRST_FIELD_ID + i);
        if (!field || field->getType() != gui::EGUIET_EDIT_BOX)
            return false;
        dialog.fields[i] = static_cast<gui::IGUIEditBox*>(field);
    }
    gui::IGUIElement* zone = window->getElementFromId(ZONE_LIST_ID);
    gui::IGUIElement* message = window->getElementFromId(MESSAGE_ID);
    if (!zone || zone->getType() != gui::EGUIET_COMBO_BOX || !message)
        return false;
    dialog.zone = static_cast<gui::IGUIComboBox*>(zone);
    dialog.message = static_cast<gui::IGUIStaticText*>(message);
    return true;
}

//! Abbreviation of the system's time zone at a moment ("CET", "UTC"), as the C library names it.
core::stringw zoneAbbreviation(std::int64_t unixSeconds)
{
    const std::time_t moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    char name[64] = "local";
    if (localtime_r(&moment, &local))
        std::strftime(name, sizeof name, "%Z", &local);
    return core::stringw(name);
}

void showFields(std::int64_t unixSeconds)
{
    DateDialog& dialog = dateDialog();
    const CivilTime shown =
        dialog.local ? localCivilTime(unixSeconds) : civilTimeOfUnixSeconds(unixSeconds);
    const long long values[6] = {static_cast<long long>(shown.year),
                                 shown.month,
                                 shown.day,
                                 shown.hour,
                                 shown.minute,
                                 shown.second};
    for (int i = 0; i < 6; ++i)
    {
        wchar_t text[32];
        swprintf(text, 32, i == 0 ? L"%lld" : L"%02lld", values[i]);
        dialog.fields[i]->setText(text);
    }
    if (dialog.zone)
    {
        core::stringw local = L"Local time (";
        local += zoneAbbreviation(unixSeconds);
        local += L")";
        dialog.zone->clear();
        dialog.zone->addItem(L"UTC");
        dialog.zone->addItem(local.c_str());
        dialog.zone->setSelected(dialog.local ? 1 : 0);
    }
}

//! Reads one field as a whole number in its range; false for anything else.
bool readField(int index, s64& value)
{
    DateDialog& dialog = dateDialog();
    const core::stringc text(dialog.fields[index]->getText());
    const char* begin = text.c_str();
    while (*begin == ' ')
        ++begin;
    char* end = nullptr;
    errno = 0;
    const long long read = std::strtoll(begin, &end, 10);
    while (end && *end == ' ')
        ++end;
    if (end == begin || !end || *end != '\0' || errno == ERANGE)
        return false;
    value = read;
    return value >= dateFields[index].lowest && value <= dateFields[index].highest;
}

//! The moment the fields name, in UTC seconds; false when they name no calendar moment (a day
//! the month lacks, a field out of range or not a number).
bool momentOfFields(std::int64_t& unixSeconds)
{
    DateDialog& dialog = dateDialog();
    s64 v[6];
    for (int i = 0; i < 6; ++i)
        if (!readField(i, v[i]))
            return false;
    CivilTime time;
    time.year = v[0];
    time.month = int(v[1]);
    time.day = int(v[2]);
    time.hour = int(v[3]);
    time.minute = int(v[4]);
    time.second = int(v[5]);
    const std::int64_t asUtc = unixSecondsOfCivilTime(time);
    // A day past the month's end carries into the next month: such a date does not exist.
    const CivilTime back = civilTimeOfUnixSeconds(asUtc);
    if (back.year != time.year || back.month != time.month || back.day != time.day)
        return false;
    unixSeconds = asUtc;
    if (dialog.local)
    {
        // The offset of the moment itself; a second pass settles a change of summer time
        // between the two guesses.
        unixSeconds = asUtc - localUtcOffsetSeconds(asUtc);
        unixSeconds = asUtc - localUtcOffsetSeconds(unixSeconds);
    }
    return true;
}

void closeDialog()
{
    DateDialog& dialog = dateDialog();
    if (dialog.window)
        dialog.window->remove();
    dialog.window = nullptr;
}

void applyFields()
{
    DateDialog& dialog = dateDialog();
    std::int64_t moment = 0;
    if (!momentOfFields(moment))
    {
        dialog.message->setText(L"No such date (a day the month has, a year from -3000 to 3000).");
        return;
    }
    // A new start keeps the speed, the pause and the direction.
    startSimulatedClock(static_cast<double>(moment));
    closeDialog();
}

bool clickOnDatePanel(const SEvent& event)
{
    if (event.EventType != EET_MOUSE_INPUT_EVENT ||
        event.MouseInput.Event != EMIE_LMOUSE_PRESSED_DOWN || !interfaceTexts().dateText ||
        modalWindowOpen() || !interfaceTexts().dateText->isVisible())
        return false;
    if (!interfaceTexts().dateText->getAbsolutePosition().isPointInside(
            core::position2d<s32>(event.MouseInput.X, event.MouseInput.Y)))
        return false;
    openDateDialog();
    return true;
}

} // namespace

DateDialog& dateDialog()
{
    static DateDialog dialog;
    return dialog;
}

gui::IGUIWindow* dateDialogWindow()
{
    DateDialog& dialog = dateDialog();
    return findDialog() ? dialog.window : nullptr;
}

void openDateDialog()
{
    DateDialog& dialog = dateDialog();
    if (modalWindowOpen() || findDialog())
        return;
    gui::IGUIEnvironment* env = gContext.guiEnvironment;
    dialog.window = env->addWindow(centredRect(scaledPixels(400), scaledPixels(200)), true,
                                   L"Date and time", nullptr, DATE_WINDOW_ID);
    // Only OK, Cancel and Escape leave the window, so each clears the modal flag.
    dialog.window->getCloseButton()->remove();
    for (int i = 0; i < 6; ++i)
    {
        const DateField& f = dateFields[i];
        env->addStaticText(f.caption, scaledRect(f.x1, f.y1, f.x2 + 20, f.y1 + 20), false, false,
                           dialog.window, -1, false);
        dialog.fields[i] = env->addEditBox(L"", scaledRect(f.x1, f.y1 + 20, f.x2, f.y1 + 42), true,
                                           dialog.window, FIRST_FIELD_ID + i);
        // The skin's text colour is the buttons' white, which a white field would hide.
        dialog.fields[i]->setOverrideColor(video::SColor(255, 0, 0, 0));
    }
    env->addStaticText(L"Time zone", scaledRect(230, 30, 380, 50), false, false, dialog.window, -1,
                       false);
    dialog.zone = env->addComboBox(scaledRect(230, 50, 380, 72), dialog.window, ZONE_LIST_ID);
    dialog.message = env->addStaticText(L"", scaledRect(20, 132, 380, 152), false, false,
                                        dialog.window, MESSAGE_ID);
    dialog.message->setOverrideColor(video::SColor(255, 255, 200, 80));
    env->addButton(scaledRect(20, 162, 100, 187), dialog.window, NOW_BUTTON_ID, L"Now");
    env->addButton(scaledRect(220, 162, 295, 187), dialog.window, OK_BUTTON_ID, L"OK");
    env->addButton(scaledRect(305, 162, 380, 187), dialog.window, CANCEL_BUTTON_ID, L"Cancel");
    dialog.local = true;
    showFields(simulatedUnixWholeSeconds());
    env->setFocus(dialog.fields[0]);
}

bool handleDateDialogEvent(const SEvent& event)
{
    DateDialog& dialog = dateDialog();
    // Mouse moves and wheels never concern the window: they pass without a look at the GUI.
    if (event.EventType == EET_MOUSE_INPUT_EVENT &&
        event.MouseInput.Event != EMIE_LMOUSE_PRESSED_DOWN)
        return false;
    if (!findDialog())
    {
        if (event.EventType == EET_KEY_INPUT_EVENT && event.KeyInput.PressedDown &&
            event.KeyInput.Key == KEY_F5 && !modalWindowOpen())
        {
            openDateDialog();
            return true;
        }
        return clickOnDatePanel(event);
    }
    if (event.EventType == EET_KEY_INPUT_EVENT && event.KeyInput.Key == KEY_ESCAPE)
    {
        if (event.KeyInput.PressedDown)
            closeDialog();
        return true;
    }
    if (event.EventType != EET_GUI_EVENT || !event.GUIEvent.Caller ||
        event.GUIEvent.Caller->getParent() != dialog.window)
        return false;
    const s32 id = event.GUIEvent.Caller->getID();
    if (event.GUIEvent.EventType == gui::EGET_COMBO_BOX_CHANGED && id == ZONE_LIST_ID)
    {
        // The fields keep naming the same moment, now in the other zone.
        std::int64_t moment = 0;
        const bool valid = momentOfFields(moment);
        dialog.local = dialog.zone->getSelected() == 1;
        if (valid)
            showFields(moment);
        return true;
    }
    // Enter in a field does what OK does.
    if (event.GUIEvent.EventType == gui::EGET_EDITBOX_ENTER)
    {
        applyFields();
        return true;
    }
    if (event.GUIEvent.EventType != gui::EGET_BUTTON_CLICKED)
        return false;
    if (id == NOW_BUTTON_ID)
    {
        showFields(static_cast<std::int64_t>(wallClockUnixSeconds()));
        dialog.message->setText(L"");
    }
    else if (id == OK_BUTTON_ID)
        applyFields();
    else if (id == CANCEL_BUTTON_ID)
        closeDialog();
    return true;
}
