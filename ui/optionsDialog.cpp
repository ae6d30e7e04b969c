#include "ui/optionsDialog.h"

#include "core/appContext.h"
#include "core/interfaceScale.h"
#include "core/programPlaces.h"
#include "core/settings.h"
#include "core/text.h"
#include "ui/messageBox.h"
#include "ui/timeLapse.h"
#include "view/interfaceLayout.h"

#include <cwchar>

using namespace irr;

namespace
{

constexpr s32 OPTIONS_WINDOW_ID = 9944;
constexpr s32 SAVE_BUTTON_ID = 1;
constexpr s32 CANCEL_BUTTON_ID = 2;
constexpr s32 DRIVER_LIST_ID = 401;
constexpr s32 RESOLUTION_LIST_ID = 402;
constexpr s32 FULLSCREEN_BOX_ID = 403;
constexpr s32 ANTIALIAS_BOX_ID = 404;
constexpr s32 VSYNC_BOX_ID = 405;
constexpr s32 BACKGROUND_BOX_ID = 406;
constexpr s32 QUALITY_BAR_ID = 407;
constexpr s32 QUALITY_CAPTION_ID = 408;
constexpr s32 NO_GUI_BOX_ID = 419;
constexpr s32 SCALE_LIST_ID = 420;
constexpr s32 TIME_LAPSE_BOX_ID = 421;

const wchar_t* const scaleNames[INTERFACE_SCALE_COUNT] = {L"1x", L"1.5x", L"2x"};

core::stringw qualityCaption(s32 quality)
{
    core::stringw caption = L"Use Screenshot Quality: ";
    caption += quality;
    caption += L"%";
    return caption;
}

//! The renderers the settings file saves that this build can create, each item carrying its
//! driver type; the item of the configured driver is selected, else OpenGL's (the first).
void fillDriverList(gui::IGUIComboBox* list, s32 driverType)
{
    for (const DriverName& choice : driverNames)
    {
        if (!choice.saved || !IrrlichtDevice::isDriverSupported(choice.type))
            continue;
        const u32 item = list->addItem(choice.title, static_cast<u32>(choice.type));
        if (choice.type == driverType)
            list->setSelected(static_cast<s32>(item));
    }
    if (list->getSelected() < 0 && list->getItemCount() > 0)
        list->setSelected(0);
}

//! The driver type of the selected item; OpenGL without a selection.
video::E_DRIVER_TYPE selectedDriver(gui::IGUIElement* window)
{
    gui::IGUIElement* element = window->getElementFromId(DRIVER_LIST_ID, true);
    if (!element || element->getType() != gui::EGUIET_COMBO_BOX)
        return video::EDT_OPENGL;
    gui::IGUIComboBox* list = static_cast<gui::IGUIComboBox*>(element);
    const s32 item = list->getSelected();
    if (item < 0)
        return video::EDT_OPENGL;
    return static_cast<video::E_DRIVER_TYPE>(list->getItemData(static_cast<u32>(item)));
}

//! Only the scales whose layout fits the window are offered; the saved one is selected, or the
//! largest offered below it.
void fillScaleList(gui::IGUIComboBox* list, s32 percent)
{
    const s32 shown = fittingInterfaceScale(gSettings.width, gSettings.height, percent);
    for (s32 i = 0; i < INTERFACE_SCALE_COUNT; ++i)
    {
        const s32 scale = interfaceScales[i];
        if (scale != interfaceScales[0] && !interfaceFits(gSettings.width, gSettings.height, scale))
            continue;
        const u32 item = list->addItem(scaleNames[i], static_cast<u32>(scale));
        if (scale == shown)
            list->setSelected(static_cast<s32>(item));
    }
    if (list->getSelected() < 0)
        list->setSelected(0);
}

//! The scale of the selected item; the basic one without a selection.
s32 selectedScale(gui::IGUIElement* window)
{
    gui::IGUIElement* element = window->getElementFromId(SCALE_LIST_ID, true);
    if (!element || element->getType() != gui::EGUIET_COMBO_BOX)
        return interfaceScales[0];
    gui::IGUIComboBox* list = static_cast<gui::IGUIComboBox*>(element);
    const s32 item = list->getSelected();
    return item < 0 ? interfaceScales[0]
                    : static_cast<s32>(list->getItemData(static_cast<u32>(item)));
}

void addMode(gui::IGUIComboBox* list, s32 width, s32 height, s32 depth)
{
    core::stringw item;
    item += width;
    item += L" x ";
    item += height;
    item += L" x ";
    item += depth;
    list->addItem(item.c_str());
}

bool isChecked(gui::IGUIElement* window, s32 id)
{
    gui::IGUIElement* box = window->getElementFromId(id, true);
    return box && box->getType() == gui::EGUIET_CHECK_BOX &&
           static_cast<gui::IGUICheckBox*>(box)->isChecked();
}

s32 qualityPosition(gui::IGUIElement* window)
{
    gui::IGUIElement* bar = window->getElementFromId(QUALITY_BAR_ID, true);
    if (!bar || bar->getType() != gui::EGUIET_SCROLL_BAR)
        return 99;
    return static_cast<gui::IGUIScrollBar*>(bar)->getPos();
}

//! The time-lapse's "every N-th frame" as the spin box shows it, held within its range; the
//! value in use when the box holds no number.
s32 timeLapseIntervalShown(gui::IGUIElement* window)
{
    gui::IGUIElement* box = window->getElementFromId(TIME_LAPSE_BOX_ID, true);
    if (!box || box->getType() != gui::EGUIET_SPIN_BOX)
        return timeLapseRecorder().interval;
    const wchar_t* text = static_cast<gui::IGUISpinBox*>(box)->getEditBox()->getText();
    wchar_t* end = nullptr;
    const long value = std::wcstol(text, &end, 10);
    if (end == text)
        return timeLapseRecorder().interval;
    return static_cast<s32>(core::clamp<long>(value, 1, TIME_LAPSE_MAX_INTERVAL));
}

//! Kept for the running session only: the settings file has no line for it.
void addTimeLapseControl(gui::IGUIElement* window)
{
    gui::IGUIEnvironment* env = gContext.guiEnvironment;
    env->addStaticText(L"Time-lapse: every N-th frame", scaledRect(260, 158, 480, 176), false,
                       false, window, -1, false);
    gui::IGUISpinBox* box =
        env->addSpinBox(L"1", scaledRect(260, 178, 340, 198), true, window, TIME_LAPSE_BOX_ID);
    box->setDecimalPlaces(0);
    // The engine's box puts an emptied field back to its least value at once, with the caret
    // before it (typing 30 gave 301). From 0, an empty field stays empty while the user types;
    // the clamp to 1 comes when the value is used, and the arrows never show 0.
    box->setRange(0.0f, static_cast<f32>(TIME_LAPSE_MAX_INTERVAL));
    box->setStepSize(1.0f);
    box->setValue(static_cast<f32>(timeLapseRecorder().interval));
    box->setToolTipText(L"Used by T until the program ends");
    // The skin's button text is white, and the box is filled white: its number is written in
    // the skin's dark symbol colour instead.
    if (gui::IGUISkin* skin = env->getSkin())
    {
        video::SColor ink = skin->getColor(gui::EGDC_WINDOW_SYMBOL);
        ink.setAlpha(255);
        box->getEditBox()->setOverrideColor(ink);
    }
}

} // namespace

