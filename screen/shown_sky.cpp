/*
 * Keeps the latest satellites, reported as a sky or built from channel records, until a Restart,
 * and sorts a copy of them for a list.
 */
#include "screen/shown_sky.h"

#include "common/channel_sky.h"

#include <algorithm>
#include <tuple>

namespace zt {

void ShownSky::take(const AnnouncedRecord& record) {
    if (const auto* sky = std::get_if<GnssSky>(&record)) {
        sky_ = *sky;
        skyReported_ = true;
    } else if (const auto* channels = std::get_if<ChannelRecord>(&record);
               channels && !skyReported_) {
        sky_ = skyOfChannels(*channels);
    }
}

void ShownSky::forget() {
    sky_.clear();
    skyReported_ = false;
}

GnssSky inListOrder(GnssSky sky) {
    // Tuples compare from the left, false before true: used at 30 gives (false, -30), used without
    // a signal (false, 1), unused at 50 (true, -50), in that order.
    const auto key = [](const GnssSatellite& s) {
        // A signal not reported sorts below every reported one.
        const int signal = s.snr ? int{*s.snr} : -1;
        return std::tuple(!s.used, -signal, s.system, s.number);
    };
    std::stable_sort(sky.begin(), sky.end(), [&](const GnssSatellite& a, const GnssSatellite& b) {
        return key(a) < key(b);
    });
    return sky;
}

} // namespace zt
