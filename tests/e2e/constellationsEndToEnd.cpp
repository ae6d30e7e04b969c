#include "tests/e2e/interfaceTextReader.h"
#include "tests/support/programUnderTest.h"
#include "view/constellations.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace irr;

namespace
{

// Window positions of the controls (the interface is laid out for 800 x 600).
constexpr int CAMERA_X = 214, CAMERA_Y = 35;
constexpr int LOOK_AT_FIRST_ITEM_X = 470, LOOK_AT_FIRST_ITEM_Y = 156;
constexpr int CAMERA_OK_X = 490, CAMERA_OK_Y = 467;
constexpr int CONSTELLATIONS_X = 466, CONSTELLATIONS_Y = 35;

//! A constellation name as the view should write it: its text and rectangle.
struct ExpectedName
{
    std::string text;
    core::rect<s32> area;
};

//! Where the names stand seen from the flight camera's start (-400, 0, 0) looking at the Sun,
//! worked out from the archive's own files and font, with the names' overlap rule; and where
//! the named stars stand (their names are the rectangles' texts, the areas a pixel each).
std::vector<ExpectedName> expectedNames(std::vector<ExpectedName>* starPlaces = nullptr)
{
    std::vector<ExpectedName> names;
    SIrrlichtCreationParameters parameters;
    parameters.DriverType = video::EDT_NULL;
    parameters.LoggingLevel = ELL_NONE;
    IrrlichtDevice* device = createDeviceEx(parameters);
    if (!device)
        return names;
    io::IFileSystem* files = device->getFileSystem();
    files->addFileArchive(HELIOVISTA_DATA_ARCHIVE, false, false, io::EFAT_ZIP);
    auto read = [files](const char* name)
    {
        std::vector<unsigned char> bytes;
        if (io::IReadFile* file = files->createAndOpenFile(name))
        {
            bytes.resize(size_t(file->getSize()));
            file->read(bytes.data(), bytes.size());
            file->drop();
        }
        return bytes;
    };
    const std::vector<unsigned char> text = read("sky/constellations.txt");
    std::vector<ConstellationFigure> figures;
    std::vector<NamedStar> stars;
    gui::IGUIFont* font = device->getGUIEnvironment()->getFont("media_fonts/SegoeUI_10px_bold.xml");
    if (font && readConstellations(std::string(text.begin(), text.end()), read("sky/stars.dat"),
                                   figures, stars))
    {
        core::matrix4 projection, view;
        projection.buildProjectionMatrixPerspectiveFovLH(core::PI / 2.5f, 800.0f / 600.0f, 1.0f,
                                                         10000.0f);
        const core::vector3df eye(-400, 0, 0);
        view.buildCameraLookAtMatrixLH(eye, core::vector3df(0, 0, 0), core::vector3df(0, 1, 0));
        const core::matrix4 viewProjection = projection * view;
        std::vector<core::rect<s32>> taken;
        for (const NamedStar& star : stars)
        {
            const core::vector3df p = eye + star.direction * 6000.0f;
            f32 clip[4] = {p.X, p.Y, p.Z, 1.0f};
            viewProjection.multiplyWith1x4Matrix(clip);
            const s32 x = core::round32(400.0f * (1.0f + clip[0] / clip[3]));
            const s32 y = core::round32(300.0f * (1.0f - clip[1] / clip[3]));
            if (starPlaces && clip[3] > 0)
                starPlaces->push_back(
                    {core::stringc(star.name).c_str(), core::rect<s32>(x, y, x + 1, y + 1)});
        }
        for (const ConstellationFigure& figure : figures)
        {
            const core::vector3df p = eye + figure.nameDirection * 8500.0f;
            f32 clip[4] = {p.X, p.Y, p.Z, 1.0f};
            viewProjection.multiplyWith1x4Matrix(clip);
            if (clip[3] <= 0)
                continue;
            const s32 x = core::round32(400.0f * (1.0f + clip[0] / clip[3]));
            const s32 y = core::round32(300.0f * (1.0f - clip[1] / clip[3]));
            if (x < 0 || x >= 800 || y < 0 || y >= 600)
                continue;
            const core::dimension2d<u32> size = font->getDimension(figure.name.c_str());
            const s32 left = x - s32(size.Width) / 2, top = y - s32(size.Height) / 2;
            const core::rect<s32> area(left, top, left + s32(size.Width), top + s32(size.Height));
            bool free = true;
            for (const core::rect<s32>& other : taken)
                free = free && !other.isRectCollided(area);
            if (!free)
                continue;
            taken.push_back(area);
            names.push_back({core::stringc(figure.name).c_str(), area});
        }
    }
    device->drop();
    return names;
}

} // namespace

