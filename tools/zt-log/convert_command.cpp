// zt-log convert: a capture written as a log of the monitor's own format.

#include "common/track/output_file.h"
#include "link/capture/capture_kind.h"
#include "tools/zt-log/capture_records.h"
#include "tools/zt-log/command_line.h"
#include "tools/zt-log/commands.h"
#include "tools/zt-log/log_scan.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zt::ztlog {
namespace {

const char* HELP = R"(Usage: zt-log convert CAPTURE LOG
Writes a capture of a receiver other than the native one as a log of the monitor's own format:
the records a live session of that receiver logs (at a logging interval of 1), built the same
way, so that the program's replay and every zt-log command read it as they read that log. The
capture's kind is found from its content: NMEA 0183 sentences (a logger's, gpspipe -r, gpsd's
test logs, the raw input ZT.nmea of an NMEA session) or gpsd's JSON reports (gpspipe -w, the raw
input ZT.json of a gpsd session). Lines starting with '#' and binary junk are skipped.

LOG appears when it is complete (it is written beside it and renamed into place), replacing a
file of that name; "-" writes to standard output. It is never the capture itself.

  --help      show this text

Exit status: 0 written, 1 the capture cannot be read, holds nothing the monitor reads or LOG
cannot be written, 2 bad usage.
)";

// Copies every record of the capture to `out` (a failed write is told by the commit); false
// after telling standard error.
bool writeRecords(const std::string& file, CaptureKind kind, std::FILE* out) {
    CaptureReader reader;
    return readCaptureRecords(reader, file, kind, [out](const CapturedRecord& record) {
        const auto length = static_cast<std::size_t>(record.length);
        return std::fwrite(record.record.data(), 1, length, out) == length;
    });
}

} // namespace

// Settles everything that can fail without touching LOG first: the command line, the kind of the
// capture, then whether both names mean one file. Only after that is the output opened, filled and
// committed, in that order. Each failure has written its message to standard error by the time the
// status is returned.
int convertCommand(const Args& args) {
    const std::string command = "convert";
    const std::optional<Arguments> arguments = parseArguments(command, args, {});
    if (!arguments)
        return EXIT_USAGE;
    // Help is answered before the operands are counted, so "convert --help" works with no file
    // named.
    if (arguments->help) {
        std::fputs(HELP, stdout);
        return EXIT_OK;
    }
    if (arguments->operands.size() != 2)
        return usageError(command, "a capture and the log to write are needed");
    // Both names refer into `arguments`, which therefore has to live as long as they are used.
    const std::string& file = arguments->operands[0];
    const std::string& logPath = arguments->operands[1];

    const CaptureKind kind = captureKindOf(file);
    // Only the two capture kinds go on past the switch; the other kinds end the command here,
    // before any output exists.
    switch (kind) {
    case CaptureKind::nmea:
    case CaptureKind::gpsdJson:
        break;
    case CaptureKind::log:
        std::fprintf(stderr, "zt-log: %s: is a log of the monitor already\n", file.c_str());
        return EXIT_PROBLEM;
    case CaptureKind::unknown:
        reportNothingReadable(file);
        return EXIT_PROBLEM;
    case CaptureKind::unreadable:
        // strerror reads the errno left by captureKindOf, so no call that could change it may come
        // between the two.
        std::fprintf(stderr, "zt-log: %s: cannot open: %s\n", file.c_str(), std::strerror(errno));
        return EXIT_PROBLEM;
    }
    // This has to come before the output is opened and committed: the commit puts the new log in
    // the place of a file of that name, which here would be the capture still being read.
    if (sameFile(logPath, file)) {
        std::fprintf(stderr, "zt-log: %s: the log would overwrite the capture itself\n",
                     logPath.c_str());
        return EXIT_PROBLEM;
    }
    OutputFile output;
    if (!output.open(logPath)) {
        std::fprintf(stderr, "zt-log: %s: cannot create: %s\n", logPath.c_str(),
                     std::strerror(errno));
        return EXIT_PROBLEM;
    }
    // Returning without a commit keeps an incomplete log from appearing under its name. The
    // message has been written already, so none is added here.
    if (!writeRecords(file, kind, output.stream()))
        return EXIT_PROBLEM;
    if (!output.commit()) {
        // "-" stands for standard output and would read oddly in a message, so it is spelled out.
        std::fprintf(stderr, "zt-log: %s: cannot write: %s\n",
                     logPath == "-" ? "standard output" : logPath.c_str(), std::strerror(errno));
        return EXIT_PROBLEM;
    }
    return EXIT_OK;
}

} // namespace zt::ztlog
