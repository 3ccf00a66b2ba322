#pragma once

#include <string>

namespace zt {

// printf formatting into a string of whatever length the values need. The data windows keep
// the C formats of their texts ("%-8ld", "x%02x", ...), whose padding covers an older, longer
// value in place.
[[gnu::format(printf, 1, 2)]] std::string formatText(const char* format, ...);

} // namespace zt
