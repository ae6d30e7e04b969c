#include "ui/commands.h"

#include "core/appContext.h"
#include "core/settings.h"
#include "core/text.h"
#include "measurer/GameMeasurer.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"
#include "ui/cameraDialog.h"
#include "ui/infoWindows.h"
#include "ui/keyboard.h"
#include "ui/messageBox.h"
#include "ui/optionsDialog.h"
#include "ui/orreryControls.h"
#include "ui/screenshot.h"
#include "view/constellations.h"
#include "view/frame.h"
#include "view/interface.h"
#include "view/modalWindows.h"
#include "view/scenePick.h"
#include "view/viewState.h"

using namespace irr;

namespace
{

//! The light node of the map object named "Sun", or null (the registry logs a missing name).
scene::ILightSceneNode* findSunLight()
{
    if (!activeMap)
        return nullptr;
    GameObject* sun = activeMap->findObject("Sun");
    if (!sun || !sun->node || sun->node->getType() != scene::ESNT_LIGHT)
        return nullptr;
    return static_cast<scene::ILightSceneNode*>(sun->node);
}

//! The speed buttons stand for their keys.
const struct
{
    s32 id;
    EKEY_CODE key;
} speedButtons[] = {
    {COMMAND_TIME_MINUTE, KEY_KEY_1},   {COMMAND_TIME_HOUR, KEY_KEY_2},
    {COMMAND_TIME_DAY, KEY_KEY_3},      {COMMAND_TIME_WEEK, KEY_KEY_4},
    {COMMAND_TIME_MONTH, KEY_KEY_5},    {COMMAND_CAMERA_SLOW, KEY_KEY_Z},
    {COMMAND_CAMERA_NORMAL, KEY_KEY_X}, {COMMAND_CAMERA_FAST, KEY_KEY_C},
};

bool handleSpeedButton(s32 id)
{
    for (const auto& button : speedButtons)
    {
        if (button.id != id)
            continue;
        // Behind a modal window a speed button acts no more than its key.
        if (modalWindowOpen())
            return false;
        return handleSpeedKey(button.key);
    }
    return false;
}

void clearFocus()
{
    if (gContext.guiEnvironment)
        gContext.guiEnvironment->setFocus(nullptr);
}

} // namespace

bool handleCommandButton(const SEvent& event)
{
    if (event.EventType != EET_GUI_EVENT || event.GUIEvent.EventType != gui::EGET_BUTTON_CLICKED ||
        !event.GUIEvent.Caller)
        return false;

    switch (event.GUIEvent.Caller->getID())
    {
    case COMMAND_EXIT:
        requestExit();
        return true;
    case COMMAND_HELP:
        showHelp();
        return true;
    case COMMAND_CAMERA:
        openCameraDialog();
        return true;
    case COMMAND_LABELS:
        toggleLabels();
        return true;
    case COMMAND_SYSINFO:
        toggleSystemInfo();
        return true;
    case COMMAND_OPTIONS:
        openOptionsDialog();
        return true;
    case COMMAND_GALAXY:
        toggleGalaxyView();
        return true;
    case COMMAND_RULER:
        toggleRulerMode();
        return true;
    case COMMAND_MEASURER:
        openMeasurer();
        return true;
    case COMMAND_ORRERY:
        toggleOrreryView();
        return true;
    case COMMAND_CONSTELLATIONS:
        toggleConstellations();
        return true;
    case COMMAND_ADVANCED_SYSINFO:
        showAdvancedSysInfo();
        return true;
    case COMMAND_SCREENSHOT:
        screenshotCommand();
        return true;
    default:
        return handleSpeedButton(event.GUIEvent.Caller->getID());
    }
}

void requestExit()
{
    if (interfaceTexts().fader)
    {
        interfaceTexts().fader->setVisible(true);
        interfaceTexts().fader->fadeOut(FADE_MILLISECONDS);
    }
    // The device stays open; the per-frame fader step closes it once the fade has ended.
    fadeState().exitRequested = true;
}

void openMeasurer()
{
    gameMeasurer().open();
}

void toggleGalaxyView()
{
    // Galaxy from the orrery goes to the galaxy view; the orrery's flight camera waits behind it.
    closeOrreryView(false);
    activateViewCamera(viewState().mode == ViewMode::Galaxy ? ViewMode::Solar : ViewMode::Galaxy);
    clearFocus();
}

void toggleLabels()
{
    // The frame step writes the labels while this is set.
    viewState().labelsVisible = !viewState().labelsVisible;
    clearFocus();
}

void toggleRulerMode()
{
    viewState().rulerMode = !viewState().rulerMode;
    // The configured clear colour is not brought back when ruler mode ends.
    gSettings.clearBackBuffer = viewState().rulerMode;
    gSettings.clearColor = video::SColor(0xFF000000);

    if (activeMap)
    {
        for (u32 i = 0; i < activeMap->objects.size(); ++i)
        {
            GameObject* object = activeMap->objects[i].get();
            if (object->kind == KIND_SKYBOX && object->node)
                object->node->setVisible(!viewState().rulerMode);
        }
    }

    if (scene::ILightSceneNode* sunLight = findSunLight())
    {
        video::SLight light = sunLight->getLightData();
        if (viewState().rulerMode)
        {
            viewState().sunAmbientBeforeRuler = light.AmbientColor;
            light.AmbientColor = video::SColorf(0.25f, 0.25f, 0.25f, 1.0f);
        }
        else
        {
            light.AmbientColor = viewState().sunAmbientBeforeRuler;
        }
        sunLight->setLightData(light);
    }
    clearFocus();
}

bool handleObjectClick(const SEvent& event)
{
    if (event.EventType != EET_MOUSE_INPUT_EVENT ||
        event.MouseInput.Event != EMIE_LMOUSE_PRESSED_DOWN || viewState().mouseLook)
        return false;
    // The click is judged where it happens, not by the last frame's hover: the cursor may have
    // reached a button or a window since that frame was drawn.
    const core::position2d<s32> at(event.MouseInput.X, event.MouseInput.Y);
    if (isOverInterface(at))
        return false;
    GameObject* clicked = pickObjectAt(at);
    if (!clicked)
        return false;

    core::stringc title;
    core::stringc text;
    if (descriptions)
        descriptions->lookup(clicked->name, title, text);
    if (!text.empty())
        showMessageBox(widenText(title), widenText(text));
    return true;
}
