// zt-log stats: the plot's statistics of a log's positions, and the measures of their spread.

#include "common/coordinates.h"
#include "common/format_text.h"
#include "link/packet_dispatch.h"
#include "plot/accuracy_figures.h"
#include "plot/position_statistics.h"
#include "tools/zt-log/command_line.h"
#include "tools/zt-log/commands.h"
#include "tools/zt-log/log_scan.h"
#include "tools/zt-log/record_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace zt::ztlog {
namespace {

const char* HELP = R"(Usage: zt-log stats FILE [--truth LAT LON ALT]
Summarises the position records that replay shows (records with a bad checksum are left out,
as replay leaves them out): their number; the mean position in degrees and in degrees, minutes
and seconds; the standard deviations in metres exactly as the plot's statistics strip computes
them (a degree of longitude scaled by the cosine of the mean latitude there); then the spread
of the fixes about their mean on the ground, as the strip's accuracy mode shows it: CEP 50 %
(the median distance: half the fixes lie within it), CEP 95 %, 2DRMS (twice the root mean
square distance) and the largest distance. With --truth, the mean's offset from the true
position east, north and up comes before the spread. A position whose receiver gave no
altitude counts for the latitude and longitude only; when there are such positions, the number
of altitudes follows the number of positions.

  --truth LAT LON ALT   the true position: latitude and longitude in degrees (-33.5, 151.25)
                        or as the program writes them ("S33 30 00", "E151 15 00"), altitude
                        in metres
  --help                show this text

Exit status: 0 done, 1 no position records or the file cannot be read, 2 bad usage.
)";

// The position given by --truth after parsing: signed degrees, south and west negative, and
// metres.
struct Truth {
    double lat;
    double lon;
    double alt;
};

// Decimal degrees, or the program's coordinate text after its hemisphere letter.
std::optional<double> coordinate(const std::string& text, const char* letters, double limit) {
    double value = 0.0;
    // A leading letter selects the coordinate text; anything else must be a plain number. The cast
    // to unsigned char keeps isalpha defined for bytes above 127.
    if (!text.empty() && std::isalpha(static_cast<unsigned char>(text[0]))) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        // For "NS" a text starting with E is refused here, so a latitude and longitude in the
        // wrong order are caught when written with letters; lower case passes too.
        if (letter != letters[0] && letter != letters[1])
            return std::nullopt;
        if (coordParse(text, letters[1], value) == CoordParseResult::INVALID)
            return std::nullopt;
    } else if (const auto number = realNumber(text)) {
        value = *number;
    } else {
        return std::nullopt;
    }
    // Written as a negated comparison so that NaN, which compares false with any number, is
    // refused as well. The limit itself is allowed: 90.0 passes, 90.1 does not.
    if (!(std::fabs(value) <= limit))
        return std::nullopt;
    return value;
}

// Reads v[0] to v[2] without a size check, so the caller must pass three values; the option's
// entry in statsCommand asks for 3. The first bad value is reported and ends the parse. The
// altitude has no range limit here.
std::optional<Truth> parseTruth(const std::string& command, const std::vector<std::string>& v) {
    const auto lat = coordinate(v[0], "NS", 90.0);
    if (!lat) {
        usageError(command, "--truth: \"" + v[0] + "\" is no latitude (-90 to 90, or N/S DMS)");
        return std::nullopt;
    }
    const auto lon = coordinate(v[1], "EW", 180.0);
    if (!lon) {
        usageError(command, "--truth: \"" + v[1] + "\" is no longitude (-180 to 180, or E/W DMS)");
        return std::nullopt;
    }
    const auto alt = realNumber(v[2]);
    if (!alt) {
        usageError(command, "--truth: \"" + v[2] + "\" is no altitude in metres");
        return std::nullopt;
    }
    return Truth{*lat, *lon, *alt};
}

// Pads the label to 19 columns so that the values line up; a longer label would push its value to
// the right.
void line(const char* label, const std::string& value) {
    std::printf("%-19s %s\n", label, value.c_str());
}

std::string metres(double value) {
    return formatText("%.2f m", value);
}

} // namespace

