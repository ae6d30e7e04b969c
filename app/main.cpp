#include "app/startup.h"
#include "sky/ephemeris.h"

#include <cstdio>
#include <cstring>

namespace
{

const char* const helpText =
    "Usage: heliovista [--positions \"YYYY-MM-DD HH:MM:SS\" | --version | --help]\n"
    "Without options: opens the window on the solar system.\n"
    "  --positions \"YYYY-MM-DD HH:MM:SS\"\n"
    "      Prints, for that UTC moment and without opening a window, one line per planet and\n"
    "      Pluto from Mercury out: the name, the heliocentric ecliptic longitude and latitude\n"
    "      in degrees (J2000 ecliptic and equinox) and the true distance from the Sun in\n"
    "      astronomical units. The date is in the Gregorian calendar, also before its start\n"
    "      in 1582.\n"
    "  --version\n"
    "      Prints the program's name and version.\n"
    "  --help\n"
    "      Prints this text.\n";

//! The command-line queries; the exit status: 0 done, 2 for a command line it cannot read.
int runQuery(int argc, char** argv)
{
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
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
    {
        std::fputs("heliovista " HELIOVISTA_VERSION "\n", stdout);
        return 0;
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
    if (argc > 1)
        return runQuery(argc, argv);
    tuneMemoryAllocator();
    return runHeliovista();
}
