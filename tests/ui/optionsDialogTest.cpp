/*
 * Tests the options dialog opened by openOptionsDialog: its initial state read from config.dat,
 * its layout at 1x and larger interface scales, the offered scales and resolutions, and what Save
 * and Cancel do to config.dat and gSettings. Each test runs with no X display and with the working
 * directory switched to the fixture folder. So "config.dat" names the fixture's file, and the
 * engine reports no video modes. Controls are found by id under the dialog window and driven by
 * feeding GUI events to handleOptionsEvent, which returns whether the dialog took the event. Save
 * is also checked against file modes, links, read-only files and a failed write. In each case the
 * old file must stay whole and no stray file may be left behind.
 */
#include "ui/optionsDialog.h"

#include "core/appContext.h"
#include "core/settings.h"
#include "tests/support/nullDevice.h"
#include "tests/ui/infoWindowsGuiHelpers.h"
#include "view/modalWindows.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace irr;

namespace
{

//! A mode list with the modes the test gives.
class FixedModeList : public video::IVideoModeList
{
public:
    struct Mode
    {
        u32 width;
        u32 height;
        s32 depth;
    };
    // Feeds fillResolutionList a chosen list of modes. Only the count and the per-index resolution
    // and depth carry data; the range lookup, desktop resolution and desktop depth return zeros.
    explicit FixedModeList(std::vector<Mode> list) : modes(std::move(list)) {}

    s32 getVideoModeCount() const override { return static_cast<s32>(modes.size()); }
    core::dimension2d<u32> getVideoModeResolution(s32 i) const override
    {
        return core::dimension2d<u32>(modes[i].width, modes[i].height);
    }
    core::dimension2d<u32> getVideoModeResolution(const core::dimension2d<u32>&,
                                                  const core::dimension2d<u32>&) const override
    {
        return core::dimension2d<u32>(0, 0);
    }
    s32 getVideoModeDepth(s32 i) const override { return modes[i].depth; }
    const core::dimension2d<u32>& getDesktopResolution() const override { return desktop; }
    s32 getDesktopDepth() const override { return 0; }

private:
    std::vector<Mode> modes;
    core::dimension2d<u32> desktop{0, 0};
};

class OptionsDialogTest : public NullDeviceTest
{
protected:
    void SetUp() override
    {
        // Without an X display the engine offers no video modes, as under a virtual X server,
        // whatever display the test runner has.
        if (const char* display = std::getenv("DISPLAY"))
            savedDisplay = display;
        // Cleared before NullDeviceTest::SetUp builds the device, so the device starts with no
        // display to read modes from.
        unsetenv("DISPLAY");
        NullDeviceTest::SetUp();
        // From here on, "config.dat" and other relative paths resolve inside fixtureDir. The
        // ASSERT stops the test if the switch failed, before anything is written to the current
        // folder.
        cwd = std::make_unique<WorkingDirectorySwitch>(fixtureDir);
        ASSERT_TRUE(cwd->active);
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the working directory first, then the device, then
        // DISPLAY. DISPLAY is restored only if it was set before; if it was unset, it stays unset.
        cwd.reset();
        NullDeviceTest::TearDown();
        if (!savedDisplay.empty())
            setenv("DISPLAY", savedDisplay.c_str(), 1);
    }

    void writeConfig(const std::string& text) { writeFixture("config.dat", text); }

