/*
 * Tests the help, system information and driver feature windows on the NULL device. Each test gets
 * a fresh MapDescriptions store in the global descriptions pointer the windows read, and help text
 * goes in through addDescription under the key GUI_Help. Help is modal and closes through
 * handleHelpEvent. System information is a plain window that toggleSystemInfo opens and closes.
 * Advanced information opens a message box, and the feature test calls driverFeatureText directly
 * with a chosen set of supported features. Counts of the GUI tree before and after show that a
 * window leaves nothing behind.
 */
#include "ui/infoWindows.h"

#include "core/appContext.h"
#include "core/settings.h"
#include "scene/MapDescriptions.h"
#include "tests/support/nullDevice.h"
#include "tests/ui/infoWindowsGuiHelpers.h"
#include "view/interface.h"
#include "view/modalWindows.h"
#include "view/textPanels.h"

#include <set>
#include <string>

using namespace irr;

namespace
{

class InfoWindowsTest : public NullDeviceTest
{
protected:
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        // The fixture owns the store and the global pointer only borrows it, so the store lives
        // exactly as long as the test.
        descriptionStore = std::make_unique<MapDescriptions>();
        descriptions = descriptionStore.get();
    }

    gui::IGUIElement* root() const { return gContext.guiEnvironment->getRootGUIElement(); }
};

TEST_F(InfoWindowsTest, HelpShowsTheDescribedHelpTextOnly)
{
    struct Case
    {
        const char* key;
        const char* title;
        const char* text;
        bool shown;
    };
    // Only the first case opens help: it has the help key and text. An empty text and any other
    // key give no window.
    const Case cases[] = {
        {"GUI_Help", "Flying around", "Use the mouse.\nPress 1 to 5.", true},
        {"GUI_Help", "Flying around", "", false},
        {"Earth", "Earth", "Our planet.", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + "/" + c.text);
        // The count is reset so each case's single item is the only one in the store.
        descriptions->itemCount = 0;
        addDescription(c.key, c.title, c.text);
        const int elementsBefore = countDescendants(root());

        showHelp();

        gui::IGUIElement* window = root()->getElementFromId(HELP_WINDOW_ID, true);
        EXPECT_EQ(window != nullptr, c.shown);
        EXPECT_EQ(modalWindowOpen(), c.shown);
        if (!c.shown)
        {
            // When help is not shown, showHelp must not add even an invisible element.
            EXPECT_EQ(countDescendants(root()), elementsBefore);
            continue;
        }
        // The window hangs under a modal screen, which is what makes modalWindowOpen true.
        EXPECT_EQ(window->getParent()->getType(), gui::EGUIET_MODAL_SCREEN);
        EXPECT_EQ(wide(window->getText()), L"Flying around");
        auto* list = static_cast<gui::IGUIListBox*>(findByType(window, gui::EGUIET_LIST_BOX));
        ASSERT_NE(list, nullptr);
        // The text is split at its newline, one list item per line.
        ASSERT_EQ(list->getItemCount(), 2u);
        EXPECT_EQ(wide(list->getListItem(0)), L"Use the mouse.");
        EXPECT_EQ(wide(list->getListItem(1)), L"Press 1 to 5.");

        // A click on a line selects nothing; Close takes the window and its modal screen away.
        list->setSelected(1);
        EXPECT_TRUE(handleHelpEvent(guiEvent(list, gui::EGET_LISTBOX_CHANGED)));
        // -1 is the list box's value for no selection.
        EXPECT_EQ(list->getSelected(), -1);
        gui::IGUIElement* close = window->getElementFromId(HELP_CLOSE_ID, false);
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(wide(close->getText()), L"Close");
        EXPECT_TRUE(handleHelpEvent(guiEvent(close, gui::EGET_BUTTON_CLICKED)));
        EXPECT_FALSE(modalWindowOpen());
        // The count returns to its old value, so Close removed both the window and its modal
        // screen.
        EXPECT_EQ(countDescendants(root()), elementsBefore);
    }
}

