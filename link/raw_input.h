#pragma once

// Where the raw input of a receiver other than the native one is kept: beside its log.

#include <string>

namespace zt {

// The log's path with .nmea for its extension (ZT.LOG: ZT.nmea).
std::string rawInputPath(const std::string& logPath);

} // namespace zt
