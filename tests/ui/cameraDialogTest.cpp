/*
 * Tests the camera dialog on a null device. The fixture fills a new description store with one-key
 * items, opens the dialog with openCameraDialog, finds it by id 9999 and reads its two list boxes
 * through cameraDialog(). Button clicks are built as GUI events and handed straight to
 * handleCameraDialogEvent, whose return value says whether the dialog took them. The tests check
 * which titles are listed and in what order, that button 1 stores both list positions in viewState
 * and button 2 leaves them, that both buttons remove every element the dialog added, and that
 * events from other windows or of other types are not taken.
 */
#include "ui/cameraDialog.h"

#include "core/appContext.h"
#include "scene/MapDescriptions.h"
#include "tests/support/nullDevice.h"
#include "tests/ui/infoWindowsGuiHelpers.h"
#include "view/modalWindows.h"
#include "view/viewState.h"

#include <string>
#include <vector>

using namespace irr;

namespace
{

class CameraDialogTest : public NullDeviceTest
{
protected:
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        // Each test gets its own store, so the dialog lists only what that test adds; a test that
        // adds nothing sees an empty list.
        descriptionStore = std::make_unique<MapDescriptions>();
        descriptions = descriptionStore.get();
    }

    void addItem(const char* key, const char* title)
    {
        // Appends at itemCount and then raises it; the caller keeps the count within the items
        // array.
        MapDescriptionItem& item = descriptions->items[descriptions->itemCount++];
        item.keyCount = 1;
        item.keys[0] = key;
        item.title = title;
        item.text = "text";
    }

    gui::IGUIElement* window() const
    {
        // Searches the whole tree, so the result is null once the dialog has closed, which the
        // close tests rely on.
        return gContext.guiEnvironment->getRootGUIElement()->getElementFromId(9999, true);
    }

    static std::vector<std::wstring> items(gui::IGUIListBox* list)
    {
        // Converts each entry to a wide string in list order, so a whole list compares with one
        // EXPECT_EQ.
        std::vector<std::wstring> shown;
        for (u32 i = 0; i < list->getItemCount(); ++i)
            shown.push_back(wide(list->getListItem(i)));
        return shown;
    }

    bool click(s32 buttonId)
    {
        // Looks the button up inside the dialog only, so a button with the same id in another
        // window is never the one clicked; the dialog must be open, or window() is null here.
        gui::IGUIElement* button = window()->getElementFromId(buttonId, true);
        return handleCameraDialogEvent(guiEvent(button, gui::EGET_BUTTON_CLICKED));
    }
};

TEST_F(CameraDialogTest, ListsLeaveOutHelpAndMilkyWayWithoutGaps)
{
    addItem("Sun", "The Sun");
    addItem("GUI_Help", "Help");
    addItem("Earth", "Earth");
    addItem("Galaxy", "Milky Way");
    addItem("Mars", "Mars");
    addItem("Other", "help"); // only the exact titles are left out

    openCameraDialog();

    gui::IGUIElement* dialog = window();
    ASSERT_NE(dialog, nullptr);
    // The dialog sits at a fixed absolute rectangle, 500 by 400 pixels.
    EXPECT_EQ(dialog->getAbsolutePosition(), core::rect<s32>(150, 100, 650, 500));
    EXPECT_EQ(wide(dialog->getText()), L"Camera");
    // A removed element has no parent, so a null parent shows the close button was taken off the
    // window.
    EXPECT_EQ(static_cast<gui::IGUIWindow*>(dialog)->getCloseButton()->getParent(), nullptr)
        << "the title-bar close button must be gone";
    EXPECT_TRUE(modalWindowOpen());

    ASSERT_NE(cameraDialog().lookFromList, nullptr);
    ASSERT_NE(cameraDialog().lookAtList, nullptr);
    EXPECT_EQ(cameraDialog().lookFromList->getParent(), dialog);
    EXPECT_EQ(cameraDialog().lookFromList->getRelativePosition(),
              core::rect<s32>(20, 50, 240, 320));
    EXPECT_EQ(cameraDialog().lookAtList->getRelativePosition(), core::rect<s32>(260, 50, 480, 320));
    // "- Not used -" always holds position 0, and the kept titles follow with no gaps: Mars is the
    // fifth item added but only the fourth entry.
    const std::vector<std::wstring> expected = {L"- Not used -", L"The Sun", L"Earth", L"Mars",
                                                L"help"};
    EXPECT_EQ(items(cameraDialog().lookFromList), expected);
    EXPECT_EQ(items(cameraDialog().lookAtList), expected);

    // The n-th title is stored as n: "Mars" stands at position 3 though it is item 4.
    cameraDialog().lookFromList->setSelected(3);
    cameraDialog().lookAtList->setSelected(2);
    // Button 1 stores the shown positions as they are, here 3 and 2.
    EXPECT_TRUE(click(1));
    EXPECT_EQ(viewState().lookFromSelection, 3);
    EXPECT_EQ(viewState().lookAtSelection, 2);
}

