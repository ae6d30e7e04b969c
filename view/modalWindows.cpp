/*
 * Reads the modal state by walking the direct children of the interface's root each time it is
 * asked, so nothing has to be kept in step when windows open or close. holdsInput decides which
 * modal screens count, boxOfScreen finds a message box inside such a screen, and the public
 * functions count, pick or move what they find. Without a GUI environment every walk finds
 * nothing.
 */
#include "view/modalWindows.h"

#include "core/appContext.h"
#include "measurer/GameMeasurer.h"

using namespace irr;

namespace
{

gui::IGUIElement* root()
{
    // Null before the interface exists; each caller tests it and then reports no windows.
    return gContext.guiEnvironment ? gContext.guiEnvironment->getRootGUIElement() : nullptr;
}

//! A modal screen that holds something: the engine removes a screen whose last child goes, but
//! an emptied or hidden one holds no input.
bool holdsInput(gui::IGUIElement* element)
{
    return element->getType() == gui::EGUIET_MODAL_SCREEN && element->isVisible() &&
           !element->getChildren().empty();
}

//! The message box a modal screen holds, or null.
gui::IGUIElement* boxOfScreen(gui::IGUIElement* screen)
{
    // An emptied or hidden screen yields no box, so it is neither counted nor returned as the top
    // one.
    if (!holdsInput(screen))
        return nullptr;
    for (gui::IGUIElement* child : screen->getChildren())
        if (child->getType() == gui::EGUIET_MESSAGE_BOX)
            return child;
    return nullptr;
}

} // namespace

bool modalWindowOpen()
{
    // The measurer counts as open before any screen is looked at.
    if (gameMeasurer().isActive())
        return true;
    if (gui::IGUIElement* top = root())
        for (gui::IGUIElement* child : top->getChildren())
            if (holdsInput(child))
                return true;
    return false;
}

u32 openMessageBoxCount()
{
    u32 count = 0;
    if (gui::IGUIElement* top = root())
        for (gui::IGUIElement* child : top->getChildren())
            if (boxOfScreen(child))
                ++count;
    return count;
}

gui::IGUIElement* topMessageBox()
{
    // Children are drawn in order: the last box is the one on top.
    gui::IGUIElement* found = nullptr;
    if (gui::IGUIElement* top = root())
        for (gui::IGUIElement* child : top->getChildren())
            if (gui::IGUIElement* box = boxOfScreen(child))
                found = box;
    return found;
}

void keepInsideWindow(gui::IGUIElement* element)
{
    // Without a driver no screen size is known, so nothing moves.
    if (!element || !gContext.videoDriver)
        return;
    const core::dimension2d<u32> screen = gContext.videoDriver->getScreenSize();
    const s32 width = static_cast<s32>(screen.Width);
    const s32 height = static_cast<s32>(screen.Height);
    const core::rect<s32> area = element->getAbsolutePosition();
    s32 dx = 0;
    s32 dy = 0;
    // The right and bottom edges are pulled in first, and the left and top tests then run on the
    // shifted rectangle, so the left edge wins when the element is too large: in a window 800
    // wide, an element from -50 to 900 gets dx = -100, then -150 < 0 gives dx = 50, leaving it at
    // 0 to 950.
    if (area.LowerRightCorner.X > width)
        dx = width - area.LowerRightCorner.X;
    if (area.UpperLeftCorner.X + dx < 0)
        dx = -area.UpperLeftCorner.X;
    if (area.LowerRightCorner.Y > height)
        dy = height - area.LowerRightCorner.Y;
    if (area.UpperLeftCorner.Y + dy < 0)
        dy = -area.UpperLeftCorner.Y;
    if (dx != 0 || dy != 0)
        element->move(core::position2d<s32>(dx, dy));
}

void keepModalWindowsInsideWindow()
{
    if (gui::IGUIElement* top = root())
        for (gui::IGUIElement* screen : top->getChildren())
            if (holdsInput(screen))
                for (gui::IGUIElement* window : screen->getChildren())
                    keepInsideWindow(window);
}
