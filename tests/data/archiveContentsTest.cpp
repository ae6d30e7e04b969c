#include "core/appContext.h"
#include "core/interfaceScale.h"
#include "core/settings.h"
#include "scene/programMeshes.h"
#include "tests/data/solarSystemFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

using namespace irr;

namespace
{

//! The program's fonts at the basic interface scale: family, size, style.
const struct
{
    const char* family;
    s32 pixels;
    const char* style;
} fontFamilies[] = {
    {"SegoeUI", 10, "_bold"}, {"SegoeUI", 11, ""}, {"SansSerif", 14, ""}, {"Impact", 11, ""}};

struct ExpectedPicture
{
    const char* name;
    u32 width, height; // 0: any
    bool alpha;        // the picture must carry an alpha channel
};

const ExpectedPicture pictures[] = {
    {"media_gui/gui_panel_distance.png", 256, 32, true},
    {"media_gui/gui_panel_time.png", 256, 32, true},
    {"media_gui/gui_banner.png", 256, 64, true},
    {"media_gui/gui_panel_speedcontrols.png", 32, 220, true},
    {"media_gui/gui_panel_timecontrols.png", 32, 220, true},
    {"media_gui/gui_measurer_ruler.png", 1024, 0, true},
    {"media_gui/gui_measurer_net.png", 0, 0, true},
    {"media_gui/gui_measurer_line.png", 1024, 0, true},
    {"media_measurer/space.png", 1024, 768, false},
    {"media_measurer/sun.png", 0, 0, true},
    {"media_measurer/mercury.png", 0, 0, true},
    {"media_measurer/venus.png", 0, 0, true},
    {"media_measurer/earth.png", 0, 0, true},
    {"media_measurer/mars.png", 0, 0, true},
    {"media_measurer/jupiter.png", 0, 0, true},
    {"media_measurer/saturn.png", 0, 0, true},
    {"media_measurer/uranus.png", 0, 0, true},
    {"media_measurer/neptune.png", 0, 0, true},
};

bool hasAlphaChannel(video::IImage* image)
{
    return image->getColorFormat() == video::ECF_A8R8G8B8 ||
           image->getColorFormat() == video::ECF_A1R5G5B5;
}

//! A font of the archive at one interface scale: every character of 32-255 has its own glyph,
//! and the font is larger than at the scale before.
void checkFont(gui::IGUIEnvironment* gui, const char* name, s32 scale,
               core::dimension2d<u32>& smaller)
{
    gui::IGUIFont* font = gui->getFont(name);
    ASSERT_NE(font, nullptr) << name;
    ASSERT_EQ(font->getType(), gui::EGFT_BITMAP) << name;
    auto* bitmapFont = static_cast<gui::IGUIFontBitmap*>(font);
    // Glyphs are listed in code order, so each character must find its own sprite: a
    // character the font lost (a bad escape, a byte read as another) falls back to 0.
    for (int code = 32; code <= 255; ++code)
    {
        const wchar_t c = wchar_t(static_cast<unsigned char>(code));
        EXPECT_EQ(bitmapFont->getSpriteNoFromChar(&c), u32(code - 32))
            << name << " character " << code;
    }
    const core::dimension2d<u32> size = font->getDimension(L"Heliovista 2007-Jun-07");
    EXPECT_GT(size.Width, 60u) << name;
    EXPECT_GE(size.Height, u32(10 * scale / 100)) << name;
    EXPECT_LE(size.Height, u32(24 * scale / 100)) << name;
    EXPECT_GT(size.Width, smaller.Width) << name;
    EXPECT_GT(size.Height, smaller.Height) << name;
    smaller = size;
    // Wider text measures wider: glyph widths are real, not one fallback cell.
    EXPECT_GT(font->getDimension(L"WWWW").Width, font->getDimension(L"iiii").Width) << name;
}

} // namespace

TEST_F(DataArchiveTest, FontsLoadWithAGlyphForEveryCharacterFrom32To255)
{
    gui::IGUIEnvironment* gui = device->getGUIEnvironment();
    for (const auto& family : fontFamilies)
    {
        core::dimension2d<u32> smaller(0, 0);
        for (s32 scale : interfaceScales)
        {
            gSettings.interfaceScale = scale;
            const io::path file = scaledFontFile(family.family, family.pixels, family.style);
            checkFont(gui, file.c_str(), scale, smaller);
        }
    }
    gSettings.interfaceScale = 100;
    EXPECT_EQ(errorLines(), std::vector<std::string>());
}

TEST_F(DataArchiveTest, PicturesLoadWithTheirSizesAndTransparency)
{
    video::IVideoDriver* driver = device->getVideoDriver();
    for (const ExpectedPicture& expected : pictures)
    {
        video::IImage* image = driver->createImageFromFile(expected.name);
        ASSERT_NE(image, nullptr) << expected.name;
        const core::dimension2d<u32> size = image->getDimension();
        if (expected.width)
        {
            EXPECT_EQ(size.Width, expected.width) << expected.name;
        }
        if (expected.height)
        {
            EXPECT_EQ(size.Height, expected.height) << expected.name;
        }
        if (expected.alpha)
        {
            EXPECT_TRUE(hasAlphaChannel(image)) << expected.name;
            // Semi-transparent somewhere: the sky must show through the interface pictures.
            bool seeThrough = false;
            for (u32 y = 0; y < size.Height && !seeThrough; y += 2)
                for (u32 x = 0; x < size.Width && !seeThrough; x += 2)
                    seeThrough = image->getPixel(x, y).getAlpha() < 200;
            EXPECT_TRUE(seeThrough) << expected.name;
        }
        image->drop();
    }
    EXPECT_EQ(errorLines(), std::vector<std::string>());
}

