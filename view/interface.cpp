#include "view/interface.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "scene/dataArchive.h"
#include "scene/fontFile.h"

using namespace irr;

namespace
{

const char* const panelFontFile = "media_fonts/SansSerif_14px.xml";
const char* const skinFontFile = "media_fonts/SegoeUI_11px.xml";
const char* const speedFontFile = "media_fonts/Impact_11px.xml";

//! One button of the interface: id, label, rectangle, tooltip (null for none).
struct ButtonSpec
{
    s32 id;
    const wchar_t* label;
    s32 x1, y1, x2, y2;
    const wchar_t* tooltip;
    bool toggle;
};

//! A picture from the archive placed at its natural size; a missing file leaves an empty image.
void addPicture(const char* file, s32 x, s32 y)
{
    video::ITexture* texture = gContext.videoDriver->getTexture(file);
    gContext.guiEnvironment->addImage(texture, core::position2d<s32>(x, y), true, nullptr, -1,
                                      nullptr);
}

//! A borderless, word-wrapped, unfilled line; without its font it falls back to the skin's.
gui::IGUIStaticText* addPanelText(const core::rect<s32>& area, gui::IGUIFont* font)
{
    gui::IGUIStaticText* text =
        gContext.guiEnvironment->addStaticText(L"x", area, false, true, nullptr, -1, false);
    text->setOverrideFont(font);
    return text;
}

gui::IGUIButton* addCommandButton(const ButtonSpec& entry)
{
    gui::IGUIButton* button =
        gContext.guiEnvironment->addButton(core::rect<s32>(entry.x1, entry.y1, entry.x2, entry.y2),
                                           nullptr, entry.id, entry.label, entry.tooltip);
    if (entry.toggle)
        button->setIsPushButton(true);
    return button;
}

void restyleSkin()
{
    gui::IGUISkin* skin = gContext.guiSkin;
    if (!skin)
        return;
    skin->setFont(loadFont(skinFontFile), gui::EGDF_DEFAULT);
    skin->setColor(gui::EGDC_3D_FACE, video::SColor(0xc8143c64));
    skin->setColor(gui::EGDC_3D_SHADOW, video::SColor(0x64000000));
    skin->setColor(gui::EGDC_3D_HIGH_LIGHT, video::SColor(0xc82878f0));
    skin->setColor(gui::EGDC_3D_DARK_SHADOW, video::SColor(0x96143250));
    skin->setColor(gui::EGDC_HIGH_LIGHT, video::SColor(0xc8142850));
    skin->setColor(gui::EGDC_ACTIVE_CAPTION, video::SColor(0xffffff32));
    skin->setColor(gui::EGDC_BUTTON_TEXT, video::SColor(0xffffffff));
    skin->setColor(gui::EGDC_TOOLTIP, video::SColor(0xff000000));
    skin->setColor(gui::EGDC_TOOLTIP_BACKGROUND, video::SColor(0xdcf0dcc8));
    skin->setDefaultText(gui::EGDT_MSG_BOX_CANCEL, L"Close");
}

void addPanelsBannerAndSkin(s32 w, s32 h)
{
    gui::IGUIFont* panelFont = loadFont(panelFontFile);
    addPicture("media_gui/gui_panel_distance.png", 10, h - 40);
    distanceText = addPanelText(core::rect<s32>(52, h - 36, 264, h - 10), panelFont);
    addPicture("media_gui/gui_panel_time.png", w - 266, h - 40);
    dateText = addPanelText(core::rect<s32>(w - 224, h - 36, w - 10, h - 8), panelFont);
    addPicture("media_gui/gui_banner.png", w - 266, 10);
    restyleSkin();
}

void addCommandButtons()
{
    static const ButtonSpec buttons[] = {
        {111, L"Exit", 6, 4, 86, 23, nullptr, false},
        {222, L"Help", 6, 26, 86, 45, nullptr, false},
        {667, L"Options", 90, 4, 170, 23, nullptr, false},
        {555, L"SysInfo", 90, 26, 148, 45, nullptr, true},
        {837, L"...", 150, 26, 170, 45, L"Show advanced SysInfo", false},
        {444, L"Labels", 174, 4, 254, 23, nullptr, true},
        {333, L"Camera", 174, 26, 254, 45, nullptr, false},
        {888, L"Screenshot", 258, 4, 338, 23, nullptr, false},
        {778, L"Galaxy", 258, 26, 338, 45, nullptr, true},
        {780, L"Measurer", 342, 4, 422, 23, nullptr, false},
        {779, L"Ruler", 342, 26, 422, 45, nullptr, true},
    };
    for (const ButtonSpec& entry : buttons)
        addCommandButton(entry);
}

void addSpeedButtons(const ButtonSpec* buttons, u32 count)
{
    gui::IGUIFont* font = loadFont(speedFontFile);
    for (u32 i = 0; i < count; ++i)
        addCommandButton(buttons[i])->setOverrideFont(font);
}

//! The camera-speed panel on the left edge; s is the panels' vertical offset.
void addCameraSpeedPanel(s32 s)
{
    addPicture("media_gui/gui_panel_speedcontrols.png", 4, s + 50);
    const ButtonSpec buttons[] = {
        {921, L"Z", 10, s + 98, 30, s + 120, L"Set camera speed to slow", false},
        {922, L"X", 10, s + 125, 30, s + 167, L"Set camera speed to normal", false},
        {923, L"C", 10, s + 172, 30, s + 255, L"Set camera speed to fast", false},
    };
    addSpeedButtons(buttons, 3);
}

//! The time-speed panel on the right edge; s is the panels' vertical offset.
void addTimeSpeedPanel(s32 w, s32 s)
{
    addPicture("media_gui/gui_panel_timecontrols.png", w - 36, s + 50);
    const ButtonSpec buttons[] = {
        {911, L"1", w - 30, s + 98, w - 10, s + 120, L"Set time speed to min/sec", false},
        {912, L"2", w - 30, s + 125, w - 10, s + 147, L"Set time speed to hour/sec", false},
        {913, L"3", w - 30, s + 152, w - 10, s + 174, L"Set time speed to day/sec", false},
        {914, L"4", w - 30, s + 179, w - 10, s + 211, L"Set time speed to week/sec", false},
        {915, L"5", w - 30, s + 216, w - 10, s + 255, L"Set time speed to month/sec", false},
    };
    addSpeedButtons(buttons, 5);
}

} // namespace

