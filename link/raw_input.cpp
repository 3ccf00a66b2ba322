/*
 * Derives the raw input's path from the log's, and counts the leading bytes to drop from each read
 * until a sentence start is found.
 */
#include "link/raw_input.h"

#include <algorithm>

namespace zt {

std::string rawInputPath(const std::string& logPath, RawInput input) {
    const std::size_t slash = logPath.find_last_of('/');
    const std::size_t dot = logPath.find_last_of('.');
    // A dot in a directory name is no extension: "/a.b/log" has dot 2 before slash 4, giving
    // "/a.b/log.nmea".
    const bool extended = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (extended ? logPath.substr(0, dot) : logPath) +
           (input == RawInput::sentences ? ".nmea" : ".json");
}

std::size_t SentenceStart::bytesBefore(const std::uint8_t* bytes, std::size_t count) {
    if (found_)
        return 0;
    const std::uint8_t* end = bytes + count;
    const std::uint8_t* start =
        std::find_if(bytes, end, [](std::uint8_t b) { return b == '$' || b == '!'; });
    // Without a start the search stays on for the next read.
    found_ = start != end;
    return static_cast<std::size_t>(start - bytes);
}

} // namespace zt
