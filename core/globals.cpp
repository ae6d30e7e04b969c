/*
 * Defines the shared variables declared in the header with their start values. resetGlobals puts
 * each of them back to those values and sets the simulated clock running forward at its
 * minute-per-second rate, so a second start-up or a test begins from the same state.
 */
#include "core/globals.h"

#include "core/simClock.h"

using namespace irr;

bool exitRequested = false;
bool fadeInStarted = false;
s32 lookFromSelection = 0;
s32 lookAtSelection = 0;
scene::ICameraSceneNode* flightCamera = nullptr;
scene::ICameraSceneNode* galaxyCamera = nullptr;
scene::ICameraSceneNode* orreryCamera = nullptr;
gui::IGUIInOutFader* fader = nullptr;
gui::IGUIStaticText* dateText = nullptr;
gui::IGUIStaticText* distanceText = nullptr;
gui::IGUIStaticText* clockPausedText = nullptr;
gui::IGUIStaticText* clockReverseText = nullptr;
gui::IGUIStaticText* clockRealTimeText = nullptr;
double startDateUnixSeconds = 0.0;
bool startDateChosen = false;
gui::IGUIStaticText* sysInfoText = nullptr;
gui::IGUIStaticText* cameraChoiceText = nullptr;
const char* const monthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void resetGlobals()
{
    exitRequested = false;
    fadeInStarted = false;
    lookFromSelection = 0;
    lookAtSelection = 0;
    flightCamera = nullptr;
    galaxyCamera = nullptr;
    orreryCamera = nullptr;
    fader = nullptr;
    dateText = nullptr;
    distanceText = nullptr;
    clockPausedText = nullptr;
    clockReverseText = nullptr;
    clockRealTimeText = nullptr;
    startDateUnixSeconds = 0.0;
    startDateChosen = false;
    sysInfoText = nullptr;
    cameraChoiceText = nullptr;
    // The clock's pause, direction and rate are not held in these variables, so they are put back
    // through the clock's own setters rather than by assignment.
    setSimulatedClockPaused(false);
    setSimulatedClockReversed(false);
    setSimulatedSecondsPerRealSecond(MINUTE_PER_SECOND_RATE);
}
