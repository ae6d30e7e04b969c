/*
 * Reads the command line first: with arguments, runQuery either ends the run itself (help,
 * version, printed positions or a usage error) or returns -1 to open the window, possibly with a
 * start moment. The allocator is tuned and the program run only on that window path, so the text
 * queries never grow the heap for start-up.
 */
#include "app/startup.h"
#include "core/simClock.h"
#include "sky/ephemeris.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace
{

// Printed whole by --help; each option it lists is matched in runQuery as the exact first
// argument.
const char* const helpText =
    "Usage: heliovista [--date \"YYYY-MM-DD HH:MM:SS\" | --positions \"YYYY-MM-DD HH:MM:SS\" |\n"
    "                  --version | --help]\n"
    "Without options: opens the window on the solar system, its clock starting now.\n"
    "  --date \"YYYY-MM-DD HH:MM:SS\"\n"
    "      Opens the window with the simulated clock starting at that UTC moment.\n"
    "  --positions \"YYYY-MM-DD HH:MM:SS\"\n"
    "      Prints, for that UTC moment and without opening a window, one line per planet and\n"
    "      Pluto from Mercury out: the name, the heliocentric ecliptic longitude and latitude\n"
    "      in degrees (J2000 ecliptic and equinox) and the true distance from the Sun in\n"
    "      astronomical units. The date is in the Gregorian calendar, also before its start\n"
    "      in 1582. Pluto is approximate outside 1885 to 2099 (placed from mean orbital\n"
    "      elements there).\n"
    "  --version\n"
    "      Prints the program's name and version.\n"
    "  --help\n"
    "      Prints this text.\n";

//! The command-line queries; the exit status: 0 done, 2 for a command line it cannot read, -1
//! when the window is to open (with the start date, when one is given, in startUnixSeconds).
int runQuery(int argc, char** argv, std::optional<double>& startUnixSeconds)
{
    // --help is matched before the argument count is checked, so an extra word after it is
    // reported as extra rather than as an unknown option.
    if (std::strcmp(argv[1], "--help") == 0)
    {
        if (argc > 2)
        {
            std::fprintf(stderr, "heliovista: --help takes no argument; \"%s\" is extra\n",
                         argv[2]);
            return 2;
        }
        std::fputs(helpText, stdout);
        return 0;
    }
    // A --version followed by anything fails this test and the later ones, and ends in the
    // unknown-option message.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
    {
        std::fputs("heliovista " HELIOVISTA_VERSION "\n", stdout);
        return 0;
    }
    if (std::strcmp(argv[1], "--date") == 0)
    {
        // julianDate is read only after parseUtcDateTime succeeds; its offset from the Unix epoch
        // in days, times 86400, gives seconds: 1.5 days past the epoch gives 129600.
        double julianDate = 0;
        // The count test refuses a missing date, and an unquoted date and time, which arrive as
        // two arguments (argc 4).
        if (argc != 3 || !parseUtcDateTime(argv[2], &julianDate))
        {
            std::fprintf(stderr, "heliovista: --date takes one UTC date in the form "
                                 "\"YYYY-MM-DD HH:MM:SS\"\n");
            return 2;
        }
        // Whole seconds: the Julian date carries the parsed second with a rounding error.
        startUnixSeconds = std::round((julianDate - UNIX_EPOCH_JULIAN_DATE) * 86400.0);
        return -1;
    }
    if (std::strcmp(argv[1], "--positions") == 0)
    {
        double julianDate = 0;
        if (argc != 3 || !parseUtcDateTime(argv[2], &julianDate))
        {
            std::fprintf(stderr, "heliovista: --positions takes one UTC date in the form "
                                 "\"YYYY-MM-DD HH:MM:SS\"\n");
            return 2;
        }
        std::fputs(skyPositionsReport(julianDate).c_str(), stdout);
        return 0;
    }
    std::fprintf(stderr, "heliovista: unknown option \"%s\"; heliovista --help lists the options\n",
                 argv[1]);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<double> startUnixSeconds;
    if (argc > 1)
    {
        const int status = runQuery(argc, argv, startUnixSeconds);
        // 0 and 2 end the process with that status; only -1 goes on to open the window.
        if (status >= 0)
            return status;
    }
    const StartupHeap heap = tuneMemoryAllocator();
    return runHeliovista(startUnixSeconds, heap);
}
