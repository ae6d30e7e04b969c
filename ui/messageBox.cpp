#include "ui/messageBox.h"

#include "core/appContext.h"
#include "view/modalWindows.h"

using namespace irr;

namespace
{

//! Room kept free around a box, so that its frame and Close button stay inside the window.
constexpr s32 SCREEN_MARGIN = 8;
//! What stands in for the part of a text that does not fit.
const wchar_t* const cutMark = L"\n[...]";

core::dimension2d<s32> windowSize()
{
    const core::dimension2d<u32> screen = gContext.videoDriver->getScreenSize();
    return core::dimension2d<s32>(static_cast<s32>(screen.Width), static_cast<s32>(screen.Height));
}

//! The box's text-width limits: as wide as its widest line, unwrapped, where the window allows;
//! lines wider than the window wrap.
void sizeForText(gui::IGUISkin* skin, const core::stringw& text)
{
    gui::IGUIFont* font = skin->getFont(gui::EGDF_DEFAULT);
    if (!font)
        return;
    // The box's own width setting is ignored by this engine; its text-width limits decide, and
    // a limit past the widest line keeps every line unwrapped.
    const s32 width = static_cast<s32>(font->getDimension(text.c_str()).Width);
    const s32 widest = windowSize().Width - 2 * SCREEN_MARGIN;
    skin->setSize(gui::EGDS_MESSAGE_BOX_MAX_TEXT_WIDTH, core::min_(width + 92, widest - 40));
    skin->setSize(gui::EGDS_MESSAGE_BOX_MIN_TEXT_WIDTH, core::min_(width + 56, widest - 76));
}

bool fitsWindow(gui::IGUIElement* box)
{
    const core::rect<s32> area = box->getAbsolutePosition();
    const core::dimension2d<s32> window = windowSize();
    return area.getHeight() <= window.Height - 2 * SCREEN_MARGIN &&
           area.getWidth() <= window.Width - 2 * SCREEN_MARGIN;
}

//! The box, and the modal screen the engine put behind it.
void removeBox(gui::IGUIElement* box)
{
    gui::IGUIElement* parent = box->getParent();
    if (parent && parent->getType() == gui::EGUIET_MODAL_SCREEN)
        parent->remove();
    else
        box->remove();
}

gui::IGUIWindow* addBox(const core::stringw& caption, const core::stringw& text)
{
    return gContext.guiEnvironment->addMessageBox(caption.c_str(), text.c_str(), true,
                                                  gui::EMBF_CANCEL, nullptr, -1);
}

//! The first characters of the text, cut after a line where one ends near the length.
core::stringw shortened(const core::stringw& text, u32 length)
{
    core::stringw part = text.subString(0, length);
    const s32 lineEnd = part.findLast(L'\n');
    if (lineEnd > static_cast<s32>(length / 2))
        part = part.subString(0, static_cast<u32>(lineEnd));
    part += cutMark;
    return part;
}

} // namespace

void showMessageBox(const core::stringw& caption, const core::stringw& text)
{
    gui::IGUISkin* skin = gContext.guiEnvironment->getSkin();
    if (skin)
        sizeForText(skin, text);
    gui::IGUIWindow* box = addBox(caption, text);
    if (box && !fitsWindow(box))
    {
        // Too tall for the window: the longest start of the text that fits is shown, so the
        // Close button stays on screen. Found by halving, each try one layout of the box.
        removeBox(box);
        box = nullptr;
        u32 low = 0;
        u32 high = text.size();
        while (low + 1 < high)
        {
            const u32 middle = low + (high - low) / 2;
            gui::IGUIWindow* trial = addBox(caption, shortened(text, middle));
            const bool fits = trial && fitsWindow(trial);
            if (trial)
                removeBox(trial);
            (fits ? low : high) = middle;
        }
        box = addBox(caption, shortened(text, low));
    }
    if (box)
    {
        // A box that fits but stands partly outside the window is brought into its middle.
        const core::dimension2d<s32> window = windowSize();
        const core::rect<s32> area = box->getAbsolutePosition();
        if (area.UpperLeftCorner.X < 0 || area.UpperLeftCorner.Y < 0 ||
            area.LowerRightCorner.X > window.Width || area.LowerRightCorner.Y > window.Height)
            box->move(core::position2d<s32>(
                (window.Width - area.getWidth()) / 2 - area.UpperLeftCorner.X,
                (window.Height - area.getHeight()) / 2 - area.UpperLeftCorner.Y));
    }
}

bool closeTopMessageBox()
{
    gui::IGUIElement* box = topMessageBox();
    if (!box)
        return false;
    removeBox(box);
    return true;
}
