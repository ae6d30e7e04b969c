#include "ui/messageBox.h"

#include "core/appContext.h"
#include "core/globals.h"

using namespace irr;

void showMessageBox(const core::stringw& caption, const core::stringw& text)
{
    gui::IGUISkin* skin = gContext.guiEnvironment->getSkin();
    if (skin)
    {
        gui::IGUIFont* font = skin->getFont(gui::EGDF_DEFAULT);
        if (font)
        {
            // The box's own width setting is ignored by this engine; its text-width limits
            // decide, and a limit past the widest line keeps every line unwrapped.
            const s32 width = static_cast<s32>(font->getDimension(text.c_str()).Width);
            skin->setSize(gui::EGDS_MESSAGE_BOX_MAX_TEXT_WIDTH, width + 92);
            skin->setSize(gui::EGDS_MESSAGE_BOX_MIN_TEXT_WIDTH, width + 56);
        }
    }
    gContext.guiEnvironment->addMessageBox(caption.c_str(), text.c_str(), true, gui::EMBF_CANCEL,
                                           nullptr, -1);
    modalOpen = true;
}