s32 fillResolutionList(gui::IGUIComboBox* list, const Settings& settings,
                       video::IVideoModeList* modes)
{
    s32 selected = 0;
    bool matched = false;
    const s32 count = modes ? modes->getVideoModeCount() : 0;
    for (s32 i = 0; i < count; ++i)
    {
        const core::dimension2d<u32> size = modes->getVideoModeResolution(i);
        const s32 w = static_cast<s32>(size.Width);
        const s32 h = static_cast<s32>(size.Height);
        const s32 d = modes->getVideoModeDepth(i);
        if (w < 800 || h < 600 || d < 16)
            continue;
        if (w == settings.width && h == settings.height && d == settings.bitsPerPixel)
        {
            selected = static_cast<s32>(list->getItemCount());
            matched = true;
        }
        addMode(list, w, h, d);
    }
    // The size in use is always offered, and chosen: without a mode to offer (a virtual X
    // server has none), or for a window resized to a size no mode has, saving the other
    // settings keeps it.
    if (!matched)
    {
        selected = static_cast<s32>(list->getItemCount());
        addMode(list, settings.width, settings.height, settings.bitsPerPixel);
    }
    return selected;
}

bool modeOfResolutionItem(const wchar_t* item, VideoModeEntry& mode)
{
    VideoModeEntry read = {};
    if (!item ||
        std::swscanf(item, L"%d x %d x %d", &read.width, &read.height, &read.bitsPerPixel) != 3)
        return false;
    mode = read;
    return true;
}

