#pragma once

#include "tests/support/programUnderTest.h"

#include <irrlicht.h>
#include <sys/types.h>

//! An engine device on OpenGL in a window of the given size, on an Xvfb of its own, for tests
//! that draw through the program's own code: the program's engine handles name it and the
//! real data archive is mounted. The handles are cleared and the device and the X server
//! stopped when the object goes.
class OpenGlWindow
{
public:
    OpenGlWindow(int width, int height);
    ~OpenGlWindow();
    OpenGlWindow(const OpenGlWindow&) = delete;
    OpenGlWindow& operator=(const OpenGlWindow&) = delete;

    //! True when the X server, the device and the archive all came up.
    bool ready() const { return ready_; }
    //! Draws the scene on the clear colour and reads the back buffer before it is shown (Mesa
    //! under Xvfb leaves the front buffer empty).
    Capture drawnFrame(irr::video::SColor clearColour) const;

private:
    irr::IrrlichtDevice* device_ = nullptr;
    pid_t xvfb_ = -1;
    bool ready_ = false;
};
