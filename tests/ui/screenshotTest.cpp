/*
 * Tests for how screenshots are named and taken, run on the NULL device, whose driver renders
 * nothing and gives no image. screenshotFileName builds a name from a folder and a broken-down
 * local time, and adds -2, -3 and so on while a file of that name already exists. takeScreenshot
 * makes the picture folder before it tries for a picture, and reports through its result and the
 * log. screenshotCommand shows a message box naming the file it could not write.
 */
#include "ui/screenshot.h"

#include "core/appContext.h"
#include "core/programPlaces.h"
#include "core/settings.h"
#include "tests/support/nullDevice.h"
#include "tests/ui/infoWindowsGuiHelpers.h"
#include "view/modalWindows.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

using namespace irr;

namespace
{

class ScreenshotTest : public NullDeviceTest
{
};

TEST_F(ScreenshotTest, NameIsTheLocalTimeNumberedOnWithinOneSecond)
{
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 11 is December and the expected name reads
    // 2026-12-06-080509.
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 6;
    local.tm_hour = 8;
    local.tm_min = 5;
    local.tm_sec = 9;
    const core::stringc folder = fixtureDir.c_str();
    const core::stringc first = folder + "/heliovista-2026-12-06-080509.jpg";
    EXPECT_EQ(screenshotFileName(folder, local), first);
    // A trailing slash on the folder gives the same name, with no doubled separator.
    EXPECT_EQ(screenshotFileName(folder + "/", local), first);
    // Taken within the same second: numbered on, nothing replaced.
    std::ofstream(first.c_str()) << "picture";
    EXPECT_EQ(screenshotFileName(folder, local), folder + "/heliovista-2026-12-06-080509-2.jpg");
    std::ofstream((folder + "/heliovista-2026-12-06-080509-2.jpg").c_str()) << "picture";
    EXPECT_EQ(screenshotFileName(folder, local), folder + "/heliovista-2026-12-06-080509-3.jpg");
    // In a new second the name goes back to having no number, although the plain and -2 files of
    // the previous second are still there.
    local.tm_sec = 10;
    EXPECT_EQ(screenshotFileName(folder, local), folder + "/heliovista-2026-12-06-080510.jpg");
}

TEST_F(ScreenshotTest, PictureFolderIsMadeWhenThePictureIsTaken)
{
    programPlaces.pictureFolder = fixturePath("home/Pictures/Heliovista");
    core::stringc name;
    // The NULL driver gives no picture; the name and the folder are there all the same.
    EXPECT_FALSE(takeScreenshot(gContext, gSettings, name).ok);
    EXPECT_TRUE(std::filesystem::is_directory(programPlaces.pictureFolder));
    // The capture group must equal the picture folder exactly, so the name is that folder, one
    // slash, and the timestamped file name.
    const std::regex form(R"((.*)/heliovista-\d{4}-\d\d-\d\d-\d{6}\.jpg)");
    std::smatch parts;
    const std::string text = name.c_str();
    ASSERT_TRUE(std::regex_match(text, parts, form)) << text;
    EXPECT_EQ(parts[1].str(), programPlaces.pictureFolder);

    // A folder that cannot be made is reported, and no picture is attempted.
    programPlaces.pictureFolder = fixturePath("home/Pictures/Heliovista/file/inside");
    // A plain file where a folder of the path should be means the folder cannot be made, and the
    // error names that file's path.
    std::ofstream(fixturePath("home/Pictures/Heliovista/file")) << "a file";
    // Cleared so that the counts below see only the lines from this second call.
    log.lines.clear();
    EXPECT_FALSE(takeScreenshot(gContext, gSettings, name).ok);
    EXPECT_EQ(countLinesStartingWith("ERROR: Screenshot could not be written: the folder " +
                                     fixturePath("home/Pictures/Heliovista/file")),
              1);
    EXPECT_EQ(countLinesStartingWith("ERROR: No picture could be taken"), 0);
}

TEST_F(ScreenshotTest, DriverWithoutAPictureIsReportedAsAFailure)
{
    // The NULL driver renders nothing and can give no image: nothing may be written, and the
    // report must say so, whether the interface is wanted or not.
    WorkingDirectorySwitch cwd(fixtureDir);
    ASSERT_TRUE(cwd.active);
    // Both the process and the engine's file system are pointed at the fixture folder, so a file
    // written by the command would land there and fail the emptiness check at the end.
    gContext.fileSystem->changeWorkingDirectoryTo(fixtureDir.c_str());
    for (bool withoutGui : {false, true})
    {
        SCOPED_TRACE(withoutGui);
        gSettings.screenshotWithoutGui = withoutGui;

        // The outcome must be the same whether or not the interface is meant to be left out of the
        // picture.
        screenshotCommand();

        std::wstring caption;
        std::wstring text;
        ASSERT_TRUE(openMessageBox(gContext.guiEnvironment, caption, text));
        EXPECT_EQ(caption, L"Screenshot");
        const std::wstring heading = L"Error saving screenshot to\n";
        ASSERT_EQ(text.compare(0, heading.size(), heading), 0)
            << std::string(text.begin(), text.end());
        const std::wstring name = text.substr(heading.size());
        EXPECT_EQ(name.find(L'\n'), std::wstring::npos);
        EXPECT_EQ(name.compare(name.size() - 4, 4, L".jpg"), 0);
        EXPECT_TRUE(modalWindowOpen());
        // The box is removed so that the next pass has to open a fresh one, and openMessageBox
        // cannot find this one again.
        findByType(gContext.guiEnvironment->getRootGUIElement(), gui::EGUIET_MESSAGE_BOX)->remove();
    }
    EXPECT_TRUE(std::filesystem::is_empty(fixtureDir));
    // One error line for each of the two passes.
    EXPECT_EQ(countLinesStartingWith("ERROR: No picture could be taken"), 2);
}

} // namespace
