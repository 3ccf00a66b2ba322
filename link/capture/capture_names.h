#pragma once

// The names captures of other receivers are kept under (beside *.log, which is also the
// monitor's own logs' name).

#include <string_view>

namespace zt {

// Whether the file's name ends in .nmea, .nma, .txt or .json, in any letter case.
bool namedAsCapture(std::string_view path);

} // namespace zt
