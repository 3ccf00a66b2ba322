#pragma once

// The satellites of a channel status record as a sky, for the windows that show every
// satellite: the native receiver gives each channel's satellite, elevation and signal, but
// no azimuth.

#include "common/gnss_sky.h"
#include "common/packet_records.h"

#include <cstdint>

namespace zt {

// The system a satellite number stands for in NMEA's numbering (1-32 GPS, 33-64 SBAS, 65-96
// GLONASS, 193-202 QZSS), unknown beyond.
GnssSystem systemOfNumber(std::uint16_t number);

// One satellite a channel holding one; empty channels are left out. A satellite counts as
// used when its channel is tracked, as the Channel Data window shows it undimmed.
GnssSky skyOfChannels(const ChannelRecord& channels);

} // namespace zt
