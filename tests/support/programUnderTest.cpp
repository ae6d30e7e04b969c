/*
 * Drives the built program end to end. It starts a private Xvfb, forks the program into a
 * temporary working directory with a private home, and finds its largest top-level window through
 * Xlib. It sends input through xdotool under a time limit, captures the window's pixels into
 * Capture, and reads the program's log file. startAndSettle shows the needed order: start, then
 * waitForWindow, focus, waitForFrames and waitForFadeIn. Input, capture and window queries all
 * depend on the window id that waitForWindow stores. Capture packs pixels as 0xRRGGBB and offers
 * region statistics, comparison and PNG artefacts.
 */
#include "tests/support/programUnderTest.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <irrlicht.h>
#include <set>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef HELIOVISTA_PROGRAM
#error "HELIOVISTA_PROGRAM must name the program under test"
#endif

namespace
{

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int channelOf(std::uint32_t pixel, int channel)
{
    // Pixels are packed as 0xRRGGBB, so channel 0 shifts by 16 (red), channel 1 by 8 (green) and
    // channel 2 by 0 (blue). For example, 0x336699 with channel 1 gives 0x66, which is 102.
    return static_cast<int>((pixel >> (16 - 8 * channel)) & 0xff);
}

//! Runs a command to its end with DISPLAY set; its output is discarded.
void runCommand(const std::vector<std::string>& arguments, const std::string& display)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        // DISPLAY is set only in the child, so the test process's environment is unchanged.
        setenv("DISPLAY", display.c_str(), 1);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // execvp searches PATH. Exit code 127 marks a command that could not be run. The parent
        // waits but ignores the status.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
}

//! The program makes and drops windows of its own as it starts, so a window listed a moment
//! ago may be gone when it is asked about: such a request fails and its caller goes on, instead
//! of Xlib's default handler ending the test.
int ignoreXError(Display*, XErrorEvent*)
{
    // Returning 0 drops the error, and the failing call simply reports failure to its caller.
    return 0;
}

//! The largest viewable top-level window of the display, or 0.
Window findProgramWindow(Display* display)
{
    Window root = DefaultRootWindow(display);
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Only direct children of the root are looked at.
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count))
        return 0;
    Window best = 0;
    long bestArea = 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes))
            continue;
        const long area = static_cast<long>(attributes.width) * attributes.height;
        // Unmapped windows are skipped. Among viewable ones the largest area wins, so a full
        // 800x600 window beats any 1x1 helper window.
        if (attributes.map_state == IsViewable && area > bestArea)
        {
            best = children[i];
            bestArea = area;
        }
    }
    if (children)
        XFree(children);
    return best;
}

} // namespace

void sleepSeconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double Capture::meanChannel(int channel, int x1, int y1, int x2, int y2) const
{
    double sum = 0;
    long count = 0;
    // The rectangle is half-open, from x1 to x2 and from y1 to y2, clamped to the picture. An
    // empty or fully outside rectangle gives 0.
    for (int y = std::max(0, y1); y < std::min(height, y2); ++y)
    {
        for (int x = std::max(0, x1); x < std::min(width, x2); ++x)
        {
            sum += channelOf(pixel(x, y), channel);
            ++count;
        }
    }
    return count ? sum / count : 0.0;
}

double Capture::meanBrightness(int x1, int y1, int x2, int y2) const
{
    // Each channel mean covers the same pixels, so this equals the mean of the per-pixel averages
    // of red, green and blue.
    return (meanChannel(0, x1, y1, x2, y2) + meanChannel(1, x1, y1, x2, y2) +
            meanChannel(2, x1, y1, x2, y2)) /
           3.0;
}

