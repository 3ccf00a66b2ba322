#pragma once

// What a file a user opens holds, found from its bytes, never from its name: a log of the
// monitor's own, or a capture of a receiver other than the native one (NMEA 0183 sentences as a
// logger, a phone or `gpspipe -r` keep them, gpsd's JSON reports as `gpspipe -w` keeps them).

#include <cstdint>
#include <string>

namespace zt {

enum class CaptureKind {
    log,      // the monitor's own records (also an empty file: a session that logged nothing)
    nmea,     // NMEA 0183 sentences
    gpsdJson, // gpsd's reports, one JSON object a line
    unknown,  // nothing the monitor reads: neither a record, nor a sentence, nor a report
    unreadable,
};

// The kind of the file: that of whichever comes first in it, a log record's start (DLE and a
// known id), a sentence's start ('$', five letters or digits, ',' or '*') or a report's start
// ({"class":"). Lines starting with '#' (the comments of gpsd's test logs) are passed over, so
// a sentence quoted there decides nothing. Reads on through junk until one is found, in small
// pieces, so a file of any size costs no memory. `unreadable` (errno set) when it cannot be
// opened or read.
CaptureKind captureKindOf(const std::string& path);
// The same, looking no further than about the first `headBytes` bytes: a file whose head holds
// none of the three is taken for a log, whose reader passes over junk without blocking.
CaptureKind captureKindOf(const std::string& path, std::int64_t headBytes);

// "NMEA 0183 sentences", "gpsd reports", "log records", for messages.
const char* captureKindName(CaptureKind kind);

} // namespace zt
