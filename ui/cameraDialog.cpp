#include "ui/cameraDialog.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "core/interfaceScale.h"
#include "core/text.h"
#include "scene/MapDescriptions.h"
#include "ui/infoWindows.h"
#include "ui/orbitInput.h"
#include "view/hoverFollow.h"
#include "view/orbitCamera.h"

using namespace irr;

gui::IGUIListBox* lookFromList = nullptr;
gui::IGUIListBox* lookAtList = nullptr;
gui::IGUIComboBox* goToList = nullptr;

namespace
{

constexpr s32 CAMERA_WINDOW_ID = 9999;
constexpr s32 OK_BUTTON_ID = 1;

//! For each entry of the "Go to" list after "- Not used -", the body's position in the Look
//! lists.
core::array<s32> goToPositions;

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
    env->addStaticText(L"Go to", scaledRect(20, 333, 240, 353), false, false, window, -1, false);
    goToList = env->addComboBox(scaledRect(20, 355, 240, 380), window, -1);
    goToList->addItem(L"- Not used -");
    goToPositions.clear();
    for (s32 position = 1; position <= listedCount; ++position)
    {
        GameObject* body = orbitBodyFor(cameraListObject(position));
        if (!body || !lookFromList)
            continue;
        goToList->addItem(lookFromList->getListItem(position));
        goToPositions.push_back(position);
    }
    goToList->setSelected(0);
}

//! OK with a body in the "Go to" list flies there, and the Look choices give way; a Look choice
//! alone ends orbiting.
void applyGoToChoice()
{
    const s32 chosen = goToList ? goToList->getSelected() : 0;
    if (chosen >= 1 && chosen <= static_cast<s32>(goToPositions.size()) &&
        goToBody(cameraListObject(goToPositions[chosen - 1])))
        return;
    if (lookFromSelection > 0 || lookAtSelection > 0)
        orbitCamera().stop();
}

} // namespace

void openCameraDialog()
{
    gui::IGUIEnvironment* env = gContext.guiEnvironment;
    gui::IGUIWindow* window = env->addWindow(centredRect(scaledPixels(500), scaledPixels(400)),
                                             true, L"Camera", nullptr, CAMERA_WINDOW_ID);
    // Only OK and Cancel leave the window, and both read the lists before it goes.
    window->getCloseButton()->remove();

    env->addStaticText(L"Look From", scaledRect(20, 30, 240, 50), false, false, window, -1, false);
    lookFromList = env->addListBox(scaledRect(20, 50, 240, 320), window, -1, true);
    env->addStaticText(L"Look At", scaledRect(260, 30, 480, 50), false, false, window, -1, false);
    lookAtList = env->addListBox(scaledRect(260, 50, 480, 320), window, -1, true);

    lookFromList->addItem(L"- Not used -");
    lookAtList->addItem(L"- Not used -");
    s32 listedCount = 0;
    if (descriptions)
    {
        for (s32 i = 0; i < descriptions->itemCount; ++i)
        {
            const core::stringc& title = descriptions->items[i].title;
            if (!isCameraListTitle(title))
                continue;
            const core::stringw shown = widenText(title);
            lookFromList->addItem(shown.c_str());
            lookAtList->addItem(shown.c_str());
            ++listedCount;
        }
    }
    lookFromList->setSelected(lookFromSelection);
    lookAtList->setSelected(lookAtSelection);
    addGoToList(window, listedCount);

    env->addButton(scaledRect(300, 355, 380, 380), window, OK_BUTTON_ID, L"OK");
    env->addButton(scaledRect(400, 355, 480, 380), window, 2, L"Cancel");
}

bool handleCameraDialogEvent(const SEvent& event)
{
    if (event.EventType != EET_GUI_EVENT || event.GUIEvent.EventType != gui::EGET_BUTTON_CLICKED ||
        !event.GUIEvent.Caller)
        return false;
    gui::IGUIElement* window = event.GUIEvent.Caller->getParent();
    if (!window || window->getID() != CAMERA_WINDOW_ID)
        return false;

    if (event.GUIEvent.Caller->getID() == OK_BUTTON_ID && lookFromList && lookAtList)
    {
        lookFromSelection = lookFromList->getSelected();
        lookAtSelection = lookAtList->getSelected();
        applyGoToChoice();
    }
    lookFromList = nullptr;
    lookAtList = nullptr;
    goToList = nullptr;
    window->remove();
    return true;
}
