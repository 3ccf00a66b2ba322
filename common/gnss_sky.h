#pragma once

// The sky a receiver of several satellite systems reports: every satellite it sees, with its
// system, its number as the receiver gives it, where it stands, how strong its signal is and
// whether the fix uses it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zt {

enum class GnssSystem : std::uint8_t { unknown, gps, sbas, glonass, galileo, beidou, qzss, navic };

struct GnssSatellite {
    GnssSystem system = GnssSystem::unknown;
    std::uint16_t number = 0;              // as the receiver gives it
    std::optional<std::uint8_t> elevation; // degrees, 0-90
    std::optional<std::uint16_t> azimuth;  // degrees from true north, 0-359
    std::optional<std::uint8_t> snr;       // signal-to-noise ratio, dB-Hz
    bool used = false;                     // in the fix
};

// More than the receivers of today track at once, so that none is left out.
constexpr std::size_t GNSS_SKY_MAX = 128;

using GnssSky = std::vector<GnssSatellite>;

} // namespace zt

namespace zt {

// Two reports of a satellite alike: the windows draw a satellite again only when it changed.
inline bool operator==(const GnssSatellite& a, const GnssSatellite& b) {
    return a.system == b.system && a.number == b.number && a.elevation == b.elevation &&
           a.azimuth == b.azimuth && a.snr == b.snr && a.used == b.used;
}

} // namespace zt
