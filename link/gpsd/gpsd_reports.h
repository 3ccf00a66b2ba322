#pragma once

// Reads the reports a gpsd sends a client that watches it in JSON (gpsd_json(5)): TPV gives the
// date and time, and with a 2D or 3D fix the position, altitude (above mean sea level where gpsd
// knows it, else its plain altitude), speed and track, and with no fix (mode 1) the word that the
// fix is lost; SKY gives the satellites, which become the eight channels as an NMEA receiver's
// do, and the HDOP and number used for the next fix.
//
// gpsd reports an epoch's fix once for each of the receiver's sentences that adds to it (the
// GGA's altitude, then the RMC's track and speed), and before it knows the date (a receiver's
// GGA before its RMC) with no time. So the reports of one fix are merged before the fix is handed
// on, each value from the latest report that gives it: the reports of its time, and those
// without a time at its place, that come within FIX_MERGE_MS of its first report. The fix is
// handed on, its date and time first, when a report of another fix comes, once that window has
// passed, or at the end of the input; a report of a fix already handed on is that fix again.
// Reports read without their arrival times (a capture file) are merged by time and place alone.

#include "link/fix_sink.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

// How long after a fix's first report the reports of the same fix are still merged into it.
constexpr std::int64_t FIX_MERGE_MS = 600;

class GpsdReports {
  public:
    explicit GpsdReports(FixSink& sink) : sink_(sink) {}

    // One report, a line of JSON, that came at `arrivedMs` (program milliseconds); a report of
    // another class, or one that is not JSON, is ignored.
    void takeReport(std::string_view json, std::optional<std::int64_t> arrivedMs = std::nullopt);
    // When the fix being gathered is to be handed on, if one is.
    std::optional<std::int64_t> fixDue() const;
    // Hands on the fix being gathered when its window has passed by `nowMs`.
    void handOnDue(std::int64_t nowMs);
    // The input has ended: hands on the fix being gathered.
    void flush() { handOn(); }
    // Back to the start (a new connection): what was gathered is forgotten.
    void reset();

  private:
    // The values of a fix's reports so far.
    struct Fix {
        std::string time; // empty until a report gives it
        std::optional<std::int64_t> firstMs;
        int mode = 0; // the latest report's, when it gave one
        std::optional<double> lat;
        std::optional<double> lon;
        std::optional<double> altitude;
        std::optional<double> speed;
        std::optional<double> track;
        std::uint8_t quality = 1;
        std::optional<double> hdop;
        std::optional<std::uint8_t> satellitesUsed;
    };

    void takeTpv(std::string_view json, std::optional<std::int64_t> arrivedMs);
    void takeSky(std::string_view json);
    // Whether a report of `time` at `lat`, `lon` (no position: none) belongs to `fix`.
    static bool sameFix(const Fix& fix, std::string_view time, std::optional<double> lat,
                        std::optional<double> lon, std::optional<std::int64_t> arrivedMs);
    void handOn();

    FixSink& sink_;
    std::optional<Fix> gathering_;
    std::optional<Fix> handedOn_; // the last fix handed on
    // From the last SKY report, for the fixes after it.
    std::optional<double> hdop_;
    std::optional<std::uint8_t> satellitesUsed_;
};

} // namespace zt