TEST(ConstellationsEndToEnd, VDrawsDimLinesAndReadableNamesAndTheButtonShowsIt)
{
    ScreenTextReader labelText;
    ASSERT_TRUE(labelText.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/SegoeUI_10px_bold.xml"));
    ProgramUnderTest program;
    ASSERT_TRUE(startAndSettle(program));
    // Look at the Sun from where the camera starts, so that the view is known.
    program.click(CAMERA_X, CAMERA_Y);
    sleepSeconds(1.0);
    program.click(LOOK_AT_FIRST_ITEM_X, LOOK_AT_FIRST_ITEM_Y);
    sleepSeconds(0.3);
    program.key("Down");
    sleepSeconds(0.1);
    program.click(CAMERA_OK_X, CAMERA_OK_Y);
    program.moveMouse(790, 590);
    sleepSeconds(1.5);
    const Capture before = program.capture();
    before.saveArtefact("constellations_off");

    // The brightest stars of this part of the sky are drawn where they stand, larger and
    // brighter than any point of the belts.
    std::vector<ExpectedName> starPlaces;
    expectedNames(&starPlaces);
    for (const char* name : {"Spica", "Regulus"})
    {
        double brightest = 0;
        bool placed = false;
        for (const ExpectedName& star : starPlaces)
        {
            if (star.text != name)
                continue;
            placed = true;
            const core::position2d<s32> at = star.area.UpperLeftCorner;
            ASSERT_TRUE(at.X > 50 && at.X < 750 && at.Y > 60 && at.Y < 540) << name;
            for (int y = at.Y - 2; y <= at.Y + 2; ++y)
                for (int x = at.X - 2; x <= at.X + 2; ++x)
                    brightest = std::max(brightest, before.meanBrightness(x, y, x + 1, y + 1));
        }
        EXPECT_TRUE(placed) << name;
        EXPECT_GT(brightest, 195.0) << name;
    }

    program.key("v");
    sleepSeconds(1.0);
    const Capture after = program.capture();
    after.saveArtefact("constellations_on");

    // Lines: many pixels of the sky turned a dim blue, none of them bright.
    int dimBlue = 0;
    for (int y = 60; y < 540; ++y)
        for (int x = 50; x < 750; ++x)
        {
            const std::uint32_t a = before.pixel(x, y), b = after.pixel(x, y);
            const int r = (b >> 16) & 0xff, g = (b >> 8) & 0xff, bl = b & 0xff;
            if (a != b && bl > r + 20 && bl >= g && bl < 200)
                ++dimBlue;
        }
    EXPECT_GT(dimBlue, 300);

    // Names: each one the view has room for is written where it belongs and can be read.
    const std::vector<ExpectedName> names = expectedNames();
    int candidates = 0, read = 0;
    std::string missed;
    for (const ExpectedName& name : names)
    {
        const core::rect<s32>& r = name.area;
        // Clear of the edges, the buttons and the Sun's glow in the middle.
        if (r.UpperLeftCorner.X < 60 || r.LowerRightCorner.X > 740 || r.UpperLeftCorner.Y < 70 ||
            r.LowerRightCorner.Y > 520 || r.isPointInside(core::position2d<s32>(400, 300)) ||
            core::vector2d<s32>(r.getCenter().X - 400, r.getCenter().Y - 300).getLength() < 90)
            continue;
        ++candidates;
        if (labelText.match(after, r.UpperLeftCorner.X, r.UpperLeftCorner.Y, name.text) >
            ScreenTextReader::acceptedMatch)
            ++read;
        else
            missed += name.text + " ";
    }
    EXPECT_GE(candidates, 3);
    EXPECT_GE(read, candidates * 4 / 5) << "unreadable: " << missed;
    EXPECT_GE(read, 2);

    // The button shows the state; V again takes lines and names away.
    const double pressedLook = after.meanBrightness(CONSTELLATIONS_X - 30, CONSTELLATIONS_Y - 6,
                                                    CONSTELLATIONS_X + 30, CONSTELLATIONS_Y + 6);
    program.key("v");
    sleepSeconds(1.0);
    const Capture off = program.capture();
    EXPECT_LT(before.differenceFraction(off, 50, 60, 750, 540, 24), 0.01);
    const double releasedLook = off.meanBrightness(CONSTELLATIONS_X - 30, CONSTELLATIONS_Y - 6,
                                                   CONSTELLATIONS_X + 30, CONSTELLATIONS_Y + 6);
    EXPECT_NE(pressedLook, releasedLook) << "the pressed button looks the same as the released one";
    program.closeAndWait();
}
