#pragma once

#include "core/jpegFile.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <irrlicht.h>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

//! A picture of a window, read from the X server: 0xRRGGBB per pixel, row by row.
struct Capture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t pixel(int x, int y) const { return pixels[y * width + x]; }
    //! Mean brightness (0..255, average of red, green and blue) of a rectangle.
    double meanBrightness(int x1, int y1, int x2, int y2) const;
    //! Mean of one channel (0 red, 1 green, 2 blue) over a rectangle.
    double meanChannel(int channel, int x1, int y1, int x2, int y2) const;
    //! Number of distinct colours in a rectangle.
    int distinctColours(int x1, int y1, int x2, int y2) const;
    //! Fraction of pixels that differ (by more than tolerance in any channel) from another
    //! capture of the same size, within a rectangle.
    double differenceFraction(const Capture& other, int x1, int y1, int x2, int y2,
                              int tolerance = 16) const;
    //! Writes the picture as a PNG into the test artefact folder; returns the path.
    std::string saveArtefact(const std::string& name) const;
};

//! Its own Xvfb with OpenGL, and the real program started in a fresh working directory with
//! the real data archive, with HOME set to a fresh folder of its own and XDG_CONFIG_HOME unset.
//! Everything is stopped and removed when the object goes.
class ProgramUnderTest
{
public:
    ProgramUnderTest();
    ~ProgramUnderTest();

    //! Command-line arguments the program is started with (none unless set before the start).
    void setArguments(const std::vector<std::string>& arguments) { programArguments = arguments; }
    //! Writes "config.dat" into the working directory before the start.
    void writeConfig(const std::string& text);
    //! Starts this executable instead of the one the build made.
    void setProgram(const std::string& path) { programPath = path; }
    //! Sets a variable of the program's environment (before the start).
    void setEnvironment(const std::string& name, const std::string& value);
    //! Starts the X server and the program; false when either did not come up.
    bool start(int screenWidth = 1280, int screenHeight = 1024);
    //! Waits for the program's top-level window to be mapped; false on time-out.
    bool waitForWindow(double seconds = 20.0);
    //! Focuses the window, so that the engine counts it as active.
    void focus();
    //! Waits until the program has drawn a few frames (its picture stops being empty).
    bool waitForFrames(double seconds = 20.0);
    //! Waits until the program logs that its start-up fade-in has ended and the first frame
    //! without it is shown; false on time-out.
    bool waitForFadeIn(double seconds = 20.0) const;

    //! The window's picture.
    Capture capture() const;
    //! The window's size and title as the X server reports them.
    int windowWidth() const;
    int windowHeight() const;
    //! The minimum size the window asks the window manager for (WM_NORMAL_HINTS); false when
    //! it asks for none.
    bool minimumSizeHint(int& width, int& height) const;
    std::string windowTitle() const;

    //! Real input through xdotool, in window coordinates.
    void moveMouse(int x, int y);
    void click(int x, int y, int button = 1);
    //! Moves and presses in one go, so that both reach the program before its next frame.
    void moveAndClickAtOnce(int x, int y);
    void drag(int fromX, int fromY, int toX, int toY);
    //! Single wheel steps, each well apart from the next; positive steps roll up (away from
    //! the user).
    void wheel(int x, int y, int steps);
    //! A wheel spun quickly: the steps follow each other the given milliseconds apart.
    void spinWheel(int x, int y, int steps, int millisecondsApart);
    void key(const std::string& keyName); //!< xdotool key name, e.g. "Escape", "space", "3"
    void keyDown(const std::string& keyName);
    void keyUp(const std::string& keyName);
    //! Resizes the window as a user dragging its border would (no window manager steps in).
    void resizeWindow(int width, int height);
    //! Asks the window to close as a window manager's close button does.
    void closeWindow();

    //! Waits for the program to end; its exit status, or -1 on time-out (then it is killed).
    int waitForExit(double seconds = 20.0);
    //! Closes the window as a window manager's close button does and waits for the program to
    //! end; its exit status, or -1 on time-out.
    int closeAndWait(double seconds = 10.0);
    bool running();
    //! How the program ended, once running() or a wait saw it end: its exit code, or 128 plus
    //! the signal that ended it; -1 before.
    int endStatus() const { return exitStatus; }
    //! The program's standard output and error so far.
    std::string logText() const;
    //! Waits until the log holds the text.
    bool waitForLog(const std::string& text, double seconds = 20.0) const;
    //! Resident memory of the program in kilobytes (0 when it is not running).
    long residentKilobytes() const;

    //! Removes the working directory's link to the build's data archive; the path where the
    //! test writes an archive of its own for the program to start on.
    std::string ownArchivePath() const;

    const std::string& workingDirectory() const { return workDir; }
    //! The program's HOME; the working directory's log aside, what it keeps goes there.
    const std::string& homeDirectory() const { return homeDir; }
    const std::string& display() const { return displayName; }

private:
    void runXdotool(const std::vector<std::string>& arguments) const;

    std::string workDir;
    std::string homeDir;
    std::string programPath = HELIOVISTA_PROGRAM;
    std::vector<std::string> programArguments;
    std::string displayName;
    std::vector<std::pair<std::string, std::string>> environment;
    pid_t xvfbPid = -1;
    pid_t programPid = -1;
    int exitStatus = -1;
    unsigned long window = 0;
};

//! Starts an Xvfb with OpenGL of that screen size; its display name (":N"), or empty when it
//! did not come up. The caller stops the server (pid) when done.
std::string startXvfb(int screenWidth, int screenHeight, pid_t& pid);

//! A picture read into memory (a decoded file, a read-back frame) as a capture.
Capture captureOfImage(irr::video::IImage* image);
//! The program's own plain picture (either layout, either row order) as a capture.
Capture captureOfPicture(const PlainPicture& picture);

//! Sleeps for real time.
void sleepSeconds(double seconds);

//! The whole file, or empty when it cannot be read.
std::string fileText(const std::string& path);
//! Waits until the file holds the text (a file the program writes, such as its settings).
bool waitForFileText(const std::string& path, const std::string& text, double seconds = 10.0);

//! Starts the program on an X screen of that size, focuses its window and waits until the
//! start-up fade has ended; says which step failed, with the program's log.
::testing::AssertionResult startAndSettle(ProgramUnderTest& program, int screenWidth = 1280,
                                          int screenHeight = 1024);

//! Records a time-lapse with T for about the given seconds; "during" gets the window's picture
//! halfway through. Says whether the recording started and stopped, with the program's log.
::testing::AssertionResult recordTimeLapse(ProgramUnderTest& program, double seconds,
                                           Capture& during);
