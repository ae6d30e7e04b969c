/*
 * Checks buildInterface, which reads gSettings' width, height and interfaceScale. It adds command
 * buttons, speed buttons, panel pictures, static texts, clock marks and a fader under the GUI
 * root, and keeps the texts and fader in interfaceTexts(). The fixture writes small pictures and
 * one-glyph bitmap fonts into the fixture folder when a test needs them to load. Leaving them out
 * exercises the built-in font and empty images. Tests compare exact rectangles for several sizes
 * and for double scale, the child order that decides what draws over what, and skin colours and
 * fonts. They also check how updateClockPausedMark shows or hides the PAUSED, REVERSE and REAL
 * TIME marks as the simulated clock changes.
 */
#include "view/interface.h"

#include "core/appContext.h"
#include "core/settings.h"
#include "core/simClock.h"
#include "tests/support/nullDevice.h"
#include "view/flightCamera.h"
#include "view/textPanels.h"
#include "view/viewState.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace irr;

namespace
{

// Keeps the low byte of each wide character, which is enough for the plain ASCII labels compared
// here. A null pointer yields an empty string.
std::string narrow(const wchar_t* text)
{
    std::string result;
    for (; text && *text; ++text)
        result += static_cast<char>(*text);
    return result;
}

using Rect = core::rect<s32>;

class InterfaceTest : public NullDeviceTest
{
protected:
    //! Writes a picture of the given size into the fixture folder.
    void writePicture(const std::string& file, u32 width, u32 height)
    {
        // The fill colour only needs to give a valid picture file; its value is not checked.
        video::IImage* image = gContext.videoDriver->createImage(
            video::ECF_A8R8G8B8, core::dimension2d<u32>(width, height));
        image->fill(video::SColor(0x80406080));
        // Parent folders such as media_gui are created first, so the file can be written into the
        // fixture folder.
        std::filesystem::create_directories(std::filesystem::path(fixturePath(file)).parent_path());
        ASSERT_TRUE(gContext.videoDriver->writeImageToFile(image, fixturePath(file).c_str()));
        image->drop();
    }

    //! A bitmap font of one glyph, with its picture.
    void writeFont(const std::string& name)
    {
        // The font's picture goes next to its XML file. The XML names it by the same relative path
        // and maps the single character "x" to an 8x12 cell.
        writePicture("media_fonts/" + name + ".png", 16, 16);
        writeFixture("media_fonts/" + name + ".xml",
                     "<?xml version=\"1.0\"?>\n<font type=\"bitmap\">\n"
                     "<Texture index=\"0\" filename=\"media_fonts/" +
                         name +
                         ".png\" hasAlpha=\"true\" />\n<c c=\"x\" r=\"0,0,8,12\" />\n"
                         "</font>\n");
    }

    //! The five interface pictures and the three fonts.
    void writeInterfaceData()
    {
        writePicture("media_gui/gui_panel_distance.png", 256, 32);
        writePicture("media_gui/gui_panel_time.png", 256, 32);
        writePicture("media_gui/gui_banner.png", 256, 64);
        writePicture("media_gui/gui_panel_speedcontrols.png", 32, 256);
        writePicture("media_gui/gui_panel_timecontrols.png", 32, 256);
        writeFont("SansSerif_14px");
        writeFont("SegoeUI_11px");
        writeFont("Impact_11px");
    }

    void build(s32 width, s32 height)
    {
        // Only the configured size changes, not the null device's window. Layout therefore has to
        // follow gSettings.
        gSettings.width = width;
        gSettings.height = height;
        buildInterface();
    }

    gui::IGUIElement* byId(s32 id)
    {
        // Searches the whole tree under the root, so buttons nested in other elements are found
        // too.
        return gContext.guiEnvironment->getRootGUIElement()->getElementFromId(id, true);
    }

    gui::IGUIButton* button(s32 id)
    {
        gui::IGUIElement* element = byId(id);
        // Returns null both for a missing id and for an element of another type, so the tests'
        // ASSERT_NE catches either.
        if (!element || element->getType() != gui::EGUIET_BUTTON)
            return nullptr;
        return static_cast<gui::IGUIButton*>(element);
    }

