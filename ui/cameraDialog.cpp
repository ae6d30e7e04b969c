#include "ui/cameraDialog.h"

irr::gui::IGUIListBox* lookFromList = nullptr;
irr::gui::IGUIListBox* lookAtList = nullptr;

void openCameraDialog()
{
}

bool handleCameraDialogEvent(const irr::SEvent&)
{
    return false;
}
