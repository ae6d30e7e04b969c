/*
 * Builds three informational views on the GUI environment: the modal Help window, whose
 * descriptions text is split by wrapLines into list-box rows that fit the window; the System
 * Information window, opened and closed by one toggle, whose static text is held in
 * interfaceTexts().sysInfoText; and a message box listing the driver features that queryFeature
 * reports. handleHelpEvent knows the Help window only as the parent of the element that raised the
 * event, so the list and Close button must stay direct children of the window with HELP_WINDOW_ID.
 * driverFeatureText takes the feature test as a function, so its text can be built without a
 * driver.
 */
#include "ui/infoWindows.h"

#include "core/appContext.h"
#include "core/interfaceScale.h"
#include "core/settings.h"
#include "core/text.h"
#include "scene/MapDescriptions.h"
#include "ui/messageBox.h"
#include "view/interface.h"

using namespace irr;

namespace
{

constexpr s32 SYSINFO_WINDOW_ID = 8888;

//! The Help window at the basic scale, when the window has room for it.
constexpr s32 HELP_WIDTH = 560;
constexpr s32 HELP_HEIGHT = 640;

// One feature and the row appended when it is supported; each row starts with a newline so it
// stands under the heading.
struct FeatureLine
{
    video::E_VIDEO_DRIVER_FEATURE feature;
    const wchar_t* line;
};

// Listed by name: the engine's numbering moved when it gained new features. The stencil buffer
// and non-square textures are not reported.
const FeatureLine featureLines[] = {
    {video::EVDF_RENDER_TO_TARGET, L"\n+ Render to target"},
    {video::EVDF_HARDWARE_TL, L"\n+ Hardware transform and lighting"},
    {video::EVDF_MULTITEXTURE, L"\n+ Multiple textures per material"},
    {video::EVDF_BILINEAR_FILTER, L"\n+ Bilinear filtering"},
    {video::EVDF_MIP_MAP, L"\n+ Mip maps"},
    {video::EVDF_MIP_MAP_AUTO_UPDATE, L"\n+ Driver updates mip maps automatically"},
    {video::EVDF_VERTEX_SHADER_1_1, L"\n+ Vertex Shader 1.1"},
    {video::EVDF_VERTEX_SHADER_2_0, L"\n+ Vertex Shader 2.0"},
    {video::EVDF_VERTEX_SHADER_3_0, L"\n+ Vertex Shader 3.0"},
    {video::EVDF_PIXEL_SHADER_1_1, L"\n+ Pixel Shader 1.1"},
    {video::EVDF_PIXEL_SHADER_1_2, L"\n+ Pixel Shader 1.2"},
    {video::EVDF_PIXEL_SHADER_1_3, L"\n+ Pixel Shader 1.3"},
    {video::EVDF_PIXEL_SHADER_1_4, L"\n+ Pixel Shader 1.4"},
    {video::EVDF_PIXEL_SHADER_2_0, L"\n+ Pixel Shader 2.0"},
    {video::EVDF_PIXEL_SHADER_3_0, L"\n+ Pixel Shader 3.0"},
    {video::EVDF_ARB_VERTEX_PROGRAM_1, L"\n+ ARB vertex programs 1.0"},
    {video::EVDF_ARB_FRAGMENT_PROGRAM_1, L"\n+ ARB fragment programs 1.0"},
    {video::EVDF_ARB_GLSL, L"\n+ GLSL"},
    {video::EVDF_HLSL, L"\n+ HLSL"},
    {video::EVDF_TEXTURE_NPOT, L"\n+ Non-power-of-two textures support"},
    {video::EVDF_FRAMEBUFFER_OBJECT, L"\n+ Framebuffer objects"},
    {video::EVDF_VERTEX_BUFFER_OBJECT, L"\n+ Vertex buffer objects"},
};

} // namespace

