// What the engine reads from the archive for the program (fonts, pictures, the
// archive's own entries) is checked before the engine trusts it.
#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/dataArchive.h"
#include "scene/fontFile.h"
#include "scene/pictureGuard.h"
#include "tests/support/nullDevice.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace irr;

namespace
{

// SetUp installs the picture guard on the video driver after the base set-up, so every picture
// these tests load passes through it.
class ArchiveGuardsTest : public NullDeviceTest
{
protected:
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        installPictureGuard(gContext.videoDriver);
    }

    //! A picture of that size written by the engine's own writer into the fixture folder.
    void writePicture(const std::string& relativePath, u32 width, u32 height)
    {
        writeFixture(relativePath, "");
        video::IImage* image = gContext.videoDriver->createImage(video::ECF_A8R8G8B8,
                                                                 core::dimension2du(width, height));
        // The image is filled with one solid colour so the writer has defined pixels. The tests
        // look only at its size.
        image->fill(video::SColor(255, 200, 100, 50));
        ASSERT_TRUE(
            gContext.videoDriver->writeImageToFile(image, fixturePath(relativePath).c_str()));
        image->drop();
        writeFixture("rescan", "");
    }
};

// Shared start of every font description: the XML header, a bitmap font element and a Texture with
// index 0 naming the picture the test writes. Elements inside font are numbered from 1 in the
// messages, so the first body element is 2 and the second is 3.
const char* const fontHead = "<?xml version=\"1.0\"?>\n<font type=\"bitmap\">\n"
                             "<Texture index=\"0\" filename=\"media_fonts/t.png\" "
                             "hasAlpha=\"true\"/>\n";

TEST_F(ArchiveGuardsTest, BrokenFontDescriptionsGiveTheBuiltInFont)
{
    writePicture("media_fonts/t.png", 32, 32);
    struct Case
    {
        const char* body;
        const char* reason; // null: the font is sound
    };
    // Only texture index 0 exists, so a glyph index of 3 or -1 names none. An index outside 0 to
    // 15 is refused, and an empty body has no glyph. The A and B case is the only sound one.
    const Case cases[] = {
        {"<c c=\"A\" r=\"1, 1, 5, 18\"/>\n<c c=\"B\" r=\"6, 1, 10, 18\"/>", nullptr},
        {"<c c=\"A\" r=\"1, 1, 5, 18\"/>\n<c r=\"1, 1, 5, 18\"/>",
         "glyph element 3 has no character"},
        {"<c c=\"A\" r=\"1, 1, 5, 18\" i=\"3\"/>",
         "a glyph names a texture the font does not have"},
        {"<c c=\"A\" r=\"1, 1, 5, 18\" i=\"-1\"/>",
         "a glyph names a texture the font does not have"},
        {"<Texture index=\"2000000000\" filename=\"media_fonts/t.png\"/>",
         "texture element 2 has the index 2000000000, outside 0 to 15"},
        {"", "it has no glyph"},
    };
    int fileNumber = 0;
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.body);
        // A new name each time: the engine keeps fonts by name.
        const std::string name = "media_fonts/f" + std::to_string(fileNumber++) + ".xml";
        writeFixture(name, std::string(fontHead) + entry.body + "\n</font>\n");
        // Clearing the log first makes the error count and log.lines.back() refer to this load
        // only.
        log.lines.clear();
        gui::IGUIFont* font = loadFont(name.c_str());
        ASSERT_NE(font, nullptr);
        gui::IGUIFont* builtIn = gContext.guiEnvironment->getBuiltInFont();
        if (!entry.reason)
        {
            EXPECT_NE(font, builtIn);
            // A positive width for "AB" shows the glyphs were read, not only that a font object
            // exists.
            EXPECT_GT(font->getDimension(L"AB").Width, 0u);
            EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);
            continue;
        }
        // In each refused case here, the caller gets the built-in font rather than null.
        EXPECT_EQ(font, builtIn);
        ASSERT_EQ(countLinesStartingWith("ERROR: Font \"" + name + "\" is not "), 1);
        // back() is the last line logged. It must contain the case's reason after the "is not"
        // prefix.
        EXPECT_NE(log.lines.back().find(entry.reason), std::string::npos) << log.lines.back();
    }
}