void openOptionsDialog()
{
    // The window shows what the file holds, which may differ from the running settings.
    Settings settings = readSettingsFile(false).value_or(Settings());
    // The window's size is the one in use, resized or not.
    settings.width = gSettings.width;
    settings.height = gSettings.height;

    gui::IGUIEnvironment* env = gContext.guiEnvironment;
    gui::IGUIWindow* window = env->addWindow(centredRect(scaledPixels(498), scaledPixels(380)),
                                             true, L"Options", nullptr, OPTIONS_WINDOW_ID);
    window->getCloseButton()->remove();

    env->addStaticText(L"Video Driver", scaledRect(20, 30, 240, 50), false, false, window, -1,
                       false);
    gui::IGUIComboBox* drivers =
        env->addComboBox(scaledRect(20, 50, 240, 70), window, DRIVER_LIST_ID);
    fillDriverList(drivers, settings.driverType);

    env->addStaticText(L"Resolution", scaledRect(260, 30, 480, 50), false, false, window, -1,
                       false);
    gui::IGUIComboBox* resolutions =
        env->addComboBox(scaledRect(260, 50, 480, 70), window, RESOLUTION_LIST_ID);
    video::IVideoModeList* modes = gContext.device ? gContext.device->getVideoModeList() : nullptr;
    resolutions->setSelected(fillResolutionList(resolutions, settings, modes));

    env->addCheckBox(settings.fullscreen, scaledRect(260, 90, 480, 110), window, FULLSCREEN_BOX_ID,
                     L"Use fullscreen mode");
    env->addCheckBox(settings.antialias, scaledRect(20, 90, 240, 110), window, ANTIALIAS_BOX_ID,
                     L"Use antialiasing");
    gui::IGUICheckBox* background =
        env->addCheckBox(settings.backgroundRendering, scaledRect(20, 130, 240, 150), window,
                         BACKGROUND_BOX_ID, L"Render in background");
    background->setToolTipText(L"Render scene when Heliovista is not active application");
    env->addCheckBox(settings.vsync, scaledRect(260, 130, 480, 150), window, VSYNC_BOX_ID,
                     L"Use VSync");
    env->addCheckBox(settings.screenshotWithoutGui, scaledRect(20, 170, 240, 190), window,
                     NO_GUI_BOX_ID, L"Screenshot without GUI");

    env->addStaticText(qualityCaption(settings.screenshotQuality).c_str(),
                       scaledRect(20, 210, 240, 230), false, false, window, QUALITY_CAPTION_ID,
                       false);
    gui::IGUIScrollBar* quality =
        env->addScrollBar(true, scaledRect(20, 230, 240, 250), window, QUALITY_BAR_ID);
    quality->setMin(0);
    quality->setMax(99);
    quality->setPos(settings.screenshotQuality - 1);

    env->addStaticText(L"Interface Scale", scaledRect(260, 210, 480, 230), false, false, window, -1,
                       false);
    fillScaleList(env->addComboBox(scaledRect(260, 230, 480, 250), window, SCALE_LIST_ID),
                  settings.interfaceScale);
    addTimeLapseControl(window);

    env->addStaticText(L"[i] Antialiasing and VSync ignores if running not in fullscreen mode.",
                       scaledRect(20, 280, 480, 300), false, true, window, -1, false);
    env->addStaticText(L"[i] You have to restart application for certain settings to take effect.",
                       scaledRect(20, 300, 480, 320), false, true, window, -1, false);
    env->addButton(scaledRect(300, 340, 380, 365), window, SAVE_BUTTON_ID, L"SAVE",
                   L"Save changes to disk");
    env->addButton(scaledRect(400, 340, 480, 365), window, CANCEL_BUTTON_ID, L"Cancel");
}

