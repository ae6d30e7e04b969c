#include "ui/screenshot.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "core/random.h"
#include "tests/support/nullDevice.h"
#include "tests/ui/infoWindowsGuiHelpers.h"
#include "view/modalWindows.h"

#include <filesystem>
#include <regex>
#include <string>

using namespace irr;

namespace
{

class ScreenshotTest : public NullDeviceTest
{
};

TEST_F(ScreenshotTest, NameIsWorkingDirectoryRealTimeAndRandomNumber)
{
    WorkingDirectorySwitch cwd(fixtureDir);
    ASSERT_TRUE(cwd.active);
    gContext.fileSystem->changeWorkingDirectoryTo(fixtureDir.c_str());

    seedRandom(7);
    const s32 first = nextRandom() % 9000 + 1000;
    const s32 second = nextRandom() % 9000 + 1000;
    seedRandom(7);

    core::stringc name1;
    core::stringc name2;
    const u32 before = gContext.timer->getRealTime();
    takeScreenshot(gContext, name1);
    takeScreenshot(gContext, name2);
    const u32 after = gContext.timer->getRealTime();

    const std::string directory = gContext.fileSystem->getWorkingDirectory().c_str();
    const std::regex form(R"((.*)/(\d+)-(\d{4})\.jpg)");
    int index = 0;
    for (const core::stringc* name : {&name1, &name2})
    {
        std::smatch parts;
        const std::string text = name->c_str();
        ASSERT_TRUE(std::regex_match(text, parts, form)) << text;
        EXPECT_EQ(parts[1].str(), directory);
        const unsigned long time = std::stoul(parts[2].str());
        EXPECT_GE(time, before);
        EXPECT_LE(time, after);
        EXPECT_EQ(std::stoi(parts[3].str()), index == 0 ? first : second);
        ++index;
    }
    EXPECT_NE(name1, name2);
}

TEST_F(ScreenshotTest, DriverWithoutAPictureIsReportedAsAFailure)
{
    // The NULL driver renders nothing and can give no image: nothing may be written, and the
    // report must say so, whether the interface is wanted or not.
    WorkingDirectorySwitch cwd(fixtureDir);
    ASSERT_TRUE(cwd.active);
    gContext.fileSystem->changeWorkingDirectoryTo(fixtureDir.c_str());
    for (bool withoutGui : {false, true})
    {
        SCOPED_TRACE(withoutGui);
        gContext.screenshotWithoutGui = withoutGui;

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
        findByType(gContext.guiEnvironment->getRootGUIElement(), gui::EGUIET_MESSAGE_BOX)->remove();
    }
    EXPECT_TRUE(std::filesystem::is_empty(fixtureDir));
    EXPECT_EQ(countLinesStartingWith("ERROR: No picture could be taken"), 2);
}

} // namespace
