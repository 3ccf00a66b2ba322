#pragma once

// zt-log check of NMEA sentences as a receiver sent them (the raw input kept beside an NMEA
// receiver's log, or any capture of such a receiver): the NMEA reader takes them exactly as the
// live link does, and its counts are the statistics of the line.

#include <cstdint>
#include <optional>
#include <string>

namespace zt::ztlog {

// Whether the file holds NMEA sentences rather than a log: it does not start as a log record
// does, and its first bytes hold the start of a sentence.
bool holdsNmeaSentences(const std::string& file);

// Reads the sentences, prints their statistics to standard output and answers how many were
// refused as damaged (a checksum that does not match or was cut off by line noise); nothing after
// telling standard error when the file cannot be read.
std::optional<std::uint64_t> checkNmeaInput(const std::string& file);

} // namespace zt::ztlog
