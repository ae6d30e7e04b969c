#include "tests/support/programUnderTest.h"

#include <gtest/gtest.h>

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
    const size_t missingConfig = log.find("ERROR: \"config.dat\" not found.");
    const size_t creating = log.find("Creating the engine device with the opengl driver...");
    const size_t engineBanner = log.find("Irrlicht Engine version");
    ASSERT_NE(missingConfig, std::string::npos) << log;
    ASSERT_NE(creating, std::string::npos) << log;
    ASSERT_NE(engineBanner, std::string::npos) << log;
    EXPECT_LT(missingConfig, creating);
    EXPECT_LT(creating, engineBanner);
}

TEST(StartupEndToEnd, ConfiguredSizeOpensThatWindow)
{
    ProgramUnderTest program;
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

} // namespace