TEST_F(InfoWindowsTest, HelpFitsTheWindowAtEveryScaleAndKeepsEveryWord)
{
    // Many lines and one far wider than any window: all of it must be there to scroll to.
    std::string text = "Keys:\n";
    // The text has 80 short lines, then one line of 120 words led by three spaces, then "last
    // line".
    for (int i = 0; i < 80; ++i)
        text += "Line " + std::to_string(i) + " - what a key does\n";
    std::string wide_line;
    for (int i = 0; i < 120; ++i)
        wide_line += "word" + std::to_string(i) + " ";
    text += "   " + wide_line + "\nlast line";
    addDescription("GUI_Help", "Help", text.c_str());

    const core::rect<s32> screen = root()->getAbsolutePosition();
    for (s32 scale : {100, 150, 200})
    {
        SCOPED_TRACE(scale);
        gSettings.interfaceScale = scale;
        showHelp();
        gui::IGUIElement* window = root()->getElementFromId(HELP_WINDOW_ID, true);
        ASSERT_NE(window, nullptr);
        // The window overlaps the screen, and the four checks below keep it wholly inside.
        EXPECT_TRUE(screen.isRectCollided(window->getAbsolutePosition()));
        const core::rect<s32> area = window->getAbsolutePosition();
        EXPECT_GE(area.UpperLeftCorner.X, 0);
        EXPECT_GE(area.UpperLeftCorner.Y, 0);
        EXPECT_LE(area.LowerRightCorner.X, screen.getWidth());
        EXPECT_LE(area.LowerRightCorner.Y, screen.getHeight());
        gui::IGUIElement* close = window->getElementFromId(HELP_CLOSE_ID, false);
        ASSERT_NE(close, nullptr);
        // The close button's lower right corner lies in the window, so the button is not pushed
        // off the bottom.
        EXPECT_TRUE(area.isPointInside(close->getAbsolutePosition().LowerRightCorner));

        auto* list = static_cast<gui::IGUIListBox*>(findByType(window, gui::EGUIET_LIST_BOX));
        ASSERT_NE(list, nullptr);
        gui::IGUIFont* font = gContext.guiEnvironment->getSkin()->getFont();
        std::wstring joined;
        for (u32 i = 0; i < list->getItemCount(); ++i)
        {
            const wchar_t* line = list->getListItem(i);
            // Every item is narrower than the list, so the long line must have been wrapped into
            // several items.
            EXPECT_LT(static_cast<s32>(font->getDimension(line).Width),
                      list->getAbsolutePosition().getWidth())
                << i;
            joined += wide(line);
            joined += L" ";
        }
        // Every word is there, in order, and the scroll bar can reach the last line.
        std::wstring words;
        // Newlines become spaces, and squeeze then drops every space. The comparison therefore
        // checks only that the words' characters appear in order, whatever the wrapping and
        // leading spaces did.
        for (char ch : text)
            words += ch == '\n' ? L' ' : static_cast<wchar_t>(ch);
        auto squeeze = [](std::wstring s)
        {
            std::wstring out;
            for (wchar_t ch : s)
                if (ch != L' ')
                    out += ch;
            return out;
        };
        EXPECT_EQ(squeeze(joined), squeeze(words));
        EXPECT_EQ(wide(list->getListItem(list->getItemCount() - 1)), L"last line");
        gui::IGUIElement* bar = findByType(list, gui::EGUIET_SCROLL_BAR);
        ASSERT_NE(bar, nullptr);
        // 80 lines cannot fit, so a visible scroll bar is what makes the last line reachable.
        EXPECT_TRUE(bar->isVisible());
        // Help is closed at each scale so the next showHelp starts with no window.
        EXPECT_TRUE(handleHelpEvent(guiEvent(close, gui::EGET_BUTTON_CLICKED)));
    }
}

TEST_F(InfoWindowsTest, HelpWithoutDescriptionsDoesNothing)
{
    // With no store at all, showHelp adds nothing and opens no modal state.
    descriptions = nullptr;
    const int elementsBefore = countDescendants(root());
    showHelp();
    EXPECT_EQ(countDescendants(root()), elementsBefore);
    EXPECT_FALSE(modalWindowOpen());
}

