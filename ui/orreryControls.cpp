#include "ui/orreryControls.h"

#include "core/appContext.h"
#include "core/text.h"
#include "scene/GameMap.h"
#include "scene/MapDescriptions.h"
#include "ui/commands.h"
#include "ui/keyboard.h"
#include "ui/messageBox.h"
#include "ui/orbitInput.h"
#include "view/orreryView.h"
#include "view/viewState.h"

using namespace irr;

namespace
{

//! Shows a toggle button of the top rows pressed or released, so that it tells the truth when
//! a key or another command changed its state.
void showButtonPressed(s32 id, bool pressed)
{
    if (!gContext.guiEnvironment)
        return;
    gui::IGUIElement* element =
        gContext.guiEnvironment->getRootGUIElement()->getElementFromId(id, true);
    if (element && element->getType() == gui::EGUIET_BUTTON)
        static_cast<gui::IGUIButton*>(element)->setPressed(pressed);
}

void openOrreryView()
{
    // The flight camera itself is never touched by the orrery, so only the choices around it
    // are kept.
    ViewState& view = viewState();
    const ViewMode before = view.mode;
    const bool mouseLookBefore = view.mouseLook;
    // The orrery is steered with the cursor and the wheel.
    if (view.mouseLook)
        toggleMouseLook();
    if (!showOrreryCamera())
    {
        if (mouseLookBefore)
            toggleMouseLook();
        return;
    }
    view.modeBeforeOrrery = before;
    view.mouseLookBeforeOrrery = mouseLookBefore;
    showButtonPressed(COMMAND_GALAXY, false);
    showButtonPressed(COMMAND_ORRERY, true);
}

} // namespace

void closeOrreryView(bool backToGalaxy)
{
    ViewState& view = viewState();
    if (view.mode != ViewMode::Orrery)
        return;
    const bool toGalaxy = backToGalaxy && view.modeBeforeOrrery == ViewMode::Galaxy;
    hideOrreryCamera(toGalaxy ? ViewMode::Galaxy : ViewMode::Solar);
    showButtonPressed(COMMAND_GALAXY, toGalaxy);
    showButtonPressed(COMMAND_ORRERY, false);
    if (view.mouseLookBeforeOrrery && !view.mouseLook)
        toggleMouseLook();
}

void toggleOrreryView()
{
    if (viewState().mode == ViewMode::Orrery)
        closeOrreryView(true);
    else
        openOrreryView();
    if (gContext.guiEnvironment)
        gContext.guiEnvironment->setFocus(nullptr);
}

bool handleOrreryWheel(const SEvent& event)
{
    if (viewState().mode != ViewMode::Orrery || event.EventType != EET_MOUSE_INPUT_EVENT ||
        event.MouseInput.Event != EMIE_MOUSE_WHEEL)
        return false;
    zoomOrrery(event.MouseInput.Wheel);
    return true;
}

bool handleOrreryClick(const SEvent& event)
{
    if (viewState().mode != ViewMode::Orrery || event.EventType != EET_MOUSE_INPUT_EVENT)
        return false;
    const bool left = event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN;
    const bool right = event.MouseInput.Event == EMIE_RMOUSE_PRESSED_DOWN;
    if (!left && !right)
        return false;
    const char* name = orreryBodyAt(core::position2d<s32>(event.MouseInput.X, event.MouseInput.Y));
    if (!name)
        return false;
    if (left)
    {
        core::stringc title;
        core::stringc text;
        if (descriptions)
            descriptions->lookup(name, title, text);
        if (!text.empty())
            showMessageBox(widenText(title), widenText(text));
        return true;
    }
    // The flight to the body is seen through the flight camera: the orrery closes on the way.
    if (activeMap)
        goToBody(activeMap->findObject(name));
    return true;
}
