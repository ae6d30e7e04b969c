#include "ui/commands.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "core/text.h"
#include "measurer/GameMeasurer.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"
#include "ui/cameraDialog.h"
#include "ui/infoWindows.h"
#include "ui/messageBox.h"
#include "ui/optionsDialog.h"
#include "ui/orreryControls.h"
#include "ui/screenshot.h"
#include "view/constellations.h"
#include "view/frame.h"
#include "view/scenePick.h"

using namespace irr;

video::SColorf savedSunAmbient(0.0f, 0.0f, 0.0f, 0.0f);

namespace
{

//! The light node of the map object named "Sun", or null (the registry logs a missing name).
scene::ILightSceneNode* findSunLight()
{
    if (!gContext.gameMap)
        return nullptr;
    GameObject* sun = gContext.gameMap->findObject("Sun");
    if (!sun || !sun->node || sun->node->getType() != scene::ESNT_LIGHT)
        return nullptr;
    return static_cast<scene::ILightSceneNode*>(sun->node);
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
    // The speed buttons stand for their keys; the keyboard handler takes the key at the end of
    // this same dispatch.
    case COMMAND_TIME_MINUTE:
        pendingKey = KEY_KEY_1;
        return false;
    case COMMAND_TIME_HOUR:
        pendingKey = KEY_KEY_2;
        return false;
    case COMMAND_TIME_DAY:
        pendingKey = KEY_KEY_3;
        return false;
    case COMMAND_TIME_WEEK:
        pendingKey = KEY_KEY_4;
        return false;
    case COMMAND_TIME_MONTH:
        pendingKey = KEY_KEY_5;
        return false;
    case COMMAND_CAMERA_SLOW:
        pendingKey = KEY_KEY_Z;
        return false;
    case COMMAND_CAMERA_NORMAL:
        pendingKey = KEY_KEY_X;
        return false;
    case COMMAND_CAMERA_FAST:
        pendingKey = KEY_KEY_C;
        return false;
    default:
        return false;
    }
}

void requestExit()
{
    if (fader)
    {
        fader->setVisible(true);
        fader->fadeOut(FADE_MILLISECONDS);
    }
    // The device stays open; the per-frame fader step closes it once the fade has ended.
    exitRequested = true;
}

void openMeasurer()
{
    gMeasurer.open();
}

void toggleGalaxyView()
{
    // Galaxy from the orrery goes to the galaxy view; the orrery's flight camera waits behind it.
    closeOrreryView(false);
    galaxyView = !galaxyView;
    gContext.sceneManager->setActiveCamera(galaxyView ? galaxyCamera : flightCamera);
    clearFocus();
}

void toggleLabels()
{
    // The frame step writes the labels while this is set.
    labelsVisible = !labelsVisible;
    clearFocus();
}

void toggleRulerMode()
{
    rulerMode = !rulerMode;
    // The configured clear colour is not brought back when ruler mode ends.
    gContext.clearBackBuffer = rulerMode;
    gContext.clearColor = video::SColor(0xFF000000);

    if (gContext.gameMap)
    {
        for (u32 i = 0; i < gContext.gameMap->objects.size(); ++i)
        {
            GameObject* object = gContext.gameMap->objects[i];
            if (object->kind == KIND_SKYBOX && object->node)
                object->node->setVisible(!rulerMode);
        }
    }

    if (scene::ILightSceneNode* sunLight = findSunLight())
    {
        video::SLight light = sunLight->getLightData();
        if (rulerMode)
        {
            savedSunAmbient = light.AmbientColor;
            light.AmbientColor = video::SColorf(0.25f, 0.25f, 0.25f, 1.0f);
        }
        else
        {
            light.AmbientColor = savedSunAmbient;
        }
        sunLight->setLightData(light);
    }
    clearFocus();
}

bool handleObjectClick(const SEvent& event)
{
    if (event.EventType != EET_MOUSE_INPUT_EVENT ||
        event.MouseInput.Event != EMIE_LMOUSE_PRESSED_DOWN || mouseLook)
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
