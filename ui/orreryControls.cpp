#include "ui/orreryControls.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "core/text.h"
#include "scene/GameMap.h"
#include "scene/MapDescriptions.h"
#include "ui/commands.h"
#include "ui/keyboard.h"
#include "ui/messageBox.h"
#include "ui/orbitInput.h"
#include "view/orreryView.h"

using namespace irr;

namespace
{

//! What the orrery replaced. The flight camera itself is never touched by the orrery (a speed
//! change may even replace it meanwhile), so only the choices around it are kept.
struct ReplacedView
{
    bool galaxyView = false;
    bool mouseLook = false;
};

ReplacedView replaced;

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
    replaced.galaxyView = galaxyView;
    replaced.mouseLook = mouseLook;
    // The orrery is steered with the cursor and the wheel.
    if (mouseLook)
        toggleMouseLook();
    showOrreryCamera();
    if (!orreryView)
    {
        if (replaced.mouseLook)
            toggleMouseLook();
        return;
    }
    // The date and distance panels show the solar system's own texts in the orrery.
    galaxyView = false;
    showButtonPressed(COMMAND_GALAXY, false);
    showButtonPressed(COMMAND_ORRERY, true);
}

} // namespace

void closeOrreryView(bool backToGalaxy)
{
    if (!orreryView)
        return;
    galaxyView = backToGalaxy && replaced.galaxyView;
    hideOrreryCamera(galaxyView ? galaxyCamera : flightCamera);
    showButtonPressed(COMMAND_GALAXY, galaxyView);
    showButtonPressed(COMMAND_ORRERY, false);
    if (replaced.mouseLook && !mouseLook)
        toggleMouseLook();
}

void toggleOrreryView()
{
    if (orreryView)
        closeOrreryView(true);
    else
        openOrreryView();
    if (gContext.guiEnvironment)
        gContext.guiEnvironment->setFocus(nullptr);
}

bool handleOrreryWheel(const SEvent& event)
{
    if (!orreryView || event.EventType != EET_MOUSE_INPUT_EVENT ||
        event.MouseInput.Event != EMIE_MOUSE_WHEEL)
        return false;
    zoomOrrery(event.MouseInput.Wheel);
    return true;
}

bool handleOrreryClick(const SEvent& event)
{
    if (!orreryView || event.EventType != EET_MOUSE_INPUT_EVENT)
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
