/*
 * Builds and handles the modal Camera window: a list of bodies to look from, a list of bodies to
 * look at, and a combo box of bodies to fly to. openCameraDialog fills both Look lists from the
 * map descriptions in the same order, so position N in each list is the Nth accepted title, with
 * "- Not used -" at 0. The Go-to list records in goToPositions the Look-list position of each body
 * it offers. The shared CameraDialog holds the widget pointers while the window is open.
 * handleCameraDialogEvent reads them when OK is pressed; on any button of the window it then
 * clears them and removes the window.
 */
#include "ui/cameraDialog.h"

#include "core/appContext.h"
#include "core/interfaceScale.h"
#include "core/text.h"
#include "scene/MapDescriptions.h"
#include "ui/infoWindows.h"
#include "ui/orbitInput.h"
#include "view/hoverFollow.h"
#include "view/orbitCamera.h"
#include "view/viewState.h"

using namespace irr;

namespace
{

// handleCameraDialogEvent recognises this window's buttons by this id on their parent.
constexpr s32 CAMERA_WINDOW_ID = 9999;
constexpr s32 OK_BUTTON_ID = 1;

//! The help text and the galaxy are described but cannot be ridden or aimed at.
bool isCameraListTitle(const core::stringc& title)
{
    return title != "Help" && title != "Milky Way";
}

//! The "Go to" caption and list beside the buttons: the bodies of the Look lists that a camera
//! can fly to and orbit (not the belts).
void addGoToList(gui::IGUIElement* window, s32 listedCount)
{
    gui::IGUIEnvironment* env = gContext.guiEnvironment;
    CameraDialog& dialog = cameraDialog();
    env->addStaticText(L"Go to", scaledRect(20, 333, 240, 353), false, false, window, -1, false);
    dialog.goToList = env->addComboBox(scaledRect(20, 355, 240, 380), window, -1);
    dialog.goToList->addItem(L"- Not used -");
    dialog.goToPositions.clear();
    // Walks exactly the positions the Look lists received, 1 to listedCount, so goToPositions
    // indexes into those lists.
    for (s32 position = 1; position <= listedCount; ++position)
    {
        // Bodies for which orbitBodyFor gives no object are left out of the Go-to list.
        GameObject* body = orbitBodyFor(cameraListObject(position));
        if (!body || !dialog.lookFromList)
            continue;
        // Takes its text from the Look From list at the same position. For example, if only
        // positions 2 and 5 have bodies, the items are "- Not used -", item 2 and item 5, and
        // goToPositions holds {2, 5}.
        dialog.goToList->addItem(dialog.lookFromList->getListItem(position));
        dialog.goToPositions.push_back(position);
    }
    dialog.goToList->setSelected(0);
}

//! OK with a body in the "Go to" list flies there, and the Look choices give way; a Look choice
//! alone ends orbiting.
void applyGoToChoice()
{
    const CameraDialog& dialog = cameraDialog();
    // Without a Go-to list the choice counts as 0, "- Not used -".
    const s32 chosen = dialog.goToList ? dialog.goToList->getSelected() : 0;
    // Entry N of the combo box maps to goToPositions[N - 1]. For example, choice 2 gives
    // goToPositions[1] = 5, Look position 5. If goToBody returns false, the Look choices are
    // applied instead.
    if (chosen >= 1 && chosen <= static_cast<s32>(dialog.goToPositions.size()) &&
        goToBody(cameraListObject(dialog.goToPositions[chosen - 1])))
        return;
    // The selections checked here were stored just before the call, so a Look choice made in this
    // same OK press ends orbiting.
    if (viewState().lookFromSelection > 0 || viewState().lookAtSelection > 0)
        orbitCamera().stop();
}

} // namespace

CameraDialog& cameraDialog()
{
    static CameraDialog dialog;
    return dialog;
}

void openCameraDialog()
{
    gui::IGUIEnvironment* env = gContext.guiEnvironment;
    CameraDialog& dialog = cameraDialog();
    gui::IGUIWindow* window = env->addWindow(centredRect(scaledPixels(500), scaledPixels(400)),
                                             true, L"Camera", nullptr, CAMERA_WINDOW_ID);
    // Only OK and Cancel leave the window, and both read the lists before it goes.
    window->getCloseButton()->remove();

    env->addStaticText(L"Look From", scaledRect(20, 30, 240, 50), false, false, window, -1, false);
    dialog.lookFromList = env->addListBox(scaledRect(20, 50, 240, 320), window, -1, true);
    env->addStaticText(L"Look At", scaledRect(260, 30, 480, 50), false, false, window, -1, false);
    dialog.lookAtList = env->addListBox(scaledRect(260, 50, 480, 320), window, -1, true);

    dialog.lookFromList->addItem(L"- Not used -");
    dialog.lookAtList->addItem(L"- Not used -");
    s32 listedCount = 0;
    // Without descriptions, both Look lists hold only "- Not used -" and listedCount stays 0.
    if (descriptions)
    {
        for (s32 i = 0; i < descriptions->itemCount; ++i)
        {
            const core::stringc& title = descriptions->items[i].title;
            if (!isCameraListTitle(title))
                continue;
            const core::stringw shown = widenText(title);
            dialog.lookFromList->addItem(shown.c_str());
            dialog.lookAtList->addItem(shown.c_str());
            ++listedCount;
        }
    }
    // Restores the earlier choices by position, 0 meaning "- Not used -".
    dialog.lookFromList->setSelected(viewState().lookFromSelection);
    dialog.lookAtList->setSelected(viewState().lookAtSelection);
    addGoToList(window, listedCount);

    env->addButton(scaledRect(300, 355, 380, 380), window, OK_BUTTON_ID, L"OK");
    // Id 2 is Cancel; any button other than OK closes the window without storing anything.
    env->addButton(scaledRect(400, 355, 480, 380), window, 2, L"Cancel");
}

bool handleCameraDialogEvent(const SEvent& event)
{
    if (event.EventType != EET_GUI_EVENT || event.GUIEvent.EventType != gui::EGET_BUTTON_CLICKED ||
        !event.GUIEvent.Caller)
        return false;
    // The buttons are direct children of the window, so checking the parent's id filters out
    // buttons of other windows.
    gui::IGUIElement* window = event.GUIEvent.Caller->getParent();
    if (!window || window->getID() != CAMERA_WINDOW_ID)
        return false;

    CameraDialog& dialog = cameraDialog();
    // The selections stored are list positions matching the description order.
    if (event.GUIEvent.Caller->getID() == OK_BUTTON_ID && dialog.lookFromList && dialog.lookAtList)
    {
        viewState().lookFromSelection = dialog.lookFromList->getSelected();
        viewState().lookAtSelection = dialog.lookAtList->getSelected();
        applyGoToChoice();
    }
    // The pointers are cleared before the window and its lists are removed, so none outlives its
    // widget.
    dialog.lookFromList = nullptr;
    dialog.lookAtList = nullptr;
    dialog.goToList = nullptr;
    window->remove();
    return true;
}
