/*
 * Checks the values of a fix against fixed ranges and converts a fix to the whole-unit position
 * record. One path reports whether all details pass, the other blanks those that fail and keeps
 * the rest.
 */
#include "link/fix_sink.h"

#include <cmath>

namespace zt {
namespace {

// A NaN fails this comparison, as it does those below, and so counts as implausible.
bool plausibleAltitude(double metres) {
    return std::fabs(metres) < 1e6;
}
bool plausibleSpeed(double metresPerSecond) {
    return metresPerSecond >= 0.0 && metresPerSecond < 32767.0;
}
bool plausibleHeading(double degrees) {
    return degrees >= 0.0 && degrees < 360.0;
}
bool plausibleHdop(double hdop) {
    return hdop >= 0.0 && hdop < 1e6;
}

} // namespace

bool plausibleDetails(const FixDetailsRecord& details) {
    return plausibleAltitude(details.altitude) && plausibleSpeed(details.speed) &&
           plausibleHeading(details.heading) && plausibleHdop(details.hdop);
}

FixDetailsRecord withoutImplausibleValues(FixDetailsRecord details) {
    const auto keep = [&](bool plausible, std::uint8_t bit, double& value) {
        if (plausible)
            return;
        // Bit and value are cleared together, so a reader that ignores the bit finds 0 and not the
        // wild value.
        details.present &= static_cast<std::uint8_t>(~bit);
        value = 0.0;
    };
    double altitude = details.altitude;
    double speed = details.speed;
    double heading = details.heading;
    double hdop = details.hdop;
    keep(plausibleAltitude(altitude), FIX_HAS_ALTITUDE, altitude);
    keep(plausibleSpeed(speed), FIX_HAS_SPEED, speed);
    keep(plausibleHeading(heading), FIX_HAS_HEADING, heading);
    keep(plausibleHdop(hdop), FIX_HAS_HDOP, hdop);
    details.altitude = altitude;
    details.speed = speed;
    details.heading = heading;
    details.hdop = hdop;
    return details;
}

PositionRecord fixPositionRecord(double lat, double lon, const FixDetailsRecord& details) {
    PositionRecord position;
    position.valid = 1;
    position.lat = lat;
    position.lon = lon;
    position.alt = details.altitude;
    // The cap keeps the rounded speed within 16 bits; 12.6 becomes 13.
    position.speed = static_cast<std::int16_t>(std::lround(std::fmin(details.speed, 32767.0)));
    // Rounding can reach a full circle, so the remainder is taken afterwards: 359.7 rounds to 360
    // and becomes 0.
    position.heading = static_cast<std::int16_t>(std::lround(details.heading) % 360);
    return position;
}

} // namespace zt
