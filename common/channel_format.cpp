#include "common/channel_format.h"

#include "common/format_text.h"

#include <cstdint>

namespace zt {

ChannelPlace channelPlace(int channel) {
    static constexpr int COLUMNS[4] = {8, 15, 22, 29};
    return {channel < 4 ? 1 : 5, COLUMNS[channel % 4]};
}

ChannelTexts formatChannel(const ChannelEntry& entry) {
    // The satellite byte holds the number minus 1; the sum is taken in 8 bits so that the
    // empty-channel marker 0xFF reads as 0.
    const auto satellite = static_cast<std::uint8_t>(entry.satellite + 1);
    return {formatText("%2u", unsigned{satellite}), formatText("%2d", int{entry.signal}),
            formatText("%2u", unsigned{entry.elevation}),
            formatText("x%02x", unsigned{entry.status}),
            entry.tracked == 0 || entry.satellite == NO_SATELLITE};
}

} // namespace zt
