#pragma once

#include "common/config_settings.h"

#include <string>
#include <string_view>

namespace zt {

inline constexpr char INVALID_PORT_SPEC[] = "Invalid Port specification data.";

// Whether a CommPort name is a device path: absolute, at most DEVICE_PATH_MAX characters,
// without control characters (a path that would not read back from the file as it was written
// is refused).
bool isDevicePath(std::string_view name);

// Parses a CommPort value, "NO", "COM1".."COM4" (any letter case) or a device path
// (/dev/ttyACM0) followed by up to four comma-separated fields: baud, parity letter (N, E or
// O), data bits, stop bits, as in COM2,9600,N,8,1. Fields left out keep their values. The port is
// changed field by field as parsing proceeds, so a failed parse may leave some fields changed.
// Answers nullptr on success, else INVALID_PORT_SPEC.
const char* parsePortSpec(std::string_view value, PortSettings& port);

// The first field of the CommPort value that names `port`: the port in use (its device path,
// or the COM name of the index the Serial Interface dialog chose), else the name read (NO).
std::string portSpecName(const PortSettings& port);

} // namespace zt
