#include "link/fix_sink.h"

#include <cmath>

namespace zt {

PositionRecord fixPositionRecord(double lat, double lon, const FixDetailsRecord& details) {
    PositionRecord position;
    position.valid = 1;
    position.lat = lat;
    position.lon = lon;
    position.alt = details.altitude;
    position.speed = static_cast<std::int16_t>(std::lround(std::fmin(details.speed, 32767.0)));
    position.heading = static_cast<std::int16_t>(std::lround(details.heading) % 360);
    return position;
}

} // namespace zt
