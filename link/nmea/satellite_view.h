#pragma once

// The satellites an NMEA 0183 receiver reports in view (GSV) and uses in its fix (GSA), per
// constellation, and the eight of them the Channel Data window has room for.

#include "common/gnss_sky.h"
#include "common/packet_records.h"
#include "link/nmea/nmea_sentence.h"
#include "link/sky_channels.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zt {

// The constellation a sentence speaks of, from its talker (or GSA's system id field).
constexpr std::size_t GNSS_SYSTEM_COUNT = 8;

GnssSystem systemOfTalker(std::string_view talker);

class SatelliteView {
  public:
    // A GSV sentence: its satellites join the series it belongs to; a complete series replaces
    // what its constellation showed before, a series with a message missing is dropped.
    void addSatellitesInView(const NmeaSentence& gsv);
    // A GSA sentence: its satellites are used in the fix being reported. The first one after
    // endEpoch starts a new used list; the others of the epoch (one per constellation) add to it.
    void addSatellitesUsed(const NmeaSentence& gsa);
    // The fix epoch is over: a used list begun in it becomes the one channels are marked by.
    void endEpoch();

    // The eight channels: the satellites used in the fix first, then the strongest, each with
    // its number as the receiver gives it, its signal-to-noise ratio in dB-Hz and its elevation.
    ChannelRecord channels() const;
    // Whether any GSV series has been complete yet.
    bool hasSatellites() const { return anySeriesComplete_; }

  private:
    static constexpr std::size_t PER_SYSTEM_MAX = 64;
    static constexpr std::size_t USED_MAX = 64;

    struct Series {
        std::array<SkySatellite, PER_SYSTEM_MAX> satellites{};
        std::size_t count = 0;
    };
    struct UsedSatellite {
        GnssSystem system = GnssSystem::unknown;
        std::uint16_t number = 0;
    };
    struct UsedList {
        std::array<UsedSatellite, USED_MAX> satellites{};
        std::size_t count = 0;
    };

    bool isUsed(GnssSystem system, std::uint16_t number) const;

    std::array<Series, GNSS_SYSTEM_COUNT> shown_{};
    std::array<Series, GNSS_SYSTEM_COUNT> incoming_{};
    std::array<unsigned, GNSS_SYSTEM_COUNT> nextMessage_{}; // 0: no series under way
    UsedList used_;
    UsedList incomingUsed_;
    bool usedStarted_ = false;
    bool anySeriesComplete_ = false;
};

} // namespace zt