core::array<core::stringw> wrapLines(const core::stringw& text, gui::IGUIFont* font, s32 width)
{
    core::array<core::stringw> lines;
    core::stringw line;
    core::stringw word;
    // A word is appended with the spaces before it, so a wrapped line keeps its indentation.
    auto flushWord = [&]()
    {
        if (word.empty())
            return;
        const core::stringw joined = line + word;
        // An empty line always takes the word, so a word wider than the width sits alone on its
        // line and is never split; without a font nothing wraps.
        if (!line.empty() && font &&
            static_cast<s32>(font->getDimension(joined.c_str()).Width) > width)
        {
            lines.push_back(line);
            s32 first = 0;
            // The spaces that parted the word from the previous line are dropped at the start of
            // the new line.
            while (first < static_cast<s32>(word.size()) && word[first] == L' ')
                ++first;
            line = word.subString(static_cast<u32>(first), word.size() - first);
        }
        else
        {
            line = joined;
        }
        word = L"";
    };
    for (u32 i = 0; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        if (c == L'\n')
        {
            flushWord();
            // Each newline ends a line even when it is empty, so blank lines in the text survive
            // as empty rows.
            lines.push_back(line);
            line = L"";
            continue;
        }
        // A space ends the word only after a non-space: "a  bc" gives the words "a" and "  bc".
        if (c == L' ' && !word.empty() && word[word.size() - 1] != L' ')
            flushWord();
        word.append(c);
    }
    flushWord();
    // Text ending in a newline gives no extra empty row, and empty text gives no rows.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

void showHelp()
{
    // No descriptions, or no GUI_Help entry, opens no window.
    if (!descriptions)
        return;
    core::stringc title;
    core::stringc text;
    descriptions->lookup("GUI_Help", title, text);
    if (text.empty())
        return;

    gui::IGUIEnvironment* env = gContext.guiEnvironment;
    const core::rect<s32> screen = env->getRootGUIElement()->getAbsolutePosition();
    // As large as the window allows, up to a comfortable reading size; the text scrolls.
    const s32 margin = 8;
    // At the basic scale in an 800x600 window this gives 560 by 584, the height being limited by
    // 600 minus the two margins.
    const s32 width = core::min_(scaledPixels(HELP_WIDTH), screen.getWidth() - 2 * margin);
    const s32 height = core::min_(scaledPixels(HELP_HEIGHT), screen.getHeight() - 2 * margin);
    gui::IGUIWindow* window = env->addWindow(centredRect(width, height), true,
                                             widenText(title).c_str(), nullptr, HELP_WINDOW_ID);
    // Without the title bar's close button, the Close button below is the only way out; it carries
    // id 2, the id Escape presses.
    window->getCloseButton()->remove();

    const s32 gap = scaledPixels(10);
    const s32 buttonHeight = scaledPixels(25);
    const s32 top = scaledPixels(28);
    gui::IGUIListBox* list =
        env->addListBox(core::rect<s32>(gap, top, width - gap, height - 2 * gap - buttonHeight),
                        window, HELP_TEXT_ID, true);
    gui::IGUISkin* skin = env->getSkin();
    gui::IGUIFont* font = skin ? skin->getFont(gui::EGDF_DEFAULT) : nullptr;
    const s32 scrollBar = skin ? skin->getSize(gui::EGDS_SCROLLBAR_SIZE) : 0;
    // Rows are wrapped narrower than the list by the scroll bar and a further margin, so no row
    // runs under the scroll bar.
    const s32 textWidth = width - 2 * gap - scrollBar - scaledPixels(12);
    const core::array<core::stringw> lines = wrapLines(widenText(text), font, textWidth);
    for (u32 i = 0; i < lines.size(); ++i)
        list->addItem(lines[i].c_str());

    env->addButton(core::rect<s32>(width - gap - scaledPixels(80), height - gap - buttonHeight,
                                   width - gap, height - gap),
                   window, HELP_CLOSE_ID, L"Close");
    env->setFocus(list);
}

bool handleHelpEvent(const SEvent& event)
{
    if (event.EventType != EET_GUI_EVENT || !event.GUIEvent.Caller)
        return false;
    // Only elements placed directly in the Help window are handled; any other caller passes on.
    gui::IGUIElement* window = event.GUIEvent.Caller->getParent();
    if (!window || window->getID() != HELP_WINDOW_ID)
        return false;
    switch (event.GUIEvent.EventType)
    {
    case gui::EGET_LISTBOX_CHANGED:
    case gui::EGET_LISTBOX_SELECTED_AGAIN:
        // The lines are text to read, not choices.
        static_cast<gui::IGUIListBox*>(event.GUIEvent.Caller)->setSelected(-1);
        return true;
    case gui::EGET_BUTTON_CLICKED:
        // Removing the window removes its list and button with it.
        window->remove();
        return true;
    default:
        return false;
    }
}

void toggleSystemInfo()
{
    gui::IGUIEnvironment* env = gContext.guiEnvironment;
    // A non-null text pointer means the window is open; the pointer is cleared along with the
    // window so the next call opens a new one.
    if (interfaceTexts().sysInfoText)
    {
        interfaceTexts().sysInfoText->getParent()->remove();
        interfaceTexts().sysInfoText = nullptr;
        env->setFocus(nullptr);
        return;
    }

    // Below the top strip and the banner, no wider than the window.
    const s32 right = core::min_(scaledPixels(580), gSettings.width - scaledPixels(6));
    gui::IGUIWindow* window =
        env->addWindow(core::rect<s32>(scaledPixels(6), scaledPixels(78), right, scaledPixels(170)),
                       false, L"System Information", nullptr, SYSINFO_WINDOW_ID);
    // Pressing SysInfo again is the only way to close it, so the text pointer never dangles.
    window->getCloseButton()->remove();
    // The window's actual size, read back after it is made, places the text 10 scaled pixels
    // inside its edges.
    const s32 width = window->getRelativePosition().getWidth();
    const s32 height = window->getRelativePosition().getHeight();
    // The placeholder lasts until the next frame writes the real text.
    interfaceTexts().sysInfoText =
        env->addStaticText(L"x",
                           core::rect<s32>(scaledPixels(10), scaledPixels(24),
                                           width - scaledPixels(10), height - scaledPixels(10)),
                           false, true, window, -1, false);
    env->setFocus(nullptr);
}

// Rows follow the order of featureLines, not the order in which the driver reports features; with
// no supported feature only the heading is returned.
core::stringw driverFeatureText(const std::function<bool(video::E_VIDEO_DRIVER_FEATURE)>& supported)
{
    core::stringw text = L"Detected video device features:";
    for (const FeatureLine& row : featureLines)
    {
        if (supported(row.feature))
            text += row.line;
    }
    return text;
}

void showAdvancedSysInfo()
{
    video::IVideoDriver* driver = gContext.videoDriver;
    // The driver pointer is captured by value and queried once per listed feature while the text
    // is built.
    const core::stringw text = driverFeatureText([driver](video::E_VIDEO_DRIVER_FEATURE feature)
                                                 { return driver->queryFeature(feature); });
    showMessageBox(L"Advanced SysInfo", text);
}
