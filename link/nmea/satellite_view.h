#pragma once

// The satellites an NMEA 0183 receiver reports in view (GSV) and uses in its fix (GSA), of every
// satellite system, and the eight of them the Channel Data window has room for.
//
// Each satellite's system comes from its number where NMEA gives the numbers a meaning of their
// own (1-32 GPS, 33-64 SBAS, 65-96 GLONASS, 193-202 QZSS, under the GP and GN talkers and the
// GPS system id), else from the sentence's talker or GSA's system id. A receiver of NMEA 4.10
// and later sends a GSV series per signal (its signal id the last field): a satellite heard on
// several signals is one satellite, its strongest signal its signal-to-noise ratio.

#include "common/gnss_sky.h"
#include "common/packet_records.h"
#include "link/nmea/nmea_sentence.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zt {

// The system a sentence's talker speaks of; unknown for GN, which speaks of them all.
GnssSystem systemOfTalker(std::string_view talker);
// The system of satellite `number` in a sentence of `sentenceSystem` (a talker's, or GSA's
// system id).
GnssSystem systemOfSatellite(GnssSystem sentenceSystem, unsigned number);

// GSA's HDOP field, wherever the sentence's number of satellites puts it: a receiver that uses
// more than twelve satellites may name them all before the three dilutions of precision.
std::string_view gsaHdopField(const NmeaSentence& gsa);

class SatelliteView {
  public:
    // A GSV sentence: its satellites join the series it belongs to; a complete series replaces
    // what its series showed before, a series with a message missing is dropped.
    void addSatellitesInView(const NmeaSentence& gsv);
    // A GSA sentence: its satellites are used in the fix being reported. The first one after
    // endEpoch starts a new used list; the others of the epoch (one per system) add to it.
    void addSatellitesUsed(const NmeaSentence& gsa);
    // The fix epoch is over: a used list begun in it becomes the one satellites are marked by.
    void endEpoch();

    // Every satellite of the complete series, each once, marked used as the last used list says.
    GnssSky sky() const;
    // The eight channels: the satellites used in the fix first, then the strongest, each with
    // its number as the receiver gives it, its signal-to-noise ratio in dB-Hz and its elevation.
    ChannelRecord channels() const;
    // Whether any GSV series has been complete yet.
    bool hasSatellites() const { return anySeriesComplete_; }

  private:
    // The satellites one talker sends on one signal.
    struct Series {
        GnssSystem talkerSystem = GnssSystem::unknown;
        std::uint8_t signal = 0;
        std::vector<GnssSatellite> incoming;
        std::vector<GnssSatellite> shown;
        unsigned nextMessage = 0; // 0: no series under way
    };
    struct UsedSatellite {
        GnssSystem system = GnssSystem::unknown;
        std::uint16_t number = 0;
    };

    Series& seriesOf(GnssSystem talkerSystem, std::uint8_t signal);
    bool isUsed(const GnssSatellite& satellite) const;

    std::vector<Series> series_;
    std::vector<UsedSatellite> used_;
    std::vector<UsedSatellite> incomingUsed_;
    bool usedStarted_ = false;
    bool anySeriesComplete_ = false;
};

} // namespace zt
