// Ten minutes of the real program at the fastest time speed under a seeded stream of random
// clicks, keys, drags and wheel steps, which opens and closes every window and the measurer:
// the program must stay up, and its resident memory must not grow by more than a tenth after
// the first minute.
#include "tests/support/programUnderTest.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace
{

// Command buttons at 800 by 600: the middle of each rectangle.
constexpr int HELP_X = 46, HELP_Y = 35;
constexpr int OPTIONS_X = 130, OPTIONS_Y = 13;
constexpr int SYSINFO_X = 119, SYSINFO_Y = 35;
constexpr int ADVANCED_X = 160, ADVANCED_Y = 35;
constexpr int LABELS_X = 214, LABELS_Y = 13;
constexpr int CAMERA_X = 214, CAMERA_Y = 35;
constexpr int SCREENSHOT_X = 298, SCREENSHOT_Y = 13;
constexpr int GALAXY_X = 298, GALAXY_Y = 35;
constexpr int MEASURER_X = 382, MEASURER_Y = 13; // "Close" stands there while it is open
constexpr int RULER_X = 382, RULER_Y = 35;
// The System Information window where SysInfo opens it. The engine lets a window be dragged by
// any part of it, even over the command buttons, and SysInfo leaves it open between episodes;
// drags in the scene start below it, so that it stays where it opened.
constexpr int SYSINFO_WINDOW_BOTTOM = 170;
// Buttons of the modal windows.
constexpr int CAMERA_OK_X = 490, CAMERA_CANCEL_X = 590, CAMERA_BUTTONS_Y = 467;
constexpr int OPTIONS_CANCEL_X = 591, OPTIONS_CANCEL_Y = 462;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

//! The random stream. Every episode leaves the program without an open window, mouse look or
//! measurer, with two exceptions. SysInfo may leave the System Information window open, but it
//! never covers a command button. A click in the scene may hit a body and open its description;
//! the next message-box episode closes such a box (its button click is swallowed by the open
//! box, and Escape then closes that one). Escape is only ever pressed right after a click that
//! opens a message box, since without one it ends the program.
class RandomUser
{
public:
    RandomUser(ProgramUnderTest& user, unsigned seed) : program(user), random(seed) {}

    void nextEpisode()
    {
        switch (pick(12))
        {
        case 0:
        case 1:
            lastEpisode = "click";
            program.click(pick(40, 760), pick(60, 540));
            break;
        case 2:
            lastEpisode = "drag";
            program.drag(pick(40, 760), pick(SYSINFO_WINDOW_BOTTOM + 5, 540), pick(40, 760),
                         pick(60, 540));
            break;
        case 3:
            lastEpisode = "wheel";
            program.wheel(pick(40, 760), pick(60, 540), pick(1, 3) * (pick(2) ? 1 : -1));
            break;
        case 4:
            pressKeys();
            break;
        case 5:
            mouseLook();
            break;
        case 6:
            messageBox(pick(3));
            break;
        case 7:
            optionsWindow();
            break;
        case 8:
            cameraWindow();
            break;
        case 9:
            measurer();
            break;
        case 10:
            toggle(pick(4));
            break;
        default:
            // Keep the fastest time speed, by key or by its button on the right edge.
            lastEpisode = "time speed 5";
            if (pick(2))
                program.key("5");
            else
                program.click(780, 355);
            break;
        }
        ++episodes;
        sleepSeconds(0.1 * pick(1, 6));
    }

    //! Every window, message box, toggle and the measurer once, so that what the program
    //! loads on first use is in place before the first minute ends.
    void tour()
    {
        for (int which = 0; which < 3; ++which)
            messageBox(which);
        optionsWindow();
        cameraWindow();
        measurer();
        mouseLook();
        for (int which = 0; which < 4; ++which)
        {
            toggle(which);
            sleepSeconds(0.5);
            toggle(which);
        }
    }

    int episodes = 0;
    std::string lastEpisode; //!< what the last episode did, for the episode log

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    //! Help, advanced system information or the screenshot report: a message box.
    void messageBox(int which)
    {
        const int x[] = {HELP_X, ADVANCED_X, SCREENSHOT_X};
        const int y[] = {HELP_Y, ADVANCED_Y, SCREENSHOT_Y};
        const char* names[] = {"Help box", "Advanced box", "Screenshot"};
        lastEpisode = names[which];
        program.click(x[which], y[which]);
        sleepSeconds(1.0);
        program.key("Escape");
    }

    void optionsWindow()
    {
        lastEpisode = "Options window";
        program.click(OPTIONS_X, OPTIONS_Y);
        sleepSeconds(0.5);
        for (int i = pick(4); i > 0; --i)
            program.click(pick(173, 623), pick(160, 380));
        program.click(OPTIONS_CANCEL_X, OPTIONS_CANCEL_Y);
    }

    void cameraWindow()
    {
        lastEpisode = "Camera window";
        program.click(CAMERA_X, CAMERA_Y);
        sleepSeconds(0.5);
        for (int i = pick(3); i > 0; --i)
            program.click(pick(175, 625), pick(155, 415));
        program.click(pick(2) ? CAMERA_OK_X : CAMERA_CANCEL_X, CAMERA_BUTTONS_Y);
    }

    //! System information, labels, galaxy view or ruler.
    void toggle(int which)
    {
        const int x[] = {SYSINFO_X, LABELS_X, GALAXY_X, RULER_X};
        const int y[] = {SYSINFO_Y, LABELS_Y, GALAXY_Y, RULER_Y};
        const char* names[] = {"SysInfo", "Labels", "Galaxy", "Ruler"};
        lastEpisode = names[which];
        program.click(x[which], y[which]);
    }

    void pressKeys()
    {
        // No Tab or Return: they could focus and press the Exit button.
        static const std::vector<std::string> keys = {"w",     "a", "s", "d", "Up", "Down", "Left",
                                                      "Right", "z", "x", "c", "F1", "q"};
        const std::string& key = keys[pick(static_cast<int>(keys.size()))];
        lastEpisode = "key " + key;
        program.keyDown(key);
        sleepSeconds(0.05 * pick(1, 10));
        program.keyUp(key);
    }

    void mouseLook()
    {
        lastEpisode = "mouse look";
        program.key("space");
        for (int i = pick(1, 5); i > 0; --i)
        {
            program.moveMouse(pick(100, 700), pick(100, 500));
            static const char* flight[] = {"w", "a", "s", "d"};
            const char* key = flight[pick(4)];
            program.keyDown(key);
            sleepSeconds(0.1 * pick(1, 5));
            program.keyUp(key);
        }
        program.key("space");
    }

    void measurer()
    {
        lastEpisode = "measurer";
        program.click(MEASURER_X, MEASURER_Y);
        sleepSeconds(0.5);
        for (int i = pick(1, 4); i > 0; --i)
        {
            if (pick(2))
                program.drag(pick(40, 760), pick(80, 480), pick(40, 760), pick(80, 480));
            else
                program.wheel(pick(40, 760), pick(80, 480), pick(1, 4) * (pick(2) ? 1 : -1));
        }
        program.moveMouse(pick(40, 760), pick(80, 480));
        program.click(MEASURER_X, MEASURER_Y);
    }

    ProgramUnderTest& program;
    std::mt19937 random;
};

} // namespace

