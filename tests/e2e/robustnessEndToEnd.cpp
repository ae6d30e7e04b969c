// What the user or the disk does that must not end the program: a huge window size in the
// settings, a screenshot on a full disk, a missing data archive.
#include "tests/e2e/interfaceTextReader.h"
#include "tests/support/programUnderTest.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int SCREENSHOT_X = 298, SCREENSHOT_Y = 13;
// The screenshot report box: its first line and its Close button.
constexpr int REPORT_X = 226, REPORT_Y = 274;
constexpr int CLOSE_X = 398, CLOSE_Y = 330;

//! Occurrences of the text in the log.
int countInLog(const std::string& log, const std::string& text)
{
    int count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(RobustnessEndToEnd, HugeWindowSizeIsHeldToTheScreen)
{
    ProgramUnderTest program;
    program.writeConfig("width 100000\r\nheight 100000\r\nbackgroundrendering 1\r\n");
    ASSERT_TRUE(program.start(1280, 1024));
    ASSERT_TRUE(program.waitForWindow()) << program.logText();
    sleepSeconds(3.0);
    ASSERT_TRUE(program.running()) << program.logText();
    // Checked before any capture: the X server refuses to read a window beyond its screen.
    ASSERT_EQ(program.windowWidth(), 1280);
    ASSERT_EQ(program.windowHeight(), 1024);
    ASSERT_TRUE(program.waitForFrames()) << program.logText();
    EXPECT_TRUE(program.waitForLog("ERROR: The window size 100000 x 100000 is larger than the "
                                   "screen (1280 x 1024); 1280 x 1024 is used.",
                                   1.0))
        << program.logText();
    // The interface is laid out for the size used: the time panel's buttons stand at the right
    // edge of the window, not a hundred thousand pixels away.
    const Capture shown = program.capture();
    shown.saveArtefact("robust_huge_window");
    EXPECT_GT(shown.distinctColours(1280 - 36, 1024 / 2 - 130, 1280, 1024 / 2 + 80), 8);

    EXPECT_EQ(program.closeAndWait(), 0) << program.logText();
}

TEST(RobustnessEndToEnd, MissingArchiveIsToldOnScreenAndLoggedOnce)
{
    ProgramUnderTest program;
    std::filesystem::remove(program.workingDirectory() + "/data.dat");
    program.writeConfig("backgroundrendering 1\r\n");
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForWindow()) << program.logText();
    ASSERT_TRUE(program.waitForFrames()) << program.logText();
    sleepSeconds(3.0);
    ASSERT_TRUE(program.running()) << program.logText();

    const Capture shown = program.capture();
    shown.saveArtefact("robust_missing_archive");
    // The notice: a dark red panel with white text across the middle of the grey window.
    const double red = shown.meanChannel(0, 160, 280, 640, 320);
    const double blue = shown.meanChannel(2, 160, 280, 640, 320);
    EXPECT_GT(red, blue + 30.0) << "no notice in the middle of the window";
    int white = 0;
    for (int y = 280; y < 320; ++y)
    {
        for (int x = 160; x < 640; ++x)
            white += shown.pixel(x, y) == 0xffffff ? 1 : 0;
    }
    EXPECT_GT(white, 400) << "the notice has no text";

    const std::string log = program.logText();
    // Every place is named: the working directory first, the installed data folder last.
    EXPECT_EQ(
        countInLog(log, "ERROR: The data archive \"data.dat\" was not found; places tried: \"" +
                            program.workingDirectory() + "/data.dat\", "),
        1)
        << log;
    EXPECT_EQ(countInLog(log, "/share/heliovista/data.dat\"."), 1) << log;
    // Asked for at every frame, reported once.
    EXPECT_EQ(countInLog(log, "ERROR: object Sun_Volume not found!"), 1) << log;
    EXPECT_EQ(program.closeAndWait(), 0) << log;
}

//! A small file system of its own mounted over a folder, that can be filled to the last byte.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(std::string path) : folder(std::move(path))
    {
        mounted = mount("tmpfs", this->folder.c_str(), "tmpfs", 0, "size=2m") == 0;
        if (!mounted)
            refusal = std::strerror(errno);
    }
    ~SmallFileSystem()
    {
        // Detached, since the program may still have its working directory there.
        if (mounted)
            umount2(folder.c_str(), MNT_DETACH);
    }
    //! Writes a filler file until the file system has no byte left.
    bool fill()
    {
        const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const std::vector<char> block(4096, 'x');
        while (write(fd, block.data(), block.size()) > 0)
        {
        }
        const bool full = errno == ENOSPC;
        close(fd);
        return full;
    }
    void release() { unlink((folder + "/filler").c_str()); }

    bool mounted = false;
    std::string refusal;

private:
    std::string folder;
};

TEST(RobustnessEndToEnd, ScreenshotOnAFullDiskIsReportedAndLeavesNothing)
{
    ScreenTextReader boxText;
    ASSERT_TRUE(boxText.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/SegoeUI_11px.xml"));
    ProgramUnderTest program;
    const std::string folder = program.workingDirectory();
    SmallFileSystem disk(folder);
    if (!disk.mounted)
        GTEST_SKIP() << "no small file system can be mounted here: " << disk.refusal;
    // The program's output goes to a file outside the small file system.
    const std::string outsideLog = folder + ".log";
    std::filesystem::create_symlink(outsideLog, folder + "/program.log");
    std::filesystem::create_symlink(HELIOVISTA_DATA_ARCHIVE, folder + "/data.dat");
    program.writeConfig("backgroundrendering 1\r\n");
    ASSERT_TRUE(disk.fill());
    ASSERT_TRUE(startAndSettle(program)) << program.logText();

    const Capture before = program.capture();
    program.click(SCREENSHOT_X, SCREENSHOT_Y);
    EXPECT_TRUE(
        program.waitForLog("ERROR: Screenshot could not be written to \"" + folder + "/", 15.0))
        << program.logText();
    sleepSeconds(1.0);
    ASSERT_TRUE(program.running()) << program.logText();
    const Capture after = program.capture();
    after.saveArtefact("robust_full_disk_screenshot");
    EXPECT_GT(before.differenceFraction(after, 300, 260, 500, 340), 0.3) << "no report box";
    EXPECT_GT(boxText.matchAlongRow(after, 20, REPORT_X, REPORT_Y, "Error saving screenshot to"),
              ScreenTextReader::acceptedMatch);
    EXPECT_EQ(program.logText().find("successfuly"), std::string::npos);
    // Neither the picture nor a piece of it is left behind.
    for (const std::string& name : filesIn(folder))
        EXPECT_TRUE(name == "filler" || name == "config.dat" || name == "data.dat" ||
                    name == "program.log")
            << "left behind: " << name;

    // With room again, the next picture is written whole.
    program.click(CLOSE_X, CLOSE_Y);
    sleepSeconds(1.0);
    disk.release();
    program.click(SCREENSHOT_X, SCREENSHOT_Y);
    bool written = false;
    for (double waited = 0; waited < 15.0 && !written; waited += 0.5)
    {
        sleepSeconds(0.5);
        for (const std::string& name : filesIn(folder))
            written = written || (name.size() > 4 && name.substr(name.size() - 4) == ".jpg");
    }
    EXPECT_TRUE(written) << program.logText();
    EXPECT_EQ(program.closeAndWait(), 0) << program.logText();
    std::filesystem::remove(outsideLog);
}

} // namespace
