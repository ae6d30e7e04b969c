/*
 * Draws text with a one-pixel black border by writing it in black at each surrounding offset, then
 * in its fill colour on top.
 */
#include "view/outlinedText.h"

using namespace irr;

void drawOutlinedText(gui::IGUIFont* font, const core::stringw& text, const core::rect<s32>& glyphs,
                      video::SColor fill, const core::rect<s32>& clip)
{
    const video::SColor outline(255, 0, 0, 0);
    for (s32 dy = -TEXT_OUTLINE; dy <= TEXT_OUTLINE; ++dy)
    {
        for (s32 dx = -TEXT_OUTLINE; dx <= TEXT_OUTLINE; ++dx)
        {
            // The centre offset is skipped because the fill is drawn there last, over every
            // outline copy.
            if (dx != 0 || dy != 0)
                font->draw(text, glyphs + core::position2d<s32>(dx, dy), outline, false, false,
                           &clip);
        }
    }
    font->draw(text, glyphs, fill, false, false, &clip);
}
