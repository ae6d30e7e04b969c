/*
 * For each screen size and asked-for interface scale, checks that fittingInterfaceScale picks the
 * expected scale and that the resulting layout fits. Each case sets that scale, applies the window
 * size, builds and draws the interface, and shows the longest camera choice text. It then compares
 * every visible top-level element with the screen and with each other element; an overlap is
 * allowed only where one element lies wholly on an image. Finally it opens the Options, Camera,
 * Help and System Information windows one at a time and checks that each window, and every visible
 * control in it, stays within bounds.
 */
#include "core/appContext.h"
#include "core/settings.h"
#include "scene/MapDescriptions.h"
#include "tests/support/nullDevice.h"
#include "tests/ui/infoWindowsGuiHelpers.h"
#include "ui/cameraDialog.h"
#include "ui/infoWindows.h"
#include "ui/optionsDialog.h"
#include "ui/windowSize.h"
#include "view/interface.h"
#include "view/interfaceLayout.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace irr;

namespace
{

using Rect = core::rect<s32>;

struct FitCase
{
    s32 width, height;
    s32 wanted;   //!< the scale the settings ask for
    s32 expected; //!< the largest scale whose layout fits
};

// gtest calls this to print a failing parameter readably, for example "800 x 600 asking for 200%".
void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.width << " x " << c.height << " asking for " << c.wanted << "%";
}

// Gives test names such as 1280x720_at_150, built only from characters that gtest accepts in a
// name.
std::string caseName(const testing::TestParamInfo<FitCase>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_at_" +
           std::to_string(info.param.wanted);
}

// Bounds are inclusive, so a rectangle equal to the outer one counts as inside.
bool inside(const Rect& inner, const Rect& outer)
{
    return inner.UpperLeftCorner.X >= outer.UpperLeftCorner.X &&
           inner.UpperLeftCorner.Y >= outer.UpperLeftCorner.Y &&
           inner.LowerRightCorner.X <= outer.LowerRightCorner.X &&
           inner.LowerRightCorner.Y <= outer.LowerRightCorner.Y;
}

// Comparisons are strict, so rectangles that only touch along an edge or at a corner do not count
// as overlapping.
bool overlap(const Rect& a, const Rect& b)
{
    return a.UpperLeftCorner.X < b.LowerRightCorner.X &&
           b.UpperLeftCorner.X < a.LowerRightCorner.X &&
           a.UpperLeftCorner.Y < b.LowerRightCorner.Y && b.UpperLeftCorner.Y < a.LowerRightCorner.Y;
}

//! Every control below the element (not the element), all levels.
void collectControls(gui::IGUIElement* element, std::vector<gui::IGUIElement*>& found)
{
    // Hidden children are skipped, together with everything below them.
    for (gui::IGUIElement* child : element->getChildren())
    {
        if (!child->isVisible())
            continue;
        found.push_back(child);
        // A combo box's or list's own parts are the engine's.
        if (child->getType() != gui::EGUIET_COMBO_BOX && child->getType() != gui::EGUIET_LIST_BOX &&
            child->getType() != gui::EGUIET_SPIN_BOX)
            collectControls(child, found);
    }
}

class WindowFitTest : public NullDeviceTest, public testing::WithParamInterface<FitCase>
{
protected:
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        // Stops here if the base SetUp failed fatally, rather than building on a device that is
        // not ready.
        ASSERT_FALSE(HasFatalFailure());
        // The fixture folder is the working directory for the whole test; TearDown resets it
        // before the base teardown runs.
        cwd = std::make_unique<WorkingDirectorySwitch>(fixtureDir);
        // The global descriptions pointer is set to a store owned by this fixture, which holds the
        // help text and the two bodies used by the windows.
        descriptionStore = std::make_unique<MapDescriptions>();
        descriptions = descriptionStore.get();
        addDescription("GUI_Help", "Help", "Keys:\nEscape - close the open window");
        addDescription("Sun", "Sun", "Our star.");
        addDescription("Jupiter", "Jupiter", "The largest planet.");
    }
    void TearDown() override
    {
        cwd.reset();
        NullDeviceTest::TearDown();
    }

    gui::IGUIElement* root() const { return gContext.guiEnvironment->getRootGUIElement(); }

    //! The window opened last, and every control of it inside it and inside the screen.
    void expectWindowInside(s32 id, const char* what)
    {
        SCOPED_TRACE(what);
        gui::IGUIElement* window = root()->getElementFromId(id, true);
        ASSERT_NE(window, nullptr);
        // The screen comes from the case's size, not from the device, so a window placed beyond
        // the case's size fails.
        const Rect screen(0, 0, GetParam().width, GetParam().height);
        const Rect area = window->getAbsolutePosition();
        EXPECT_TRUE(inside(area, screen))
            << "window at " << area.UpperLeftCorner.X << "," << area.UpperLeftCorner.Y << " size "
            << area.getWidth() << "x" << area.getHeight();
        std::vector<gui::IGUIElement*> controls;
        collectControls(window, controls);
        for (gui::IGUIElement* control : controls)
        {
            EXPECT_TRUE(inside(control->getAbsolutePosition(), area))
                << "control " << control->getID() << " of type " << control->getType();
        }
    }

    std::unique_ptr<WorkingDirectorySwitch> cwd;
};

