#include "common/format_text.h"

#include <array>
#include <cstdarg>
#include <cstdio>

namespace zt {

std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // The texts of the windows fit a small buffer: formatted once there, only a longer one is
    // formatted a second time, into a string of its length.
    std::array<char, 128> buffer;
    const int length = std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    std::string text;
    if (length > 0 && static_cast<std::size_t>(length) < buffer.size()) {
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    } else if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}

} // namespace zt
