#pragma once

// Where the raw input of a receiver other than the native one is kept: beside its log, named
// for what it holds.

#include <string>

namespace zt {

enum class RawInput {
    sentences,   // an NMEA receiver's bytes as they came
    gpsdReports, // gpsd's JSON reports, one a line
};

// The log's path with .nmea (sentences) or .json (gpsd's reports) for its extension (ZT.LOG:
// ZT.nmea, ZT.json).
std::string rawInputPath(const std::string& logPath, RawInput input);

} // namespace zt