TEST_F(DataArchiveTest, MeasurerBodiesAreOpaqueLitDiscsOnTransparency)
{
    video::IVideoDriver* driver = device->getVideoDriver();
    for (const char* name : {"media_measurer/sun.png", "media_measurer/mercury.png",
                             "media_measurer/earth.png", "media_measurer/neptune.png"})
    {
        video::IImage* image = driver->createImageFromFile(name);
        ASSERT_NE(image, nullptr) << name;
        ASSERT_TRUE(hasAlphaChannel(image)) << name;
        const core::dimension2d<u32> size = image->getDimension();
        ASSERT_EQ(size.Width, size.Height) << name << ": the measurer scales it to a square";
        EXPECT_EQ(image->getPixel(2, 2).getAlpha(), 0u) << name;
        const video::SColor centre = image->getPixel(size.Width / 2, size.Height / 2);
        EXPECT_GT(centre.getRed() + centre.getGreen() + centre.getBlue(), 60u) << name;
        // The whole disc is opaque, its darkest texels too: nothing in it is keyed out.
        const float radius = size.Width / 2.0f;
        u32 darkest = 765;
        for (u32 y = 0; y < size.Height; ++y)
            for (u32 x = 0; x < size.Width; ++x)
            {
                const float dx = x + 0.5f - radius;
                const float dy = y + 0.5f - radius;
                const float r = std::sqrt(dx * dx + dy * dy);
                const video::SColor texel = image->getPixel(x, y);
                if (r < radius - 2)
                {
                    ASSERT_EQ(texel.getAlpha(), 255u) << name << " at " << x << "," << y;
                    darkest =
                        std::min(darkest, texel.getRed() + texel.getGreen() + texel.getBlue());
                }
                else if (r > radius + 1)
                {
                    ASSERT_EQ(texel.getAlpha(), 0u) << name << " at " << x << "," << y;
                }
            }
        if (std::string(name) != "media_measurer/sun.png")
        {
            EXPECT_LT(darkest, 90u) << name << ": the night side is dark";
        }
        image->drop();
    }
    // Saturn's picture spans its rings: the middle of the left edge region is ring, not sky.
    video::IImage* saturn = driver->createImageFromFile("media_measurer/saturn.png");
    ASSERT_NE(saturn, nullptr);
    const u32 w = saturn->getDimension().Width;
    const video::SColor ring = saturn->getPixel(w / 20, w / 2);
    EXPECT_GT(ring.getAlpha(), 100u);
    EXPECT_GT(ring.getRed() + ring.getGreen() + ring.getBlue(), 90u);
    EXPECT_EQ(saturn->getPixel(w / 2, 2).getAlpha(), 0u);
    saturn->drop();
}

TEST_F(DataArchiveTest, EveryTextureAndMeshTheMapsNameIsInTheArchive)
{
    loadSolarSystem();
    // Loading named every texture through the driver: a missing one would have logged.
    EXPECT_EQ(errorLines(), std::vector<std::string>());
    video::IVideoDriver* driver = device->getVideoDriver();
    for (const char* name :
         {"media_sky/sky_top.jpg", "media_sky/sky_bottom.jpg", "media_sky/sky_left.jpg",
          "media_sky/sky_right.jpg", "media_sky/sky_front.jpg", "media_sky/sky_back.jpg",
          "media_pointcloud/rock0.jpg", "media_pointcloud/rock3.jpg", "media_pointcloud/ice2.jpg",
          "media_pointcloud/glow3.png", "media_pointcloud/corona.png"})
        EXPECT_NE(driver->findTexture(name), nullptr) << name << " was not used by the maps";
}

TEST_F(DataArchiveTest, EveryFileTheProgramNamesIsInTheArchive)
{
    // The program's sources name their data files as literals; each must be in the archive
    // under exactly that name (the archive ignores case, the names do not need to), unless it
    // is one of the meshes the program builds itself.
    addProgramMeshes(gContext.sceneManager);
    const std::regex literal("\"((media_[a-z]+|maps)/[^\"%]+)\"");
    std::set<std::string> names;
    for (const char* folder : {"core", "app", "view", "ui", "measurer", "scene", "pointcloud"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 std::filesystem::path(HELIOVISTA_SOURCE_DIR) / folder))
        {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
                continue;
            std::ifstream file(entry.path());
            const std::string text((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
                names.insert((*it)[1]);
        }
    EXPECT_GE(names.size(), 30u) << "the program's data names were not found in its sources";
    for (const std::string& name : names)
    {
        if (!gContext.sceneManager->getMeshCache()->getMeshByName(name.c_str()))
        {
            EXPECT_TRUE(gContext.fileSystem->existFile(name.c_str())) << name;
        }
    }
}
