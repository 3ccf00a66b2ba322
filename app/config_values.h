#pragma once

#include "common/text_tokens.h"

#include <limits>
#include <string>
#include <string_view>

#include <strings.h>

namespace zt {

// Words of the configuration files (keys, YES, NO, port names) match without regard to case.
// The whole text counts: one with a NUL byte inside is not the word before the NUL.
inline bool equalsIgnoringCase(std::string_view text, const char* word) {
    return text.size() == std::char_traits<char>::length(word) &&
           strncasecmp(text.data(), word, text.size()) == 0;
}

// A decimal token that fits the integer type T is stored in `out`; false, `out` unchanged,
// for one that does not.
template <typename T> bool convert(std::string_view token, T& out) {
    auto value = tokenInteger(token);
    if (!value || *value < std::numeric_limits<T>::min() || *value > std::numeric_limits<T>::max())
        return false;
    out = static_cast<T>(*value);
    return true;
}

} // namespace zt
