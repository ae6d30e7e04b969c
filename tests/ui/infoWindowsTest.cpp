#include "ui/infoWindows.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "scene/MapDescriptions.h"
#include "tests/support/nullDevice.h"
#include "tests/ui/infoWindowsGuiHelpers.h"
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
        descriptions = new MapDescriptions();
    }

    void addItem(const char* key, const char* title, const char* text)
    {
        MapDescriptionItem& item = descriptions->items[descriptions->itemCount++];
        item.keyCount = 1;
        item.keys[0] = key;
        item.title = title;
        item.text = text;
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
    const Case cases[] = {
        {"GUI_Help", "Flying around", "Use the mouse.\nPress 1 to 5.", true},
        {"GUI_Help", "Flying around", "", false},
        {"Earth", "Earth", "Our planet.", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + "/" + c.text);
        descriptions->itemCount = 0;
        addItem(c.key, c.title, c.text);
        const int elementsBefore = countDescendants(root());

        showHelp();

        std::wstring caption;
        std::wstring text;
        EXPECT_EQ(openMessageBox(gContext.guiEnvironment, caption, text), c.shown);
        EXPECT_EQ(modalWindowOpen(), c.shown);
        if (c.shown)
        {
            EXPECT_EQ(caption, L"Flying around");
            EXPECT_EQ(text, L"Use the mouse.\nPress 1 to 5.");
            findByType(root(), gui::EGUIET_MESSAGE_BOX)->remove();
        }
        else
            EXPECT_EQ(countDescendants(root()), elementsBefore);
    }
}

TEST_F(InfoWindowsTest, HelpWithoutDescriptionsDoesNothing)
{
    delete descriptions;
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

    gui::IGUIElement* window = root()->getElementFromId(8888, true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getType(), gui::EGUIET_WINDOW);
    EXPECT_EQ(window->getParent(), root()) << "the window is not modal";
    EXPECT_EQ(window->getAbsolutePosition(), core::rect<s32>(6, 48, 580, 140));
    EXPECT_EQ(wide(window->getText()), L"System Information");
    EXPECT_EQ(static_cast<gui::IGUIWindow*>(window)->getCloseButton()->getParent(), nullptr);
    ASSERT_NE(sysInfoText, nullptr);
    EXPECT_EQ(sysInfoText->getParent(), window);
    EXPECT_EQ(sysInfoText->getRelativePosition(), core::rect<s32>(10, 24, 564, 82));
    EXPECT_FALSE(modalWindowOpen());

    toggleSystemInfo();
    EXPECT_EQ(sysInfoText, nullptr);
    EXPECT_EQ(root()->getElementFromId(8888, true), nullptr);
    EXPECT_EQ(countDescendants(root()), elementsBefore);
    // With the window gone the per-frame step has nothing to write into.
    updateSysInfoText();
    EXPECT_EQ(countDescendants(root()), elementsBefore);

    toggleSystemInfo();
    EXPECT_NE(root()->getElementFromId(8888, true), nullptr);
    toggleSystemInfo();
}

TEST_F(InfoWindowsTest, AdvancedSysInfoOfADriverWithoutFeaturesIsTheHeadingAlone)
{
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
        const std::wstring text = wide(driverFeatureText([&](video::E_VIDEO_DRIVER_FEATURE f)
                                                         { return c.supported.count(f) > 0; })
                                           .c_str());
        EXPECT_EQ(text, c.text);
    }

    // Every listed feature gives one line: 22 in all.
    const std::wstring all =
        wide(driverFeatureText([](video::E_VIDEO_DRIVER_FEATURE) { return true; }).c_str());
    size_t lines = 0;
    for (wchar_t ch : all)
        lines += ch == L'\n';
    EXPECT_EQ(lines, 22u);
}

} // namespace