TEST_F(CameraDialogTest, EmptyDescriptionsGiveOnlyTheNotUsedItem)
{
    openCameraDialog();
    ASSERT_NE(cameraDialog().lookFromList, nullptr);
    EXPECT_EQ(items(cameraDialog().lookFromList), std::vector<std::wstring>{L"- Not used -"});
    EXPECT_EQ(items(cameraDialog().lookAtList), std::vector<std::wstring>{L"- Not used -"});
    // With no choice stored yet, the first entry, "- Not used -", is selected.
    EXPECT_EQ(cameraDialog().lookFromList->getSelected(), 0);
    // The keep button is still taken when the lists hold nothing but "- Not used -".
    EXPECT_TRUE(click(2));
}

TEST_F(CameraDialogTest, OkStoresCancelKeepsAndBothCloseTheWindow)
{
    struct Case
    {
        s32 button;
        s32 expectedFrom;
        s32 expectedAt;
    };
    // The stored choices are 1 and 2; the user changes them to 3 and 0 before the button.
    const Case cases[] = {{1, 3, 0}, {2, 1, 2}};
    addItem("Sun", "Sun");
    addItem("Earth", "Earth");
    addItem("Mars", "Mars");
    gui::IGUIElement* root = gContext.guiEnvironment->getRootGUIElement();
    // Counts every descendant of the root, so each round can show that closing removes both the
    // window and its modal screen.
    const int elementsBefore = countDescendants(root);

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        // The stored choices are reset each round, because the first round overwrites them with 3
        // and 0.
        viewState().lookFromSelection = 1;
        viewState().lookAtSelection = 2;
        openCameraDialog();
        ASSERT_NE(cameraDialog().lookFromList, nullptr);
        EXPECT_EQ(cameraDialog().lookFromList->getSelected(), 1)
            << "the stored choice is shown again";
        EXPECT_EQ(cameraDialog().lookAtList->getSelected(), 2);
        cameraDialog().lookFromList->setSelected(3);
        cameraDialog().lookAtList->setSelected(0);

        // Button 1 stores 3 and 0; button 2 leaves the stored 1 and 2 in place.
        EXPECT_TRUE(click(c.button));
        EXPECT_EQ(viewState().lookFromSelection, c.expectedFrom);
        EXPECT_EQ(viewState().lookAtSelection, c.expectedAt);
        EXPECT_FALSE(modalWindowOpen());
        EXPECT_EQ(window(), nullptr);
        // Closing clears both list pointers, so nothing points to removed elements afterwards.
        EXPECT_EQ(cameraDialog().lookFromList, nullptr);
        EXPECT_EQ(cameraDialog().lookAtList, nullptr);
        EXPECT_EQ(countDescendants(root), elementsBefore) << "window or modal screen left over";
    }
}

TEST_F(CameraDialogTest, IgnoresButtonsOfOtherWindowsAndOtherEvents)
{
    viewState().lookFromSelection = 1;
    openCameraDialog();
    gui::IGUIEnvironment* env = gContext.guiEnvironment;
    // A second window, id 9944, holds a button with id 1, the same id as the dialog's storing
    // button.
    gui::IGUIWindow* other =
        env->addWindow(core::rect<s32>(0, 0, 100, 100), false, L"x", nullptr, 9944);
    gui::IGUIButton* foreignOk = env->addButton(core::rect<s32>(0, 0, 10, 10), other, 1, L"SAVE");
    cameraDialog().lookFromList->setSelected(0);

    // The foreign button is not taken, although its id matches.
    EXPECT_FALSE(handleCameraDialogEvent(guiEvent(foreignOk, gui::EGET_BUTTON_CLICKED)));
    gui::IGUIElement* ok = window()->getElementFromId(1, true);
    // A hover event on the dialog's own button is not taken either.
    EXPECT_FALSE(handleCameraDialogEvent(guiEvent(ok, gui::EGET_ELEMENT_HOVERED)));
    EXPECT_NE(window(), nullptr);
    EXPECT_TRUE(modalWindowOpen());
    // The selection of 0 was never stored, so the stored choice stays 1.
    EXPECT_EQ(viewState().lookFromSelection, 1);
    // The dialog still answers its own keep button, which also closes it.
    EXPECT_TRUE(click(2));
}

} // namespace
