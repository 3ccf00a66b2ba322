// zt-log check: reads the whole log as replay does and reports every damaged record; counts the
// lines of a capture (NMEA sentences, gpsd's reports) as the live link takes them.

#include "link/capture/capture_kind.h"
#include "link/raw_input.h"
#include "tools/zt-log/capture_check.h"
#include "tools/zt-log/command_line.h"
#include "tools/zt-log/commands.h"
#include "tools/zt-log/log_scan.h"
#include "tools/zt-log/record_kinds.h"
#include "tools/zt-log/record_text.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zt::ztlog {
namespace {

const char* HELP = R"(Usage: zt-log check FILE
Reads the whole log file exactly as replay reads it and reports on standard error every damaged
record with its record number (or the record it follows) and byte offset: a bad checksum (the
record counts, replay does not show it), a bad header, a record without its end, stray bytes,
a last record cut off by the end of the file. Then it prints the number of sound records of
each packet id.

A capture is read as the live link reads the same input, its kind found from its content, and
its statistics printed. Of NMEA sentences (the raw input an NMEA receiver's session keeps beside
its log, ZT.nmea beside ZT.LOG, a logger's or gpsd's capture): the lines, the sentences taken,
and those refused for a bad checksum or for a checksum cut off (a sentence without one from a
talker that sends them, the first piece of one that line noise cut in two); exit status 1 when
any was refused. Of gpsd's reports (gpspipe -w, the raw input of a gpsd session, ZT.json): the
lines and the reports taken. Of both: the comment lines (starting with '#') and the lines
skipped (of the other kind, too long, junk). A log's raw input, when it lies beside the log, is
counted after the log the same way; what the line's noise did there does not change the log's
exit status.

  --help      show this text

Exit status: 0 the log is sound, 1 damage found or the file cannot be read, 2 bad usage.
)";

// Includes Damage::none, so that a Damage value can index the counts directly: none takes slot 0
// and the five real kinds slots 1 to 5. A new kind needs this raised, or its count would land
// outside the array.
constexpr int DAMAGE_KINDS = 6;

// Without a default label, a compiler that warns about unhandled enum values can point out a kind
// added later. Damage::none leaves the switch and gets the empty text.
const char* damageName(Damage damage) {
    switch (damage) {
    case Damage::none:
        break;
    case Damage::badChecksum:
        return "bad checksum";
    case Damage::badHeader:
        return "bad header";
    case Damage::frameTooLong:
        return "record without its end";
    case Damage::strayBytes:
        return "stray bytes";
    case Damage::cutOff:
        return "cut-off last record";
    }
    return "";
}

// The log's damaged records and counts; answers the exit status.
int checkLog(const std::string& file) {
    // Pulls items from the scan until it reports its end, sorting each into the sound counts by
    // packet id or the damaged counts by kind. Damage is reported as it is met and does not stop
    // the scan; the totals follow once the whole log has been read.
    LogScan scan;
    if (!openLog(scan, file))
        return EXIT_PROBLEM;
    // One slot for each value a one-byte packet id can take, zeroed by the braces.
    std::array<std::int64_t, 256> sound{};
    std::array<std::int64_t, DAMAGE_KINDS> damaged{};
    std::int64_t bytes = 0;
    for (;;) {
        const LogItem item = scan.next();
        // Read failure and end are tested before the damage field, since neither item is a record
        // to be counted. A failure returns at once, without totals, because counts of a partly
        // read log would mislead.
        if (item.kind == ItemKind::readFailure) {
            reportReadFailure(file, item);
            return EXIT_PROBLEM;
        }
        if (item.kind == ItemKind::end) {
            // The end item's offset plus its length gives the byte total, so the loop need not add
            // up item sizes.
            bytes = item.offset + item.length;
            break;
        }
        if (item.damage == Damage::none) {
            ++sound[item.id];
        } else {
            ++damaged[static_cast<int>(item.damage)];
            reportDamage(file, item);
        }
    }

    std::int64_t soundTotal = 0;
    for (std::int64_t n : sound)
        soundTotal += n;
    // The record count comes from the scan itself, not from the sums here, so with damage in the
    // log it can differ from the sound total.
    std::printf("%s: %d records in %lld bytes, %lld sound\n", file.c_str(), int{scan.recordCount()},
                static_cast<long long>(bytes), static_cast<long long>(soundTotal));
    for (int id = 0; id < 256; ++id) {
        if (sound[id] != 0)
            std::printf("  id %3d  %-24s %10lld\n", id, recordName(static_cast<std::uint8_t>(id)),
                        static_cast<long long>(sound[id]));
    }
    std::int64_t damagedTotal = 0;
    for (std::int64_t n : damaged)
        damagedTotal += n;
    // Any single damaged item decides the exit status, however many records are sound.
    if (damagedTotal == 0) {
        std::printf("%s: sound\n", file.c_str());
        return EXIT_OK;
    }
    std::printf("%s: %lld damaged\n", file.c_str(), static_cast<long long>(damagedTotal));
    // Starts at 1 because slot 0 stays zero: items without damage went to the sound counts
    // instead.
    for (int kind = 1; kind < DAMAGE_KINDS; ++kind) {
        if (damaged[kind] != 0)
            std::printf("  %-32s %10lld\n", damageName(static_cast<Damage>(kind)),
                        static_cast<long long>(damaged[kind]));
    }
    return EXIT_PROBLEM;
}

} // namespace

int checkCommand(const Args& args) {
    const std::string command = "check";
    const CommandStart start = startCommand(command, args, {}, HELP);
    // Set when the command is already finished, after --help or a bad command line; the file name
    // is used only past this point.
    if (start.done)
        return *start.done;
    const std::string& file = start.file;
    // The content, not a command-line option, picks the path: captures are checked and answered
    // here, unknown content is a problem, and whatever remains is read as a log.
    const CaptureKind kind = captureKindOf(file);
    if (kind == CaptureKind::nmea || kind == CaptureKind::gpsdJson) {
        const auto refused = checkCapture(file, kind);
        // Both an unreadable capture and a count above zero end as a problem: 0 refused gives
        // EXIT_OK, 3 refused or no value gives EXIT_PROBLEM.
        return refused && *refused == 0 ? EXIT_OK : EXIT_PROBLEM;
    }
    if (kind == CaptureKind::unknown) {
        reportNothingReadable(file);
        return EXIT_PROBLEM;
    }
    // Kept before the raw inputs are looked at, so nothing found in them can alter the log's
    // result.
    const int status = checkLog(file);
    for (const RawInput input : {RawInput::sentences, RawInput::gpsdReports}) {
        const std::string raw = rawInputPath(file, input);
        // The companion's content must prove to be a capture before it is counted, and a derived
        // path equal to the log's own name is passed over, so the log is not read again as its own
        // raw input. The discarded result leaves only the printed statistics.
        if (const CaptureKind rawKind = captureKindOf(raw);
            raw != file && (rawKind == CaptureKind::nmea || rawKind == CaptureKind::gpsdJson))
            (void)checkCapture(raw, rawKind);
    }
    return status;
}

} // namespace zt::ztlog