    std::string configText() const
    {
        // Read in binary mode, so the \r\n line ends that Save writes come back unchanged.
        std::ifstream file(fixturePath("config.dat"), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    gui::IGUIElement* window() const
    {
        // Searched recursively from the root. It is null once the dialog has closed, which the
        // tests use to see that it has gone.
        return gContext.guiEnvironment->getRootGUIElement()->getElementFromId(9944, true);
    }
    template <typename T> T* control(s32 id) const
    {
        // The cast is unchecked. The ids follow the layout tested in LayoutOfTheWindow: 401 is the
        // renderer list, 402 the resolution list, 407 the quality bar, 408 its caption, 420 the
        // scale list, 1 Save and 2 Cancel.
        return static_cast<T*>(window()->getElementFromId(id, true));
    }
    video::E_DRIVER_TYPE selectedDriver() const
    {
        gui::IGUIComboBox* list = control<gui::IGUIComboBox>(401);
        // EDT_COUNT marks "nothing selected", since it is no real driver type. Otherwise the
        // selected item's data holds the driver type.
        if (list->getSelected() < 0)
            return video::EDT_COUNT;
        return static_cast<video::E_DRIVER_TYPE>(
            list->getItemData(static_cast<u32>(list->getSelected())));
    }
    std::wstring selectedScale() const
    {
        gui::IGUIComboBox* list = control<gui::IGUIComboBox>(420);
        return list->getSelected() < 0 ? L"" : wide(list->getItem(list->getSelected()));
    }
    bool checked(s32 id) const { return control<gui::IGUICheckBox>(id)->isChecked(); }
    std::wstring qualityCaption() const { return wide(control<gui::IGUIElement>(408)->getText()); }
    std::wstring selectedResolution() const
    {
        gui::IGUIComboBox* list = control<gui::IGUIComboBox>(402);
        return wide(list->getItem(list->getSelected()));
    }

    bool click(s32 buttonId)
    {
        // Builds a button-click event for the control and returns whether the dialog took it.
        return handleOptionsEvent(
            guiEvent(control<gui::IGUIElement>(buttonId), gui::EGET_BUTTON_CLICKED));
    }
    void moveQualityBar(s32 position)
    {
        // Setting the position sends no event by itself, so the change event is fed explicitly,
        // and the dialog must take it.
        control<gui::IGUIScrollBar>(407)->setPos(position);
        EXPECT_TRUE(handleOptionsEvent(
            guiEvent(control<gui::IGUIElement>(407), gui::EGET_SCROLL_BAR_CHANGED)));
    }

    std::string savedDisplay;
    std::unique_ptr<WorkingDirectorySwitch> cwd;
};

TEST_F(OptionsDialogTest, InitialStateFollowsTheSavedFile)
{
    struct Case
    {
        const char* file; // nullptr: no config.dat at all
        video::E_DRIVER_TYPE driver;
        const wchar_t* resolution;
        bool fullscreen, antialias, vsync, background, noGui;
        s32 barPosition;
        const wchar_t* caption;
    };
    // A missing file and the drivertype values software and null all show OpenGL. The bar position
    // is the file's quality minus one (42 gives 41, 1 gives 0), while the caption shows the
    // quality itself.
    const Case cases[] = {
        {nullptr, video::EDT_OPENGL, L"800 x 600 x 32", false, false, true, false, false, 99,
         L"Use Screenshot Quality: 100%"},
        {"drivertype software", video::EDT_OPENGL, L"800 x 600 x 32", false, false, true, false,
         false, 99, L"Use Screenshot Quality: 100%"},
        {"drivertype null", video::EDT_OPENGL, L"800 x 600 x 32", false, false, true, false, false,
         99, L"Use Screenshot Quality: 100%"},
        {"drivertype direct3d8 screenshotquality 1", video::EDT_DIRECT3D8, L"800 x 600 x 32", false,
         false, true, false, false, 0, L"Use Screenshot Quality: 1%"},
        {"drivertype direct3d9\nwidth 1024 height 768 bitsperpixel 16\nfullscreen 1 antialias 1 "
         "vsync 0 backgroundrendering 1 screenshotwithoutgui 1 screenshotquality 42",
         // The window's size in use is shown, not the file's.
         video::EDT_DIRECT3D9, L"800 x 600 x 16", true, true, false, true, true, 41,
         L"Use Screenshot Quality: 42%"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        // Each case starts without the previous case's file.
        std::filesystem::remove(fixturePath("config.dat"));
        if (c.file)
            writeConfig(c.file);
        openOptionsDialog();
        ASSERT_NE(window(), nullptr);
        EXPECT_TRUE(modalWindowOpen());
        // A renderer this build cannot create is not offered: OpenGL stands for it.
        const video::E_DRIVER_TYPE shown =
            IrrlichtDevice::isDriverSupported(c.driver) ? c.driver : video::EDT_OPENGL;
        EXPECT_EQ(selectedDriver(), shown);
        // With no display the engine offers no modes, so the resolution list holds only the mode
        // in use.
        EXPECT_EQ(control<gui::IGUIComboBox>(402)->getItemCount(), 1u);
        EXPECT_EQ(selectedResolution(), c.resolution);
        EXPECT_EQ(checked(403), c.fullscreen);
        EXPECT_EQ(checked(404), c.antialias);
        EXPECT_EQ(checked(405), c.vsync);
        EXPECT_EQ(checked(406), c.background);
        EXPECT_EQ(checked(419), c.noGui);
        EXPECT_EQ(control<gui::IGUIScrollBar>(407)->getPos(), c.barPosition);
        EXPECT_EQ(control<gui::IGUIScrollBar>(407)->getMax(), 99);
        EXPECT_EQ(qualityCaption(), c.caption);
        // Cancel closes the dialog, so the next case opens a fresh one.
        EXPECT_TRUE(click(2));
        EXPECT_EQ(window(), nullptr);
        EXPECT_FALSE(modalWindowOpen());
    }
    // No file yet is a first start, not a fault: the window shows the defaults and says nothing.
    EXPECT_EQ(countLinesStartingWith("ERROR: \"config.dat\""), 0);
}

TEST_F(OptionsDialogTest, LayoutOfTheWindow)
{
    openOptionsDialog();
    gui::IGUIWindow* dialog = static_cast<gui::IGUIWindow*>(window());
    ASSERT_NE(dialog, nullptr);
    // Centred in the 800 x 600 screen.
    EXPECT_EQ(dialog->getAbsolutePosition(), core::rect<s32>(151, 110, 649, 490));
    EXPECT_EQ(wide(dialog->getText()), L"Options");
    // The title bar's close cross has no parent: the window shows no cross.
    EXPECT_EQ(dialog->getCloseButton()->getParent(), nullptr);

    struct Control
    {
        s32 id;
        gui::EGUI_ELEMENT_TYPE type;
        core::rect<s32> rect;
        const wchar_t* text;
    };
    const Control controls[] = {
        {401, gui::EGUIET_COMBO_BOX, {20, 50, 240, 70}, nullptr},
        {402, gui::EGUIET_COMBO_BOX, {260, 50, 480, 70}, nullptr},
        {403, gui::EGUIET_CHECK_BOX, {260, 90, 480, 110}, L"Use fullscreen mode"},
        {404, gui::EGUIET_CHECK_BOX, {20, 90, 240, 110}, L"Use antialiasing"},
        {406, gui::EGUIET_CHECK_BOX, {20, 130, 240, 150}, L"Render in background"},
        {405, gui::EGUIET_CHECK_BOX, {260, 130, 480, 150}, L"Use VSync"},
        {419, gui::EGUIET_CHECK_BOX, {20, 170, 240, 190}, L"Screenshot without GUI"},
        {408, gui::EGUIET_STATIC_TEXT, {20, 210, 240, 230}, nullptr},
        {407, gui::EGUIET_SCROLL_BAR, {20, 230, 240, 250}, nullptr},
        {420, gui::EGUIET_COMBO_BOX, {260, 230, 480, 250}, nullptr},
        {1, gui::EGUIET_BUTTON, {300, 340, 380, 365}, L"SAVE"},
        {2, gui::EGUIET_BUTTON, {400, 340, 480, 365}, L"Cancel"},
    };
    for (const Control& c : controls)
    {
        SCOPED_TRACE(c.id);
        gui::IGUIElement* element = control<gui::IGUIElement>(c.id);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->getParent(), dialog);
        EXPECT_EQ(element->getType(), c.type);
        // Positions are relative to the dialog, at 1x scale.
        EXPECT_EQ(element->getRelativePosition(), c.rect);
        if (c.text)
        {
            EXPECT_EQ(wide(element->getText()), c.text);
        }
    }
    // Only the renderers this build can create are offered, in this order; on Linux that is
    // OpenGL alone.
    std::vector<std::wstring> offered;
    const std::pair<video::E_DRIVER_TYPE, const wchar_t*> renderers[] = {
        {video::EDT_OPENGL, L"OpenGL"},
        {video::EDT_DIRECT3D8, L"Direct3D 8"},
        {video::EDT_DIRECT3D9, L"Direct3D 9"},
    };
    for (const auto& renderer : renderers)
    {
        // Built from isDriverSupported in the order the list is expected to use, so the check
        // holds on any build.
        if (IrrlichtDevice::isDriverSupported(renderer.first))
            offered.push_back(renderer.second);
    }
#ifdef __linux__
    EXPECT_EQ(offered, std::vector<std::wstring>{L"OpenGL"});
#endif
    gui::IGUIComboBox* drivers = control<gui::IGUIComboBox>(401);
    ASSERT_EQ(drivers->getItemCount(), offered.size());
    for (u32 i = 0; i < drivers->getItemCount(); ++i)
        EXPECT_EQ(wide(drivers->getItem(i)), offered[i]);
    EXPECT_EQ(wide(control<gui::IGUIElement>(408)->getText()), L"Use Screenshot Quality: 100%");
    EXPECT_EQ(wide(control<gui::IGUIElement>(406)->getToolTipText().c_str()),
              L"Render scene when Heliovista is not active application");
    EXPECT_EQ(wide(control<gui::IGUIElement>(1)->getToolTipText().c_str()),
              L"Save changes to disk");
    EXPECT_TRUE(click(2));
}

TEST_F(OptionsDialogTest, LargerInterfaceScaleGrowsTheWindowAndKeepsItCentred)
{
    gSettings.interfaceScale = 150;
    openOptionsDialog();
    ASSERT_NE(window(), nullptr);
    // At 150 the dialog is 747 x 570: (800 - 747) / 2 = 26.5 comes out as 26, and (600 - 570) / 2
    // = 15. Controls are the 1x rects times 1.5: 20,50,240,70 becomes 30,75,360,105, and
    // 400,340,480,365 becomes 600,510,720,547.5, which comes out as 548.
    EXPECT_EQ(window()->getAbsolutePosition(), core::rect<s32>(26, 15, 773, 585));
    EXPECT_EQ(control<gui::IGUIElement>(401)->getRelativePosition(),
              core::rect<s32>(30, 75, 360, 105));
    EXPECT_EQ(control<gui::IGUIElement>(2)->getRelativePosition(),
              core::rect<s32>(600, 510, 720, 548));
    EXPECT_TRUE(click(2));
}

TEST_F(OptionsDialogTest, ScaleListOffersOnlyTheScalesThatFitTheWindow)
{
    // The saved scale is 200 in every case. Where 2x does not fit the window, the largest offered
    // scale is selected instead.
    writeConfig("interfacescale 200");
    const struct
    {
        s32 width, height;
        std::vector<std::wstring> offered;
        const wchar_t* selected;
    } cases[] = {
        {800, 600, {L"1x"}, L"1x"},
        {1280, 720, {L"1x", L"1.5x"}, L"1.5x"},
        {1920, 1080, {L"1x", L"1.5x", L"2x"}, L"2x"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        // gSettings' window size decides which scales fit. Each case reopens the dialog so the
        // list is rebuilt.
        gSettings.width = c.width;
        gSettings.height = c.height;
        openOptionsDialog();
        gui::IGUIComboBox* scales = control<gui::IGUIComboBox>(420);
        std::vector<std::wstring> offered;
        for (u32 i = 0; i < scales->getItemCount(); ++i)
            offered.push_back(wide(scales->getItem(i)));
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(selectedScale(), c.selected);
        EXPECT_TRUE(click(2));
    }
}

TEST_F(OptionsDialogTest, QualityCaptionFollowsTheBar)
{
    openOptionsDialog();
    moveQualityBar(0);
    EXPECT_EQ(qualityCaption(), L"Use Screenshot Quality: 1%");
    moveQualityBar(99);
    EXPECT_EQ(qualityCaption(), L"Use Screenshot Quality: 100%");
    // Check boxes are left to the engine.
    EXPECT_FALSE(
        handleOptionsEvent(guiEvent(control<gui::IGUIElement>(403), gui::EGET_CHECKBOX_CHANGED)));
    EXPECT_TRUE(click(2));
}

TEST_F(OptionsDialogTest, SaveWritesTheElevenLinesAndAppliesThreeSettings)
{
    // The file names Direct3D 9 and 1024 x 768, but gSettings holds 1920 x 1080, and that size is
    // what Save writes.
    writeConfig("drivertype direct3d9 width 1024 height 768 bitsperpixel 24 vsync 1");
    // A window resized to 1920 x 1080: that size is saved, and 1.5x fits it.
    gSettings.width = 1920;
    gSettings.height = 1080;
    const Settings before = gSettings;
    openOptionsDialog();
    EXPECT_EQ(selectedScale(), L"1x");
    // Item 1 is 1.5x, which is saved as interfacescale 150.
    control<gui::IGUIComboBox>(420)->setSelected(1);
    control<gui::IGUICheckBox>(403)->setChecked(true);
    control<gui::IGUICheckBox>(405)->setChecked(false);
    control<gui::IGUICheckBox>(406)->setChecked(true);
    control<gui::IGUICheckBox>(419)->setChecked(true);
    // Bar position 49 is saved as quality 50.
    moveQualityBar(49);

    EXPECT_TRUE(click(1));
    // Direct3D cannot be created here: the list showed OpenGL, which is what is saved.
    EXPECT_EQ(configText(), "drivertype opengl\r\n"
                            "width 1920\r\n"
                            "height 1080\r\n"
                            "bitsperpixel 24\r\n"
                            "fullscreen 1\r\n"
                            "antialias 0\r\n"
                            "vsync 0\r\n"
                            "backgroundrendering 1\r\n"
                            "screenshotwithoutgui 1\r\n"
                            "screenshotquality 50\r\n"
                            "interfacescale 150\r\n");
    // Only background rendering, screenshot without GUI and quality change gSettings at once. The
    // other fields are compared with the copy taken before the dialog opened.
    EXPECT_TRUE(gSettings.backgroundRendering);
    EXPECT_TRUE(gSettings.screenshotWithoutGui);
    EXPECT_EQ(gSettings.screenshotQuality, 50);
    // The rest acts at the next start only.
    EXPECT_EQ(gSettings.driverType, before.driverType);
    EXPECT_EQ(gSettings.width, before.width);
    EXPECT_EQ(gSettings.fullscreen, before.fullscreen);
    EXPECT_EQ(gSettings.vsync, before.vsync);
    EXPECT_EQ(gSettings.interfaceScale, before.interfaceScale);
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(modalWindowOpen());
}

TEST_F(OptionsDialogTest, CancelWritesNothingAndChangesNothing)
{
    writeConfig("screenshotquality 30");
    openOptionsDialog();
    control<gui::IGUICheckBox>(419)->setChecked(true);
    // Bar position 9 would be 10%. After Cancel, gSettings keeps 100, neither the file's 30 nor
    // the bar's value.
    moveQualityBar(9);
    EXPECT_TRUE(click(2));
    EXPECT_EQ(configText(), "screenshotquality 30");
    EXPECT_FALSE(gSettings.screenshotWithoutGui);
    EXPECT_EQ(gSettings.screenshotQuality, 100);
    EXPECT_FALSE(modalWindowOpen());
}

TEST_F(OptionsDialogTest, OpeningAgainShowsWhatTheLastSaveWrote)
{
    // The file's null driver shows as OpenGL. Reopening after Save must show what Save wrote:
    // OpenGL, 1.5x, antialias on, vsync off and bar position 19 (20%).
    writeConfig("drivertype null screenshotquality 70 interfacescale 200");
    gSettings.width = 1920;
    gSettings.height = 1080;
    openOptionsDialog();
    EXPECT_EQ(selectedScale(), L"2x");
    control<gui::IGUIComboBox>(420)->setSelected(1);
    control<gui::IGUICheckBox>(404)->setChecked(true);
    control<gui::IGUICheckBox>(405)->setChecked(false);
    moveQualityBar(19);
    EXPECT_TRUE(click(1));

    openOptionsDialog();
    EXPECT_EQ(selectedDriver(), video::EDT_OPENGL);
    EXPECT_EQ(selectedScale(), L"1.5x");
    EXPECT_TRUE(checked(404));
    EXPECT_FALSE(checked(405));
    EXPECT_EQ(control<gui::IGUIScrollBar>(407)->getPos(), 19);
    EXPECT_EQ(qualityCaption(), L"Use Screenshot Quality: 20%");
    EXPECT_TRUE(click(2));
    // Cancel on the second opening leaves the saved file as it was.
    EXPECT_NE(configText().find("drivertype opengl\r\n"), std::string::npos);
}

TEST_F(OptionsDialogTest, UnwritableFileIsReportedAndTheImmediateSettingsStillApply)
{
    // A folder in the file's place cannot be replaced, even by the super-user.
    std::filesystem::create_directory(fixturePath("config.dat"));
    openOptionsDialog();
    control<gui::IGUICheckBox>(419)->setChecked(true);
    moveQualityBar(0);
    // The log is cleared, so only messages from this save are counted.
    log.lines.clear();
    EXPECT_TRUE(click(1));
    EXPECT_EQ(countLinesStartingWith("ERROR: \"config.dat\" could not be saved ("), 1);
    EXPECT_TRUE(gSettings.screenshotWithoutGui);
    EXPECT_EQ(gSettings.screenshotQuality, 1);
    EXPECT_EQ(window(), nullptr);
    // The user is told in a box, which is now the modal element; no temporary file is left.
    std::wstring caption;
    std::wstring text;
    ASSERT_TRUE(openMessageBox(gContext.guiEnvironment, caption, text));
    EXPECT_EQ(caption, L"Options");
    EXPECT_EQ(text.rfind(L"The settings could not be saved to config.dat:\n", 0), 0u) << text;
    EXPECT_TRUE(modalWindowOpen());
    // Only the config.dat folder is left in fixtureDir: the failed save left no temporary file
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fixtureDir),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(OptionsDialogTest, SaveKeepsTheModeFollowsLinksAndRefusesAReadOnlyFile)
{
    namespace fs = std::filesystem;
    const std::string old = "screenshotquality 30\r\n";
    const auto contents = [](const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const auto mode = [](const fs::path& path)
    { return static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask); };
    const auto save = [&]()
    {
        openOptionsDialog();
        moveQualityBar(59);
        log.lines.clear();
        EXPECT_TRUE(click(1));
    };

    // A file the user keeps private stays private.
    writeConfig(old);
    // 0600 gives the owner read and write only, and the rewritten file must keep that mode.
    fs::permissions(fixturePath("config.dat"), fs::perms(0600));
    save();
    EXPECT_NE(configText().find("screenshotquality 60\r\n"), std::string::npos);
    EXPECT_EQ(mode(fixturePath("config.dat")), 0600u);

    // A link to a file elsewhere (a shared settings folder, relative from the link): the file
    // it points to is written, in its own folder, and the link stays a link.
    fs::create_directories(fixturePath("shared"));
    fs::remove(fixturePath("config.dat"));
    writeFixture("shared/settings.dat", old);
    fs::permissions(fixturePath("shared/settings.dat"), fs::perms(0640));
    // The relative target resolves from the link's own folder, to
    // fixturePath("shared/settings.dat").
    fs::create_symlink("shared/settings.dat", fixturePath("config.dat"));
    save();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(fixturePath("config.dat"))));
    EXPECT_NE(contents(fixturePath("shared/settings.dat")).find("screenshotquality 60\r\n"),
              std::string::npos);
    EXPECT_EQ(mode(fixturePath("shared/settings.dat")), 0640u);
    // A single entry in shared: the target was rewritten without leaving a temporary file beside
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator(fixturePath("shared")), {}), 1);

