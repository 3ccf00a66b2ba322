#pragma once

// The eight channels of the Channel Data window for a receiver that reports more satellites than
// that: the satellites used in the fix first, then the strongest.

#include "common/packet_records.h"

#include <cstdint>
#include <span>

namespace zt {

struct SkySatellite {
    std::uint16_t number = 0; // as the receiver gives it, 1-255
    std::uint8_t elevation = 0;
    std::uint8_t signal = 0; // signal-to-noise ratio, dB-Hz
    std::uint8_t status = 0; // CHANNEL_... bits; CHANNEL_USED_IN_FIX marks the tracked ones
};

// The satellites' order among equals is kept. Channels beyond the satellites stand empty.
ChannelRecord skyChannels(std::span<const SkySatellite> satellites);

} // namespace zt
