#include "tools/zt-sim/sim_sky.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace zt::sim {
namespace {

constexpr double PI = 3.14159265358979323846;
// Below this elevation a satellite is in view but not used in the fix.
constexpr int LOWEST_USED_ELEVATION = 15;

struct Orbit {
    GnssSystem system;
    int number;
};

constexpr Orbit ORBITS[] = {
    {GnssSystem::gps, 2},      {GnssSystem::gps, 5},      {GnssSystem::gps, 7},
    {GnssSystem::gps, 12},     {GnssSystem::gps, 15},     {GnssSystem::gps, 18},
    {GnssSystem::gps, 24},     {GnssSystem::gps, 29},     {GnssSystem::glonass, 65},
    {GnssSystem::glonass, 66}, {GnssSystem::glonass, 72}, {GnssSystem::glonass, 73},
    {GnssSystem::glonass, 80}, {GnssSystem::glonass, 81}, {GnssSystem::galileo, 3},
    {GnssSystem::galileo, 8},  {GnssSystem::galileo, 11}, {GnssSystem::galileo, 25},
    {GnssSystem::galileo, 30}, {GnssSystem::beidou, 6},   {GnssSystem::beidou, 9},
    {GnssSystem::beidou, 14},  {GnssSystem::beidou, 21},  {GnssSystem::beidou, 33},
};
constexpr int COUNT = static_cast<int>(std::size(ORBITS));

} // namespace

std::vector<SimSatellite> multiSystemSky(double seconds, double skyPeriod, std::mt19937& random) {
    std::uniform_int_distribution<int> jitter(-1, 1);
    std::vector<SimSatellite> sky;
    for (int i = 0; i < COUNT; ++i) {
        // Spread over the sky period and round the horizon, so that at any time some stand low.
        const double phase = static_cast<double>(i * 7 % COUNT) / COUNT;
        const double elevation = 45.0 + 40.0 * std::sin(2 * PI * (seconds / skyPeriod + phase));
        // A quarter turn round the sky in a sky period.
        const double azimuth = std::fmod(360.0 * i / COUNT + 90.0 * seconds / skyPeriod, 360.0);
        SimSatellite satellite;
        satellite.system = ORBITS[i].system;
        satellite.number = ORBITS[i].number;
        satellite.elevation = static_cast<int>(std::lround(elevation));
        satellite.azimuth = static_cast<int>(azimuth) % 360;
        satellite.snr = std::clamp(22 + satellite.elevation / 3 + jitter(random), 0, 99);
        satellite.used = satellite.elevation >= LOWEST_USED_ELEVATION;
        sky.push_back(satellite);
    }
    return sky;
}

} // namespace zt::sim