int Capture::distinctColours(int x1, int y1, int x2, int y2) const
{
    std::set<std::uint32_t> colours;
    for (int y = std::max(0, y1); y < std::min(height, y2); ++y)
    {
        for (int x = std::max(0, x1); x < std::min(width, x2); ++x)
            colours.insert(pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

double Capture::differenceFraction(const Capture& other, int x1, int y1, int x2, int y2,
                                   int tolerance) const
{
    // Pictures of different sizes count as entirely different.
    if (other.width != width || other.height != height)
        return 1.0;
    long differing = 0;
    long count = 0;
    for (int y = std::max(0, y1); y < std::min(height, y2); ++y)
    {
        for (int x = std::max(0, x1); x < std::min(width, x2); ++x)
        {
            ++count;
            // A pixel counts once, as soon as any channel differs by more than tolerance. For
            // example, with tolerance 8, (100,100,100) against (100,110,100) differs.
            for (int channel = 0; channel < 3; ++channel)
            {
                if (std::abs(channelOf(pixel(x, y), channel) -
                             channelOf(other.pixel(x, y), channel)) > tolerance)
                {
                    ++differing;
                    break;
                }
            }
        }
    }
    return count ? static_cast<double>(differing) / count : 0.0;
}

std::string Capture::saveArtefact(const std::string& name) const
{
    using namespace irr;
    // The returned path is the same whether or not a file was written. An empty picture writes
    // nothing.
    const std::string folder = HELIOVISTA_ARTEFACT_DIR;
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name + ".png";
    if (width <= 0 || height <= 0)
        return path;

    // A NULL-driver device is used only for its image creation and writing.
    IrrlichtDevice* device = createDevice(video::EDT_NULL);
    if (!device)
        return path;
    device->getLogger()->setLogLevel(ELL_NONE);
    // Unpacks each 0xRRGGBB pixel into three bytes, the R8G8B8 order of the image created below.
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        rgb[i * 3 + 0] = static_cast<unsigned char>(channelOf(pixels[i], 0));
        rgb[i * 3 + 1] = static_cast<unsigned char>(channelOf(pixels[i], 1));
        rgb[i * 3 + 2] = static_cast<unsigned char>(channelOf(pixels[i], 2));
    }
    video::IImage* image = device->getVideoDriver()->createImageFromData(
        video::ECF_R8G8B8, core::dimension2d<u32>(width, height), rgb.data(), false, false);
    if (image)
    {
        device->getVideoDriver()->writeImageToFile(image, path.c_str());
        image->drop();
    }
    device->drop();
    return path;
}

ProgramUnderTest::ProgramUnderTest()
{
    char pattern[] = "/tmp/heliovista-e2e-XXXXXX";
    if (mkdtemp(pattern))
        workDir = pattern;
    // The real data archive is linked into the working directory as data.dat, where the program
    // started there finds it. ownArchivePath removes this link.
    std::filesystem::create_symlink(HELIOVISTA_DATA_ARCHIVE, workDir + "/data.dat");
    // A separate empty home so that the program's settings and output stay away from the tester's.
    char homePattern[] = "/tmp/heliovista-e2e-home-XXXXXX";
    if (mkdtemp(homePattern))
        homeDir = homePattern;
}

ProgramUnderTest::~ProgramUnderTest()
{
    // The program is killed outright and reaped before its X server is stopped.
    if (programPid > 0)
    {
        kill(programPid, SIGKILL);
        waitpid(programPid, nullptr, 0);
    }
    if (xvfbPid > 0)
    {
        kill(xvfbPid, SIGTERM);
        waitpid(xvfbPid, nullptr, 0);
    }
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(workDir, ignored);
    if (!homeDir.empty())
        std::filesystem::remove_all(homeDir, ignored);
}

std::string startXvfb(int screenWidth, int screenHeight, pid_t& pid)
{
    // Xvfb with -displayfd writes the display number it picks, followed by a newline, to that
    // descriptor.
    int displayPipe[2];
    if (pipe(displayPipe) != 0)
        return "";
    pid = fork();
    if (pid == 0)
    {
        close(displayPipe[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        const std::string fd = std::to_string(displayPipe[1]);
        const std::string screen =
            std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24";
        // -noreset keeps the server up when the last client disconnects, and +extension GLX is
        // needed for OpenGL.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", "+extension", "GLX", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent closes its write end, so the read below sees end-of-file, and an empty name, if
    // Xvfb dies without writing.
    close(displayPipe[1]);
    std::string number;
    char c = 0;
    // Reads one byte at a time up to the newline. For example, "1\n" gives ":1".
    while (read(displayPipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(displayPipe[0]);
    return number.empty() ? "" : ":" + number;
}

Capture captureOfImage(irr::video::IImage* image)
{
    Capture picture;
    picture.width = static_cast<int>(image->getDimension().Width);
    picture.height = static_cast<int>(image->getDimension().Height);
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y)
    {
        for (int x = 0; x < picture.width; ++x)
            picture.pixels[y * picture.width + x] = image->getPixel(x, y).color & 0xffffff;
    }
    return picture;
}

Capture captureOfPicture(const PlainPicture& picture)
{
    Capture capture;
    capture.width = static_cast<int>(picture.width);
    capture.height = static_cast<int>(picture.height);
    capture.pixels.resize(static_cast<size_t>(capture.width) * capture.height);
    // Rows are read as tightly packed, width times bytes per pixel each. For BGRX pixels red and
    // blue swap, and a bottom-up picture is flipped so that y=0 reads its last stored row.
    const size_t step = picture.bytesPerPixel();
    const bool bgr = picture.layout == PixelLayout::Bgrx;
    for (int y = 0; y < capture.height; ++y)
    {
        const int from = picture.bottomRowFirst ? capture.height - 1 - y : y;
        const unsigned char* row = &picture.rows[static_cast<size_t>(from) * capture.width * step];
        for (int x = 0; x < capture.width; ++x)
        {
            const unsigned char* p = row + static_cast<size_t>(x) * step;
            const std::uint32_t red = bgr ? p[2] : p[0];
            const std::uint32_t blue = bgr ? p[0] : p[2];
            capture.pixels[static_cast<size_t>(y) * capture.width + x] =
                (red << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | blue;
        }
    }
    return capture;
}

void ProgramUnderTest::writeConfig(const std::string& text)
{
    // Written to the working directory, the program's current directory, so it must be called
    // before start.
    std::ofstream(workDir + "/config.dat", std::ios::binary) << text;
}

void ProgramUnderTest::setEnvironment(const std::string& name, const std::string& value)
{
    // Applied in the child after HOME, so an entry here can override HOME or DISPLAY.
    environment.emplace_back(name, value);
}

bool ProgramUnderTest::start(int screenWidth, int screenHeight)
{
    // The handler is global in Xlib, so it is installed before any display connection is opened.
    XSetErrorHandler(ignoreXError);
    displayName = startXvfb(screenWidth, screenHeight, xvfbPid);
    if (displayName.empty())
        return false;

    // argv points into this object's strings, which the child still has as they were until execv.
    std::vector<char*> argv{const_cast<char*>(programPath.c_str())};
    for (const std::string& argument : programArguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    programPid = fork();
    if (programPid == 0)
    {
        if (chdir(workDir.c_str()) != 0)
            _exit(126);
        setenv("DISPLAY", displayName.c_str(), 1);
        // Nothing of the tester's own settings or pictures is read or touched.
        setenv("HOME", homeDir.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        for (const auto& variable : environment)
            setenv(variable.first.c_str(), variable.second.c_str(), 1);
        // program.log lands in the working directory and is truncated on each start. logText and
        // waitForLog read it.
        const int logFile = open("program.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(logFile, STDOUT_FILENO);
        dup2(logFile, STDERR_FILENO);
        execv(programPath.c_str(), argv.data());
        _exit(127);
    }
    // A failed fork returns -1 and so gives false.
    return programPid > 0;
}

bool ProgramUnderTest::waitForWindow(double seconds)
{
    const Clock::time_point start = Clock::now();
    while (secondsSince(start) < seconds)
    {
        // Polls every 0.1 s with a fresh connection each time, and gives up early once the program
        // has exited.
        Display* display = XOpenDisplay(displayName.c_str());
        if (display)
        {
            window = findProgramWindow(display);
            XCloseDisplay(display);
            if (window)
                return true;
        }
        if (!running())
            return false;
        sleepSeconds(0.1);
    }
    return false;
}

void ProgramUnderTest::focus()
{
    // --sync makes xdotool wait until the focus has really moved.
    runXdotool({"windowfocus", "--sync", std::to_string(window)});
}

bool ProgramUnderTest::waitForFrames(double seconds)
{
    const Clock::time_point start = Clock::now();
    while (secondsSince(start) < seconds)
    {
        const Capture picture = capture();
        // A mean brightness above 1 means that something other than black has been drawn.
        if (picture.width > 0 && picture.meanBrightness(0, 0, picture.width, picture.height) > 1.0)
            return true;
        if (!running())
            return false;
        sleepSeconds(0.2);
    }
    return false;
}

Capture ProgramUnderTest::capture() const
{
    Capture picture;
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display || !window)
    {
        if (display)
            XCloseDisplay(display);
        return picture;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes))
    {
        XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height,
                                  AllPlanes, ZPixmap);
        if (image)
        {
            picture.width = attributes.width;
            picture.height = attributes.height;
            picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
            for (int y = 0; y < picture.height; ++y)
            {
                for (int x = 0; x < picture.width; ++x)
                    picture.pixels[y * picture.width + x] =
                        static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xffffff);
            }
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return picture;
}

namespace
{

XWindowAttributes windowAttributes(const std::string& displayName, unsigned long window)
{
    // Zero-initialised, so a failed open or query, or a window of 0, gives a width and height of
    // 0.
    XWindowAttributes attributes = {};
    Display* display = XOpenDisplay(displayName.c_str());
    if (display)
    {
        if (window)
            XGetWindowAttributes(display, window, &attributes);
        XCloseDisplay(display);
    }
    return attributes;
}

} // namespace

void ProgramUnderTest::resizeWindow(int width, int height)
{
    runXdotool(
        {"windowsize", std::to_string(window), std::to_string(width), std::to_string(height)});
}

int ProgramUnderTest::windowWidth() const
{
    return windowAttributes(displayName, window).width;
}

bool ProgramUnderTest::minimumSizeHint(int& width, int& height) const
{
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return false;
    XSizeHints hints;
    long supplied = 0;
    // False when the window has no normal hints or no minimum size among them. width and height
    // are then left untouched.
    const bool found =
        XGetWMNormalHints(display, window, &hints, &supplied) != 0 && (hints.flags & PMinSize) != 0;
    if (found)
    {
        width = hints.min_width;
        height = hints.min_height;
    }
    XCloseDisplay(display);
    return found;
}

int ProgramUnderTest::windowHeight() const
{
    return windowAttributes(displayName, window).height;
}

std::string ProgramUnderTest::windowTitle() const
{
    std::string title;
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return title;
    char* name = nullptr;
    if (window && XFetchName(display, window, &name) && name)
    {
        title = name;
        XFree(name);
    }
    XCloseDisplay(display);
    return title;
}

void ProgramUnderTest::runXdotool(const std::vector<std::string>& arguments) const
{
    // timeout ends any xdotool call after 10 seconds, so that a stuck call cannot hang the test.
    std::vector<std::string> command = {"timeout", "10", "xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    runCommand(command, displayName);
}

void ProgramUnderTest::moveMouse(int x, int y)
{
    // Coordinates are relative to the program's window.
    runXdotool(
        {"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y)});
}

void ProgramUnderTest::click(int x, int y, int button)
{
    moveMouse(x, y);
    // The pause lets the program see the pointer arrive before the click.
    sleepSeconds(0.2);
    runXdotool({"click", std::to_string(button)});
}

void ProgramUnderTest::moveAndClickAtOnce(int x, int y)
{
    // Move and click run in one xdotool call, with no pause between them.
    runXdotool({"mousemove", "--window", std::to_string(window), std::to_string(x),
                std::to_string(y), "click", "1"});
}

void ProgramUnderTest::drag(int fromX, int fromY, int toX, int toY)
{
    moveMouse(fromX, fromY);
    sleepSeconds(0.2);
    runXdotool({"mousedown", "1"});
    // Moves in 10 integer steps. For example, from x 0 to 15 it passes 1, 3, 4, 6, 7, 9, 10, 12,
    // 13, 15 and ends exactly on the target.
    const int steps = 10;
    for (int i = 1; i <= steps; ++i)
    {
        moveMouse(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        sleepSeconds(0.05);
    }
    runXdotool({"mouseup", "1"});
}

void ProgramUnderTest::wheel(int x, int y, int steps)
{
    moveMouse(x, y);
    sleepSeconds(0.2);
    // X buttons 4 and 5 are the wheel's up and down. Positive steps use 4, and zero steps send
    // nothing.
    const int button = steps > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(steps); ++i)
    {
        runXdotool({"click", std::to_string(button)});
        sleepSeconds(0.3);
    }
}

void ProgramUnderTest::spinWheel(int x, int y, int steps, int millisecondsApart)
{
    moveMouse(x, y);
    sleepSeconds(0.2);
    const std::string button = steps > 0 ? "4" : "5";
    // In runs that end well within xdotool's time limit.
    for (int left = std::abs(steps); left > 0; left -= 500)
        runXdotool({"click", "--repeat", std::to_string(std::min(left, 500)), "--delay",
                    std::to_string(millisecondsApart), button});
}

void ProgramUnderTest::key(const std::string& keyName)
{
    runXdotool({"key", keyName});
}

void ProgramUnderTest::keyDown(const std::string& keyName)
{
    runXdotool({"keydown", keyName});
}

void ProgramUnderTest::keyUp(const std::string& keyName)
{
    runXdotool({"keyup", keyName});
}

void ProgramUnderTest::closeWindow()
{
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display || !window)
    {
        if (display)
            XCloseDisplay(display);
        return;
    }
    XEvent event = {};
    // A WM_PROTOCOLS message carrying WM_DELETE_WINDOW, the same request a window manager sends
    // when the user closes a window.
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

bool ProgramUnderTest::running()
{
    if (programPid <= 0)
        return false;
    int status = 0;
    // WNOHANG returns 0 while the child is still alive. Once it has ended, the status is kept and
    // the pid cleared, so later calls report false without waiting again.
    const pid_t result = waitpid(programPid, &status, WNOHANG);
    if (result == programPid)
    {
        // The status follows the shell's convention of the exit code, or 128 plus the signal. For
        // example, SIGKILL gives 137.
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        programPid = -1;
        return false;
    }
    return true;
}

int ProgramUnderTest::waitForExit(double seconds)
{
    const Clock::time_point start = Clock::now();
    while (secondsSince(start) < seconds)
    {
        if (!running())
            return exitStatus;
        sleepSeconds(0.05);
    }
    // When the time runs out the program is killed, and -1 is returned, which no real exit status
    // can be.
    kill(programPid, SIGKILL);
    waitpid(programPid, nullptr, 0);
    programPid = -1;
    return -1;
}

int ProgramUnderTest::closeAndWait(double seconds)
{
    closeWindow();
    return waitForExit(seconds);
}

std::string ProgramUnderTest::ownArchivePath() const
{
    const std::string archive = workDir + "/data.dat";
    std::error_code missing;
    // Removes the linked archive and returns its path, so that a test can put its own archive
    // there. A missing file is ignored.
    std::filesystem::remove(archive, missing);
    return archive;
}

std::string ProgramUnderTest::logText() const
{
    std::ifstream file(workDir + "/program.log", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool ProgramUnderTest::waitForLog(const std::string& text, double seconds) const
{
    const Clock::time_point start = Clock::now();
    while (secondsSince(start) < seconds)
    {
        // The whole log is reread on every poll, so text logged before the call also counts.
        if (logText().find(text) != std::string::npos)
            return true;
        sleepSeconds(0.1);
    }
    return false;
}

bool ProgramUnderTest::waitForFadeIn(double seconds) const
{
    return waitForLog("The start-up fade-in has ended.", seconds);
}

long ProgramUnderTest::residentKilobytes() const
{
    if (programPid <= 0)
        return 0;
    std::ifstream status("/proc/" + std::to_string(programPid) + "/status");
    std::string line;
    while (std::getline(status, line))
    {
        // The VmRSS line of /proc is in kilobytes. atol skips the whitespace and stops at " kB",
        // so "VmRSS:   123456 kB" gives 123456. A program that is not running gives 0.
        if (line.compare(0, 6, "VmRSS:") == 0)
            return std::atol(line.c_str() + 6);
    }
    return 0;
}

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool waitForFileText(const std::string& path, const std::string& text, double seconds)
{
    const Clock::time_point start = Clock::now();
    while (secondsSince(start) < seconds)
    {
        if (fileText(path).find(text) != std::string::npos)
            return true;
        sleepSeconds(0.1);
    }
    return false;
}

::testing::AssertionResult startAndSettle(ProgramUnderTest& program, int screenWidth,
                                          int screenHeight)
{
    // Each failure names the stage that failed and appends the program's log so far.
    if (!program.start(screenWidth, screenHeight))
        return ::testing::AssertionFailure() << "no start\n" << program.logText();
    if (!program.waitForWindow())
        return ::testing::AssertionFailure() << "no window\n" << program.logText();
    program.focus();
    if (!program.waitForFrames())
        return ::testing::AssertionFailure() << "no frames\n" << program.logText();
    if (!program.waitForFadeIn())
        return ::testing::AssertionFailure() << "the start-up fade never ended\n"
                                             << program.logText();
    if (!program.running())
        return ::testing::AssertionFailure() << "ended while settling\n" << program.logText();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult recordTimeLapse(ProgramUnderTest& program, double seconds,
                                           Capture& during)
{
    // The same key starts and stops the recording. A picture is taken halfway through.
    program.key("t");
    if (!program.waitForLog("Time-lapse started in"))
        return ::testing::AssertionFailure() << "no recording\n" << program.logText();
    sleepSeconds(seconds / 2);
    during = program.capture();
    sleepSeconds(seconds / 2);
    program.key("t");
    if (!program.waitForLog("Time-lapse stopped:"))
        return ::testing::AssertionFailure() << "the recording never stopped\n"
                                             << program.logText();
    return ::testing::AssertionSuccess();
}
