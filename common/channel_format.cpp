#include "common/channel_format.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

namespace {

// A number right-aligned in `width` characters padded with `fill`, as printf's "%2u" and
// "%02x" write it, after a prefix; a channel status packet brings 32 of them, so they are
// written without printf's cost.
std::string numberText(unsigned value, int width, char fill, int base = 10,
                       std::string_view prefix = {}) {
    char digits[16];
    const auto length =
        static_cast<int>(std::to_chars(digits, digits + sizeof digits, value, base).ptr - digits);
    std::string text(prefix);
    text.append(static_cast<std::size_t>(std::max(0, width - length)), fill);
    text.append(std::string_view(digits, static_cast<std::size_t>(length)));
    return text;
}

} // namespace

ChannelPlace channelPlace(int channel) {
    static constexpr int COLUMNS[4] = {8, 15, 22, 29};
    return {channel < 4 ? 1 : 5, COLUMNS[channel % 4]};
}

ChannelTexts formatChannel(const ChannelEntry& entry) {
    // The satellite byte holds the number minus 1; the sum is taken in 8 bits so that the
    // empty-channel marker 0xFF reads as 0.
    const auto satellite = static_cast<std::uint8_t>(entry.satellite + 1);
    return {numberText(satellite, 2, ' '), numberText(entry.signal, 2, ' '),
            numberText(entry.elevation, 2, ' '), numberText(entry.status, 2, '0', 16, "x"),
            entry.tracked == 0 || entry.satellite == NO_SATELLITE};
}

} // namespace zt
