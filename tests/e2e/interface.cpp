#include "tests/e2e/interfaceTextReader.h"
#include "tests/support/programUnderTest.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>
#include <irrlicht.h>

namespace
{

using Clock = std::chrono::steady_clock;

// Where the interface puts its pieces in an 800 by 600 window.
const int dateX = 576, dateY = 564;
const int distanceX = 52, distanceY = 564;
const char* const datePattern = "DDDD-MMM-DD DD:DD:DD";

struct Box
{
    int x1, y1, x2, y2;
};

struct ButtonPlace
{
    const char* label;
    Box area;
};

const ButtonPlace buttons[] = {
    {"Exit", {6, 4, 86, 23}},
    {"Help", {6, 26, 86, 45}},
    {"Options", {90, 4, 170, 23}},
    {"SysInfo", {90, 26, 148, 45}},
    {"...", {150, 26, 170, 45}},
    {"Labels", {174, 4, 254, 23}},
    {"Camera", {174, 26, 254, 45}},
    {"Screenshot", {258, 4, 338, 23}},
    {"Galaxy", {258, 26, 338, 45}},
    {"Measurer", {342, 4, 422, 23}},
    {"Ruler", {342, 26, 422, 45}},
    {"Z", {10, 218, 30, 240}},
    {"X", {10, 245, 30, 287}},
    {"C", {10, 292, 30, 375}},
    {"1", {770, 218, 790, 240}},
    {"2", {770, 245, 790, 267}},
    {"3", {770, 272, 790, 294}},
    {"4", {770, 299, 790, 331}},
    {"5", {770, 336, 790, 375}},
    {"Orrery", {426, 4, 506, 23}},
    {"Constellations", {426, 26, 506, 45}},
};

int channel(std::uint32_t pixel, int c)
{
    return (pixel >> (16 - 8 * c)) & 0xff;
}

double brightness(std::uint32_t pixel)
{
    return (channel(pixel, 0) + channel(pixel, 1) + channel(pixel, 2)) / 3.0;
}

//! Pixels of a box that are nearly white: the labels' glyphs.
int whitePixels(const Capture& capture, const Box& box)
{
    int count = 0;
    for (int y = box.y1; y < box.y2; ++y)
    {
        for (int x = box.x1; x < box.x2; ++x)
        {
            if (brightness(capture.pixel(x, y)) > 200)
                ++count;
        }
    }
    return count;
}

//! A picture of the archive with its alpha, as 0..255 brightness and 0..1 coverage.
struct ArchivePicture
{
    int width = 0;
    int height = 0;
    std::vector<double> value;
    std::vector<double> alpha;
};

ArchivePicture loadPicture(const std::string& file)
{
    using namespace irr;
    ArchivePicture picture;
    SIrrlichtCreationParameters quiet;
    quiet.DriverType = video::EDT_NULL;
    quiet.LoggingLevel = ELL_NONE;
    IrrlichtDevice* device = createDeviceEx(quiet);
    device->getFileSystem()->addFileArchive(HELIOVISTA_DATA_ARCHIVE, true, false, io::EFAT_ZIP);
    video::IImage* image = device->getVideoDriver()->createImageFromFile(file.c_str());
    if (image)
    {
        picture.width = static_cast<int>(image->getDimension().Width);
        picture.height = static_cast<int>(image->getDimension().Height);
        for (int y = 0; y < picture.height; ++y)
        {
            for (int x = 0; x < picture.width; ++x)
            {
                const video::SColor c = image->getPixel(x, y);
                picture.value.push_back((c.getRed() + c.getGreen() + c.getBlue()) / 3.0);
                picture.alpha.push_back(c.getAlpha() / 255.0);
            }
        }
        image->drop();
    }
    device->drop();
    return picture;
}

bool inside(const Box& box, int x, int y)
{
    return x >= box.x1 && x < box.x2 && y >= box.y1 && y < box.y2;
}

//! Correlation between a picture blended at (px, py) and the capture, over the picture's
//! visible pixels that nothing else covers.
double placementScore(const Capture& capture, const ArchivePicture& picture, int px, int py,
                      const std::vector<Box>& covered)
{
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    int n = 0;
    for (int y = 0; y < picture.height; ++y)
    {
        for (int x = 0; x < picture.width; ++x)
        {
            const int cx = px + x, cy = py + y;
            const double alpha = picture.alpha[y * picture.width + x];
            if (alpha < 0.5 || cx < 0 || cy < 0 || cx >= capture.width || cy >= capture.height)
                continue;
            bool hidden = false;
            for (const Box& box : covered)
                hidden = hidden || inside(box, cx, cy);
            if (hidden)
                continue;
            const double a = alpha * picture.value[y * picture.width + x];
            const double b = brightness(capture.pixel(cx, cy));
            sa += a;
            sb += b;
            saa += a * a;
            sbb += b * b;
            sab += a * b;
            ++n;
        }
    }
    if (n < 50)
        return -1;
    const double va = saa - sa * sa / n, vb = sbb - sb * sb / n;
    if (va <= 1e-9 || vb <= 1e-9)
        return -1;
    return (sab - sa * sb / n) / std::sqrt(va * vb);
}

class InterfaceEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(panelText.load(HELIOVISTA_DATA_ARCHIVE, "media_fonts/SansSerif_14px.xml"));
    }

    //! Starts the program and waits until the start-up fade has uncovered the interface.
    void startProgram()
    {
        startedAt = std::time(nullptr);
        ASSERT_TRUE(startAndSettle(program));
    }

    void TearDown() override
    {
        if (program.running())
            program.closeAndWait();
    }

    ScreenTextReader panelText;
    ProgramUnderTest program;
    std::time_t startedAt = 0;
};

