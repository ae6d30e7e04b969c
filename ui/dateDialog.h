#pragma once

#include <irrlicht.h>

//! The open "Date and time" window's parts, looked up again at every event (the window may have
//! gone with the interface, or been closed from outside), and the zone its fields are in. The
//! program keeps one (dateDialog()); tests start each case with a fresh one.
struct DateDialog
{
    irr::gui::IGUIWindow* window = nullptr;
    irr::gui::IGUIEditBox* fields[6] = {}; //!< year, month, day, hour, minute, second
    irr::gui::IGUIComboBox* zone = nullptr;
    irr::gui::IGUIStaticText* message = nullptr;
    bool local = true; //!< the fields hold local time (else UTC)
};

//! The running program's "Date and time" window.
DateDialog& dateDialog();

//! Opens the modal "Date and time" window with the simulated clock's moment in its fields, in
//! local time; nothing while another modal window is open.
void openDateDialog();
//! The window's buttons and zone choice, Escape while it is open, and a click on the date panel
//! (which opens it). OK (or Enter in a field) sets the clock to the moment in the fields and closes
//! the window, unless the fields hold no such date: then a line in the window says so and nothing
//! changes. Now fills in the wall clock's time; Cancel and Escape close the window. The time speed,
//! the pause and the direction of time stay as they are.
bool handleDateDialogEvent(const irr::SEvent& event);
//! The window while it is open, else null.
irr::gui::IGUIWindow* dateDialogWindow();
