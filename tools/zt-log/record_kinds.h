#pragma once

// What zt-log knows of each packet id a log may hold: its name and how its values read. One
// table serves every subcommand, so that the ids check counts are the ones dump decodes.

#include "link/frame.h"

#include <cstdint>
#include <string>

namespace zt::ztlog {

// The name of the records of an id: "position", "fix details"; "not decoded" for an id whose
// values are only bytes.
const char* recordName(std::uint8_t id);

// The values of the record standing in the frame, decoded as its id says; the data bytes in
// hexadecimal for an id without a decoder.
std::string recordValues(const RxFrame& frame);

} // namespace zt::ztlog
