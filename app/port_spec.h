#pragma once

#include "common/config_settings.h"

#include <string_view>

namespace zt {

inline constexpr char INVALID_PORT_SPEC[] = "Invalid Port specification data.";

// Parses a CommPort value, "NO" or "COM1".."COM4" (any letter case) followed by up to four
// comma-separated fields: baud, parity letter (N, E or O), data bits, stop bits, as in
// COM2,9600,N,8,1. Fields left out keep their values. The port is changed field by field as
// parsing proceeds, so a failed parse may leave some fields changed. Answers nullptr on
// success, else INVALID_PORT_SPEC.
const char* parsePortSpec(std::string_view value, PortSettings& port);

} // namespace zt
