#include "view/interface.h"

#include "core/appContext.h"
#include "core/interfaceScale.h"
#include "core/settings.h"
#include "core/simClock.h"
#include "core/text.h"
#include "scene/dataArchive.h"
#include "scene/fontFile.h"
#include "view/bodyLabels.h"
#include "view/flightCamera.h"
#include "view/interfaceLayout.h"
#include "view/viewState.h"

#include <vector>

using namespace irr;

InterfaceTexts& interfaceTexts()
{
    static InterfaceTexts texts;
    return texts;
}

namespace
{

//! One button of the interface: id, label, tooltip (null for none), push button or not. Where
//! it stands is the layout's.
struct ButtonEntry
{
    s32 id;
    const wchar_t* label;
    const wchar_t* tooltip;
    bool toggle;
};

//! The buttons that show a state by staying pressed, with what tells the state.
struct StateButton
{
    s32 id;
    bool (*pressed)();
};

const StateButton stateButtons[] = {
    {COMMAND_SYSINFO, [] { return interfaceTexts().sysInfoText != nullptr; }},
    {COMMAND_LABELS, [] { return viewState().labelsVisible; }},
    {COMMAND_GALAXY, [] { return viewState().mode == ViewMode::Galaxy; }},
    {COMMAND_RULER, [] { return viewState().rulerMode; }},
    {COMMAND_ORRERY, [] { return viewState().mode == ViewMode::Orrery; }},
    {COMMAND_TIME_MINUTE, [] { return simulatedSecondsPerRealSecond() == MINUTE_PER_SECOND_RATE; }},
    {COMMAND_TIME_HOUR, [] { return simulatedSecondsPerRealSecond() == HOUR_PER_SECOND_RATE; }},
    {COMMAND_TIME_DAY, [] { return simulatedSecondsPerRealSecond() == DAY_PER_SECOND_RATE; }},
    {COMMAND_TIME_WEEK, [] { return simulatedSecondsPerRealSecond() == WEEK_PER_SECOND_RATE; }},
    {COMMAND_TIME_MONTH,
     [] { return simulatedSecondsPerRealSecond() == THIRTY_DAYS_PER_SECOND_RATE; }},
    {COMMAND_CAMERA_SLOW, [] { return fliesAt(viewState().flightCamera, FLIGHT_SPEED_SLOW); }},
    {COMMAND_CAMERA_NORMAL, [] { return fliesAt(viewState().flightCamera, FLIGHT_SPEED_NORMAL); }},
    {COMMAND_CAMERA_FAST, [] { return fliesAt(viewState().flightCamera, FLIGHT_SPEED_FAST); }},
};

//! A picture from the archive, stretched over the rectangle the layout gives it; a missing
//! file leaves an empty image.
void addPicture(const char* file, s32 id)
{
    video::ITexture* texture = gContext.videoDriver->getTexture(file);
    gui::IGUIImage* image = gContext.guiEnvironment->addImage(texture, core::position2d<s32>(0, 0),
                                                              true, nullptr, id, nullptr);
    image->setScaleImage(true);
}

//! A borderless, word-wrapped, unfilled line; without its font it falls back to the skin's.
gui::IGUIStaticText* addPanelText(s32 id, gui::IGUIFont* font)
{
    gui::IGUIStaticText* text = gContext.guiEnvironment->addStaticText(
        L"x", core::rect<s32>(0, 0, 1, 1), false, true, nullptr, id, false);
    text->setOverrideFont(font);
    return text;
}

//! What a pressed button is filled with: the skin's pressed pane differs from a raised one by
//! a shade only, and a speed in use must be seen at a glance.
video::ITexture* pressedFill()
{
    const io::path name = "heliovista:pressed-button";
    video::IVideoDriver* driver = gContext.videoDriver;
    if (video::ITexture* texture = driver->findTexture(name))
        return texture;
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(2, 2));
    if (!image)
        return nullptr;
    image->fill(PRESSED_BUTTON_COLOUR);
    video::ITexture* texture = driver->addTexture(name, image);
    image->drop();
    return texture;
}

gui::IGUIButton* addButton(const ButtonEntry& entry)
{
    gui::IGUIButton* button = gContext.guiEnvironment->addButton(
        core::rect<s32>(0, 0, 1, 1), nullptr, entry.id, entry.label, entry.tooltip);
    if (entry.toggle)
    {
        button->setIsPushButton(true);
        button->setPressedImage(pressedFill());
        button->setScaleImage(true);
    }
    return button;
}

