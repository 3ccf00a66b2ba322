#include "link/raw_input.h"

namespace zt {

std::string rawInputPath(const std::string& logPath, RawInput input) {
    const std::size_t slash = logPath.find_last_of('/');
    const std::size_t dot = logPath.find_last_of('.');
    const bool extended = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (extended ? logPath.substr(0, dot) : logPath) +
           (input == RawInput::sentences ? ".nmea" : ".json");
}

} // namespace zt
