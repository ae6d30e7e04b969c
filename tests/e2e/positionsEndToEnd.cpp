/*
 * Runs the built program as a child process through the shell with DISPLAY unset, collects its
 * exit status, stdout and stderr through temporary files, and checks its command-line behaviour.
 * The first test checks the nine lines that --positions prints for a fixed date: each line's name
 * and ranges, and then the whole text against skyPositionsReport computed in this process for the
 * same date. The other tests check that bad or extra arguments to --positions, --date, --help and
 * --version, and unknown options, end with status 2 and a single stderr line, while --help and
 * --version alone succeed. runProgram builds its file names only from the process id, so runs
 * within one process must come one after another.
 */
#include "sky/ephemeris.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// status is the child's exit code, or -1 when it did not exit normally (for example, when a signal
// ended it).
struct ProgramRun
{
    int status;
    std::string out, err;
};

std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

//! Runs the program with the arguments (already quoted for the shell) and no X display, so that
//! a window could not open.
ProgramRun runProgram(const std::string& arguments)
{
    // With process id 4321 the outputs go to /tmp/hv_positions_4321.out and
    // /tmp/hv_positions_4321.err.
    const std::string base = "/tmp/hv_positions_" + std::to_string(getpid());
    // Only the program path is single-quoted here; the arguments are pasted in as given, so
    // callers quote them for the shell.
    const std::string command = "env -u DISPLAY '" + std::string(HELIOVISTA_PROGRAM) + "' " +
                                arguments + " >" + base + ".out 2>" + base + ".err";
    // The value std::system returns is a wait status, so WIFEXITED and WEXITSTATUS are needed to
    // get the exit code from it.
    const int raw = std::system(command.c_str());
    ProgramRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(base + ".out"),
                   readFile(base + ".err")};
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return run;
}

int countLines(const std::string& text)
{
    int lines = 0;
    // Counts newline characters, so a final line without a trailing newline is not counted: "a\nb"
    // gives 1.
    for (char c : text)
        lines += c == '\n';
    return lines;
}

} // namespace

TEST(PositionsEndToEnd, AGoodDatePrintsNineBodiesWithoutAWindow)
{
    const ProgramRun run = runProgram("--positions '2026-12-16 18:18:00'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(countLines(run.out), 9) << run.out;
    std::istringstream lines(run.out);
    const char* names[] = {"Mercury", "Venus",  "Earth",   "Mars", "Jupiter",
                           "Saturn",  "Uranus", "Neptune", "Pluto"};
    for (const char* expected : names)
    {
        std::string name;
        // Each start value lies outside the range checked below, so a line that fails to parse
        // fails the checks instead of passing them.
        double longitude = -1, latitude = 99, distance = 0;
        lines >> name >> longitude >> latitude >> distance;
        EXPECT_EQ(name, expected);
        EXPECT_GE(longitude, 0);
        EXPECT_LT(longitude, 360);
        EXPECT_LT(std::abs(latitude), 20);
        EXPECT_GT(distance, 0.3);
        // Earth in mid-December stands opposite the Sun, which is in Sagittarius.
        if (name == "Earth")
        {
            EXPECT_GT(longitude, 60);
            EXPECT_LT(longitude, 90);
        }
    }
    // The very figures the scene is placed by: the data tests check the nodes against them.
    double date = 0;
    ASSERT_TRUE(parseUtcDateTime("2026-12-16 18:18:00", &date));
    // Compared byte for byte, so number formatting and line order must match the in-process report
    // exactly.
    EXPECT_EQ(run.out, skyPositionsReport(date));
}

TEST(PositionsEndToEnd, ABadDateFailsWithOneLineNamingTheForm)
{
    // Cases: an impossible day, a date without its time, an extra argument, and no value at all.
    for (const char* arguments : {"--positions '2026-02-30 12:00:00'", "--positions '2026-12-16'",
                                  "--positions '2026-12-16 18:18:00' extra", "--positions"})
    {
        const ProgramRun run = runProgram(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_EQ(countLines(run.err), 1) << arguments << ": " << run.err;
        EXPECT_NE(run.err.find("\"YYYY-MM-DD HH:MM:SS\""), std::string::npos) << run.err;
    }
    const ProgramRun help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--positions"), std::string::npos);
    EXPECT_NE(help.out.find("--date"), std::string::npos);
    EXPECT_NE(help.out.find("--help"), std::string::npos);
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    const ProgramRun version = runProgram("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("heliovista [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(runProgram("--version extra").status, 2);
    const ProgramRun unknown = runProgram("--fly");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--fly"), std::string::npos);
    // An argument after --help is named as the extra one; --help itself is no unknown option.
    const ProgramRun extra = runProgram("--help extra");
    EXPECT_EQ(extra.status, 2);
    EXPECT_EQ(extra.out, "");
    // The whole stderr text is fixed, including the program name prefix and the trailing newline.
    EXPECT_EQ(extra.err, "heliovista: --help takes no argument; \"extra\" is extra\n");
}

TEST(PositionsEndToEnd, AStartDateThatCannotBeReadEndsBeforeAnyWindowWithOneLine)
{
    // Malformed, impossible (no 29 February in 2023, no month 13, no hour 24) and incomplete.
    for (const char* arguments :
         {"--date '2023-02-29 12:00:00'", "--date '2023-13-01 00:00:00'",
          "--date '2023-01-01 24:00:00'", "--date 2023-01-01", "--date 'yesterday noon'",
          "--date '2023-01-01 12:00:00' extra", "--date"})
    {
        const ProgramRun run = runProgram(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_EQ(countLines(run.err), 1) << arguments << ": " << run.err;
        EXPECT_NE(run.err.find("--date"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("\"YYYY-MM-DD HH:MM:SS\""), std::string::npos) << run.err;
    }
}
