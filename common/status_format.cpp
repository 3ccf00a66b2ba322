#include "common/status_format.h"

#include "common/format_text.h"
#include "platform/toolkit/text/cp437.h"

#include <charconv>

namespace zt {

std::string statusModeText(bool replay, StatusModeFlags flags) {
    if (flags.silent && !replay)
        return "NODATA";
    if (flags.noFix)
        return "NO FIX";
    return replay ? "REPLAY" : "LIVE  ";
}

std::string logDisplayNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // In "logs/run.LOG" the slash is at 4, so the name starts at 5.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string statusNameText(const std::string& logDisplayName) {
    // File names are UTF-8 on disk; the screen shows them in its code page.
    return formatText("%-*s", 14, utf8ToCp437(logDisplayName).c_str());
}

std::string statusCountText(std::int32_t packetCount) {
    // Written with every packet, so without printf's cost; left aligned in 8 as "%-8ld" writes it.
    constexpr std::size_t COUNT_CELLS = 8;
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, packetCount).ptr;
    std::string text(digits, static_cast<std::size_t>(end - digits));
    if (text.size() < COUNT_CELLS)
        text.resize(COUNT_CELLS, ' ');
    return text;
}

std::string statusSpeedText(std::int32_t throttlePercent) {
    return formatText("%-5ld", static_cast<long>(throttlePercent));
}

} // namespace zt
