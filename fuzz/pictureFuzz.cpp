// Fuzz target: a picture, loaded as the program loads textures, under each of the names the
// archive uses (PNG, JPEG) and one it does not (TGA, which the guard refuses): the guard first,
// then the engine's PNG loader or the program's JPEG reader.
#include "core/appContext.h"
#include "fuzz/fuzzSupport.h"
#include "scene/pictureGuard.h"

#include <cstdint>

using namespace irr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const char* const pictureFiles[] = {"pictures/fuzz.png", "pictures/fuzz.jpg",
                                               "pictures/fuzz.tga"};
    static bool started = false;
    if (!started)
    {
        startFuzzDevice();
        installPictureGuard(gContext.videoDriver);
        for (const char* file : pictureFiles)
            writeFuzzText(file, "");
        mountFuzzFolder();
        started = true;
    }

    video::IVideoDriver* driver = gContext.videoDriver;
    for (const char* file : pictureFiles)
    {
        writeFuzzFile(file, data, size);
        // The way textures are made, and the loaders alone (the NULL driver's textures keep no
        // size of their own).
        if (video::ITexture* texture = driver->getTexture(file))
            driver->removeTexture(texture);
        video::IImage* image = driver->createImageFromFile(file);
        if (!image)
            continue;
        const core::dimension2du extent = image->getDimension();
        fuzzCheck(extent.Width <= MAX_PICTURE_SIDE && extent.Height <= MAX_PICTURE_SIDE,
                  "no picture is larger than the guard's limit");
        image->drop();
    }
    return 0;
}
