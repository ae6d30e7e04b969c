#include "view/interface.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "core/interfaceScale.h"
#include "core/text.h"
#include "scene/dataArchive.h"
#include "scene/fontFile.h"

using namespace irr;

namespace
{

//! One button of the interface: id, label, rectangle, tooltip (null for none).
struct ButtonSpec
{
    s32 id;
    const wchar_t* label;
    s32 x1, y1, x2, y2;
    const wchar_t* tooltip;
    bool toggle;
};

//! A picture from the archive at (x, y), at its natural size times the interface scale; a
//! missing file leaves an empty image.
void addPicture(const char* file, s32 x, s32 y)
{
    video::ITexture* texture = gContext.videoDriver->getTexture(file);
    gui::IGUIImage* image = gContext.guiEnvironment->addImage(texture, core::position2d<s32>(x, y),
                                                              true, nullptr, -1, nullptr);
    if (!texture || scaledPixels(100) == 100)
        return;
    const core::dimension2d<u32> size = texture->getOriginalSize();
    image->setRelativePosition(core::rect<s32>(x, y, x + scaledPixels(static_cast<s32>(size.Width)),
                                               y + scaledPixels(static_cast<s32>(size.Height))));
    image->setScaleImage(true);
}

//! A borderless, word-wrapped, unfilled line; without its font it falls back to the skin's.
gui::IGUIStaticText* addPanelText(const core::rect<s32>& area, gui::IGUIFont* font)
{
    gui::IGUIStaticText* text =
        gContext.guiEnvironment->addStaticText(L"x", area, false, true, nullptr, -1, false);
    text->setOverrideFont(font);
    return text;
}

//! A button whose rectangle is already in screen pixels.
gui::IGUIButton* addButtonAt(const ButtonSpec& entry, const core::rect<s32>& area)
{
    gui::IGUIButton* button =
        gContext.guiEnvironment->addButton(area, nullptr, entry.id, entry.label, entry.tooltip);
    if (entry.toggle)
        button->setIsPushButton(true);
    return button;
}

//! A button of the top rows, its rectangle given for the basic scale.
gui::IGUIButton* addCommandButton(const ButtonSpec& entry)
{
    return addButtonAt(entry, scaledRect(entry.x1, entry.y1, entry.x2, entry.y2));
}

//! The skin's borders, title bars, check boxes and scroll bars grow with the interface.
void scaleSkinSizes(gui::IGUISkin* skin)
{
    for (s32 size = 0; size < gui::EGDS_COUNT; ++size)
    {
        const gui::EGUI_DEFAULT_SIZE which = static_cast<gui::EGUI_DEFAULT_SIZE>(size);
        // Every message box sets its own text widths.
        if (which == gui::EGDS_MESSAGE_BOX_MIN_TEXT_WIDTH ||
            which == gui::EGDS_MESSAGE_BOX_MAX_TEXT_WIDTH)
            continue;
        skin->setSize(which, scaledPixels(skin->getSize(which)));
    }
}

void restyleSkin()
{
    gui::IGUISkin* skin = gContext.guiSkin;
    if (!skin)
        return;
    skin->setFont(loadFont(scaledFontFile("SegoeUI", 11)), gui::EGDF_DEFAULT);
    scaleSkinSizes(skin);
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
    // Lengths from the right or bottom edge grow with the scale; the edges stay.
    auto right = [w](s32 length) { return w - scaledPixels(length); };
    auto bottom = [h](s32 length) { return h - scaledPixels(length); };
    gui::IGUIFont* panelFont = loadFont(scaledFontFile("SansSerif", 14));
    addPicture("media_gui/gui_panel_distance.png", scaledPixels(10), bottom(40));
    distanceText = addPanelText(
        core::rect<s32>(scaledPixels(52), bottom(36), scaledPixels(264), bottom(10)), panelFont);
    addPicture("media_gui/gui_panel_time.png", right(266), bottom(40));
    dateText =
        addPanelText(core::rect<s32>(right(224), bottom(36), right(10), bottom(8)), panelFont);
    addPicture("media_gui/gui_banner.png", right(266), scaledPixels(10));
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
        {781, L"Orrery", 426, 4, 506, 23, nullptr, true},
        {782, L"Constellations", 426, 26, 506, 45, nullptr, true},
    };
    for (const ButtonSpec& entry : buttons)
        addCommandButton(entry);
}

//! The speed buttons of a side panel, given at the basic scale: rows below the panels'
//! offset s, columns from the left edge or, when a right edge is given, back from it.
void addSpeedButtons(const ButtonSpec* buttons, u32 count, s32 s, s32 rightEdge = -1)
{
    const bool fromRight = rightEdge >= 0;
    gui::IGUIFont* font = loadFont(scaledFontFile("Impact", 11));
    for (u32 i = 0; i < count; ++i)
    {
        const ButtonSpec& b = buttons[i];
        const s32 x1 = fromRight ? rightEdge - scaledPixels(b.x1) : scaledPixels(b.x1);
        const s32 x2 = fromRight ? rightEdge - scaledPixels(b.x2) : scaledPixels(b.x2);
        const core::rect<s32> area(x1, s + scaledPixels(b.y1), x2, s + scaledPixels(b.y2));
        addButtonAt(b, area)->setOverrideFont(font);
    }
}

