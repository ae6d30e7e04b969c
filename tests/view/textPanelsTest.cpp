/*
 * Exercises the date, distance and system-information panels that the interface updates from the
 * simulated clock, the flight camera and the engine. Before each test the fixture registers two
 * static texts in interfaceTexts(); each update function writes into that shared slot, and the
 * test reads the text back. addBody puts named objects into activeMap, and placeCamera moves the
 * flight camera. dateFor sets the simulated clock before it refreshes the date text, so each
 * result depends only on the given moment and the time zone in force.
 */
#include "view/textPanels.h"

#include "core/appContext.h"
#include "core/calendar.h"
#include "core/processorSpeed.h"
#include "core/simClock.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "tests/support/nullDevice.h"
#include "tests/support/timeZone.h"
#include "view/interface.h"
#include "view/viewState.h"

#include <cstdio>
#include <string>

using namespace irr;

namespace
{

// Casts each wide character to char on its own, so only texts in the ASCII range come back
// unchanged; every panel text compared here is ASCII.
std::string narrow(const wchar_t* text)
{
    std::string result;
    for (; *text; ++text)
        result += static_cast<char>(*text);
    return result;
}

class TextPanelsTest : public NullDeviceTest
{
protected:
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        gui::IGUIEnvironment* gui = gContext.guiEnvironment;
        // The update functions write into these elements, so both must exist before any test calls
        // them.
        interfaceTexts().dateText = gui->addStaticText(L"x", core::rect<s32>(0, 0, 200, 20));
        interfaceTexts().distanceText = gui->addStaticText(L"x", core::rect<s32>(0, 30, 200, 50));
    }

    //! Registers an object with an empty node at the position.
    GameObject* addBody(const char* name, const core::vector3df& position)
    {
        GameObject* object = new GameObject();
        object->name = name;
        object->node = gContext.sceneManager->addEmptySceneNode();
        object->node->setPosition(position);
        // No scene draw runs in these tests, so the absolute position is brought up to date by
        // hand. Otherwise the node would still report its old place until the next draw.
        object->node->updateAbsolutePosition();
        activeMap->addObject(object);
        return object;
    }

    void placeCamera(const core::vector3df& position)
    {
        // The camera is created on the first call only and then moved on later calls, so the cases
        // in a loop all share one camera.
        if (!viewState().flightCamera)
            viewState().flightCamera = gContext.sceneManager->addCameraSceneNode();
        viewState().flightCamera->setPosition(position);
        viewState().flightCamera->updateAbsolutePosition();
    }

    std::string dateFor(double unixSeconds)
    {
        startSimulatedClock(unixSeconds);
        updateDateText();
        return narrow(interfaceTexts().dateText->getText());
    }
};

TEST_F(TextPanelsTest, DateShowsTheClockInTheLocalCalendar)
{
    // Central European time, an hour ahead of UTC and two in summer.
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const struct
    {
        double utc; // seconds since 1970 UTC
        const char* text;
    } cases[] = {
        {1797445080.0, "2026-Dec-16 19:18:00"}, // 18:18 UTC
        {1797445080.9, "2026-Dec-16 19:18:00"}, // the fraction does not round up
        {1798758000.0 - 1, "2026-Dec-31 23:59:59"},
        {1798758000.0, "2027-Jan-01 00:00:00"},
        {1803855600.0 - 1, "2027-Feb-28 23:59:59"}, // no 29th in 2027
        {1803855600.0, "2027-Mar-01 00:00:00"},
        {1709247600.0 - 1, "2024-Feb-29 23:59:59"}, // a leap year
        {1709247600.0, "2024-Mar-01 00:00:00"},
        {1774745999.0, "2026-Mar-29 01:59:59"}, // summer time begins
        {1774746000.0, "2026-Mar-29 03:00:00"},
        {1777586400.0 - 1, "2026-Apr-30 23:59:59"}, // April has 30 days
        {1777586400.0, "2026-May-01 00:00:00"},
        {1181167200.0, "2007-Jun-07 00:00:00"},
    };
    // Each boundary is checked one second before and at the moment itself. For example, when
    // summer time begins, the local clock goes from 01:59:59 straight to 03:00:00, with no hour
    // 02.
    for (const auto& c : cases)
        EXPECT_EQ(dateFor(c.utc), c.text) << "at " << c.utc;
}

