// Fuzz target: the settings file reader on arbitrary bytes. Besides memory errors it checks
// that every setting read stays within what the reader accepts, and that the ten-line file the
// Options window would write for those settings reads back to the same settings.
#include "core/settings.h"
#include "fuzz/fuzzSupport.h"

#include <cstdint>
#include <irrlicht.h>
#include <optional>

using namespace irr;

namespace
{

void checkAccepted(const Settings& settings)
{
    fuzzCheck(settings.width >= 1 && settings.height >= 1, "window size at least 1");
    fuzzCheck(settings.bitsPerPixel == 16 || settings.bitsPerPixel == 24 ||
                  settings.bitsPerPixel == 32,
              "colour depth 16, 24 or 32");
    fuzzCheck(settings.screenshotQuality >= 1 && settings.screenshotQuality <= 100,
              "screenshot quality 1..100");
    fuzzCheck(settings.driverType >= video::EDT_NULL && settings.driverType <= video::EDT_OPENGL,
              "known driver type");
}

bool sameSavedSettings(const Settings& a, const Settings& b)
{
    return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel &&
           a.fullscreen == b.fullscreen && a.antialias == b.antialias && a.vsync == b.vsync &&
           a.backgroundRendering == b.backgroundRendering &&
           a.screenshotWithoutGui == b.screenshotWithoutGui &&
           a.screenshotQuality == b.screenshotQuality && a.interfaceScale == b.interfaceScale;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool started = false;
    if (!started)
    {
        startFuzzDevice();
        started = true;
    }
    const std::string file = fuzzPath("config.dat");
    writeFuzzFile("config.dat", data, size);

    const std::optional<Settings> read = loadConfig(file.c_str());
    fuzzCheck(read.has_value(), "a plain file is read");
    const Settings settings = read.value_or(Settings());
    checkAccepted(settings);

    const core::stringc saved = formatConfigText(settings);
    writeFuzzText("config.dat", saved.c_str());
    const std::optional<Settings> reread = loadConfig(file.c_str());
    fuzzCheck(reread && sameSavedSettings(settings, *reread), "a saved file reads back the same");
    return 0;
}
