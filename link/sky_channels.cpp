/*
 * Copies and sorts the satellites, then deals them out to the record's channels by index, so the
 * sort alone decides which ones are left out when there are more satellites than channels.
 */
#include "link/sky_channels.h"

#include <algorithm>
#include <vector>

namespace zt {

ChannelRecord skyChannels(std::span<const SkySatellite> satellites) {
    const auto used = [](const SkySatellite& s) { return (s.status & CHANNEL_USED_IN_FIX) != 0; };
    std::vector<SkySatellite> chosen(satellites.begin(), satellites.end());
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&](const SkySatellite& a, const SkySatellite& b) {
                         // Use in the fix outranks strength: a used satellite at signal 20 comes
                         // before an unused one at 45.
                         if (used(a) != used(b))
                             return used(a);
                         return a.signal > b.signal;
                     });

    ChannelRecord record;
    for (std::size_t channel = 0; channel < record.channels.size(); ++channel) {
        ChannelEntry& entry = record.channels[channel];
        if (channel >= chosen.size()) {
            entry.satellite = NO_SATELLITE;
            continue;
        }
        const SkySatellite& satellite = chosen[channel];
        // Numbers are stored counting from zero: 1 becomes 0 and 255 becomes 254.
        entry.satellite = static_cast<std::uint8_t>(satellite.number - 1);
        entry.elevation = satellite.elevation;
        entry.signal = satellite.signal;
        entry.status = satellite.status;
        entry.tracked = used(satellite) ? 1 : 0;
    }
    return record;
}

} // namespace zt
