#pragma once

#include <irrlicht.h>

//! The program's one event receiver: hands every event to the dispatcher.
class GameEventReceiver : public irr::IEventReceiver
{
public:
    ~GameEventReceiver() override;
    bool OnEvent(const irr::SEvent& event) override;
};

//! Routes an event through the handlers in their fixed order; true keeps it from the GUI and
//! the camera.
bool dispatchEvent(const irr::SEvent& event);