TEST_F(InterfaceEndToEnd, ButtonsPanelsAndBannerStandWhereTheLayoutPutsThem)
{
    startProgram();
    EXPECT_EQ(program.windowTitle(), "Heliovista");
    const Capture capture = program.capture();
    capture.saveArtefact("interface_layout");

    // The skin's button face is a translucent dark blue and the labels are white.
    for (const ButtonPlace& button : buttons)
    {
        const Box& b = button.area;
        const double blueOverRed = capture.meanChannel(2, b.x1, b.y1, b.x2, b.y2) -
                                   capture.meanChannel(0, b.x1, b.y1, b.x2, b.y2);
        EXPECT_GT(blueOverRed, 40.0) << button.label;
        EXPECT_GE(whitePixels(capture, b), 3) << button.label;
    }
    // Open sky between the pieces is not button-coloured.
    const Box sky[] = {{510, 27, 530, 45}, {100, 60, 200, 120}, {300, 120, 500, 200}};
    for (const Box& b : sky)
    {
        EXPECT_LT(capture.meanChannel(2, b.x1, b.y1, b.x2, b.y2) -
                      capture.meanChannel(0, b.x1, b.y1, b.x2, b.y2),
                  25.0)
            << b.x1 << "," << b.y1;
    }

    // The pictures stand at their corners: the capture follows each of them there, and
    // clearly less a few pixels away.
    std::vector<Box> covered = {{dateX - 4, dateY - 4, 790, 594},
                                {distanceX - 4, distanceY - 4, 264, 592}};
    for (const ButtonPlace& button : buttons)
        covered.push_back(button.area);
    const struct
    {
        const char* file;
        int x, y;
    } pictures[] = {
        {"media_gui/gui_panel_distance.png", 10, 560},
        {"media_gui/gui_panel_time.png", 534, 560},
        {"media_gui/gui_banner.png", 534, 10},
        {"media_gui/gui_panel_speedcontrols.png", 4, 170},
        {"media_gui/gui_panel_timecontrols.png", 764, 170},
    };
    for (const auto& p : pictures)
    {
        const ArchivePicture picture = loadPicture(p.file);
        ASSERT_GT(picture.width, 0) << p.file << " is not in the archive";
        const double atPlace = placementScore(capture, picture, p.x, p.y, covered);
        EXPECT_GT(atPlace, 0.9) << p.file;
        for (const auto& shift : {std::make_pair(-6, 0), std::make_pair(6, 0),
                                  std::make_pair(0, -6), std::make_pair(0, 6)})
        {
            EXPECT_LT(
                placementScore(capture, picture, p.x + shift.first, p.y + shift.second, covered),
                atPlace)
                << p.file << " shifted by " << shift.first << "," << shift.second;
        }
    }

    // The two text lines stand in their panels; at the start the camera is an astronomical
    // unit from the Sun.
    EXPECT_NE(panelText.read(capture, dateX, dateY, datePattern), "") << panelText.lastConfidence();
    EXPECT_EQ(panelText.read(capture, distanceX, distanceY, "DDD Mkm = D.DD a.u."),
              "150 Mkm = 1.00 a.u.")
        << panelText.lastConfidence();
}

