#pragma once

#include <irrlicht.h>

//! The Camera window's lists, all null while the window is shut. The program keeps one
//! (cameraDialog()); tests start each case with a fresh one.
struct CameraDialog
{
    irr::gui::IGUIListBox* lookFromList = nullptr; //!< "Look From"
    irr::gui::IGUIListBox* lookAtList = nullptr;   //!< "Look At"
    irr::gui::IGUIComboBox* goToList = nullptr;    //!< "Go to"
    //! For each entry of the "Go to" list after "- Not used -", the body's position in the
    //! Look lists.
    irr::core::array<irr::s32> goToPositions;
};

//! The running program's Camera window lists.
CameraDialog& cameraDialog();

//! Opens the modal Camera window with the described bodies.
void openCameraDialog();
//! OK stores the two selections and flies to the body chosen to go to, Cancel keeps them; both
//! close the window.
bool handleCameraDialogEvent(const irr::SEvent& event);
