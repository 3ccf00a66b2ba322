#pragma once

// How good the fix of an epoch is, as far as the receiver says: its mode, the satellites
// behind it, the dilutions of precision, the receiver's own error estimates and the heights.
// Every value a receiver may leave out is optional, so that a window shows it blank rather
// than as a made-up 0.

#include <cstdint>
#include <optional>

namespace zt {

enum class FixMode : std::uint8_t {
    noFix,
    fix2d,
    fix3d,
    dgps,
    rtkFloat,
    rtkFixed,
    deadReckoning,
    simulated
};

struct FixQuality {
    FixMode mode = FixMode::noFix;
    std::optional<std::uint16_t> satellitesUsed;
    std::optional<std::uint16_t> satellitesSeen;
    std::optional<double> hdop;
    std::optional<double> vdop;
    std::optional<double> pdop;
    // Error estimates in metres: the standard deviations of latitude, longitude and altitude
    // (gpsd's epy, epx and epv), and gpsd's horizontal estimate eph.
    std::optional<double> latitudeError;
    std::optional<double> longitudeError;
    std::optional<double> altitudeError;
    std::optional<double> horizontalError;
    // The geoid's height above the ellipsoid, metres (as NMEA's GGA gives it).
    std::optional<double> geoidSeparation;
    std::optional<double> altitudeMsl; // metres above mean sea level
    std::optional<double> altitudeHae; // metres above the ellipsoid
};

// The height above the ellipsoid: as given, or from the height above mean sea level and the
// geoid separation.
inline std::optional<double> ellipsoidAltitude(const FixQuality& quality) {
    if (quality.altitudeHae)
        return quality.altitudeHae;
    if (quality.altitudeMsl && quality.geoidSeparation)
        return *quality.altitudeMsl + *quality.geoidSeparation;
    return std::nullopt;
}

} // namespace zt