    // A file made read-only is refused, even where the folder would let it be replaced, and
    // the box says why.
    fs::remove(fixturePath("config.dat"));
    writeConfig(old);
    // 0444 is read-only for everyone. Save must refuse even though the folder is writable.
    fs::permissions(fixturePath("config.dat"), fs::perms(0444));
    save();
    EXPECT_EQ(configText(), old);
    EXPECT_EQ(mode(fixturePath("config.dat")), 0444u);
    EXPECT_EQ(countLinesStartingWith("ERROR: \"config.dat\" could not be saved (the file is "
                                     "read-only (mode 0444))"),
              1);
    std::wstring caption;
    std::wstring text;
    ASSERT_TRUE(openMessageBox(gContext.guiEnvironment, caption, text));
    EXPECT_NE(text.find(L"read-only"), std::wstring::npos) << std::string(text.begin(), text.end());
    // The file is made writable again once the checks are done.
    fs::permissions(fixturePath("config.dat"), fs::perms(0644));
}

//! Lets no file of this process grow past the limit while it lives; a write past it fails
//! (instead of the process being ended) as a write to a full disk does.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The current limits are saved so the destructor can restore them. Only the soft limit is
        // lowered; the hard limit stays as it was.
        getrlimit(RLIMIT_FSIZE, &saved);
        // Ignoring SIGXFSZ turns a write past the limit into a failed write instead of a signal
        // that ends the process.
        previousHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        // active stays false if setrlimit fails, and tests check it before relying on the limit.
        active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit is restored before the handler, so no write in between can raise SIGXFSZ with
        // the default action in place.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, previousHandler);
    }
    bool active = false;

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