TEST(SoakEndToEnd, TenMinutesOfRandomUseAtTheFastestSpeedKeepItUpAndItsMemoryFlat)
{
    ProgramUnderTest program;
    ASSERT_TRUE(startAndSettle(program));
    program.key("5");

    RandomUser user(program, 20261216u);
    const Clock::time_point start = Clock::now();
    user.tour();
    // Resident memory at the end of each minute, and after every episode in a log that shows
    // which ones raise it.
    std::vector<long> minutes;
    const char* episodeLogPath = HELIOVISTA_ARTEFACT_DIR "/soak_episodes.txt";
    std::filesystem::create_directories(HELIOVISTA_ARTEFACT_DIR);
    FILE* episodeLog = std::fopen(episodeLogPath, "w");
    while (secondsSince(start) < 600.0 && program.running())
    {
        user.nextEpisode();
        const long kilobytes = program.residentKilobytes();
        if (episodeLog)
            std::fprintf(episodeLog, "%6.1f s  %-16s %ld kB\n", secondsSince(start),
                         user.lastEpisode.c_str(), kilobytes);
        if (secondsSince(start) >= 60.0 * (minutes.size() + 1))
            minutes.push_back(kilobytes);
    }
    if (episodeLog)
        std::fclose(episodeLog);
    const long firstMinute = minutes.empty() ? 0 : minutes.front();
    std::printf("soak: memory after each episode in %s\n", episodeLogPath);
    std::printf("soak: resident memory by minute (kB):");
    for (long kilobytes : minutes)
        std::printf(" %ld", kilobytes);
    std::printf("\n");
    ASSERT_TRUE(program.running()) << "the program ended (status " << program.endStatus()
                                   << ") after " << user.episodes << " episodes\n"
                                   << program.logText();
    const long atEnd = program.residentKilobytes();
    std::printf("soak: %d episodes; resident memory %ld kB after the first minute, %ld kB at "
                "the end (%+.1f %%)\n",
                user.episodes, firstMinute, atEnd,
                firstMinute > 0 ? 100.0 * (atEnd - firstMinute) / firstMinute : 0.0);
    ASSERT_GT(firstMinute, 0);
    EXPECT_LE(atEnd, firstMinute + firstMinute / 10);
    program.capture().saveArtefact("soak_end");

    program.closeWindow();
    EXPECT_EQ(program.waitForExit(), 0) << program.logText();
}
