// The settings file is whatever the user left in the working directory: a pipe, a device, a
// folder, a huge or binary file. None of them may hold up the start or flood the log.
#include "core/appContext.h"
#include "core/settings.h"
#include "tests/support/nullDevice.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace irr;

namespace
{

class ConfigFileKindsTest : public NullDeviceTest
{
protected:
    //! Reads the settings file in a child process, so that a reader that blocks or spins for
    //! ever fails the test instead of hanging it. True when the child finished within the
    //! time; its log lines and width are passed back through a pipe.
    bool readWithin(double seconds, int& width, std::vector<std::string>& lines)
    {
        int channel[2];
        if (pipe(channel) != 0)
            return false;
        const pid_t child = fork();
        if (child == 0)
        {
            close(channel[0]);
            log.lines.clear();
            const Settings settings =
                loadConfig(fixturePath("config.dat").c_str()).value_or(Settings());
            std::string report = std::to_string(settings.width) + "\n";
            for (const std::string& line : log.lines)
                report += line + "\n";
            const ssize_t ignored = write(channel[1], report.data(), report.size());
            (void)ignored;
            _exit(0);
        }
        close(channel[1]);
        bool finished = false;
        for (double waited = 0; waited < seconds && !finished; waited += 0.05)
        {
            finished = waitpid(child, nullptr, WNOHANG) == child;
            if (!finished)
                usleep(50000);
        }
        if (!finished)
        {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            close(channel[0]);
            return false;
        }
        std::string report;
        char buffer[4096];
        for (ssize_t got; (got = ::read(channel[0], buffer, sizeof(buffer))) > 0;)
            report.append(buffer, static_cast<size_t>(got));
        close(channel[0]);
        std::istringstream text(report);
        std::string line;
        std::getline(text, line);
        width = std::atoi(line.c_str());
        while (std::getline(text, line))
            lines.push_back(line);
        return true;
    }
};

TEST_F(ConfigFileKindsTest, OnlyAPlainFileIsRead)
{
    struct Case
    {
        const char* kind;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"pipe without a writer", [](const std::string& path) { mkfifo(path.c_str(), 0644); }},
        {"link to an endless device",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.kind);
        std::filesystem::remove_all(fixturePath("config.dat"));
        entry.make(fixturePath("config.dat"));
        int width = 0;
        std::vector<std::string> lines;
        ASSERT_TRUE(readWithin(5.0, width, lines)) << "the reader did not come back";
        EXPECT_EQ(width, 800);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "ERROR: \"" + fixturePath("config.dat") +
                                "\" is not a plain file; it is not read.");
    }
}

TEST_F(ConfigFileKindsTest, HugeFileIsCutAndItsFaultsCounted)
{
    // Four megabytes of unknown words, with a setting at the very start and one far beyond
    // the limit.
    {
        std::ofstream file(fixturePath("config.dat"), std::ios::binary);
        file << "width 1024\n";
        for (int i = 0; i < 400000; ++i)
            file << "bogus0000\n";
        file << "height 700\n";
    }
    int width = 0;
    std::vector<std::string> lines;
    ASSERT_TRUE(readWithin(20.0, width, lines));
    EXPECT_EQ(width, 1024);
    const std::string name = "\"" + fixturePath("config.dat") + "\"";
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(),
              "ERROR: " + name +
                  " is larger than 65536 bytes; only its first 65536 bytes are read.");
    EXPECT_LE(lines.size(), 12u) << "one line per fault floods the log";
    EXPECT_EQ(lines.back().rfind("ERROR: " + name + " has ", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find(" more faults that are not listed."), std::string::npos);
}

TEST_F(ConfigFileKindsTest, ReadingStopsAtAZeroByte)
{
    writeFixture("config.dat", std::string("width 1024\n\0height 700\n", 23));
    log.lines.clear();
    const std::optional<Settings> settings = loadConfig(fixturePath("config.dat").c_str());
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->width, 1024);
    EXPECT_EQ(settings->height, 600);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "ERROR: \"" + fixturePath("config.dat") +
                                "\" holds a zero byte at offset 11; reading stops there.");
}

} // namespace
