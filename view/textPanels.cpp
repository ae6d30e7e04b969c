#include "view/textPanels.h"

#include "core/appContext.h"
#include "core/calendar.h"
#include "core/processorSpeed.h"
#include "core/simClock.h"
#include "core/text.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "view/hoverFollow.h"
#include "view/interface.h"
#include "view/orbitOverlay.h"
#include "view/viewState.h"

#include <cstdio>
#include <cwchar>

using namespace irr;

namespace
{

const f64 kmPerAstronomicalUnit = 149.6;

const char* const monthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

//! Room of the system information text, in characters with its terminator.
const u32 sysInfoCapacity = 1024;

void setNarrowText(gui::IGUIElement* element, const char* text)
{
    element->setText(widenText(text).c_str());
}

//! The processor's clock: the engine's figure, else the system's; 0 when nothing tells it.
u32 processorMHz(u32 (*processorSpeedSource)())
{
    u32 fromEngine = 0;
    if (gContext.osOperator->getProcessorSpeedMHz(&fromEngine) && fromEngine > 0)
        return fromEngine;
    return processorSpeedSource ? processorSpeedSource() : 0;
}

} // namespace

void updateDateText()
{
    gui::IGUIStaticText* line = interfaceTexts().dateText;
    if (!line)
        return;
    if (viewState().mode == ViewMode::Galaxy)
    {
        line->setText(L"225M-250M years / cycle");
        return;
    }
    // The simulated clock in the local calendar of this system, summer time included.
    const CivilTime shown = localCivilTime(simulatedUnixWholeSeconds());
    char text[64];
    // Years before 1 (down to -3000 from the Date and time window) keep their sign.
    snprintf(text, sizeof(text), "%0*lld-%s-%02u %02u:%02u:%02u", shown.year < 0 ? 5 : 4,
             static_cast<long long>(shown.year), monthNames[shown.month - 1],
             static_cast<u32>(shown.day), static_cast<u32>(shown.hour),
             static_cast<u32>(shown.minute), static_cast<u32>(shown.second));
    setNarrowText(line, text);
}

void updateClockPausedMark()
{
    const InterfaceTexts& texts = interfaceTexts();
    if (texts.clockPausedText)
        texts.clockPausedText->setVisible(simulatedClockPaused());
    if (texts.clockReverseText)
        texts.clockReverseText->setVisible(simulatedClockReversed());
    if (texts.clockRealTimeText)
        texts.clockRealTimeText->setVisible(simulatedSecondsPerRealSecond() == 1.0);
}

void updateCameraChoiceText()
{
    gui::IGUIStaticText* line = interfaceTexts().cameraChoiceText;
    const ViewState& state = viewState();
    if (!line)
        return;
    // Mouse look cannot turn a camera that a Look choice holds: the panel says what holds it.
    core::stringc text;
    if (state.lookFromSelection > 0)
        text += core::stringc("LOOK FROM: ") + cameraListTitle(state.lookFromSelection);
    if (state.lookAtSelection > 0)
    {
        if (!text.empty())
            text += "\n";
        text += core::stringc("LOOK AT: ") + cameraListTitle(state.lookAtSelection);
    }
    const core::stringw shown = widenText(text.c_str());
    if (shown != line->getText())
        line->setText(shown.c_str());
    line->setVisible(!text.empty());
}

void updateDistanceText()
{
    gui::IGUIStaticText* line = interfaceTexts().distanceText;
    if (!line)
        return;
    // The orrery's eye stands far above the plane: its distance from the Sun would mislead.
    line->setVisible(viewState().mode != ViewMode::Orrery);
    if (viewState().mode == ViewMode::Galaxy)
    {
        line->setText(L"175000 light-years");
        return;
    }
    GameObject* sun = activeMap->findObject("Sun_Volume");
    if (!sun || !sun->node || !viewState().flightCamera)
        return;
    const f32 d = viewState().flightCamera->getAbsolutePosition().getDistanceFrom(
        sun->node->getAbsolutePosition());

    for (s32 i = BODY_SUN + 1; i < BODY_SCALE_ROWS; ++i)
    {
        const BodyScaleRow& near = bodyScaleTable[i - 1];
        const BodyScaleRow& far = bodyScaleTable[i];
        if (far.sceneDistance <= d)
            continue;
        const f32 value = near.millionKm + (d - near.sceneDistance) *
                                               (far.millionKm - near.millionKm) /
                                               (far.sceneDistance - near.sceneDistance);
        char text[64];
        snprintf(text, sizeof(text), "%.0lf Mkm = %.2lf a.u.", static_cast<f64>(value),
                 value / kmPerAstronomicalUnit);
        setNarrowText(line, text);
        return;
    }
    line->setText(L">15000 Mkm = 100 a.u.");
}

void updateSysInfoText(u32 (*processorSpeedSource)())
{
    gui::IGUIStaticText* line = interfaceTexts().sysInfoText;
    if (!line)
        return;
    // Memory the system cannot report stays 0; it comes in kilobytes.
    u32 totalKb = 0;
    u32 availableKb = 0;
    gContext.osOperator->getSystemMemory(&totalKb, &availableKb);
    const u32 mhz = processorMHz(processorSpeedSource);
    const core::stringw osVersion = widenText(gContext.osOperator->getOperatingSystemVersion());
    video::IVideoDriver* driver = gContext.videoDriver;

    // The renderer and system names are appended rather than formatted, and the whole text is
    // cut to the panel's capacity.
    wchar_t numbers[256];
    core::stringw text;
    swprintf(numbers, 256, L"FPS:  %u            POLYGONS DRAWN:  %u            RENDERER:  ",
             static_cast<u32>(driver->getFPS()), driver->getPrimitiveCountDrawn(0));
    text += numbers;
    text += driver->getName();
    if (mhz > 0)
        swprintf(numbers, 256, L"\nPROCESSOR SPEED:  %u MHz", mhz);
    else
        swprintf(numbers, 256, L"\nPROCESSOR SPEED:  n/a");
    text += numbers;
    swprintf(numbers, 256, L"            MEMORY AVAILABLE:  %u Mb / %u Mb\nOS VERSION:  ",
             availableKb >> 10, totalKb >> 10);
    text += numbers;
    text += osVersion;
    if (text.size() >= sysInfoCapacity)
        text = text.subString(0, sysInfoCapacity - 1);
    line->setText(text.c_str());
}
