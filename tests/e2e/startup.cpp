/*
 * Each test starts the real program with a configuration written beforehand, or with none, waits
 * for its window and first frames, and then closes it. It checks the window size, the exit status
 * and the messages in the program's log. Most tests drive the program through the same calls in
 * the same order: start, waitForWindow, focus, waitForFrames, then closeWindow and waitForExit.
 * The last test runs the binary directly in a fresh directory with no X display, so that no window
 * can open.
 */
#include "tests/support/programUnderTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>

namespace
{

TEST(StartupEndToEnd, DefaultsOpenAnOpenGLWindowThatClosesWithStatusZero)
{
    ProgramUnderTest program;
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForWindow()) << program.logText();
    EXPECT_EQ(program.windowWidth(), 800);
    EXPECT_EQ(program.windowHeight(), 600);
    program.focus();
    ASSERT_TRUE(program.waitForFrames()) << program.logText();

    // Still drawing after a while: the default configuration (vsync on) survives Xvfb.
    sleepSeconds(2.0);
    EXPECT_TRUE(program.running()) << program.logText();
    program.capture().saveArtefact("startup_defaults");

    program.closeWindow();
    EXPECT_EQ(program.waitForExit(10.0), 0) << program.logText();

    const std::string log = program.logText();
    // All three positions are checked against npos before they are compared, so an absent message
    // fails as missing rather than as out of order.
    const size_t missingConfig =
        log.find("No settings saved yet (\"" + program.homeDirectory() +
                 "/.config/heliovista/config.dat\"): the defaults are used.");
    const size_t creating = log.find("Creating the engine device with the opengl driver...");
    const size_t engineBanner = log.find("Irrlicht Engine version");
    ASSERT_NE(missingConfig, std::string::npos) << log;
    ASSERT_NE(creating, std::string::npos) << log;
    ASSERT_NE(engineBanner, std::string::npos) << log;
    // The settings are looked up before the device is created, and the engine prints its version
    // banner only after that creation line.
    EXPECT_LT(missingConfig, creating);
    EXPECT_LT(creating, engineBanner);
}

TEST(StartupEndToEnd, ConfiguredSizeOpensThatWindow)
{
    ProgramUnderTest program;
    // The CR LF endings here, and the bare LF in the next test, make the configuration reader
    // accept both styles of line end.
    program.writeConfig("width 1024\r\nheight 768\r\n");
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForWindow()) << program.logText();
    EXPECT_EQ(program.windowWidth(), 1024);
    EXPECT_EQ(program.windowHeight(), 768);
    program.closeWindow();
    EXPECT_EQ(program.waitForExit(10.0), 0) << program.logText();
}

TEST(StartupEndToEnd, MissingDirect3DFallsBackToOpenGL)
{
    ProgramUnderTest program;
    // Direct3D 9 cannot be created here, so the log must show that error, the switch to OpenGL and
    // the OpenGL driver's version line.
    program.writeConfig("drivertype direct3d9\n");
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForWindow()) << program.logText();
    program.focus();
    ASSERT_TRUE(program.waitForFrames()) << program.logText();
    const std::string log = program.logText();
    EXPECT_NE(log.find("ERROR: the engine could not create the direct3d9 driver."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Creating the engine device with the opengl driver..."), std::string::npos)
        << log;
    EXPECT_NE(log.find("OpenGL driver version"), std::string::npos) << log;
    program.closeWindow();
    EXPECT_EQ(program.waitForExit(10.0), 0) << program.logText();
}

TEST(StartupEndToEnd, NullDriverIsRefusedAndAWindowOpens)
{
    // The null driver opens no window: the program would run unseen until a signal ends it.
    ProgramUnderTest program;
    program.writeConfig("drivertype null\r\n");
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForWindow()) << program.logText();
    program.focus();
    ASSERT_TRUE(program.waitForFrames()) << program.logText();
    const std::string log = program.logText();
    const std::string refusal =
        "ERROR: The null driver opens no window; the opengl driver is used.";
    // Adding the newline checks that the refusal ends its log line; equal find and rfind mean it
    // appears only once.
    EXPECT_NE(log.find(refusal + "\n"), std::string::npos) << log;
    EXPECT_EQ(log.find(refusal), log.rfind(refusal)) << "said more than once";
    EXPECT_EQ(log.find("with the null driver"), std::string::npos) << log;
    EXPECT_NE(log.find("Creating the engine device with the opengl driver..."), std::string::npos)
        << log;
    program.closeWindow();
    EXPECT_EQ(program.waitForExit(10.0), 0) << program.logText();
}

} // namespace

namespace
{

TEST(StartupEndToEnd, NoDeviceAtAllEndsWithStatusOne)
{
    // Without an X display neither OpenGL nor the software renderer can open a window.
    char pattern[] = "/tmp/heliovista-nodisplay-XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // The program path is joined onto the command as a string literal; env -u removes DISPLAY, and
    // both output streams go to program.log in the temporary directory.
    const std::string command =
        "cd '" + dir + "' && env -u DISPLAY '" HELIOVISTA_PROGRAM "' > program.log 2>&1";
    const int status = std::system(command.c_str());
    // system returns a wait status, which shows whether the program exited normally or was ended
    // by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);

    std::ifstream file(dir + "/program.log");
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The log must show OpenGL failing, the software renderer being tried and then the final
    // error.
    EXPECT_NE(log.find("ERROR: the engine could not create the opengl driver."), std::string::npos)
        << log;
    EXPECT_NE(log.find("Creating the engine device with the burningsvideo driver..."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("ERROR: no engine device could be created."), std::string::npos) << log;
    std::filesystem::remove_all(dir);
}

} // namespace
