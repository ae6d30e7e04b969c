#pragma once

#include "tests/support/nullDevice.h"

#include <irrlicht.h>

//! Hands log lines to the capture and everything else to the program's receiver, so that
//! events posted to the device take the engine's real route: receiver, GUI, then camera.
class RoutingReceiver : public irr::IEventReceiver
{
public:
    RoutingReceiver(LogCapture& capture, irr::IEventReceiver& receiver)
        : log(capture), program(receiver)
    {
    }
    bool OnEvent(const irr::SEvent& event) override;

private:
    LogCapture& log;
    irr::IEventReceiver& program;
};

//! The NULL device with the program's receiver installed and the two cameras of a started
//! program: the flight camera at its start place and the galaxy camera, flight camera active.
class InputTest : public NullDeviceTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    //! A key press or release posted to the device.
    bool postKey(irr::EKEY_CODE key, bool pressedDown);
    //! A left mouse press and release at a window position, posted to the device.
    void postClick(irr::s32 x, irr::s32 y);
    //! Adds a button with the id at a free spot and clicks it with the mouse.
    void clickNewButton(irr::s32 id);
    //! Clicks the middle of a GUI element with the mouse.
    void clickElement(irr::gui::IGUIElement* element);
    //! The GUI event a click on a button raises, without the mouse.
    irr::SEvent buttonClickedEvent(irr::gui::IGUIElement* caller) const;

    irr::IEventReceiver* receiver = nullptr;
    RoutingReceiver* routing = nullptr;
};

//! The key event the device delivers for a key.
irr::SEvent makeKeyEvent(irr::EKEY_CODE key, bool pressedDown);
