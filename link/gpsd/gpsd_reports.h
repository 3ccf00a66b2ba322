#pragma once

// Reads the reports a gpsd sends a client that watches it in JSON (gpsd_json(5)): TPV gives the
// date and time, and with a 2D or 3D fix the position, altitude (above mean sea level where gpsd
// knows it, else its plain altitude), speed and track, and with no fix (mode 1) the word that the
// fix is lost; SKY gives the satellites, which become the eight channels as an NMEA receiver's
// do, and the HDOP and number used for the next fix.
// gpsd may report an epoch's fix more than once (as each of the receiver's sentences comes in):
// only the first TPV of a fix time gives a position, so that a fix is shown and stored once.
// Before gpsd knows the date (a receiver's GGA comes before its RMC) it reports the fix with no
// time, once a sentence, and then again with its time: an untimed fix at the position of the
// last fix given, and a timed one at the position of the last untimed fix, are that fix again.

#include "link/fix_sink.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

class GpsdReports {
  public:
    explicit GpsdReports(FixSink& sink) : sink_(sink) {}

    // One report, a line of JSON; a report of another class, or one that is not JSON, is ignored.
    void takeReport(std::string_view json);

  private:
    void takeTpv(std::string_view json);
    void takeSky(std::string_view json);
    bool sameFixAgain(std::string_view time, double lat, double lon) const;

    FixSink& sink_;
    // The last position given, with its time (empty when gpsd gave none).
    bool givenFix_ = false;
    std::string lastFixTime_;
    double lastLat_ = 0.0;
    double lastLon_ = 0.0;
    // From the last SKY report, for the fixes after it.
    double hdop_ = 0.0;
    bool haveHdop_ = false;
    std::uint8_t satellitesUsed_ = 0;
    bool haveSatellitesUsed_ = false;
};

} // namespace zt