TEST_F(ArchiveGuardsTest, OversizedOrUnknownPicturesAreRefused)
{
    // The picture is only 4 pixels high, yet its width of 5000 alone passes the 4096 limit, so the
    // limit applies to each side.
    writePicture("pictures/wide.png", 5000, 4);
    writePicture("pictures/fine.png", 64, 32);
    writePicture("pictures/fine.jpg", 64, 32);
    // Text in a file named .png is refused for its content, since the message says it is no PNG or
    // JPEG picture.
    writeFixture("pictures/text.png", "this is no picture at all");
    // Sound pictures of formats the program does not ship, written by the engine's own writers.
    writePicture("pictures/fine.tga", 64, 32);
    writePicture("pictures/fine.bmp", 64, 32);

    // Pictures within the limit pass to the engine's own loaders. (The NULL driver's textures
    // keep no size: the pictures are looked at through the same loaders.)
    for (const char* file : {"pictures/fine.png", "pictures/fine.jpg"})
    {
        // Both getTexture and createImageFromFile are tried, and the image shows the true 64 x 32
        // size that the NULL driver's texture does not keep.
        EXPECT_NE(gContext.videoDriver->getTexture(file), nullptr);
        video::IImage* image = gContext.videoDriver->createImageFromFile(file);
        ASSERT_NE(image, nullptr) << file;
        EXPECT_EQ(image->getDimension(), core::dimension2du(64, 32)) << file;
        image->drop();
    }
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);

    struct Case
    {
        const char* file;
        const char* line;
    };
    const Case refused[] = {
        {"pictures/wide.png", "pictures/wide.png\" is not loaded: it is 5000 x 4 pixels, more "
                              "than the 4096 x 4096 this program loads."},
        {"pictures/text.png", "pictures/text.png\" is not loaded: it is no PNG or JPEG picture."},
        {"pictures/fine.tga", "pictures/fine.tga\" is not loaded: it is no PNG or JPEG picture."},
        {"pictures/fine.bmp", "pictures/fine.bmp\" is not loaded: it is no PNG or JPEG picture."},
    };
    for (const Case& entry : refused)
    {
        SCOPED_TRACE(entry.file);
        log.lines.clear();
        // Each refused file must log exactly one line starting with ERROR: Picture, and with the
        // log cleared, front() is checked for the expected wording.
        video::ITexture* texture = gContext.videoDriver->getTexture(entry.file);
        // The engine gets a one-pixel stand-in and never decodes the picture.
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(countLinesStartingWith("ERROR: Picture \""), 1);
        EXPECT_NE(log.lines.front().find(entry.line), std::string::npos) << log.lines.front();
        video::IImage* image = gContext.videoDriver->createImageFromFile(entry.file);
        ASSERT_NE(image, nullptr);
        // createImageFromFile also gets a 1 x 1 image for a refused file, so the guard covers both
        // ways of loading.
        EXPECT_EQ(image->getDimension(), core::dimension2du(1, 1));
        image->drop();
    }
}

// Reads a whole file as bytes. A missing file gives an empty vector, which the size check in the
// next test catches.
std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

