#include "ui/GameEventReceiver.h"

#include "measurer/GameMeasurer.h"
#include "ui/cameraDialog.h"
#include "ui/commands.h"
#include "ui/dateDialog.h"
#include "ui/escapeKey.h"
#include "ui/infoWindows.h"
#include "ui/keyboard.h"
#include "ui/messageBox.h"
#include "ui/optionsDialog.h"
#include "ui/orbitInput.h"
#include "ui/orreryControls.h"
#include "view/modalWindows.h"

using namespace irr;

GameEventReceiver::~GameEventReceiver() = default;

bool GameEventReceiver::OnEvent(const SEvent& event)
{
    return dispatchEvent(event);
}

bool dispatchEvent(const SEvent& event)
{
    // The engine sends its log lines through the receiver too, even from inside a handler.
    if (event.EventType != EET_GUI_EVENT && event.EventType != EET_MOUSE_INPUT_EVENT &&
        event.EventType != EET_KEY_INPUT_EVENT)
        return false;

    // Escape closes the message box on top first, whatever stands below it.
    if (event.EventType == EET_KEY_INPUT_EVENT && event.KeyInput.Key == KEY_ESCAPE &&
        event.KeyInput.PressedDown && closeTopMessageBox())
        return true;

    // The open measurer takes every event.
    if (gameMeasurer().isActive())
        return gameMeasurer().handleEvent(event);

    if (event.EventType == EET_GUI_EVENT && event.GUIEvent.EventType == gui::EGET_MESSAGEBOX_CANCEL)
        return true;

    if (handleEscape(event))
        return true;
    if (handleCommandButton(event))
        return true;
    if (handleOptionsEvent(event))
        return true;
    if (handleCameraDialogEvent(event))
        return true;
    if (handleDateDialogEvent(event))
        return true;
    if (handleHelpEvent(event))
        return true;
    // Behind a modal window neither clicks on bodies nor keys act.
    if (modalWindowOpen())
        return false;
    if (handleOrreryWheel(event))
        return true;
    if (handleOrreryClick(event))
        return true;
    if (handleOrbitInput(event))
        return true;
    if (handleFlightWheel(event))
        return true;
    if (handleObjectClick(event))
        return true;
    return handleKey(event);
}
