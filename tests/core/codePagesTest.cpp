// Unmapping a library's resident code must give its pages back and lose nothing: the code comes
// back from the file when it runs again, and a mapping changed after loading is never touched.
#include "core/codePages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

constexpr std::size_t PAGES = 16;

//! The resident kilobytes of the mapping that starts at the address, from /proc/self/smaps;
//! -1 when there is no such mapping.
long residentKb(const void* start)
{
    FILE* smaps = std::fopen("/proc/self/smaps", "r");
    if (!smaps)
        return -1;
    char line[1024];
    bool inMapping = false;
    long kb = -1;
    while (std::fgets(line, sizeof(line), smaps))
    {
        unsigned long begin = 0;
        unsigned long end = 0;
        if (std::sscanf(line, "%lx-%lx ", &begin, &end) == 2)
            inMapping = begin == reinterpret_cast<unsigned long>(start);
        else if (inMapping && std::sscanf(line, "Rss: %ld kB", &kb) == 1)
            break;
    }
    std::fclose(smaps);
    return inMapping ? kb : -1;
}

//! A file of PAGES pages, page n filled with the byte n + 1, mapped read-only and executable
//! (as a library's code is); the file's name is unique to the test.
class CodePagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        char pattern[] = "/tmp/hv-code-pages-XXXXXX";
        const int file = mkstemp(pattern);
        ASSERT_GE(file, 0);
        path = pattern;
        for (std::size_t n = 0; n < PAGES; ++n)
        {
            const std::string bytes(page, static_cast<char>(n + 1));
            ASSERT_EQ(write(file, bytes.data(), page), static_cast<ssize_t>(page));
        }
        void* mapped = mmap(nullptr, PAGES * page, PROT_READ | PROT_EXEC, MAP_PRIVATE, file, 0);
        close(file);
        if (mapped == MAP_FAILED)
            GTEST_SKIP() << "this system refuses executable mappings of " << path << ": "
                         << std::strerror(errno);
        code = static_cast<unsigned char*>(mapped);
    }

    void TearDown() override
    {
        if (code)
            munmap(code, PAGES * page);
        if (!path.empty())
            std::remove(path.c_str());
    }

    //! Reads every page, so that all of them are resident; the sum of their first bytes.
    unsigned touchAll() const
    {
        unsigned sum = 0;
        for (std::size_t n = 0; n < PAGES; ++n)
            sum += static_cast<const volatile unsigned char*>(code)[n * page];
        return sum;
    }

    std::string fileName() const { return path.substr(path.rfind('/') + 1); }

    std::size_t page = 0;
    std::string path;
    unsigned char* code = nullptr;
};

TEST_F(CodePagesTest, ResidentCodeIsGivenBackAndReadsFromTheFileAgain)
{
    const unsigned sum = touchAll();
    ASSERT_EQ(residentKb(code), static_cast<long>(PAGES * page / 1024));

    EXPECT_EQ(releaseLibraryCodePages(fileName().c_str()), PAGES * page);
    EXPECT_EQ(residentKb(code), 0);

    EXPECT_EQ(touchAll(), sum);
    EXPECT_EQ(code[PAGES * page - 1], PAGES);
}

TEST_F(CodePagesTest, AMappingChangedAfterLoadingKeepsItsPages)
{
    // As a library whose code the loader relocated: made writable, written, then read-only
    // and executable again.
    ASSERT_EQ(mprotect(code, PAGES * page, PROT_READ | PROT_WRITE), 0);
    code[0] = 0xEE;
    ASSERT_EQ(mprotect(code, PAGES * page, PROT_READ | PROT_EXEC), 0);
    touchAll();

    releaseLibraryCodePages(fileName().c_str());
    EXPECT_EQ(code[0], 0xEE);
    EXPECT_EQ(residentKb(code), static_cast<long>(PAGES * page / 1024));
}

TEST_F(CodePagesTest, NamesOfNoLoadedLibraryReleaseNothing)
{
    touchAll();
    for (const char* name : {"", "no-library-is-called-this"})
        EXPECT_EQ(releaseLibraryCodePages(name), 0u) << name;
    EXPECT_EQ(residentKb(code), static_cast<long>(PAGES * page / 1024));
}

} // namespace
