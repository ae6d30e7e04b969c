// An archive whose Impact font has a glyph without its character: the engine's font loader
// ends the program on such a description, so every text drawn in that font (the time-speed
// panel, its PAUSED, REVERSE and REAL TIME marks, the REC mark) must get the built-in font.
#include "tests/support/programUnderTest.h"
#include "tools/zipWriter.h"

#include <gtest/gtest.h>
#include <irrlicht.h>
#include <string>
#include <vector>

using namespace irr;

namespace
{

// In an 800 by 600 window: the box the PAUSED mark is centred in under the time-speed
// buttons, and the REC mark.
constexpr int PAUSED_X1 = 700, PAUSED_Y1 = 380, PAUSED_X2 = 800, PAUSED_Y2 = 405;
constexpr int REC_X1 = 6, REC_Y1 = 52, REC_X2 = 116, REC_Y2 = 70;

//! Copies the archive, each Impact font description given a first glyph without its
//! character; the number of fonts so broken.
int copyWithBrokenImpactFonts(const std::string& from, const std::string& to)
{
    IrrlichtDevice* device = createDevice(video::EDT_NULL);
    if (!device)
        return 0;
    device->getLogger()->setLogLevel(ELL_NONE);
    io::IFileSystem* files = device->getFileSystem();
    int broken = 0;
    ZipWriter zip;
    if (files->addFileArchive(from.c_str(), false, false, io::EFAT_ZIP))
    {
        const io::IFileList* list = files->getFileArchive(0)->getFileList();
        for (u32 i = 0; i < list->getFileCount(); ++i)
        {
            if (list->isDirectory(i))
                continue;
            const std::string name = list->getFullFileName(i).c_str();
            io::IReadFile* file = files->createAndOpenFile(name.c_str());
            if (!file)
                continue;
            std::vector<unsigned char> bytes(static_cast<size_t>(file->getSize()));
            file->read(bytes.data(), static_cast<u32>(bytes.size()));
            file->drop();
            if (name.rfind("media_fonts/Impact_", 0) == 0 && name.size() > 4 &&
                name.compare(name.size() - 4, 4, ".xml") == 0)
            {
                std::string text(bytes.begin(), bytes.end());
                const size_t glyph = text.find("<c ");
                if (glyph != std::string::npos)
                {
                    text.insert(glyph, "<c r=\"0, 0, 8, 12\" />\n");
                    bytes.assign(text.begin(), text.end());
                    ++broken;
                }
            }
            zip.addFile(name, bytes);
        }
    }
    device->drop();
    return broken > 0 && zip.write(to) ? broken : 0;
}

//! Pixels in the rectangle brighter than the colour limit in every channel.
int brightPixels(const Capture& picture, int x1, int y1, int x2, int y2)
{
    int count = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
        {
            const std::uint32_t p = picture.pixel(x, y);
            count += ((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) > 200 && (p & 0xff) > 200;
        }
    return count;
}

//! Pixels of the REC mark's red in the rectangle.
int redPixels(const Capture& picture, int x1, int y1, int x2, int y2)
{
    int count = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
        {
            const std::uint32_t p = picture.pixel(x, y);
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            count += r > 150 && g < 100 && b < 100 ? 1 : 0;
        }
    return count;
}

int countInLog(const std::string& log, const std::string& text)
{
    int count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

TEST(BrokenFontEndToEnd, ABrokenImpactFontStartsAndDrawsEveryMarkInTheBuiltInFont)
{
    ProgramUnderTest program;
    ASSERT_GT(copyWithBrokenImpactFonts(HELIOVISTA_DATA_ARCHIVE, program.ownArchivePath()), 0);
    ASSERT_TRUE(startAndSettle(program));
    const std::string started = program.logText();
    EXPECT_GT(countInLog(started, "ERROR: Font \"media_fonts/Impact_11px.xml\" is not read: "), 0)
        << started;
    const Capture running = program.capture();
    running.saveArtefact("broken_font_running");

    // 0 pauses the clock: the PAUSED mark appears under the time-speed buttons.
    program.key("0");
    sleepSeconds(0.5);
    ASSERT_TRUE(program.running()) << program.logText();
    const Capture paused = program.capture();
    paused.saveArtefact("broken_font_paused");
    EXPECT_GT(brightPixels(paused, PAUSED_X1, PAUSED_Y1, PAUSED_X2, PAUSED_Y2),
              brightPixels(running, PAUSED_X1, PAUSED_Y1, PAUSED_X2, PAUSED_Y2) + 10);

    // T records a time-lapse: the REC mark shows in the window while it runs.
    Capture recording;
    ASSERT_TRUE(recordTimeLapse(program, 1.5, recording));
    recording.saveArtefact("broken_font_recording");
    EXPECT_GT(redPixels(recording, REC_X1, REC_Y1, REC_X2, REC_Y2), 10);

    ASSERT_TRUE(program.running()) << program.logText();
    EXPECT_EQ(program.closeAndWait(), 0) << program.logText();
}

} // namespace