TEST_F(InterfaceEndToEnd, DateStartsNearNowAndAdvancesAMinutePerSecond)
{
    startProgram();
    const Capture first = program.capture();
    const Clock::time_point firstAt = Clock::now();
    const std::time_t firstWall = std::time(nullptr);
    sleepSeconds(4.0);
    const Capture second = program.capture();
    const Clock::time_point secondAt = Clock::now();

    const std::string firstText = panelText.read(first, dateX, dateY, datePattern);
    const std::string secondText = panelText.read(second, dateX, dateY, datePattern);
    ASSERT_NE(firstText, "") << panelText.lastConfidence();
    ASSERT_NE(secondText, "") << panelText.lastConfidence();
    // The reader tells a date from other text.
    EXPECT_EQ(panelText.read(first, dateX, dateY, "DDD Mkm = D.DD a.u."), "");

    // The clock started at the wall clock's time, in local time, and has run at sixty
    // simulated seconds per real second since: a few simulated minutes ahead of the wall.
    const long long shown = unixSecondsOfDateText(firstText);
    EXPECT_GE(shown, static_cast<long long>(startedAt) - 2) << firstText;
    EXPECT_LE(shown, static_cast<long long>(startedAt) + 60 * (firstWall - startedAt + 2))
        << firstText;

    const double realSeconds = std::chrono::duration<double>(secondAt - firstAt).count();
    const long long advanced = unixSecondsOfDateText(secondText) - shown;
    EXPECT_NEAR(static_cast<double>(advanced), 60.0 * realSeconds, 15.0)
        << firstText << " then " << secondText << " after " << realSeconds << " s";
}

TEST_F(InterfaceEndToEnd, GalaxyViewShowsTheGalaxyTexts)
{
    startProgram();
    program.click(298, 35);
    sleepSeconds(0.7);
    const Capture galaxy = program.capture();
    galaxy.saveArtefact("interface_galaxy");
    EXPECT_GT(panelText.match(galaxy, dateX, dateY, "225M-250M years / cycle"),
              ScreenTextReader::acceptedMatch);
    EXPECT_GT(panelText.match(galaxy, distanceX, distanceY, "175000 light-years"),
              ScreenTextReader::acceptedMatch);
    EXPECT_EQ(panelText.read(galaxy, dateX, dateY, datePattern), "");

    program.click(298, 35);
    sleepSeconds(0.7);
    const Capture solarSystem = program.capture();
    EXPECT_NE(panelText.read(solarSystem, dateX, dateY, datePattern), "");
    EXPECT_LT(panelText.match(solarSystem, distanceX, distanceY, "175000 light-years"),
              ScreenTextReader::acceptedMatch);
}

