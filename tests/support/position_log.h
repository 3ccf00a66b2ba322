#pragma once

// Logs of long sessions for tests: native position records (id 17, latitude and longitude in
// radians) exactly as the program logs them, for fixes generated in the test, and a fixed
// sequence of normally distributed offsets to spread them with.

#include "common/geodesy.h"
#include "link/log_record.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace zt::test {

// Metres east and north of a point.
struct GroundOffset {
    double east, north;
};

// `count` offsets, each axis normally distributed with the spread `sigma` metres; the same
// sequence every time.
inline std::vector<GroundOffset> normalCloud(std::size_t count, double sigma) {
    std::vector<GroundOffset> offsets;
    offsets.reserve(count);
    std::uint64_t state = 88172645463325252ull;
    const auto uniform = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return (static_cast<double>(state >> 11) + 0.5) / 9007199254740992.0;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const double r = sigma * std::sqrt(-2 * std::log(uniform()));
        const double a = 2 * M_PI * uniform();
        offsets.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return offsets;
}

// The log of one position record a fix, the fixes `offsets` from (lat, lon) in degrees.
inline std::string positionLog(double lat, double lon, const std::vector<GroundOffset>& offsets) {
    const double eastPerDegree = METRES_PER_DEGREE * std::cos(lat * DEG_TO_RAD);
    std::string log;
    log.reserve(offsets.size() * 24);
    RxFrame record{};
    for (const GroundOffset& o : offsets) {
        const double radians[2] = {(lat + o.north / METRES_PER_DEGREE) * DEG_TO_RAD,
                                   (lon + o.east / eastPerDegree) * DEG_TO_RAD};
        std::uint8_t data[16];
        std::memcpy(data, radians, sizeof data);
        const int length = buildLogRecord(17, data, sizeof data, record);
        log.append(reinterpret_cast<const char*>(record.data()), static_cast<std::size_t>(length));
    }
    return log;
}

} // namespace zt::test
