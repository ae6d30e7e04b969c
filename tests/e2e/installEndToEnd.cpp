// The program installed into a prefix, started from an empty folder by a user with no
// settings yet: it finds its data, keeps its settings in the user's configuration folder,
// puts its pictures in the user's pictures folder and tells the desktop who its window is.
#include "tests/e2e/interfaceTextReader.h"
#include "tests/support/programUnderTest.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr int OPTIONS_X = 130, OPTIONS_Y = 13;
constexpr int SAVE_X = 491, SAVE_Y = 462;
constexpr int SCREENSHOT_X = 298, SCREENSHOT_Y = 13;
constexpr int REPORT_X = 226, REPORT_Y = 274;
constexpr int CLOSE_X = 398, CLOSE_Y = 330;

//! A command's standard output (its errors too).
std::string commandOutput(const std::string& command)
{
    std::string text;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return text;
    std::array<char, 4096> buffer;
    size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        text.append(buffer.data(), got);
    pclose(pipe);
    return text;
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(folder, missing))
        names.push_back(entry.path().filename().string());
    return names;
}

//! The build installed into a temporary prefix; removed when it goes.
struct InstalledTree
{
    InstalledTree()
    {
        char pattern[] = "/tmp/heliovista-prefix-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        prefix = pattern;
        const std::string command = std::string("'") + HELIOVISTA_CMAKE + "' --install '" +
                                    HELIOVISTA_BUILD_DIR + "' --prefix '" + prefix + "'";
        log = commandOutput(command);
        installed = fs::is_regular_file(prefix + "/bin/heliovista") &&
                    fs::is_regular_file(prefix + "/share/heliovista/data.dat");
    }
    ~InstalledTree()
    {
        std::error_code ignored;
        if (!prefix.empty())
            fs::remove_all(prefix, ignored);
    }
    std::string prefix;
    std::string log;
    bool installed = false;
};

TEST(InstallEndToEnd, InstalledProgramKeepsItsFilesWhereADesktopProgramDoes)
{
    InstalledTree tree;
    ASSERT_TRUE(tree.installed) << tree.log;
    ScreenTextReader boxText;
    ASSERT_TRUE(boxText.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/SegoeUI_11px.xml"));

    ProgramUnderTest program;
    fs::remove(program.workingDirectory() + "/data.dat"); // an empty working folder
    fs::create_directory(program.homeDirectory() + "/Pictures");
    program.setProgram(tree.prefix + "/bin/heliovista");
    ASSERT_TRUE(startAndSettle(program)) << program.logText();

    // The archive was found in the prefix: the scene draws, no notice covers it.
    const Capture scene = program.capture();
    scene.saveArtefact("install_scene");
    EXPECT_EQ(program.logText().find("ERROR"), std::string::npos) << program.logText();
    EXPECT_NE(program.logText().find("No settings saved yet (\"" + program.homeDirectory() +
                                     "/.config/heliovista/config.dat\")"),
              std::string::npos)
        << program.logText();
    EXPECT_GT(scene.distinctColours(0, 40, 800, 560), 200);
    EXPECT_LT(scene.meanChannel(0, 160, 280, 640, 320),
              scene.meanChannel(2, 160, 280, 640, 320) + 30)
        << "a notice in the middle of the window";

    // The window names its class, its UTF-8 title and an icon.
    const std::string xprop = "xprop -display " + program.display() + " -name Heliovista ";
    EXPECT_NE(commandOutput(xprop + "WM_CLASS")
                  .find("WM_CLASS(STRING) = \"heliovista\", "
                        "\"Heliovista\""),
              std::string::npos);
    EXPECT_NE(commandOutput(xprop + "_NET_WM_NAME").find("= \"Heliovista\""), std::string::npos);
    EXPECT_NE(commandOutput(xprop + "_NET_WM_ICON").find("Icon (48 x 48)"), std::string::npos);

    // Options SAVE: the settings go to a private folder under ~/.config.
    program.click(OPTIONS_X, OPTIONS_Y);
    sleepSeconds(1.0);
    program.click(SAVE_X, SAVE_Y);
    sleepSeconds(1.0);
    const std::string settingsFolder = program.homeDirectory() + "/.config/heliovista";
    EXPECT_TRUE(fs::is_regular_file(settingsFolder + "/config.dat")) << program.logText();
    struct stat status = {};
    ASSERT_EQ(stat(settingsFolder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);

    // A screenshot lands in ~/Pictures/Heliovista under the date and time, and the box says
    // where.
    const Capture before = program.capture();
    program.click(SCREENSHOT_X, SCREENSHOT_Y);
    const std::string pictures = program.homeDirectory() + "/Pictures/Heliovista";
    std::vector<std::string> shots;
    for (double waited = 0; waited < 15.0 && shots.empty(); waited += 0.25)
    {
        sleepSeconds(0.25);
        shots = namesIn(pictures);
    }
    ASSERT_EQ(shots.size(), 1u) << program.logText();
    EXPECT_TRUE(std::regex_match(shots[0], std::regex(R"(heliovista-\d{4}-\d\d-\d\d-\d{6}\.jpg)")))
        << shots[0];
    sleepSeconds(1.0);
    const Capture report = program.capture();
    report.saveArtefact("install_screenshot_report");
    EXPECT_GT(
        boxText.matchAlongRow(report, 20, REPORT_X, REPORT_Y, "Screenshot successfully saved to"),
        ScreenTextReader::acceptedMatch);
    program.click(CLOSE_X, CLOSE_Y);

    // Nothing was written in the working folder (the test's own log of the output aside).
    EXPECT_EQ(namesIn(program.workingDirectory()), std::vector<std::string>{"program.log"});
    EXPECT_EQ(program.closeAndWait(), 0) << program.logText();
}

} // namespace
