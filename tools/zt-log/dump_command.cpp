// zt-log dump: one line per record, as replay reads the log, with what it decodes.

#include "tools/zt-log/command_line.h"
#include "tools/zt-log/commands.h"
#include "tools/zt-log/log_scan.h"
#include "tools/zt-log/record_kinds.h"
#include "tools/zt-log/record_text.h"

#include <cerrno>
#include <cstdio>

namespace zt::ztlog {
namespace {

const char* HELP = R"(Usage: zt-log dump FILE [--from N] [--count N]
Lists the records of a log file, one line each, read exactly as replay reads them: the record
number (as Jump To counts them), the byte offset, the id, the size byte, whether the checksum
holds, and the values: date and time (id 14); latitude and longitude in degrees and in degrees,
minutes and seconds (id 17); the eight channels (id 26); the altitude, speed, heading, HDOP,
satellites used and fix quality that a receiver other than the native one gave with the
position after it (id 113, each when given); the data bytes in hexadecimal for the others.
Bytes that replay skips without counting a record (a bad header, stray bytes, a record cut off
at the end) are listed as "damaged" lines. A capture (NMEA sentences, gpsd's reports) is listed
as the records a log of the same session holds (zt-log convert writes them), each at the byte
offset of the line whose sentence or report completed it.

  --from N    start at record N (default 1)
  --count N   list at most N records
  --help      show this text

Exit status: 0 listed, 1 the file cannot be read or has no record N, 2 bad usage.
)";

// Relies on the frame layout DLE, id, size, data: byte 1 is the id and byte 2 the size. The only
// damage a counted record can carry is a bad checksum, so anything but `none` prints as "bad".
void printRecord(const LogItem& item, const RxFrame& frame) {
    std::printf("%7d %9lld %3u %5u  %-8s  %s\n", int{item.number},
                static_cast<long long>(item.offset), unsigned{frame[1]}, unsigned{frame[2]},
                item.damage == Damage::none ? "ok" : "bad", recordValues(frame).c_str());
}

// Has the same column widths as printRecord, with dashes for the number, id and size that skipped
// bytes do not have, so the listing stays aligned.
void printDamage(const LogItem& item) {
    std::printf("%7s %9lld %3s %5s  %-8s  %s\n", "-", static_cast<long long>(item.offset), "-", "-",
                "damaged", damageText(item).c_str());
}

} // namespace

// Reads the file from its start whatever --from says, because record numbers come only from
// counting. Lines are printed as they are read, so a failure late in the file leaves the earlier
// lines on standard output.
int dumpCommand(const Args& args) {
    const std::string command = "dump";
    const CommandStart start =
        startCommand(command, args, {{"--from", "", 1}, {"--count", "", 1}}, HELP);
    // `done` is set when the command line has settled the matter already; its value is then the
    // exit status.
    if (start.done)
        return *start.done;
    const Arguments& arguments = start.arguments;
    const std::string& file = start.file;
    std::int64_t from = 1;
    // Without --count the limit is larger than any 32-bit record number, so the listing runs to
    // the end of the file.
    std::int64_t last = INT64_MAX;
    if (arguments.has("--from")) {
        const auto n = wholeNumber(arguments.values("--from")[0], 1);
        if (!n)
            return usageError(command, "--from needs a record number of 1 or more");
        from = *n;
    }
    if (arguments.has("--count")) {
        const auto n = wholeNumber(arguments.values("--count")[0], 1);
        if (!n)
            return usageError(command, "--count needs a number of 1 or more");
        // The last number to list, inclusive: --from 5 --count 3 gives 5 - 1 + 3 = 7, so records
        // 5, 6 and 7. --from must have been read before this.
        last = from - 1 + *n;
    }

    LogScan scan;
    if (!openLog(scan, file))
        return EXIT_PROBLEM;
    std::printf("%7s %9s %3s %5s  %-8s  %s\n", "record", "offset", "id", "size", "checksum",
                "values");
    for (;;) {
        const LogItem item = scan.next();
        if (item.kind == ItemKind::end)
            break;
        if (item.kind == ItemKind::readFailure) {
            reportReadFailure(file, item);
            return EXIT_PROBLEM;
        }
        // Damaged bytes belong to the stretch before the record that follows them.
        const std::int64_t place = item.kind == ItemKind::record ? item.number : item.number + 1;
        // With records 5 to 7 asked for, a damaged stretch after record 4 has place 5 and is
        // listed, while one after record 7 has place 8 and ends the listing. Places never go down
        // through the file, so the first one beyond the limit can stop the loop.
        if (place > last)
            break;
        if (place < from)
            continue;
        if (item.kind == ItemKind::record)
            printRecord(item, scan.frame());
        else
            printDamage(item);
    }
    // Tested before the record number, so that a capture without a single record is told as
    // unreadable and not as lacking record 1.
    if (readNothing(scan)) {
        reportNothingReadable(file);
        return EXIT_PROBLEM;
    }
    // A listing stopped by the limit has counted at least `from` records, so this is true only
    // when the file ended too soon. A log with no records fails here even with the default --from,
    // since 0 is less than 1.
    if (scan.recordCount() < from) {
        std::fprintf(stderr, "zt-log: %s: no record %lld: the log holds %d records\n", file.c_str(),
                     static_cast<long long>(from), int{scan.recordCount()});
        return EXIT_PROBLEM;
    }
    return EXIT_OK;
}

} // namespace zt::ztlog
