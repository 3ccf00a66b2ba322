// zt-log: looks at, checks, summarises, exports and converts the monitor's log files and the
// captures of other receivers from the command line, reading them with the program's own replay
// reader and receiver readers, so that it sees every file exactly as the program does.

#include "app/program_version.h"
#include "tools/zt-log/commands.h"

#include <cstdio>
#include <string>

namespace {

const char* USAGE = R"(Usage: zt-log COMMAND FILE [OPTION]...
Looks at a log file of the monitor, read exactly as replay reads it, or at a capture of NMEA
0183 sentences or of gpsd's JSON reports, read as the live link reads that receiver (the kind
found from the content, never from the name).

  dump FILE [--from N] [--count N]       one line per record with its decoded values
  check FILE                             report damaged records; exit 1 when there are any
                                         (of NMEA sentences: those refused, and why)
  stats FILE [--truth LAT LON ALT]       mean position, standard deviations, CEP, 2DRMS
  export FILE --format gpx|csv|kml [-o OUT]   the track for other programs
  convert CAPTURE LOG                    a capture written as a log of the monitor

"zt-log COMMAND --help" tells more of each; "zt-log --version" the version. Exit status: 0 done, 1 a problem found in the log
or a failure, 2 bad usage.
)";

} // namespace

int main(int argc, char** argv) {
    using namespace zt::ztlog;
    if (argc < 2) {
        std::fputs(USAGE, stderr);
        return EXIT_USAGE;
    }
    const std::string command = argv[1];
    const Args args(argv + 2, argv + argc);
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(USAGE, stdout);
        return EXIT_OK;
    }
    if (command == "--version") {
        std::fputs(zt::versionLine("zt-log").c_str(), stdout);
        return EXIT_OK;
    }
    if (command == "dump")
        return dumpCommand(args);
    if (command == "check")
        return checkCommand(args);
    if (command == "stats")
        return statsCommand(args);
    if (command == "export")
        return exportCommand(args);
    if (command == "convert")
        return convertCommand(args);
    std::fprintf(stderr, "zt-log: no command \"%s\" (try zt-log --help)\n", command.c_str());
    return EXIT_USAGE;
}
