#pragma once

// The sky of the simulated NMEA receiver: satellites of GPS, GLONASS, Galileo and BeiDou, each
// rising and setting over the sky period, its azimuth turning slowly, its signal stronger the
// higher it stands; those low above the horizon are not used in the fix.

#include "common/gnss_sky.h"

#include <random>
#include <vector>

namespace zt::sim {

struct SimSatellite {
    GnssSystem system = GnssSystem::unknown;
    int number = 0; // as NMEA numbers it: GPS 1-32, GLONASS 65-96, Galileo 1-36, BeiDou 1-63
    int elevation = 0;
    int azimuth = 0;
    int snr = 0;
    bool used = false;
};

// The 24 satellites at `seconds` since time 0, system by system.
std::vector<SimSatellite> multiSystemSky(double seconds, double skyPeriod, std::mt19937& random);

} // namespace zt::sim
