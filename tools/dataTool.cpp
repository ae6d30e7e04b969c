// hv_datatool: builds the program's data archive "data.dat".
//
// usage: hv_datatool <archive> <data folder> <textures folder> <fonts folder> <staging folder>
//
// The text sources (maps and descriptions) are packed as they stand; every picture and font
// is generated here from the planetary maps and fonts that the system provides.

#include "dataTool.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <irrlicht.h>

using namespace irr;

namespace
{

void packTextSources(ToolContext& ctx)
{
    namespace fs = std::filesystem;
    const fs::path maps = fs::path(ctx.dataDir) / "maps";
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(maps, error))
        if (entry.is_regular_file() && entry.path().extension() == ".xml")
            files.push_back(entry.path());
    if (error || files.empty())
    {
        fail(ctx, "no map files in %s", maps.c_str());
        return;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        std::vector<unsigned char> bytes;
        if (!readWholeFile(file.string(), bytes))
            fail(ctx, "cannot read %s", file.c_str());
        else
            ctx.zip.addFile("maps/" + file.filename().string(), bytes);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
    {
        std::fprintf(stderr,
                     "usage: %s <archive> <data folder> <textures folder> "
                     "<fonts folder> <staging folder>\n",
                     argv[0]);
        return 2;
    }
    ToolContext ctx;
    ctx.dataDir = argv[2];
    ctx.texturesDir = argv[3];
    ctx.fontsDir = argv[4];
    ctx.stageDir = argv[5];

    SIrrlichtCreationParameters params;
    params.DriverType = video::EDT_NULL;
    params.LoggingLevel = ELL_WARNING;
    ctx.device = createDeviceEx(params);
    if (!ctx.device)
    {
        std::fprintf(stderr, "hv_datatool: cannot create the engine's NULL device\n");
        return 1;
    }

    packTextSources(ctx);
    makePlanetPictures(ctx);
    makeCloudPictures(ctx);
    makeInterfacePictures(ctx);
    makeFonts(ctx);
    makeIcons(ctx);
    makeSkyCatalogue(ctx);

    ctx.device->drop();
    if (ctx.failed || !ctx.zip.write(argv[1]))
    {
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
