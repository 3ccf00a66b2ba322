#pragma once

// The simulated receiver speaking NMEA 0183 instead of the binary protocol: every interval the
// sentence set a multi-system receiver of NMEA 4.11 sends (GGA; GSA per system with its system
// id; GSV per system with its signal id; GST, RMC, VTG, ZDA) for the model's fix and a sky of
// GPS, GLONASS, Galileo and BeiDou, unasked; during an outage the same sentences saying there is
// no fix. An NMEA receiver takes no commands, so nothing received is answered.

#include "tools/zt-sim/sim_model.h"
#include "tools/zt-sim/sim_wire.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zt::sim {

struct NmeaOptions {
    double altitude = 45.0;    // metres above mean sea level the fix's height varies around
    int interval = 1000;       // milliseconds between fix epochs
    double skyPeriod = 1200.0; // seconds for a satellite to rise and set
    double outageStart = 0.0;  // seconds since time 0 at which the fix is lost
    double outageSeconds = 0;  // for how long; 0: never
};

class NmeaTalker {
  public:
    using Send = std::function<void(const Bytes& bytes)>;

    NmeaTalker(ReceiverModel& model, const NmeaOptions& options, Send send);

    // The epochs due by `ms` since start.
    void tick(std::int64_t ms);

    // One epoch's sentences at `seconds` since time 0, CR LF after each.
    std::string epoch(double seconds);

  private:
    bool inOutage(double seconds) const;

    ReceiverModel& model_;
    NmeaOptions options_;
    Send send_;
    std::int64_t nextEpoch_ = 0;
    bool moved_ = false; // a previous fix to take speed and heading from
    double lastLat_ = 0.0;
    double lastLon_ = 0.0;
    double lastSeconds_ = 0.0;
};

} // namespace zt::sim
