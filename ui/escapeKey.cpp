#include "ui/escapeKey.h"

#include "core/appContext.h"
#include "ui/GameEventReceiver.h"

using namespace irr;

namespace
{

//! The id every closable window gives its Cancel or Close button.
constexpr s32 CANCEL_BUTTON_ID = 2;

//! A drop-down list is open while its combo box holds the list as a child.
gui::IGUIElement* findOpenDropDown(gui::IGUIElement* element)
{
    if (!element->isVisible())
        return nullptr;
    if (element->getType() == gui::EGUIET_COMBO_BOX)
    {
        for (gui::IGUIElement* child : element->getChildren())
        {
            if (child->getType() == gui::EGUIET_LIST_BOX && child->isVisible())
                return element;
        }
    }
    const core::list<gui::IGUIElement*>& children = element->getChildren();
    for (auto it = children.getLast(); it != children.end(); --it)
    {
        if (gui::IGUIElement* found = findOpenDropDown(*it))
            return found;
    }
    return nullptr;
}

gui::IGUIElement* cancelButtonOf(gui::IGUIElement* window)
{
    for (gui::IGUIElement* child : window->getChildren())
    {
        if (child->getID() == CANCEL_BUTTON_ID && child->getType() == gui::EGUIET_BUTTON)
            return child;
    }
    return nullptr;
}

enum class TopWindow
{
    NONE,
    MESSAGE_BOX,
    CLOSABLE,
};

//! The topmost window: a message box, a window with a Cancel button (returned in button), or
//! none. Windows without one (System Information) are passed over.
TopWindow findTopWindow(gui::IGUIElement** button)
{
    const core::list<gui::IGUIElement*>& children =
        gContext.guiEnvironment->getRootGUIElement()->getChildren();
    for (auto it = children.getLast(); it != children.end(); --it)
    {
        gui::IGUIElement* element = *it;
        if (!element->isVisible())
            continue;
        // A modal window stands alone inside its modal screen.
        if (element->getType() == gui::EGUIET_MODAL_SCREEN && !element->getChildren().empty())
            element = element->getChildren().getLast().operator*();
        if (element->getType() == gui::EGUIET_MESSAGE_BOX)
            return TopWindow::MESSAGE_BOX;
        if (element->getType() != gui::EGUIET_WINDOW)
            continue;
        if ((*button = cancelButtonOf(element)))
            return TopWindow::CLOSABLE;
    }
    return TopWindow::NONE;
}

} // namespace

bool handleEscape(const SEvent& event)
{
    if (event.EventType != EET_KEY_INPUT_EVENT || event.KeyInput.Key != KEY_ESCAPE ||
        !gContext.guiEnvironment)
        return false;
    gui::IGUIElement* root = gContext.guiEnvironment->getRootGUIElement();
    if (gui::IGUIElement* dropDown = findOpenDropDown(root))
    {
        // The combo box closes its list on Escape itself; it is handed the key directly, as
        // the focus may be elsewhere. The release is used up too.
        if (event.KeyInput.PressedDown)
            dropDown->OnEvent(event);
        return true;
    }
    gui::IGUIElement* button = nullptr;
    switch (findTopWindow(&button))
    {
    case TopWindow::MESSAGE_BOX:
        return false;
    case TopWindow::CLOSABLE:
        if (event.KeyInput.PressedDown)
        {
            SEvent click;
            click.EventType = EET_GUI_EVENT;
            click.GUIEvent.Caller = button;
            click.GUIEvent.Element = nullptr;
            click.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
            dispatchEvent(click);
        }
        return true;
    case TopWindow::NONE:
        break;
    }
    return false;
}