void buildInterface()
{
    // The layout follows the configured size, not the window's actual one.
    const s32 w = gContext.width;
    const s32 h = gContext.height;
    const s32 s = h / 2 - 180;

    addPanelsBannerAndSkin(w, h);
    addCommandButtons();
    addCameraSpeedPanel(s);
    addTimeSpeedPanel(w, s);

    // Added last, so it covers everything above while it fades.
    fader = gContext.guiEnvironment->addInOutFader(nullptr, nullptr, -1);
    gContext.device->setWindowCaption(L"Heliovista");
}

core::stringw archiveNoticeText(const ArchiveReport& report)
{
    if (!report.found)
        return L"The data archive \"data.dat\" is missing, so there is nothing to show.\n"
               L"Put data.dat beside the program and start it again.";
    if (!report.mounted)
        return L"The data archive \"data.dat\" is damaged and cannot be read, so there is "
               L"nothing to show.\nInstall data.dat anew and start the program again.";
    core::stringw text = L"The data archive \"data.dat\" is damaged: ";
    text += core::stringw(report.damaged);
    text += report.damaged == 1 ? L" file in it was refused" : L" files in it were refused";
    if (report.brokenChain)
        text += L", and its end cannot be read";
    text += L".\nParts of the solar system may be missing. Install data.dat anew.";
    return text;
}

void addArchiveNotice(const core::stringw& text)
{
    const s32 w = gContext.width;
    const s32 h = gContext.height;
    const s32 noticeWidth = core::min_(w - 20, 520);
    const core::rect<s32> area(w / 2 - noticeWidth / 2, h / 2 - 30, w / 2 + noticeWidth / 2,
                               h / 2 + 30);
    gui::IGUIStaticText* notice =
        gContext.guiEnvironment->addStaticText(text.c_str(), area, true, true, nullptr, -1, true);
    notice->setOverrideFont(gContext.guiEnvironment->getBuiltInFont());
    notice->setOverrideColor(video::SColor(255, 255, 255, 255));
    notice->setBackgroundColor(video::SColor(230, 90, 20, 20));
    notice->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_CENTER);
}