//! The skin's borders, title bars, check boxes and scroll bars grow with the interface, from
//! the engine's own sizes (read from a fresh skin of the same kind, so that a new scale is not
//! applied on top of the last one).
void scaleSkinSizes(gui::IGUISkin* skin)
{
    gui::IGUISkin* fresh = gContext.guiEnvironment->createSkin(skin->getType());
    for (s32 size = 0; size < gui::EGDS_COUNT; ++size)
    {
        const gui::EGUI_DEFAULT_SIZE which = static_cast<gui::EGUI_DEFAULT_SIZE>(size);
        // Every message box sets its own text widths.
        if (which == gui::EGDS_MESSAGE_BOX_MIN_TEXT_WIDTH ||
            which == gui::EGDS_MESSAGE_BOX_MAX_TEXT_WIDTH)
            continue;
        skin->setSize(which, scaledPixels(fresh ? fresh->getSize(which) : skin->getSize(which)));
    }
    if (fresh)
        fresh->drop();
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
    // Opaque: an open drop-down list is filled with it, and the text behind must not show
    // through.
    skin->setColor(gui::EGDC_3D_HIGH_LIGHT, video::SColor(0xff2878f0));
    skin->setColor(gui::EGDC_3D_DARK_SHADOW, video::SColor(0x96143250));
    skin->setColor(gui::EGDC_HIGH_LIGHT, video::SColor(0xc8142850));
    skin->setColor(gui::EGDC_ACTIVE_CAPTION, video::SColor(0xffffff32));
    skin->setColor(gui::EGDC_BUTTON_TEXT, video::SColor(0xffffffff));
    skin->setColor(gui::EGDC_TOOLTIP, video::SColor(0xff000000));
    skin->setColor(gui::EGDC_TOOLTIP_BACKGROUND, video::SColor(0xdcf0dcc8));
    skin->setDefaultText(gui::EGDT_MSG_BOX_CANCEL, L"Close");
}

void addPanelsBannerAndSkin()
{
    gui::IGUIFont* panelFont = loadFont(scaledFontFile("SansSerif", 14));
    addPicture("media_gui/gui_panel_distance.png", PANEL_DISTANCE_PICTURE);
    interfaceTexts().distanceText = addPanelText(PANEL_DISTANCE_TEXT, panelFont);
    addPicture("media_gui/gui_panel_time.png", PANEL_TIME_PICTURE);
    interfaceTexts().dateText = addPanelText(PANEL_DATE_TEXT, panelFont);
    addPicture("media_gui/gui_banner.png", PANEL_BANNER);
    restyleSkin();
}

void addCommandButtons()
{
    static const ButtonEntry buttons[] = {
        {COMMAND_EXIT, L"Exit", nullptr, false},
        {COMMAND_HELP, L"Help", nullptr, false},
        {COMMAND_OPTIONS, L"Options", nullptr, false},
        {COMMAND_SYSINFO, L"SysInfo", nullptr, true},
        {COMMAND_ADVANCED_SYSINFO, L"...", L"Show advanced SysInfo", false},
        {COMMAND_LABELS, L"Labels", nullptr, true},
        {COMMAND_CAMERA, L"Camera", nullptr, false},
        {COMMAND_SCREENSHOT, L"Screenshot", nullptr, false},
        {COMMAND_GALAXY, L"Galaxy", nullptr, true},
        {COMMAND_MEASURER, L"Measurer", nullptr, false},
        {COMMAND_RULER, L"Ruler", nullptr, true},
        {COMMAND_ORRERY, L"Orrery", nullptr, true},
        {COMMAND_CONSTELLATIONS, L"Constellations", nullptr, true},
    };
    for (const ButtonEntry& entry : buttons)
        addButton(entry);
}

//! The speed buttons stay pressed while their speed is the one in use.
void addSpeedButtons(const ButtonEntry* buttons, u32 count)
{
    gui::IGUIFont* font = loadFont(scaledFontFile("Impact", 11));
    for (u32 i = 0; i < count; ++i)
        addButton(buttons[i])->setOverrideFont(font);
}

//! A line in the Impact font beside a speed panel, white.
gui::IGUIStaticText* addPanelMark(s32 id, const wchar_t* text)
{
    gui::IGUIStaticText* mark = gContext.guiEnvironment->addStaticText(
        text, core::rect<s32>(0, 0, 1, 1), false, true, nullptr, id, false);
    mark->setOverrideFont(loadFont(scaledFontFile("Impact", 11)));
    mark->setOverrideColor(video::SColor(0xffffffff));
    mark->setVisible(false);
    return mark;
}

