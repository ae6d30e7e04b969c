// Fuzz target: a bitmap font description, read as the program reads its fonts: checked first,
// then handed to the engine's font loader, then measured and drawn.
#include "core/appContext.h"
#include "fuzz/fuzzSupport.h"
#include "scene/fontFile.h"
#include "scene/pictureGuard.h"

#include <cstdint>

using namespace irr;

namespace
{

const char* const fontFile = "media_fonts/fuzz.xml";

//! A small white glyph sheet, stored under the texture file name every fuzzed font names.
void writeGlyphSheet()
{
    video::IVideoDriver* driver = gContext.videoDriver;
    video::IImage* sheet = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(64, 64));
    sheet->fill(video::SColor(255, 255, 255, 255));
    driver->writeImageToFile(sheet, fuzzPath("media_fonts/fuzz.png").c_str());
    sheet->drop();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool started = false;
    if (!started)
    {
        startFuzzDevice();
        installPictureGuard(gContext.videoDriver);
        writeFuzzText(fontFile, "<font type=\"bitmap\"/>");
        writeGlyphSheet();
        mountFuzzFolder();
        started = true;
    }
    writeFuzzFile(fontFile, data, size);

    gui::IGUIEnvironment* environment = gContext.guiEnvironment;
    gui::IGUIFont* font = loadFont(fontFile);
    fuzzCheck(font != nullptr, "a font is always given back");
    fuzzCheck(!checkLoadedFont(font), "the font given back can measure and draw");
    // What the interface does with a font: measure, draw and hit-test a line.
    const wchar_t* line = L"Heliovista 1234 \xe4\xf6\xfc\xdf ~\x7f\xff";
    const core::dimension2du extent = font->getDimension(line);
    font->draw(line, core::rect<s32>(0, 0, 400, 40), video::SColor(255, 255, 255, 255), true, true);
    font->getCharacterFromPos(line, static_cast<s32>(extent.Width / 2));
    font->getKerningWidth(L"A", L"V");
    if (font != environment->getBuiltInFont())
        environment->removeFont(font);
    gContext.videoDriver->removeAllTextures();
    return 0;
}
