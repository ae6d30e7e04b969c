/*
 * Adapts the program to a new window size. applyWindowSize stores the size, resizes the driver,
 * lays out the interface and the fader, pulls windows back inside, sets the aspect of every camera
 * and rebuilds an open measurer. keepWindowsInside looks only at the root's children and one level
 * into modal screens.
 */
#include "ui/windowSize.h"

#include "core/appContext.h"
#include "core/settings.h"
#include "measurer/GameMeasurer.h"
#include "view/interface.h"

using namespace irr;

namespace
{

bool isWindow(const gui::IGUIElement* element)
{
    // Message boxes are kept inside just like windows.
    return element->getType() == gui::EGUIET_WINDOW ||
           element->getType() == gui::EGUIET_MESSAGE_BOX;
}

//! Top-level windows and the windows of modal screens (which cover the whole window) are
//! placed relative to the window's corner.
void moveInside(gui::IGUIElement* window, s32 width, s32 height)
{
    const core::rect<s32> area = window->getRelativePosition();
    const s32 left = area.UpperLeftCorner.X;
    const s32 top = area.UpperLeftCorner.Y;
    // A window at x 900 and 300 wide, in a window 1000 wide, moves to x 700. One 1200 wide would
    // get -200, which the clamp below raises to 0, so its left edge stays visible.
    s32 x = core::min_(left, width - area.getWidth());
    s32 y = core::min_(top, height - area.getHeight());
    x = core::max_(x, 0);
    y = core::max_(y, 0);
    if (x != left || y != top)
        window->move(core::position2d<s32>(x - left, y - top));
}

void setCameraAspects(f32 aspect)
{
    core::array<scene::ISceneNode*> cameras;
    // Every camera in the scene, not only the active one, so switching cameras later keeps the
    // right aspect.
    gContext.sceneManager->getSceneNodesFromType(scene::ESNT_CAMERA, cameras);
    for (u32 i = 0; i < cameras.size(); ++i)
        static_cast<scene::ICameraSceneNode*>(cameras[i])->setAspectRatio(aspect);
}

} // namespace

void keepWindowsInside(s32 width, s32 height)
{
    const core::rect<s32> whole(0, 0, width, height);
    for (gui::IGUIElement* child : gContext.guiEnvironment->getRootGUIElement()->getChildren())
    {
        if (isWindow(child))
        {
            moveInside(child, width, height);
            continue;
        }
        if (child->getType() != gui::EGUIET_MODAL_SCREEN)
            continue;
        // A modal screen covers the whole window; its window sits inside it.
        child->setRelativePosition(whole);
        // Only the modal screen's direct children are checked.
        for (gui::IGUIElement* inner : child->getChildren())
        {
            if (isWindow(inner))
                moveInside(inner, width, height);
        }
    }
}

void applyWindowSize(s32 width, s32 height)
{
    gSettings.width = width;
    gSettings.height = height;
    if (gContext.videoDriver)
    {
        const core::dimension2d<u32> size(static_cast<u32>(width), static_cast<u32>(height));
        // Skipped when the driver already has that size.
        if (gContext.videoDriver->getScreenSize() != size)
            gContext.videoDriver->OnResize(size);
    }
    layoutInterface();
    if (interfaceTexts().fader)
        interfaceTexts().fader->setRelativePosition(core::rect<s32>(0, 0, width, height));
    keepWindowsInside(width, height);
    // A zero height would divide by zero; the aspect is then left as it was.
    if (height > 0)
        setCameraAspects(static_cast<f32>(width) / static_cast<f32>(height));
    if (gameMeasurer().isActive())
    {
        // Built again for the size, at the pan and zoom it had.
        gameMeasurer().close();
        gameMeasurer().open();
    }
}
