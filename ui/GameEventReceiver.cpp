#include "ui/GameEventReceiver.h"

using namespace irr;

GameEventReceiver::~GameEventReceiver() = default;

bool GameEventReceiver::OnEvent(const SEvent& event)
{
    return dispatchEvent(event);
}

bool dispatchEvent(const SEvent& event)
{
    // The engine sends its log lines through the receiver too; only GUI, mouse and key events
    // are the program's business.
    if (event.EventType != EET_GUI_EVENT && event.EventType != EET_MOUSE_INPUT_EVENT &&
        event.EventType != EET_KEY_INPUT_EVENT)
        return false;
    return false;
}