TEST_F(ArchiveGuardsTest, DamagedArchiveEntriesAreRefusedAtMount)
{
    std::vector<unsigned char> bytes = fileBytes(HELIOVISTA_DATA_ARCHIVE);
    ASSERT_GT(bytes.size(), 1000u);
    // broken starts true, so EXPECT_FALSE shows that checkZipEntries cleared it.
    bool broken = true;
    std::vector<ArchiveEntryCheck> entries = checkZipEntries(bytes.data(), bytes.size(), broken);
    ASSERT_GT(entries.size(), 10u);
    EXPECT_FALSE(broken);
    for (const ArchiveEntryCheck& entry : entries)
        EXPECT_TRUE(entry.sound) << entry.name << ": " << entry.fault;

    // One byte changed inside the packed bytes of the sun's map.
    const ArchiveEntryCheck* sun = nullptr;
    // The loop keeps the last entry named maps/sun.xml. For any other entry the ternary leaves sun
    // unchanged.
    for (const ArchiveEntryCheck& entry : entries)
        sun = entry.name == "maps/sun.xml" ? &entry : sun;
    ASSERT_NE(sun, nullptr);
    // ZIP local header: the file name length is the little-endian 16-bit value at offset 26 and
    // the extra field length the one at 28. The fixed header is 30 bytes, so the packed data
    // starts at 30 + name + extra. With the 12-character name and no extra field, the XOR changes
    // byte headerOffset + 47.
    const size_t nameLength = bytes[sun->headerOffset + 26] | bytes[sun->headerOffset + 27] << 8;
    const size_t extraLength = bytes[sun->headerOffset + 28] | bytes[sun->headerOffset + 29] << 8;
    bytes[sun->headerOffset + 30 + nameLength + extraLength + 5] ^= 0x5a;
    const std::string damaged = fixturePath("damaged.dat");
    std::ofstream(damaged, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));

    log.lines.clear();
    // The archive still mounts with one damaged entry: damaged counts refused entries, entries
    // counts all of them, and faulty() is true.
    const ArchiveReport report = mountDataArchive(damaged.c_str());
    EXPECT_TRUE(report.found);
    EXPECT_TRUE(report.mounted);
    EXPECT_EQ(report.damaged, 1u);
    EXPECT_EQ(report.entries, static_cast<u32>(entries.size()));
    EXPECT_TRUE(report.faulty());
    EXPECT_EQ(countLinesStartingWith("ERROR: \"maps/sun.xml\" in \"" + damaged + "\" is refused: "),
              1);
    // The damaged entry is gone for every reader; the others are there.
    EXPECT_FALSE(gContext.fileSystem->existFile("maps/sun.xml"));
    EXPECT_TRUE(gContext.fileSystem->existFile("maps/earth.xml"));
    EXPECT_TRUE(gContext.fileSystem->existFile("media_fonts/SegoeUI_11px.xml"));
}

TEST_F(ArchiveGuardsTest, MissingArchiveIsReported)
{
    // A path with no file behind it gives found false and faulty() true, and logs one line with
    // the full path.
    const ArchiveReport report = mountDataArchive(fixturePath("absent.dat").c_str());
    EXPECT_FALSE(report.found);
    EXPECT_TRUE(report.faulty());
    EXPECT_TRUE(logged("ERROR: The data archive \"" + fixturePath("absent.dat") +
                       "\" is missing or cannot be read."));
}

TEST_F(ArchiveGuardsTest, MissingObjectIsLoggedOnce)
{
    // Five lookups of one missing name log a single line, and a second name gets its own line.
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(activeMap->findObject("Sun_Volume"), nullptr);
    EXPECT_EQ(activeMap->findObject("Nowhere"), nullptr);
    EXPECT_EQ(countLinesStartingWith("ERROR: object Sun_Volume not found!"), 1);
    EXPECT_EQ(countLinesStartingWith("ERROR: object Nowhere not found!"), 1);
}

} // namespace

namespace
{

// Reads a file from the source tree into a string. std::ios::binary keeps the bytes unchanged, so
// the seed files reach writeFixture as they are.
std::string sourceFile(const std::string& relativePath)
{
    std::ifstream file(std::string(HELIOVISTA_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST_F(ArchiveGuardsTest, PicturesThatBrokeTheEnginesLoadersAreHeldOff)
{
    // Found by fuzzing: a JPEG on which the engine's reader wrote past its picture, and a
    // run-length TGA whose packets overrun it (the engine's reader then corrupts the heap).
    writeFixture("pictures/overrun.jpg", sourceFile("fuzz/seeds/picture/jpeg-overrun.jpg"));
    writeFixture("pictures/overrun.tga", sourceFile("fuzz/seeds/picture/rle-overrun.tga"));
    // The JPEG is still decoded, but its width must not exceed MAX_PICTURE_SIDE.
    video::IImage* jpeg = gContext.videoDriver->createImageFromFile("pictures/overrun.jpg");
    ASSERT_NE(jpeg, nullptr);
    EXPECT_LE(jpeg->getDimension().Width, MAX_PICTURE_SIDE);
    jpeg->drop();

    log.lines.clear();
    video::IImage* tga = gContext.videoDriver->createImageFromFile("pictures/overrun.tga");
    ASSERT_NE(tga, nullptr);
    // The TGA gets the 1 x 1 image and one log line, the same refusal as any file that is no PNG
    // or JPEG.
    EXPECT_EQ(tga->getDimension(), core::dimension2du(1, 1));
    tga->drop();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("overrun.tga\" is not loaded: it is no PNG or JPEG picture."),
              std::string::npos)
        << log.lines[0];
}

} // namespace
