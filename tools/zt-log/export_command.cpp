// zt-log export: the track of a log's or a capture's positions as GPX, CSV or KML.

#include "common/track/output_file.h"
#include "common/track/track_writer.h"
#include "link/track_records.h"
#include "tools/zt-log/command_line.h"
#include "tools/zt-log/commands.h"
#include "tools/zt-log/log_scan.h"
#include "tools/zt-log/record_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zt::ztlog {
namespace {

const char* HELP = R"(Usage: zt-log export FILE --format gpx|csv|kml [-o OUT]
Writes the track of a log file: one point per position record that replay shows, in file
order, with the UTC time of the latest date and time record before it (when there is one and
it holds a real date). Coordinates are written with nine decimals of a degree. A receiver other
than the native one adds what it gave with the position: the altitude above mean sea level,
speed, course, satellites used and HDOP. A capture (NMEA sentences, gpsd's reports; the kind
found from its content) is read as the live link reads that receiver: one point per fix epoch.

  --format gpx   GPX 1.1: one track, one segment (<ele>, <sat>, <hdop>; speed and course as
                 extensions)
  --format csv   record,time,latitude,longitude (time in ISO 8601, empty when none), and
                 altitude,speed,course,satellites,hdop for another receiver's log
  --format kml   KML 2.2: a gx:Track of the points with times (a LineString for points
                 without), with their altitudes
  -o, --output OUT   write to OUT (it appears when the export is complete), not standard output
  --help         show this text

Exit status: 0 written, 1 the log cannot be read or OUT cannot be written, 2 bad usage.
)";

// Keeps what follows the last slash: "logs/a.bin" gives "a.bin", and a name without a slash is
// kept whole.
std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// The chain is LogScan to readShownRecords to TrackRecords to the track writer to the output
// stream, one record at a time, so the track is not gathered here first. The writer needs begin
// before the records and end after them, and the commit comes last.
int exportCommand(const Args& args) {
    const std::string command = "export";
    const CommandStart start =
        startCommand(command, args, {{"--format", "", 1}, {"--output", "-o", 1}}, HELP);
    if (start.done)
        return *start.done;
    const Arguments& arguments = start.arguments;
    const std::string& file = start.file;
    if (!arguments.has("--format"))
        return usageError(command, "--format gpx, csv or kml is needed");
    const std::string& formatName = arguments.values("--format")[0];
    // Has no value until one of the names matches; an unknown name returns, so it is set wherever
    // it is used.
    TrackFormat format;
    if (formatName == "gpx")
        format = TrackFormat::gpx;
    else if (formatName == "csv")
        format = TrackFormat::csv;
    else if (formatName == "kml")
        format = TrackFormat::kml;
    else
        return usageError(command, "no format \"" + formatName + "\": gpx, csv or kml");
    // An empty name stands for standard output from here on, in the checks and in the messages.
    const std::string outPath = arguments.has("--output") ? arguments.values("--output")[0] : "";
    // Compared before anything is opened, because committing the output over the log would replace
    // the file the scan reads. Standard output has no name to compare.
    if (!outPath.empty() && sameFile(outPath, file)) {
        std::fprintf(stderr, "zt-log: %s: the export would overwrite the log itself\n",
                     outPath.c_str());
        return EXIT_PROBLEM;
    }

    LogScan scan;
    // The log is opened before the output, so a file that cannot be read leaves no output begun.
    if (!openLog(scan, file))
        return EXIT_PROBLEM;
    OutputFile output;
    if (!output.open(outPath)) {
        std::fprintf(stderr, "zt-log: %s: cannot create: %s\n", outPath.c_str(),
                     std::strerror(errno));
        return EXIT_PROBLEM;
    }
    const auto writer = makeTrackWriter(format, output.stream());
    writer->begin(baseName(file));

    TrackRecords track(*writer);
    // The scan holds only the latest record, so the track has to take what it needs from frame()
    // during the call. The item's number goes along as the record number.
    const bool read = readShownRecords(scan, file, [&](const LogItem& item) {
        track.take(scan.shownId(), scan.frame(), item.number);
    });
    // A failed read skips both the closing text and the commit, so a track cut short does not
    // appear as a finished file.
    if (!read)
        return EXIT_PROBLEM;
    // The closing text has to be in the stream before the commit. When end() fails, the commit is
    // not tried at all.
    const bool written = writer->end();
    if (!written || !output.commit()) {
        std::fprintf(stderr, "zt-log: %s: cannot write: %s\n",
                     outPath.empty() ? "standard output" : outPath.c_str(), std::strerror(errno));
        return EXIT_PROBLEM;
    }
    // An empty track is still a successful export: the file is written and the status is 0, with
    // only this note on standard error.
    if (track.points() == 0)
        std::fprintf(stderr, "zt-log: %s: no position records: the track is empty\n", file.c_str());
    return EXIT_OK;
}

} // namespace zt::ztlog
