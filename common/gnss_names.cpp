/*
 * Maps a satellite system or a fix mode to a fixed display text. Both functions return string
 * literals, so the pointer stays valid for the whole run and the caller must not free it.
 */
#include "common/gnss_names.h"

namespace zt {

const char* systemName(GnssSystem system) {
    switch (system) {
    case GnssSystem::gps:
        return "GPS";
    case GnssSystem::sbas:
        return "SBAS";
    case GnssSystem::glonass:
        return "GLONASS";
    case GnssSystem::galileo:
        return "Galileo";
    case GnssSystem::beidou:
        return "BeiDou";
    case GnssSystem::qzss:
        return "QZSS";
    case GnssSystem::navic:
        return "NavIC";
    case GnssSystem::unknown:
        break;
    }
    return "?";
}

const char* fixModeName(FixMode mode) {
    switch (mode) {
    case FixMode::noFix:
        return "No fix";
    case FixMode::fix2d:
        return "2D";
    case FixMode::fix3d:
        return "3D";
    case FixMode::dgps:
        return "DGPS";
    case FixMode::rtkFloat:
        return "RTK float";
    case FixMode::rtkFixed:
        return "RTK fixed";
    case FixMode::deadReckoning:
        return "Dead reckoning";
    case FixMode::simulated:
        return "Simulated";
    }
    // Reached only when the mode holds a number outside the enumerators, such as 8, one past
    // simulated.
    return "?";
}

} // namespace zt
