/*
 * Builds a sky in channel order, taking each satellite's system from its number alone.
 */
#include "common/channel_sky.h"

namespace zt {

GnssSystem systemOfNumber(std::uint16_t number) {
    if (number >= 1 && number <= 32)
        return GnssSystem::gps;
    if (number >= 33 && number <= 64)
        return GnssSystem::sbas;
    if (number >= 65 && number <= 96)
        return GnssSystem::glonass;
    if (number >= 193 && number <= 202)
        return GnssSystem::qzss;
    // Reached by 0, by the gap from 97 to 192 and by numbers above 202.
    return GnssSystem::unknown;
}

GnssSky skyOfChannels(const ChannelRecord& channels) {
    GnssSky sky;
    for (const ChannelEntry& entry : channels.channels) {
        if (entry.satellite == NO_SATELLITE)
            continue;
        GnssSatellite satellite;
        // The entry holds the number minus 1, so a stored 64 becomes 65, GLONASS; without the skip
        // above, the empty marker 0xFF would enter the sky as satellite 256.
        satellite.number = static_cast<std::uint16_t>(entry.satellite + 1);
        satellite.system = systemOfNumber(satellite.number);
        satellite.elevation = entry.elevation;
        satellite.snr = entry.signal;
        satellite.used = entry.tracked != 0;
        sky.push_back(satellite);
    }
    return sky;
}

} // namespace zt