    //! The images the interface added, in the order they were added.
    std::vector<gui::IGUIElement*> images()
    {
        std::vector<gui::IGUIElement*> found;
        // Looks only at direct children of the root, in child order, which is the order
        // buildInterface added them.
        for (gui::IGUIElement* child : gContext.guiEnvironment->getRootGUIElement()->getChildren())
        {
            if (child->getType() == gui::EGUIET_IMAGE)
                found.push_back(child);
        }
        return found;
    }

    gui::IGUIFont* font(const char* file) { return gContext.guiEnvironment->getFont(file); }
};

TEST_F(InterfaceTest, CommandButtonsAt800By600)
{
    // The flight camera starts slow, as the scene set-up makes it.
    viewState().flightCamera =
        createFlightCamera(FLIGHT_START_POSITION, 50.0f, FLIGHT_SPEED_SLOW / 1000.0f, nullptr);
    build(800, 600);
    const struct
    {
        s32 id;
        const char* label;
        Rect area;
        bool toggle;
        const char* tooltip;
    } cases[] = {
        {111, "Exit", {6, 4, 86, 23}, false, ""},
        {222, "Help", {6, 26, 86, 45}, false, ""},
        {667, "Options", {90, 4, 170, 23}, false, ""},
        {555, "SysInfo", {90, 26, 148, 45}, true, ""},
        {837, "...", {150, 26, 170, 45}, false, "Show advanced SysInfo"},
        {444, "Labels", {174, 4, 254, 23}, true, ""},
        {333, "Camera", {174, 26, 254, 45}, false, ""},
        {888, "Screenshot", {258, 4, 338, 23}, false, ""},
        {778, "Galaxy", {258, 26, 338, 45}, true, ""},
        {780, "Measurer", {342, 4, 422, 23}, false, ""},
        {779, "Ruler", {342, 26, 422, 45}, true, ""},
        {781, "Orrery", {426, 4, 506, 23}, true, ""},
        {782, "Constellations", {426, 26, 506, 45}, true, ""},
        {921, "Z", {10, 218, 30, 240}, true, "Set camera speed to slow"},
        {922, "X", {10, 245, 30, 287}, true, "Set camera speed to normal"},
        {923, "C", {10, 292, 30, 375}, true, "Set camera speed to fast"},
        {911, "1", {770, 218, 790, 240}, true, "Set time speed to min/sec"},
        {912, "2", {770, 245, 790, 267}, true, "Set time speed to hour/sec"},
        {913, "3", {770, 272, 790, 294}, true, "Set time speed to day/sec"},
        {914, "4", {770, 299, 790, 331}, true, "Set time speed to week/sec"},
        {915, "5", {770, 336, 790, 375}, true, "Set time speed to month/sec"},
    };
    // For every button the text, rectangle, toggle kind, start state and tooltip are all checked.
    // A wrong id fails at the ASSERT before its other checks run.
    for (const auto& c : cases)
    {
        gui::IGUIButton* b = button(c.id);
        ASSERT_NE(b, nullptr) << c.id;
        EXPECT_EQ(narrow(b->getText()), c.label) << c.id;
        EXPECT_EQ(b->getRelativePosition(), c.area) << c.id;
        EXPECT_EQ(b->isPushButton(), c.toggle) << c.id;
        // At start the first time speed and the slow camera are the ones in use.
        EXPECT_EQ(b->isPressed(), c.id == 911 || c.id == 921) << c.id;
        EXPECT_EQ(narrow(b->getToolTipText().c_str()), c.tooltip) << c.id;
    }
}

// Worked from the cases: the distance text's top is height − 36 (564 at 600, 732 at 768). The date
// text starts at width − 224 (576, 800). The right-hand speed buttons start at width − 30 (770,
// 994). The side panels are at height / 2 − 130 (170, 254). At 601 the integer half is still 300,
// so the side panels do not move while the bottom row moves down one pixel.
TEST_F(InterfaceTest, PanelsFollowTheConfiguredSize)
{
    writeInterfaceData();
    using Corner = core::position2d<s32>;
    // Pictures keep their own size (the NULL driver's textures have none), so only their
    // corners are laid out.
    const struct
    {
        s32 width, height;
        Rect distance, date;
        Corner distancePicture, datePicture, banner, cameraPanel, timePanel;
        Rect z, c, one, five;
    } cases[] = {
        {800,
         600,
         {52, 564, 264, 590},
         {576, 564, 790, 592},
         {10, 560},
         {534, 560},
         {534, 10},
         {4, 170},
         {764, 170},
         {10, 218, 30, 240},
         {10, 292, 30, 375},
         {770, 218, 790, 240},
         {770, 336, 790, 375}},
        // An odd height halves downwards: the side panels stay where 600 puts them.
        {800,
         601,
         {52, 565, 264, 591},
         {576, 565, 790, 593},
         {10, 561},
         {534, 561},
         {534, 10},
         {4, 170},
         {764, 170},
         {10, 218, 30, 240},
         {10, 292, 30, 375},
         {770, 218, 790, 240},
         {770, 336, 790, 375}},
        {1024,
         768,
         {52, 732, 264, 758},
         {800, 732, 1014, 760},
         {10, 728},
         {758, 728},
         {758, 10},
         {4, 254},
         {988, 254},
         {10, 302, 30, 324},
         {10, 376, 30, 459},
         {994, 302, 1014, 324},
         {994, 420, 1014, 459}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Clearing the GUI and resetting interfaceTexts keeps the previous case's elements out of
        // images() and out of the stored pointers. Otherwise ten pictures would be counted on the
        // second pass.
        gContext.guiEnvironment->clear();
        interfaceTexts() = InterfaceTexts();
        build(c.width, c.height);
        ASSERT_NE(interfaceTexts().distanceText, nullptr);
        ASSERT_NE(interfaceTexts().dateText, nullptr);
        EXPECT_EQ(interfaceTexts().distanceText->getRelativePosition(), c.distance);
        EXPECT_EQ(interfaceTexts().dateText->getRelativePosition(), c.date);
        const std::vector<gui::IGUIElement*> pictures = images();
        ASSERT_EQ(pictures.size(), 5u);
        EXPECT_EQ(pictures[0]->getRelativePosition().UpperLeftCorner, c.distancePicture);
        EXPECT_EQ(pictures[1]->getRelativePosition().UpperLeftCorner, c.datePicture);
        EXPECT_EQ(pictures[2]->getRelativePosition().UpperLeftCorner, c.banner);
        EXPECT_EQ(pictures[3]->getRelativePosition().UpperLeftCorner, c.cameraPanel);
        EXPECT_EQ(pictures[4]->getRelativePosition().UpperLeftCorner, c.timePanel);
        EXPECT_EQ(button(921)->getRelativePosition(), c.z);
        EXPECT_EQ(button(923)->getRelativePosition(), c.c);
        EXPECT_EQ(button(911)->getRelativePosition(), c.one);
        EXPECT_EQ(button(915)->getRelativePosition(), c.five);
    }
}

// At scale 200, lengths measured from an edge double: button 111 goes from (6,4,86,23) to
// (12,8,172,46). Heights are centred on 1024 / 2 = 512: Z starts at 512 − 2 × 82 = 348, and 5 ends
// at 512 + 2 × 75 = 662. The fonts named with doubled pixel sizes are written so that they can be
// found.
TEST_F(InterfaceTest, DoubleInterfaceScaleDoublesLayoutAndFonts)
{
    writeInterfaceData();
    writeFont("SansSerif_28px");
    writeFont("SegoeUI_22px");
    writeFont("Impact_22px");
    gSettings.interfaceScale = 200;
    build(1280, 1024);

    // Lengths grow from the window's edges; the side panels stay centred on its height.
    EXPECT_EQ(button(111)->getRelativePosition(), Rect(12, 8, 172, 46));
    EXPECT_EQ(button(779)->getRelativePosition(), Rect(684, 52, 844, 90));
    EXPECT_EQ(button(921)->getRelativePosition(), Rect(20, 348, 60, 392));
    EXPECT_EQ(button(915)->getRelativePosition(), Rect(1220, 584, 1260, 662));
    EXPECT_EQ(interfaceTexts().distanceText->getRelativePosition(), Rect(104, 952, 528, 1004));
    EXPECT_EQ(interfaceTexts().dateText->getRelativePosition(), Rect(832, 952, 1260, 1008));
    const std::vector<gui::IGUIElement*> pictures = images();
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_EQ(pictures[0]->getRelativePosition().UpperLeftCorner, core::position2d<s32>(20, 944));
    EXPECT_EQ(pictures[2]->getRelativePosition().UpperLeftCorner, core::position2d<s32>(748, 20));

    // The fonts baked for twice the size.
    ASSERT_NE(font("media_fonts/SegoeUI_22px.xml"), nullptr);
    EXPECT_EQ(gContext.guiSkin->getFont(gui::EGDF_DEFAULT), font("media_fonts/SegoeUI_22px.xml"));
    EXPECT_EQ(interfaceTexts().dateText->getOverrideFont(), font("media_fonts/SansSerif_28px.xml"));
    EXPECT_EQ(button(913)->getOverrideFont(), font("media_fonts/Impact_22px.xml"));
}

TEST_F(InterfaceTest, ElementsStackInBuildOrderUnderTheFader)
{
    writeInterfaceData();
    build(800, 600);
    // The order decides what is drawn over what: panels, then buttons (the camera-speed panel
    // ends with its Look choice line, the time-speed panel with its pause, reverse and real-time
    // marks), then the fader.
    const s32 image = -2;
    const s32 text = -3;
    // Image and static-text children are reduced to the markers -2 and -3. Buttons are compared by
    // id, and the closing -1 is the id of the fader, which must be added last.
    const std::vector<s32> expected = {image, text, image, text, image, 111,   222, 667, 555,
                                       837,   444,  333,   888,  778,   780,   779, 781, 782,
                                       image, 921,  922,   923,  text,  image, 911, 912, 913,
                                       914,   915,  text,  text, text,  -1};
    std::vector<s32> actual;
    for (gui::IGUIElement* child : gContext.guiEnvironment->getRootGUIElement()->getChildren())
    {
        if (child->getType() == gui::EGUIET_IMAGE)
            actual.push_back(image);
        else if (child->getType() == gui::EGUIET_STATIC_TEXT)
            actual.push_back(text);
        else
            actual.push_back(child->getID());
    }
    EXPECT_EQ(actual, expected);

    const char* const pictureFiles[] = {
        "media_gui/gui_panel_distance.png",
        "media_gui/gui_panel_time.png",
        "media_gui/gui_banner.png",
        "media_gui/gui_panel_speedcontrols.png",
        "media_gui/gui_panel_timecontrols.png",
    };
    const std::vector<gui::IGUIElement*> pictures = images();
    ASSERT_EQ(pictures.size(), 5u);
    // Each picture is taken from the expected file, in build order, and draws with its alpha
    // channel.
    for (u32 i = 0; i < 5; ++i)
    {
        auto* picture = static_cast<gui::IGUIImage*>(pictures[i]);
        ASSERT_NE(picture->getImage(), nullptr) << pictureFiles[i];
        EXPECT_NE(
            std::string(picture->getImage()->getName().getPath().c_str()).find(pictureFiles[i]),
            std::string::npos)
            << pictureFiles[i];
        EXPECT_TRUE(picture->isAlphaChannelUsed()) << pictureFiles[i];
    }

    ASSERT_NE(interfaceTexts().fader, nullptr);
    // Being the root's last child, the fader draws over every other element. It covers the whole
    // 800x600 area.
    EXPECT_EQ(*gContext.guiEnvironment->getRootGUIElement()->getChildren().getLast(),
              interfaceTexts().fader);
    EXPECT_EQ(interfaceTexts().fader->getType(), gui::EGUIET_IN_OUT_FADER);
    EXPECT_EQ(interfaceTexts().fader->getAbsolutePosition(), Rect(0, 0, 800, 600));
    EXPECT_EQ(narrow(interfaceTexts().distanceText->getText()), "x");
    EXPECT_EQ(narrow(interfaceTexts().dateText->getText()), "x");
}

// Checks the colours the interface puts into the skin and the "Close" text for message-box cancel
// buttons. It also checks which font each kind of element gets: SegoeUI_11px as the skin default,
// SansSerif_14px for the two panel texts, and Impact_11px for the speed buttons. Command buttons
// have no override font, so they use the skin's.
TEST_F(InterfaceTest, SkinColoursFontsAndCloseText)
{
    writeInterfaceData();
    build(800, 600);
    gui::IGUISkin* skin = gContext.guiEnvironment->getSkin();
    const struct
    {
        gui::EGUI_DEFAULT_COLOR which;
        u32 argb;
    } colours[] = {
        {gui::EGDC_3D_FACE, 0xc8143c64},
        {gui::EGDC_3D_SHADOW, 0x64000000},
        {gui::EGDC_3D_HIGH_LIGHT, 0xff2878f0},
        {gui::EGDC_3D_DARK_SHADOW, 0x96143250},
        {gui::EGDC_HIGH_LIGHT, 0xc8142850},
        {gui::EGDC_ACTIVE_CAPTION, 0xffffff32},
        {gui::EGDC_BUTTON_TEXT, 0xffffffff},
        {gui::EGDC_TOOLTIP, 0xff000000},
        {gui::EGDC_TOOLTIP_BACKGROUND, 0xdcf0dcc8},
    };
    for (const auto& c : colours)
        EXPECT_EQ(skin->getColor(c.which).color, c.argb) << c.which;
    EXPECT_EQ(narrow(skin->getDefaultText(gui::EGDT_MSG_BOX_CANCEL)), "Close");

    gui::IGUIFont* panelFont = font("media_fonts/SansSerif_14px.xml");
    gui::IGUIFont* speedFont = font("media_fonts/Impact_11px.xml");
    ASSERT_NE(panelFont, nullptr);
    ASSERT_NE(speedFont, nullptr);
    EXPECT_EQ(skin->getFont(gui::EGDF_DEFAULT), font("media_fonts/SegoeUI_11px.xml"));
    EXPECT_EQ(interfaceTexts().distanceText->getOverrideFont(), panelFont);
    EXPECT_EQ(interfaceTexts().dateText->getOverrideFont(), panelFont);
    for (s32 id : {921, 922, 923, 911, 912, 913, 914, 915})
        EXPECT_EQ(button(id)->getOverrideFont(), speedFont) << id;
    for (s32 id : {111, 222, 667, 555, 837, 444, 333, 888, 778, 780, 779, 781})
        EXPECT_EQ(button(id)->getOverrideFont(), nullptr) << id;
}

// The mark exists but is hidden after build. updateClockPausedMark must run after each change to
// the clock before the mark's visibility follows it.
TEST_F(InterfaceTest, PauseMarkShowsUnderTheTimePanelOnlyWhileTheClockStands)
{
    writeInterfaceData();
    build(800, 600);
    ASSERT_NE(interfaceTexts().clockPausedText, nullptr);
    EXPECT_EQ(narrow(interfaceTexts().clockPausedText->getText()), "PAUSED");
    EXPECT_EQ(interfaceTexts().clockPausedText->getOverrideFont(),
              font("media_fonts/Impact_11px.xml"));
    // Below the time-speed panel's picture, which ends at S + 270 = 390.
    EXPECT_GE(interfaceTexts().clockPausedText->getAbsolutePosition().UpperLeftCorner.Y, 390);
    EXPECT_FALSE(interfaceTexts().clockPausedText->isVisible());

    for (bool paused : {true, false})
    {
        setSimulatedClockPaused(paused);
        updateClockPausedMark();
        EXPECT_EQ(interfaceTexts().clockPausedText->isVisible(), paused);
    }
}

TEST_F(InterfaceTest, ReverseAndRealTimeMarksStandUnderThePauseMarkWhileTheyHold)
{
    writeInterfaceData();
    build(800, 600);
    ASSERT_NE(interfaceTexts().clockReverseText, nullptr);
    ASSERT_NE(interfaceTexts().clockRealTimeText, nullptr);
    EXPECT_EQ(narrow(interfaceTexts().clockReverseText->getText()), "REVERSE");
    EXPECT_EQ(narrow(interfaceTexts().clockRealTimeText->getText()), "REAL TIME");
    const core::rect<s32> paused = interfaceTexts().clockPausedText->getAbsolutePosition();
    const core::rect<s32> reverse = interfaceTexts().clockReverseText->getAbsolutePosition();
    const core::rect<s32> realTime = interfaceTexts().clockRealTimeText->getAbsolutePosition();
    // The three marks are stacked downward in the order PAUSED, REVERSE, REAL TIME. Each is at
    // least as wide as the pause mark, is centred within 16 pixels of it, and ends inside the
    // 800-pixel window.
    EXPECT_GE(reverse.UpperLeftCorner.Y, paused.LowerRightCorner.Y);
    EXPECT_GE(realTime.UpperLeftCorner.Y, reverse.LowerRightCorner.Y);
    // Under the buttons, and whole: a longer word ends just inside the window.
    for (const core::rect<s32>& mark : {reverse, realTime})
    {
        EXPECT_NEAR(mark.getCenter().X, paused.getCenter().X, 16);
        EXPECT_LE(mark.LowerRightCorner.X, 800);
        EXPECT_GE(mark.getWidth(), paused.getWidth());
    }

    const struct
    {
        bool reversed;
        double speed;
        bool reverseShown, realTimeShown;
    } cases[] = {
        {false, MINUTE_PER_SECOND_RATE, false, false},
        {true, MINUTE_PER_SECOND_RATE, true, false},
        {true, REAL_TIME_RATE, true, true},
        {false, REAL_TIME_RATE, false, true},
        {false, THIRTY_DAYS_PER_SECOND_RATE, false, false},
    };
    // REVERSE follows only the reversed flag. REAL TIME shows only at REAL_TIME_RATE, in either
    // direction. The clock is never paused here, so PAUSED stays hidden in every case.
    for (const auto& c : cases)
    {
        setSimulatedClockReversed(c.reversed);
        setSimulatedSecondsPerRealSecond(c.speed);
        updateClockPausedMark();
        EXPECT_EQ(interfaceTexts().clockReverseText->isVisible(), c.reverseShown)
            << c.reversed << " " << c.speed;
        EXPECT_EQ(interfaceTexts().clockRealTimeText->isVisible(), c.realTimeShown)
            << c.reversed << " " << c.speed;
        EXPECT_FALSE(interfaceTexts().clockPausedText->isVisible());
    }
}

TEST_F(InterfaceTest, ABrokenMarkFontGivesTheBuiltInFontInsteadOfACrash)
{
    // A glyph without its character ends the program inside the engine's font loader; the
    // marks under the time-speed buttons load their font through the same check as the rest.
    writeInterfaceData();
    // The Impact font's only glyph has no character attribute. The three marks must still get the
    // built-in font, and drawing them while they are visible must finish.
    writeFixture("media_fonts/Impact_11px.xml",
                 "<?xml version=\"1.0\"?>\n<font type=\"bitmap\">\n"
                 "<Texture index=\"0\" filename=\"media_fonts/Impact_11px.png\" "
                 "hasAlpha=\"true\" />\n<c r=\"0,0,8,12\" />\n</font>\n");
    build(800, 600);
    gui::IGUIFont* builtIn = gContext.guiEnvironment->getBuiltInFont();
    for (gui::IGUIStaticText* mark :
         {interfaceTexts().clockPausedText, interfaceTexts().clockReverseText,
          interfaceTexts().clockRealTimeText})
    {
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getOverrideFont(), builtIn);
        mark->setVisible(true);
    }
    gContext.videoDriver->beginScene(true, true, video::SColor(0xff000000));
    gContext.guiEnvironment->drawAll();
    gContext.videoDriver->endScene();
}

TEST_F(InterfaceTest, MissingFontsAndPicturesLeaveAWorkingInterface)
{
    // No media files are written here, so every font and picture load fails. Build still adds all
    // five images, with null textures, and still sets the skin colours and the fader. The final
    // frame checks that this interface draws.
    gui::IGUIFont* builtIn = gContext.guiEnvironment->getBuiltInFont();
    build(800, 600);
    gui::IGUISkin* skin = gContext.guiEnvironment->getSkin();
    // Every place whose font is missing gets the built-in one.
    EXPECT_EQ(skin->getFont(gui::EGDF_DEFAULT), builtIn);
    EXPECT_EQ(interfaceTexts().distanceText->getOverrideFont(), builtIn);
    EXPECT_EQ(button(915)->getOverrideFont(), builtIn);
    ASSERT_EQ(images().size(), 5u);
    EXPECT_EQ(static_cast<gui::IGUIImage*>(images()[0])->getImage(), nullptr);
    EXPECT_EQ(skin->getColor(gui::EGDC_TOOLTIP_BACKGROUND).color, 0xdcf0dcc8u);
    ASSERT_NE(interfaceTexts().fader, nullptr);
    // The whole interface still draws.
    gContext.videoDriver->beginScene(true, true, video::SColor(0xff000000));
    gContext.guiEnvironment->drawAll();
    gContext.videoDriver->endScene();
}

} // namespace
