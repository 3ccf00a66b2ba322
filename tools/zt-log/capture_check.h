#pragma once

// zt-log check of a capture (NMEA sentences or gpsd's reports, as a receiver or a gpsd gave
// them): read exactly as the live link reads the same input, and what became of its lines
// printed as its statistics.

#include "link/capture/capture_kind.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zt::ztlog {

// Reads the capture, prints its statistics to standard output and answers how many sentences
// were refused as damaged (a checksum that does not match or was cut off); nothing after telling
// standard error when it cannot be read or gives nothing the monitor reads.
std::optional<std::uint64_t> checkCapture(const std::string& file, CaptureKind kind);

} // namespace zt::ztlog