void addCameraSpeedPanel()
{
    addPicture("media_gui/gui_panel_speedcontrols.png", PANEL_CAMERA_SPEED_PICTURE);
    const ButtonEntry buttons[] = {
        {COMMAND_CAMERA_SLOW, L"Z", L"Set camera speed to slow", true},
        {COMMAND_CAMERA_NORMAL, L"X", L"Set camera speed to normal", true},
        {COMMAND_CAMERA_FAST, L"C", L"Set camera speed to fast", true},
    };
    addSpeedButtons(buttons, 3);
    // Under the panel, shown while a Camera window choice holds the camera.
    interfaceTexts().cameraChoiceText = addPanelMark(PANEL_CAMERA_CHOICE_TEXT, L"");
}

void addTimeSpeedPanel()
{
    addPicture("media_gui/gui_panel_timecontrols.png", PANEL_TIME_SPEED_PICTURE);
    const ButtonEntry buttons[] = {
        {COMMAND_TIME_MINUTE, L"1", L"Set time speed to min/sec", true},
        {COMMAND_TIME_HOUR, L"2", L"Set time speed to hour/sec", true},
        {COMMAND_TIME_DAY, L"3", L"Set time speed to day/sec", true},
        {COMMAND_TIME_WEEK, L"4", L"Set time speed to week/sec", true},
        {COMMAND_TIME_MONTH, L"5", L"Set time speed to month/sec", true},
    };
    addSpeedButtons(buttons, 5);

    // Under the panel: "PAUSED" while the clock stands, "REVERSE" while it runs backwards and
    // "REAL TIME" at a simulated second per second, one line below the other.
    InterfaceTexts& texts = interfaceTexts();
    texts.clockPausedText = addPanelMark(PANEL_PAUSED_TEXT, L"PAUSED");
    texts.clockReverseText = addPanelMark(PANEL_REVERSE_TEXT, L"REVERSE");
    texts.clockRealTimeText = addPanelMark(PANEL_REAL_TIME_TEXT, L"REAL TIME");
    for (gui::IGUIStaticText* mark :
         {texts.clockPausedText, texts.clockReverseText, texts.clockRealTimeText})
        mark->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_UPPERLEFT);
}

} // namespace

void buildInterface()
{
    addPanelsBannerAndSkin();
    addCommandButtons();
    addCameraSpeedPanel();
    addTimeSpeedPanel();
    layoutInterface();
    updateInterfaceButtons();

    // Added last, so it covers everything above while it fades.
    interfaceTexts().fader = gContext.guiEnvironment->addInOutFader(nullptr, nullptr, -1);
    gContext.device->setWindowCaption(L"Heliovista");
}

void rebuildInterface()
{
    gui::IGUIElement* root = gContext.guiEnvironment->getRootGUIElement();
    std::vector<gui::IGUIElement*> interfaceParts;
    std::vector<gui::IGUIElement*> others;
    const std::vector<InterfaceSlot> slots = interfaceSlots(0, 0, 100);
    for (gui::IGUIElement* child : root->getChildren())
    {
        bool isPart = child == interfaceTexts().fader;
        for (const InterfaceSlot& slot : slots)
            isPart = isPart || child->getID() == slot.id;
        (isPart ? interfaceParts : others).push_back(child);
    }
    for (gui::IGUIElement* part : interfaceParts)
        part->remove();
    buildInterface();
    // The body labels are written in the interface's size too.
    if (bodyLabelSet().font)
        bodyLabelSet().font = loadFont(scaledFontFile("SegoeUI", 10, "_bold"));
    // Open windows, message boxes and the measurer stay above the panels, in their order; the
    // fader stays above everything.
    for (gui::IGUIElement* other : others)
        root->bringToFront(other);
    if (interfaceTexts().fader)
        root->bringToFront(interfaceTexts().fader);
}

void layoutInterface()
{
    gui::IGUIElement* root = gContext.guiEnvironment->getRootGUIElement();
    for (const InterfaceSlot& slot :
         interfaceSlots(gSettings.width, gSettings.height, gSettings.interfaceScale))
    {
        if (gui::IGUIElement* element = root->getElementFromId(slot.id, false))
            element->setRelativePosition(slot.area);
    }
}

void updateInterfaceButtons()
{
    gui::IGUIElement* root = gContext.guiEnvironment->getRootGUIElement();
    for (const StateButton& entry : stateButtons)
    {
        gui::IGUIElement* element = root->getElementFromId(entry.id, false);
        if (element && element->getType() == gui::EGUIET_BUTTON)
            static_cast<gui::IGUIButton*>(element)->setPressed(entry.pressed());
    }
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
    const s32 w = gSettings.width;
    const s32 h = gSettings.height;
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