//! The camera-speed panel on the left edge; s is the panels' vertical offset.
void addCameraSpeedPanel(s32 s)
{
    addPicture("media_gui/gui_panel_speedcontrols.png", scaledPixels(4), s + scaledPixels(50));
    // Rows below the panels' offset, at the basic scale.
    const ButtonSpec buttons[] = {
        {921, L"Z", 10, 98, 30, 120, L"Set camera speed to slow", false},
        {922, L"X", 10, 125, 30, 167, L"Set camera speed to normal", false},
        {923, L"C", 10, 172, 30, 255, L"Set camera speed to fast", false},
    };
    addSpeedButtons(buttons, 3, s);
}

//! A hidden white mark of the time-speed panel, centred under its buttons from row y down.
gui::IGUIStaticText* addClockMark(const wchar_t* text, s32 w, s32 y)
{
    // Centred on the buttons' column, unless the words would then run off the window's edge:
    // a longer mark ends just inside it.
    gui::IGUIFont* font = gContext.guiEnvironment->getFont(scaledFontFile("Impact", 11));
    const s32 half =
        font ? static_cast<s32>(font->getDimension(text).Width) / 2 + 1 : scaledPixels(22);
    const s32 centre = core::min_(w - scaledPixels(24), w - scaledPixels(3) - half);
    gui::IGUIStaticText* mark = gContext.guiEnvironment->addStaticText(
        text, core::rect<s32>(centre - half, y, centre + half, y + scaledPixels(18)), false, false,
        nullptr, -1, false);
    mark->setOverrideFont(font);
    mark->setOverrideColor(video::SColor(0xffffffff));
    mark->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_UPPERLEFT);
    mark->setVisible(false);
    return mark;
}

//! The time-speed panel on the right edge; s is the panels' vertical offset.
void addTimeSpeedPanel(s32 w, s32 s)
{
    addPicture("media_gui/gui_panel_timecontrols.png", w - scaledPixels(36), s + scaledPixels(50));
    // Distances back from the right edge, and rows below the panels' offset.
    const ButtonSpec buttons[] = {
        {911, L"1", 30, 98, 10, 120, L"Set time speed to min/sec", false},
        {912, L"2", 30, 125, 10, 147, L"Set time speed to hour/sec", false},
        {913, L"3", 30, 152, 10, 174, L"Set time speed to day/sec", false},
        {914, L"4", 30, 179, 10, 211, L"Set time speed to week/sec", false},
        {915, L"5", 30, 216, 10, 255, L"Set time speed to month/sec", false},
    };
    addSpeedButtons(buttons, 5, s, w);

    // Under the panel: "PAUSED" while the clock stands, "REVERSE" while it runs backwards and
    // "REAL TIME" at a simulated second per second, one line below the other.
    clockPausedText = addClockMark(L"PAUSED", w, s + scaledPixels(272));
    clockReverseText = addClockMark(L"REVERSE", w, s + scaledPixels(292));
    clockRealTimeText = addClockMark(L"REAL TIME", w, s + scaledPixels(312));
}

} // namespace

void buildInterface()
{
    // The layout follows the configured size, not the window's actual one.
    const s32 w = gContext.width;
    const s32 h = gContext.height;
    // The side panels stay centred on the window's height at every scale.
    const s32 s = h / 2 - scaledPixels(180);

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
    {
        core::stringw text = L"The data archive \"data.dat\" is missing, so there is nothing to "
                             L"show. Places tried:\n";
        text += widenText(dataArchivePlacesText().c_str());
        text += L"\nInstall Heliovista anew, or put data.dat in one of these places.";
        return text;
    }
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
    // Room for the text's lines (the list of places tried among them) in the built-in font.
    s32 lines = 1;
    for (u32 i = 0; i < text.size(); ++i)
        lines += text[i] == L'\n' ? 1 : 0;
    const s32 half = core::max_(30, lines * 6 + 16);
    const core::rect<s32> area(w / 2 - noticeWidth / 2, h / 2 - half, w / 2 + noticeWidth / 2,
                               h / 2 + half);
    gui::IGUIStaticText* notice =
        gContext.guiEnvironment->addStaticText(text.c_str(), area, true, true, nullptr, -1, true);
    notice->setOverrideFont(gContext.guiEnvironment->getBuiltInFont());
    notice->setOverrideColor(video::SColor(255, 255, 255, 255));
    notice->setBackgroundColor(video::SColor(230, 90, 20, 20));
    notice->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_CENTER);
}