TEST_F(InfoWindowsTest, SysInfoOpensAndTheSecondPressCloses)
{
    const int elementsBefore = countDescendants(root());
    toggleSystemInfo();

    // 8888 is the id the system information window carries, here and in the checks below.
    gui::IGUIElement* window = root()->getElementFromId(8888, true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getType(), gui::EGUIET_WINDOW);
    EXPECT_EQ(window->getParent(), root()) << "the window is not modal";
    // Below the top strip and the banner.
    EXPECT_EQ(window->getAbsolutePosition(), core::rect<s32>(6, 78, 580, 170));
    EXPECT_EQ(wide(window->getText()), L"System Information");
    // The close button has no parent, so the window can be closed only by toggling.
    EXPECT_EQ(static_cast<gui::IGUIWindow*>(window)->getCloseButton()->getParent(), nullptr);
    ASSERT_NE(interfaceTexts().sysInfoText, nullptr);
    EXPECT_EQ(interfaceTexts().sysInfoText->getParent(), window);
    EXPECT_EQ(interfaceTexts().sysInfoText->getRelativePosition(),
              core::rect<s32>(10, 24, 564, 82));
    EXPECT_FALSE(modalWindowOpen());

    toggleSystemInfo();
    // Closing clears the pointer in interfaceTexts, which updateSysInfoText below relies on.
    EXPECT_EQ(interfaceTexts().sysInfoText, nullptr);
    EXPECT_EQ(root()->getElementFromId(8888, true), nullptr);
    EXPECT_EQ(countDescendants(root()), elementsBefore);
    // With the window gone the per-frame step has nothing to write into.
    updateSysInfoText();
    EXPECT_EQ(countDescendants(root()), elementsBefore);

    // The window opens again after a close, and the last toggle leaves none behind for other
    // tests.
    toggleSystemInfo();
    EXPECT_NE(root()->getElementFromId(8888, true), nullptr);
    toggleSystemInfo();
}

TEST_F(InfoWindowsTest, AdvancedSysInfoOfADriverWithoutFeaturesIsTheHeadingAlone)
{
    // The NULL driver reports no features, so the box holds only the heading.
    showAdvancedSysInfo();
    std::wstring caption;
    std::wstring text;
    ASSERT_TRUE(openMessageBox(gContext.guiEnvironment, caption, text));
    EXPECT_EQ(caption, L"Advanced SysInfo");
    EXPECT_EQ(text, L"Detected video device features:");
    EXPECT_TRUE(modalWindowOpen());
}

TEST_F(InfoWindowsTest, FeatureLinesByNameInTheirOrder)
{
    struct Case
    {
        std::set<video::E_VIDEO_DRIVER_FEATURE> supported;
        const wchar_t* text;
    };
    // In the third case the output order differs from the set's order, so lines follow
    // driverFeatureText's own list.
    const Case cases[] = {
        // Neither the stencil buffer nor the newer non-square textures are reported.
        {{video::EVDF_STENCIL_BUFFER, video::EVDF_TEXTURE_NSQUARE},
         L"Detected video device features:"},
        {{video::EVDF_TEXTURE_NPOT},
         L"Detected video device features:\n"
         L"+ Non-power-of-two textures support"},
        {{video::EVDF_VERTEX_BUFFER_OBJECT, video::EVDF_HLSL, video::EVDF_RENDER_TO_TARGET,
          video::EVDF_VERTEX_SHADER_1_1},
         L"Detected video device features:\n+ Render to target\n+ Vertex Shader 1.1\n+ HLSL\n"
         L"+ Vertex buffer objects"},
    };
    for (const Case& c : cases)
    {
        // The predicate answers for each feature the function asks about, and here it is backed by
        // the case's set.
        const std::wstring text = wide(driverFeatureText([&](video::E_VIDEO_DRIVER_FEATURE f)
                                                         { return c.supported.count(f) > 0; })
                                           .c_str());
        EXPECT_EQ(text, c.text);
    }

    // Every listed feature gives one line: 22 in all.
    const std::wstring all =
        wide(driverFeatureText([](video::E_VIDEO_DRIVER_FEATURE) { return true; }).c_str());
    // Each feature line starts after a newline, so 22 newlines mean 22 lines below the heading.
    size_t lines = 0;
    for (wchar_t ch : all)
        lines += ch == L'\n';
    EXPECT_EQ(lines, 22u);
}

} // namespace