int statsCommand(const Args& args) {
    const std::string command = "stats";
    const CommandStart start = startCommand(command, args, {{"--truth", "", 3}}, HELP);
    // A set done carries the exit status of a run that is already over, so the arguments and the
    // file are read only after this test.
    if (start.done)
        return *start.done;
    const Arguments& arguments = start.arguments;
    const std::string& file = start.file;
    std::optional<Truth> truth;
    // Checked before openLog, so a bad --truth ends with EXIT_USAGE whatever the state of the log.
    if (arguments.has("--truth")) {
        truth = parseTruth(command, arguments.values("--truth"));
        if (!truth)
            return EXIT_USAGE;
    }

    LogScan scan;
    if (!openLog(scan, file))
        return EXIT_PROBLEM;
    // One dispatcher lives through the whole scan because it carries the altitude of a details
    // record over to the position that follows.
    PacketDispatch dispatch;
    PositionStatistics stats;
    std::vector<std::int32_t> records; // of each fix, in the order they came
    // The order of the three tests matters. Other ids leave before they reach the dispatcher; a
    // details record must be dispatched for its altitude and only then leaves; a position that
    // dispatchPacket refuses is not counted.
    const bool read = readShownRecords(scan, file, [&](const LogItem& item) {
        // A position's details (its altitude) stand right before it.
        if ((scan.shownId() != PacketId::position && scan.shownId() != PacketId::fixDetails) ||
            !dispatch.dispatchPacket(scan.shownId(), scan.frame()) ||
            scan.shownId() == PacketId::fixDetails)
            return;
        const PositionRecord& position = dispatch.positionRecord();
        const double lat = position.lat;
        const double lon = position.lon;
        accumulate(stats, lat, lon, dispatch.positionAltitude());
        // Pushed once for each accumulate call, so that the index of a fix leads to its record
        // number.
        records.push_back(item.number);
    });
    if (!read)
        return EXIT_PROBLEM;
    // Past this point there is at least one fix, which the lookup in records at the end relies on.
    if (stats.fixCount == 0) {
        std::fprintf(stderr, "zt-log: %s: no position records\n", file.c_str());
        return EXIT_PROBLEM;
    }

    const StatisticsValues mean = statisticsMeans(stats);
    const StatisticsValues sd = statisticsStdDevs(stats);
    line("positions", std::to_string(stats.fixCount));
    if (stats.altitudeCount != stats.fixCount)
        line("altitudes", std::to_string(stats.altitudeCount));
    line("mean latitude", degreesText(mean.lat) + "  " + latitudeDms(mean.lat));
    line("mean longitude", degreesText(mean.lon) + "  " + longitudeDms(mean.lon));
    line("mean altitude", metres(mean.alt));
    line("sd latitude", metres(sd.lat));
    line("sd longitude", metres(sd.lon));
    line("sd altitude", metres(sd.alt));
    const AccuracyFigures accuracy = accuracyFigures(stats);
    if (truth) {
        line("truth latitude", degreesText(truth->lat) + "  " + latitudeDms(truth->lat));
        line("truth longitude", degreesText(truth->lon) + "  " + longitudeDms(truth->lon));
        line("truth altitude", metres(truth->alt));
        const TruthOffset offset = truthOffset(accuracy, {truth->lat, truth->lon, truth->alt});
        // up is empty when there is no altitude to compare, and words then take the place of the
        // number.
        line("mean from truth",
             metres(offset.east) + " east, " + metres(offset.north) + " north, " +
                 (offset.up ? metres(*offset.up) + " up" : std::string("no altitude")));
    }
    line("deviations from", "mean, on the ground");
    line("CEP 50%", metres(accuracy.cep50));
    line("CEP 95%", metres(accuracy.cep95));
    line("2DRMS", metres(accuracy.twoDrms));
    // largestFix is an index into the fixes, not a record number: with positions in records 3, 6
    // and 9, index 1 prints record 6.
    line("largest deviation",
         metres(accuracy.largest) + " at record " + std::to_string(records[accuracy.largestFix]));
    return EXIT_OK;
}

} // namespace zt::ztlog