TEST_F(OptionsDialogTest, FailedWriteKeepsTheOldFileWhole)
{
    const std::string old = "drivertype opengl\r\nwidth 1024\r\nheight 768\r\nvsync 0\r\n"
                            "screenshotquality 30\r\n";
    writeConfig(old);
    openOptionsDialog();
    control<gui::IGUICheckBox>(419)->setChecked(true);
    {
        // Room for less than the ten lines.
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.active);
        EXPECT_TRUE(click(1));
    }
    // The old file is byte for byte as before: the failed write neither truncated nor replaced it.
    EXPECT_EQ(configText(), old);
    EXPECT_EQ(countLinesStartingWith("ERROR: \"config.dat\" could not be saved (writing failed"),
              1);
    std::wstring caption;
    std::wstring text;
    EXPECT_TRUE(openMessageBox(gContext.guiEnvironment, caption, text));
    // A single entry, config.dat itself: no partly written file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fixtureDir),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(OptionsDialogTest, ResolutionListFromTheEnginesModes)
{
    struct Case
    {
        const char* name;
        std::vector<FixedModeList::Mode> modes;
        s32 width, height, depth; // the saved mode
        std::vector<std::wstring> items;
        s32 selected;
    };
    // Take the first case: 640 x 480 and 799 x 600 are narrower than 800, and 800 x 600 x 8 is 8
    // bits deep. That leaves 1024 x 768 x 32 and 1280 x 1024 x 16, and the saved 1280 x 1024 x 16
    // is item 1.
    const Case cases[] = {
        {"small and shallow modes are left out",
         {{640, 480, 32}, {800, 600, 8}, {1024, 768, 32}, {799, 600, 32}, {1280, 1024, 16}},
         1280,
         1024,
         16,
         {L"1024 x 768 x 32", L"1280 x 1024 x 16"},
         1},
        {"the last matching mode wins",
         {{1024, 768, 32}, {800, 600, 16}, {1024, 768, 32}},
         1024,
         768,
         32,
         {L"1024 x 768 x 32", L"800 x 600 x 16", L"1024 x 768 x 32"},
         2},
        {"a size no mode has (a resized window) is offered after them and chosen",
         {{1024, 768, 32}, {800, 600, 32}},
         1600,
         1200,
         32,
         {L"1024 x 768 x 32", L"800 x 600 x 32", L"1600 x 1200 x 32"},
         2},
        {"no mode at all keeps the saved one",
         {{640, 480, 32}},
         1920,
         1080,
         24,
         {L"1920 x 1080 x 24"},
         0},
    };
    gui::IGUIEnvironment* env = gContext.guiEnvironment;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FixedModeList modes(c.modes);
        // A local Settings leaves gSettings untouched, and the combo box lives only for this case.
        Settings settings;
        settings.width = c.width;
        settings.height = c.height;
        settings.bitsPerPixel = c.depth;
        gui::IGUIComboBox* list = env->addComboBox(core::rect<s32>(0, 0, 100, 20));
        // fillResolutionList returns the index of the item it selects.
        EXPECT_EQ(fillResolutionList(list, settings, &modes), c.selected);
        ASSERT_EQ(list->getItemCount(), c.items.size());
        for (u32 i = 0; i < list->getItemCount(); ++i)
        {
            EXPECT_EQ(wide(list->getItem(i)), c.items[i]);
            // Save reads the mode back from the item it shows.
            VideoModeEntry mode = {};
            // Every item, including a saved mode appended after the engine's modes, must parse
            // back to the same width, height and depth.
            ASSERT_TRUE(modeOfResolutionItem(list->getItem(i), mode)) << i;
            std::wostringstream entry;
            entry << mode.width << L" x " << mode.height << L" x " << mode.bitsPerPixel;
            EXPECT_EQ(entry.str(), c.items[i]) << "item " << i;
        }
        // Removed, so each case fills an empty list.
        list->remove();
    }
}

} // namespace
