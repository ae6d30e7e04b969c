#include "tests/support/programUnderTest.h"

#include <gtest/gtest.h>

namespace
{

// Window positions of the controls (the interface is laid out for 800 x 600).
constexpr int CAMERA_X = 214, CAMERA_Y = 35;
constexpr int SYSINFO_X = 119, SYSINFO_Y = 35;
constexpr int LOOK_AT_FIRST_ITEM_X = 470, LOOK_AT_FIRST_ITEM_Y = 156;
constexpr int CAMERA_OK_X = 490, CAMERA_OK_Y = 467;

TEST(WindowsEndToEnd, CameraWindowTurnsTheViewToTheChosenBody)
{
    ProgramUnderTest program;
    ASSERT_TRUE(startAndSettle(program)) << program.logText();
    const Capture before = program.capture();
    ASSERT_LT(before.meanBrightness(380, 280, 420, 320), 150.0)
        << "the start view already centres the Sun";

    program.click(CAMERA_X, CAMERA_Y);
    sleepSeconds(1.0);
    const Capture open = program.capture();
    open.saveArtefact("windows_camera_open");
    EXPECT_GT(before.differenceFraction(open, 150, 100, 650, 500), 0.3) << "no Camera window";

    // "- Not used -" heads the list and the Sun is the first described body below it.
    program.click(LOOK_AT_FIRST_ITEM_X, LOOK_AT_FIRST_ITEM_Y);
    sleepSeconds(0.3);
    program.key("Down");
    sleepSeconds(0.3);
    program.click(CAMERA_OK_X, CAMERA_OK_Y);
    sleepSeconds(1.5);
    const Capture after = program.capture();
    after.saveArtefact("windows_camera_look_at_sun");

    // The Sun now stands in the middle of the view, and the window is gone.
    EXPECT_GT(after.meanBrightness(380, 280, 420, 320), 150.0);
    EXPECT_GT(after.meanChannel(0, 380, 280, 420, 320), 200.0);
    EXPECT_GT(after.differenceFraction(open, 150, 100, 650, 500), 0.3);

    // Opened again, the list shows the stored choice: the highlighted (darker) row has moved
    // from "- Not used -" to the Sun.
    program.click(CAMERA_X, CAMERA_Y);
    sleepSeconds(1.0);
    const Capture reopened = program.capture();
    reopened.saveArtefact("windows_camera_reopened");
    auto row = [](const Capture& picture, int index)
    {
        const int top = 152 + 18 * index;
        return picture.meanBrightness(412, top, 600, top + 14);
    };
    EXPECT_LT(row(open, 0), row(open, 1) - 20.0);
    EXPECT_LT(row(reopened, 1), row(reopened, 0) - 20.0);
    EXPECT_TRUE(program.running());
}

TEST(WindowsEndToEnd, SysInfoButtonOpensAndClosesItsWindow)
{
    ProgramUnderTest program;
    ASSERT_TRUE(startAndSettle(program)) << program.logText();
    program.moveMouse(600, 300);
    sleepSeconds(0.5);
    const Capture before = program.capture();

    program.click(SYSINFO_X, SYSINFO_Y);
    program.moveMouse(600, 300);
    sleepSeconds(1.0);
    const Capture open = program.capture();
    open.saveArtefact("windows_sysinfo_open");
    // Below the top strip and the banner.
    EXPECT_GT(before.differenceFraction(open, 6, 78, 580, 170), 0.3) << "no System Information";
    // Not modal: a second press on the button closes it.
    program.click(SYSINFO_X, SYSINFO_Y);
    program.moveMouse(600, 300);
    sleepSeconds(1.0);
    const Capture closed = program.capture();
    closed.saveArtefact("windows_sysinfo_closed");
    EXPECT_LT(before.differenceFraction(closed, 6, 78, 580, 170), 0.05);
}

} // namespace