TEST_F(TextPanelsTest, DateShowsFarYearsWithTheirSign)
{
    // With UTC as the zone, the civil time passed in is exactly the time the panel should show.
    TimeZoneScope zone("UTC0");
    const struct
    {
        CivilTime time;
        const char* text;
    } cases[] = {
        {{-3000, 3, 1, 12, 0, 0}, "-3000-Mar-01 12:00:00"},
        {{-5, 12, 31, 23, 59, 59}, "-0005-Dec-31 23:59:59"},
        {{0, 1, 1, 0, 0, 0}, "0000-Jan-01 00:00:00"},
        {{5, 6, 7, 8, 9, 10}, "0005-Jun-07 08:09:10"},
        {{3000, 12, 31, 23, 59, 59}, "3000-Dec-31 23:59:59"},
    };
    // The civil time is converted to Unix seconds and shown back. Years are padded to four digits,
    // and a minus sign comes before years below zero.
    for (const auto& c : cases)
        EXPECT_EQ(dateFor(double(unixSecondsOfCivilTime(c.time))), c.text) << c.text;
}

TEST_F(TextPanelsTest, DistanceScaleInterpolatesBetweenBodies)
{
    addBody("Sun_Volume", core::vector3df(0, 0, 0));
    const struct
    {
        core::vector3df camera;
        const char* text;
    } cases[] = {
        {{0, 0, 0}, "0 Mkm = 0.00 a.u."},
        {{400, 0, 0}, "150 Mkm = 1.00 a.u."},
        {{0, 0, -275}, "111 Mkm = 0.74 a.u."},
        {{0, 150, 0}, "58 Mkm = 0.39 a.u."},
        {{0, 0, 265}, "108 Mkm = 0.72 a.u."},
        {{160, 0, 120}, "80 Mkm = 0.53 a.u."}, // 200 units, between Mercury and Venus
        {{3000, 0, 0}, "4497 Mkm = 30.06 a.u."},
        {{6999, 0, 0}, "14957 Mkm = 99.98 a.u."},
        {{7000, 0, 0}, ">15000 Mkm = 100 a.u."},
        {{0, -50000, 0}, ">15000 Mkm = 100 a.u."},
    };
    // Each case uses the camera's straight-line distance in 3D from Sun_Volume. For example, (160,
    // 0, 120) is 200 units away and (0, -50000, 0) is 50000 units away. From 7000 units on, the
    // text no longer grows past the ">15000 Mkm" cap.
    for (const auto& c : cases)
    {
        placeCamera(c.camera);
        updateDistanceText();
        EXPECT_EQ(narrow(interfaceTexts().distanceText->getText()), c.text)
            << c.camera.X << "," << c.camera.Y << "," << c.camera.Z;
    }
}

TEST_F(TextPanelsTest, DistanceIsMeasuredFromWhereverTheSunStands)
{
    addBody("Sun_Volume", core::vector3df(1000, 0, 0));
    // The camera is 400 units from the moved Sun, so the text matches a camera 400 units from a
    // Sun at the origin.
    placeCamera(core::vector3df(1000, 0, 400));
    updateDistanceText();
    EXPECT_EQ(narrow(interfaceTexts().distanceText->getText()), "150 Mkm = 1.00 a.u.");
}

TEST_F(TextPanelsTest, DistanceHidesWhileTheOrreryIsOpen)
{
    addBody("Sun_Volume", core::vector3df(0, 0, 0));
    placeCamera(core::vector3df(400, 0, 0));
    // Only the mode flag changes, with no camera switch. The text is hidden while the orrery is
    // open and shows its value again once the mode is back to Solar.
    viewState().mode = ViewMode::Orrery;
    updateDistanceText();
    EXPECT_FALSE(interfaceTexts().distanceText->isVisible());
    viewState().mode = ViewMode::Solar;
    updateDistanceText();
    EXPECT_TRUE(interfaceTexts().distanceText->isVisible());
    EXPECT_EQ(narrow(interfaceTexts().distanceText->getText()), "150 Mkm = 1.00 a.u.");
}

TEST_F(TextPanelsTest, DistanceKeepsItsTextWithoutTheSun)
{
    addBody("Earth", core::vector3df(400, 0, 0));
    placeCamera(core::vector3df(400, 0, 0));
    // Without a Sun_Volume object the update logs an error and returns before writing, so this
    // text must survive.
    interfaceTexts().distanceText->setText(L"previous");
    updateDistanceText();
    EXPECT_EQ(narrow(interfaceTexts().distanceText->getText()), "previous");
    EXPECT_TRUE(logged("ERROR: object Sun_Volume not found!"));
}

