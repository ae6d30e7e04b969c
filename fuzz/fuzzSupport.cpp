/*
 * Sets up the shared fuzzing state: one NULL-driver device whose interfaces fill gContext, and one
 * mkdtemp folder that holds every file an input is written to. startFuzzDevice must run first,
 * since fuzzPath builds every path from the folder name it stores. fuzzCheck aborts, so a broken
 * guarantee ends the run.
 */
#include "fuzz/fuzzSupport.h"

#include "core/appContext.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <irrlicht.h>

using namespace irr;

namespace
{

std::string folder;

void removeFolder()
{
    std::error_code ignored;
    // Skips removal when no folder was created, so remove_all never gets an empty path.
    if (!folder.empty())
        std::filesystem::remove_all(folder, ignored);
}

} // namespace

void startFuzzDevice()
{
    IrrlichtDevice* device = createDevice(video::EDT_NULL, core::dimension2d<u32>(800, 600));
    if (!device)
    {
        std::fprintf(stderr, "fuzz: the NULL device could not be created\n");
        std::abort();
    }
    cacheEngineInterfaces(gContext, device);
    // Log lines are still formatted by logMessage; the logger only drops them.
    gContext.logger->setLogLevel(ELL_NONE);

    // mkdtemp replaces the six X characters in place, so pattern then names the created folder.
    char pattern[] = "/tmp/heliovista-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
    {
        std::fprintf(stderr, "fuzz: no private folder\n");
        std::abort();
    }
    folder = pattern;
    std::atexit(removeFolder);
}

std::string fuzzPath(const std::string& relativePath)
{
    return folder + "/" + relativePath;
}

void writeFuzzFile(const std::string& relativePath, const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = fuzzPath(relativePath);
    std::filesystem::create_directories(path.parent_path());
    // Truncation keeps a shorter input from leaving the tail of the previous one behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void writeFuzzText(const std::string& relativePath, const std::string& text)
{
    writeFuzzFile(relativePath, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void mountFuzzFolder()
{
    gContext.fileSystem->addFileArchive(folder.c_str(), false, false, io::EFAT_FOLDER);
}

void fuzzCheck(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz: broken guarantee: %s\n", what);
    std::abort();
}