bool handleOptionsEvent(const SEvent& event)
{
    if (event.EventType != EET_GUI_EVENT || !event.GUIEvent.Caller)
        return false;
    gui::IGUIElement* window = event.GUIEvent.Caller->getParent();
    if (!window || window->getID() != OPTIONS_WINDOW_ID)
        return false;

    switch (event.GUIEvent.EventType)
    {
    case gui::EGET_SCROLL_BAR_CHANGED:
    {
        gui::IGUIElement* caption = window->getElementFromId(QUALITY_CAPTION_ID, true);
        if (caption)
            caption->setText(qualityCaption(qualityPosition(window) + 1).c_str());
        return true;
    }
    case gui::EGET_SPINBOX_CHANGED:
    {
        if (event.GUIEvent.Caller->getID() != TIME_LAPSE_BOX_ID ||
            event.GUIEvent.Caller->getType() != gui::EGUIET_SPIN_BOX)
            return false;
        gui::IGUISpinBox* box = static_cast<gui::IGUISpinBox*>(event.GUIEvent.Caller);
        if (box->getEditBox()->getText()[0] != L'\0' && box->getValue() < 1.0f)
            box->setValue(1.0f);
        return true;
    }
    case gui::EGET_BUTTON_CLICKED:
    {
        const WriteResult saved = event.GUIEvent.Caller->getID() == SAVE_BUTTON_ID
                                      ? saveConfig(window)
                                      : WriteResult::done();
        window->remove();
        // After the window is gone, so that the box is the one modal element.
        if (!saved.ok)
            showSaveFailure(saved.reason.c_str());
        return true;
    }
    default:
        return false;
    }
}

WriteResult saveConfig(gui::IGUIElement* window)
{
    Settings settings;
    settings.driverType = selectedDriver(window);
    // Without a mode in the list, the running resolution is kept.
    VideoModeEntry mode{gSettings.width, gSettings.height, gSettings.bitsPerPixel};
    gui::IGUIElement* list = window->getElementFromId(RESOLUTION_LIST_ID, true);
    if (list && list->getType() == gui::EGUIET_COMBO_BOX)
    {
        const gui::IGUIComboBox* modes = static_cast<gui::IGUIComboBox*>(list);
        const s32 chosen = modes->getSelected();
        if (modes->getItemCount() > 0)
            modeOfResolutionItem(modes->getItem(chosen < 0 ? 0 : static_cast<u32>(chosen)), mode);
    }
    settings.width = mode.width;
    settings.height = mode.height;
    settings.bitsPerPixel = mode.bitsPerPixel;
    settings.fullscreen = isChecked(window, FULLSCREEN_BOX_ID);
    settings.antialias = isChecked(window, ANTIALIAS_BOX_ID);
    settings.vsync = isChecked(window, VSYNC_BOX_ID);
    settings.backgroundRendering = isChecked(window, BACKGROUND_BOX_ID);
    settings.screenshotWithoutGui = isChecked(window, NO_GUI_BOX_ID);
    settings.screenshotQuality = qualityPosition(window) + 1;
    // The interface is built once at start: a new scale shows from the next start on.
    settings.interfaceScale = selectedScale(window);

    // A file that cannot be written is logged by the writer; the running program still takes
    // the settings that act at once.
    WriteResult written = prepareSettingsFolder();
    if (written.ok)
        written = writeConfigFile(programPlaces.settingsFile.c_str(), settings);
    else
        logMessage("ERROR: \"%s\" could not be saved (%s).", programPlaces.settingsFile.c_str(),
                   written.reason.c_str());
    gSettings.backgroundRendering = settings.backgroundRendering;
    gSettings.screenshotWithoutGui = settings.screenshotWithoutGui;
    gSettings.screenshotQuality = settings.screenshotQuality;
    timeLapseRecorder().interval = timeLapseIntervalShown(window);
    return written;
}

void showSaveFailure(const core::stringc& reason)
{
    core::stringw text = L"The settings could not be saved to ";
    text += widenText(programPlaces.settingsFile.c_str());
    text += L":\n";
    text += widenText(reason);
    text += L".\nThe settings saved before are kept.";
    showMessageBox(L"Options", text);
}