TEST_F(TextPanelsTest, GalaxyViewShowsFixedTexts)
{
    TimeZoneScope zone("UTC0");
    addBody("Sun_Volume", core::vector3df(0, 0, 0));
    placeCamera(core::vector3df(400, 0, 0));
    // In Galaxy mode both panels show fixed texts, whatever the clock and camera say. Back in
    // Solar mode, the same moment in UTC reads 18:18.
    viewState().mode = ViewMode::Galaxy;
    startSimulatedClock(1797445080.0);
    updateDateText();
    updateDistanceText();
    EXPECT_EQ(narrow(interfaceTexts().dateText->getText()), "225M-250M years / cycle");
    EXPECT_EQ(narrow(interfaceTexts().distanceText->getText()), "175000 light-years");

    viewState().mode = ViewMode::Solar;
    updateDateText();
    updateDistanceText();
    EXPECT_EQ(narrow(interfaceTexts().dateText->getText()), "2026-Dec-16 18:18:00");
    EXPECT_EQ(narrow(interfaceTexts().distanceText->getText()), "150 Mkm = 1.00 a.u.");
}

TEST_F(TextPanelsTest, SysInfoLineWritesOnlyWhileItExists)
{
    // Without the line nothing is written anywhere and nothing fails.
    interfaceTexts().sysInfoText = nullptr;
    updateSysInfoText();

    interfaceTexts().sysInfoText =
        gContext.guiEnvironment->addStaticText(L"x", core::rect<s32>(0, 60, 800, 120));
    updateSysInfoText();

    u32 totalKb = 0;
    u32 availableKb = 0;
    // The engine reports memory in kilobytes; the panel shows total and available memory in whole
    // megabytes.
    gContext.osOperator->getSystemMemory(&totalKb, &availableKb);
    const std::string text = narrow(interfaceTexts().sysInfoText->getText());
    const std::string renderer = narrow(gContext.videoDriver->getName());
    // Figures without leading zeros.
    const std::string head = "FPS:  " + std::to_string(gContext.videoDriver->getFPS()) +
                             "            POLYGONS DRAWN:  0            RENDERER:  " + renderer +
                             "\nPROCESSOR SPEED:  ";
    // The expected head is compared from the first character, so any extra text before "FPS:"
    // fails the test.
    ASSERT_EQ(text.compare(0, head.size(), head), 0) << text;
    // The processor's clock comes from the system when the engine cannot tell it.
    const u32 systemMHz = systemProcessorMHz();
    const std::string speed =
        systemMHz > 0 ? std::to_string(systemMHz) + " MHz" : std::string("n/a");
    EXPECT_NE(text.find("PROCESSOR SPEED:  " + speed + "            MEMORY AVAILABLE:  "),
              std::string::npos)
        << text;
    // Memory arrives in kilobytes and is shown in whole megabytes; available memory moves,
    // so only the total is compared exactly.
    const std::string total = " Mb / " + std::to_string(totalKb >> 10) + " Mb\nOS VERSION:  ";
    EXPECT_NE(text.find(total), std::string::npos) << text;
    const std::string os = gContext.osOperator->getOperatingSystemVersion().c_str();
    // The OS version is the last field, so the text must end with it.
    EXPECT_EQ(text.substr(text.size() - os.size()), os);
}

TEST_F(TextPanelsTest, UnknownProcessorSpeedReadsNotAvailable)
{
    interfaceTexts().sysInfoText =
        gContext.guiEnvironment->addStaticText(L"x", core::rect<s32>(0, 60, 800, 120));
    const struct
    {
        // This function pointer stands in for the processor-speed source that the update reads.
        u32 (*source)();
        const char* shown;
    } cases[] = {
        {[]() -> u32 { return 0; }, "PROCESSOR SPEED:  n/a            MEMORY"},
        {[]() -> u32 { return 2096; }, "PROCESSOR SPEED:  2096 MHz            MEMORY"},
        {nullptr, "PROCESSOR SPEED:  n/a            MEMORY"},
    };
    for (const auto& c : cases)
    {
        // A result of zero and a null source both read "n/a"; any other value is shown as that
        // many MHz.
        updateSysInfoText(c.source);
        EXPECT_NE(narrow(interfaceTexts().sysInfoText->getText()).find(c.shown), std::string::npos)
            << narrow(interfaceTexts().sysInfoText->getText());
    }
}

} // namespace