//! Pixels near the window's centre that are clearly brighter in one capture than in both
//! others, together with their four neighbours: the inside of a lit patch, not the stars and
//! asteroids that flicker from frame to frame as the view turns.
int brightenedNearCentre(const Capture& lit, const Capture& before, const Capture& after)
{
    const int cx = lit.width / 2, cy = lit.height / 2, r = 26;
    auto brighter = [&](int x, int y)
    {
        const double others =
            std::max(brightness(before.pixel(x, y)), brightness(after.pixel(x, y)));
        return brightness(lit.pixel(x, y)) > others + 50;
    };
    int count = 0;
    for (int y = cy - r; y <= cy + r; ++y)
    {
        for (int x = cx - r; x <= cx + r; ++x)
        {
            if (brighter(x, y) && brighter(x - 1, y) && brighter(x + 1, y) && brighter(x, y - 1) &&
                brighter(x, y + 1))
                ++count;
        }
    }
    return count;
}

TEST_F(InterfaceEndToEnd, PlanetUnderTheCursorGlows)
{
    startProgram();
    // The Camera window aims the camera at Venus (fourth entry of the Look At list), which
    // then stays in the middle of the window.
    program.click(214, 35);
    sleepSeconds(0.7);
    program.click(450, 213);
    sleepSeconds(0.3);
    program.click(490, 467);
    sleepSeconds(0.5);
    // Lit sides are already as bright as the glow makes them; the night side shows it. Time
    // runs in bursts of a few weeks, each followed by a pause at a minute per second in which
    // the scene stands still: within one Venus year (about ten bursts) the planet turns its
    // night side towards the camera, whatever the start date.
    const int away = 470;
    int bestGlow = 0;
    int driftAtBest = 0;
    for (int burst = 0; burst < 14 && bestGlow < 8; ++burst)
    {
        program.key("4");
        sleepSeconds(2.5);
        program.key("1");
        sleepSeconds(0.4);

        // Cursor off the planet, on it, off twice: the glow is what the lit capture has over
        // both neighbours; the same measure on an unlit capture shows what else changes.
        program.moveMouse(400, away);
        sleepSeconds(0.15);
        const Capture before = program.capture();
        program.moveMouse(400, 300);
        sleepSeconds(0.15);
        const Capture lit = program.capture();
        program.moveMouse(400, away);
        sleepSeconds(0.15);
        const Capture after = program.capture();
        sleepSeconds(0.15);
        const Capture later = program.capture();
        const int glow = brightenedNearCentre(lit, before, after);
        const int drift = brightenedNearCentre(after, lit, later);
        if (glow > bestGlow)
        {
            bestGlow = glow;
            driftAtBest = drift;
            lit.saveArtefact("interface_hover_lit");
            after.saveArtefact("interface_hover_unlit");
        }
    }
    EXPECT_GE(bestGlow, 8);
    EXPECT_LE(driftAtBest, 2);
}

//! Pixels of the window within a small distance of a colour.
int pixelsOfColour(const Capture& capture, std::uint32_t rgb, int tolerance = 24)
{
    int count = 0;
    for (int y = 50; y < capture.height - 45; ++y)
    {
        for (int x = 40; x < capture.width - 40; ++x)
        {
            const std::uint32_t p = capture.pixel(x, y);
            bool near = true;
            for (int c = 0; c < 3; ++c)
                near = near && std::abs(channel(p, c) - channel(rgb, c)) <= tolerance;
            if (near)
                ++count;
        }
    }
    return count;
}

TEST_F(InterfaceEndToEnd, RulerDrawsTheOrbitRingsAndStopsDrawingThem)
{
    startProgram();
    // The camera starts in the ring plane, on Earth's ring: the rings are seen edge-on along
    // the horizon, and Earth's, passing through the camera, lies in front of all others.
    program.click(382, 35);
    sleepSeconds(0.7);
    const Capture rings = program.capture();
    rings.saveArtefact("interface_ruler");
    // Earth's ring colour is green; nothing else in the view has it.
    const int earthRing = pixelsOfColour(rings, 0x40cc40);
    EXPECT_GE(earthRing, 300);

    program.click(382, 35);
    sleepSeconds(0.7);
    const Capture plain = program.capture();
    EXPECT_LT(pixelsOfColour(plain, 0x40cc40), earthRing / 10);
}

} // namespace