TEST_P(WindowFitTest, EveryPanelButtonAndWindowLiesInsideWithoutOverlaps)
{
    const FitCase c = GetParam();
    // For example, 800x600 asking for 200 gets 100 and 1280x720 asking for 200 gets 150; when the
    // asked-for scale fits, it is kept.
    const s32 scale = fittingInterfaceScale(c.width, c.height, c.wanted);
    EXPECT_EQ(scale, c.expected);
    gSettings.interfaceScale = scale;
    applyWindowSize(c.width, c.height);
    buildInterface();
    gContext.guiEnvironment->drawAll();
    // After applyWindowSize and a draw, the root must cover exactly the new size.
    ASSERT_EQ(root()->getAbsolutePosition(), Rect(0, 0, c.width, c.height));

    // The Look choice line at its longest, as the camera panel shows it.
    interfaceTexts().cameraChoiceText->setText(L"LOOK FROM: Jupiter\nLOOK AT: Sun");
    interfaceTexts().cameraChoiceText->setVisible(true);
    interfaceTexts().clockPausedText->setVisible(true);

    // The camera choice text and the paused clock text are now visible, so they take part in the
    // checks below.
    std::vector<gui::IGUIElement*> pieces;
    for (gui::IGUIElement* child : root()->getChildren())
    {
        // The fader is left out because it covers the whole screen, as the resize test in the
        // window keys tests checks.
        if (child != interfaceTexts().fader && child->isVisible())
            pieces.push_back(child);
    }
    const Rect screen(0, 0, c.width, c.height);
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        const Rect a = pieces[i]->getAbsolutePosition();
        EXPECT_TRUE(inside(a, screen)) << "element " << pieces[i]->getID();
        for (size_t j = i + 1; j < pieces.size(); ++j)
        {
            const Rect b = pieces[j]->getAbsolutePosition();
            if (!overlap(a, b))
                continue;
            // A panel's picture carries its own buttons and lines; nothing else may meet.
            const bool onPicture = (pieces[i]->getType() == gui::EGUIET_IMAGE && inside(b, a)) ||
                                   (pieces[j]->getType() == gui::EGUIET_IMAGE && inside(a, b));
            // A panel's image may carry its own buttons and text lines, so an overlap passes only
            // when one element lies wholly within an image.
            EXPECT_TRUE(onPicture)
                << "elements " << pieces[i]->getID() << " and " << pieces[j]->getID() << " overlap";
        }
    }

    openOptionsDialog();
    expectWindowInside(9944, "Options");
    root()->getElementFromId(9944, true)->remove();
    openCameraDialog();
    expectWindowInside(9999, "Camera");
    root()->getElementFromId(9999, true)->remove();
    showHelp();
    expectWindowInside(HELP_WINDOW_ID, "Help");
    root()->getElementFromId(HELP_WINDOW_ID, true)->remove();
    // The first call opens System Information and the second closes it again.
    toggleSystemInfo();
    expectWindowInside(8888, "System Information");
    toggleSystemInfo();
}

// Nine cases: three screen sizes, each asking for 100, 150 and 200.
INSTANTIATE_TEST_SUITE_P(SizesAndScales, WindowFitTest,
                         testing::Values(FitCase{800, 600, 100, 100}, FitCase{800, 600, 150, 100},
                                         FitCase{800, 600, 200, 100}, FitCase{1280, 720, 100, 100},
                                         FitCase{1280, 720, 150, 150}, FitCase{1280, 720, 200, 150},
                                         FitCase{1920, 1080, 100, 100},
                                         FitCase{1920, 1080, 150, 150},
                                         FitCase{1920, 1080, 200, 200}),
                         caseName);

} // namespace
