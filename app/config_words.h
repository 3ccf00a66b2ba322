#pragma once

#include <string>
#include <string_view>

#include <strings.h>

namespace zt {

// Words of the configuration files (keys, YES, NO, port names) match without regard to case.
inline bool equalsIgnoringCase(std::string_view text, const char* word) {
    const std::string copy(text);
    return strcasecmp(copy.c_str(), word) == 0;
}

} // namespace zt
