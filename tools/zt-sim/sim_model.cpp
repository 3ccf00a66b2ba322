/*
 * Builds the data of each simulated packet for a moment given in seconds, and reads the track that
 * the position may follow. Satellite elevations, the date and the point on the track are computed
 * afresh from the options and that time. The position's stray, the packet counter and the random
 * generator carry over between calls. Random draws come from that one generator, which callers
 * also reach through random(), so a seed repeats a run only when the calls come in the same order
 * with the same times.
 */
#include "tools/zt-sim/sim_model.h"

#include "common/geodesy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace zt::sim {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double METRES_PER_DEGREE = 111319.49079327381;
constexpr int SATELLITES = 24;

struct Satellite {
    int prn;
    double phase; // fraction of a sky period
};

// 24 satellites spread evenly over the sky period, so that about half are above the horizon.
Satellite satellite(int i) {
    // 7 and 32 share no factor, so the 24 numbers differ: i = 5 gives 1 + 35 % 32 = 4.
    return {1 + (i * 7) % 32, static_cast<double>(i) / SATELLITES};
}

double elevationOf(const Satellite& s, double seconds, double period) {
    // With a period of 1200 s, satellite 0 peaks at 90 degrees at 300 s, sets at 600 s and stays
    // below the horizon until 1200 s.
    return 90.0 * std::sin(2 * PI * (seconds / period + s.phase));
}

} // namespace

bool readTrack(const std::string& path, std::vector<std::pair<double, double>>& track,
               std::string& message) {
    std::ifstream in(path);
    if (!in) {
        message = "cannot read the track file " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        double lat = 0;
        double lon = 0;
        if (!(fields >> lat)) {
            continue; // blank or comment
        }
        if (!(fields >> lon) || lat < -90 || lat > 90 || lon < -180 || lon > 180) {
            message = path + ":" + std::to_string(number) + ": expected \"latitude longitude\"";
            return false;
        }
        // Points are appended at once, so a bad line further down returns false with the earlier
        // points already in track.
        track.emplace_back(lat, lon);
    }
    if (track.empty()) {
        message = "the track file " + path + " holds no point";
        return false;
    }
    return true;
}

ReceiverModel::ReceiverModel(const ModelOptions& options)
    : options_(options), random_(options.seed) {}

Bytes ReceiverModel::channelData(double seconds) {
    std::vector<std::pair<double, int>> visible; // elevation, prn
    for (int i = 0; i < SATELLITES; ++i) {
        Satellite s = satellite(i);
        double elevation = elevationOf(s, seconds, options_.skyPeriod);
        if (elevation > 0)
            visible.emplace_back(elevation, s.prn);
    }
    // Sorting through reverse iterators puts the highest first, so the cut to 8 channels drops the
    // lowest; the second sort then orders the channels by satellite number.
    std::sort(visible.rbegin(), visible.rend());
    visible.resize(std::min<std::size_t>(visible.size(), 8));
    std::sort(visible.begin(), visible.end(), [](auto& a, auto& b) { return a.second < b.second; });

    Bytes data(56, 0);
    std::uniform_int_distribution<int> jitter(-2, 2);
    for (std::size_t ch = 0; ch < 8; ++ch) {
        std::uint8_t* entry = &data[ch * 7];
        if (ch >= visible.size()) {
            entry[0] = 0xFF;
            continue;
        }
        auto [elevation, prn] = visible[ch];
        bool tracked = elevation > 5.0;
        // Stored from zero; sky() in sim_nmea.cpp adds the 1 back.
        entry[0] = static_cast<std::uint8_t>(prn - 1);
        entry[1] = static_cast<std::uint8_t>(elevation);
        // An elevation of 40 gives 18 + 20, so 36 to 40 with the jitter.
        entry[3] =
            static_cast<std::uint8_t>(std::clamp(18 + elevation / 2 + jitter(random_), 0.0, 99.0));
        entry[4] = tracked ? 1 : 0;
        entry[5] = tracked ? (elevation > 15 ? 0x18 : 0x08) : 0x01;
    }
    return data;
}

Bytes ReceiverModel::dateTimeData(double seconds) const {
    std::time_t t =
        static_cast<std::time_t>(options_.startTime + static_cast<std::int64_t>(seconds));
    std::tm utc{};
    gmtime_r(&t, &utc);
    std::uint16_t year = static_cast<std::uint16_t>(utc.tm_year + 1900);
    return {static_cast<std::uint8_t>(utc.tm_mon + 1),
            static_cast<std::uint8_t>(utc.tm_mday),
            static_cast<std::uint8_t>(year & 0xFF),
            static_cast<std::uint8_t>(year >> 8),
            static_cast<std::uint8_t>(utc.tm_hour),
            0,
            static_cast<std::uint8_t>(utc.tm_min),
            static_cast<std::uint8_t>(utc.tm_sec),
            0,
            0,
            0,
            0};
}

std::pair<double, double> ReceiverModel::trackPoint(double seconds) const {
    const auto& track = options_.track;
    // Needs at least one point, which positionData checks; a single point has no leg to walk.
    if (track.size() == 1)
        return track[0];
    // Distance along the track, looping back to its start.
    std::vector<double> legs;
    double total = 0;
    for (std::size_t i = 0; i + 1 < track.size(); ++i) {
        double dn = (track[i + 1].first - track[i].first) * METRES_PER_DEGREE;
        double de = (track[i + 1].second - track[i].second) * METRES_PER_DEGREE *
                    std::cos(track[i].first * PI / 180);
        legs.push_back(std::hypot(dn, de));
        total += legs.back();
    }
    // When all points coincide the length is 0, and fmod by 0 would give NaN.
    if (total <= 0)
        return track[0];
    // With legs of 100 m and 50 m at 5 m/s, 25 s is 125 m: 25 m into the second leg, so f = 0.5.
    // At 40 s, 200 m wraps to 50 m; the jump from last point to first takes no time.
    double along = std::fmod(seconds * options_.speed, total);
    std::size_t leg = 0;
    while (leg + 1 < legs.size() && along > legs[leg]) {
        along -= legs[leg];
        ++leg;
    }
    double f = legs[leg] > 0 ? along / legs[leg] : 0;
    return {track[leg].first + f * (track[leg + 1].first - track[leg].first),
            track[leg].second + f * (track[leg + 1].second - track[leg].second)};
}

Bytes ReceiverModel::positionData(double seconds) {
    // A random walk pulled back towards the point: the fix strays about `wander` metres.
    double dt = std::clamp(seconds - lastPositionTime_, 0.0, 60.0);
    lastPositionTime_ = seconds;
    // The floor of 0.1 s keeps the spread above zero when no time has passed. At a wander of 25
    // and one call a second, each step is about 4.6 m and the pull 0.967, which settles near 18 m
    // per axis, or 25 m for both together.
    std::normal_distribution<double> step(0.0, options_.wander * std::sqrt(std::max(dt, 0.1) / 30));
    double pull = std::exp(-dt / 30);
    offsetNorth_ = offsetNorth_ * pull + step(random_);
    offsetEast_ = offsetEast_ * pull + step(random_);

    auto [lat, lon] = options_.track.empty()
                          ? std::pair<double, double>{options_.latitude, options_.longitude}
                          : trackPoint(seconds);
    lat += offsetNorth_ / METRES_PER_DEGREE;
    // The floor of 0.01 keeps the division finite at the poles, where the cosine reaches 0.
    lon += offsetEast_ / (METRES_PER_DEGREE * std::max(std::cos(lat * PI / 180), 0.01));
    // A receiver never reports a longitude past 180 degrees: east of it is the west.
    lon = std::remainder(lon, 360.0);
    double radians[2] = {lat * PI / 180, lon * PI / 180};
    Bytes data(16);
    std::memcpy(data.data(), radians, 16);
    return data;
}

Bytes ReceiverModel::packet9Data() {
    ++counter_;
    return {static_cast<std::uint8_t>(counter_ & 0xFF), 0};
}

Bytes ReceiverModel::packet32Data() {
    // Shares its counter with packet 9, whose value therefore skips one for each packet 32 sent in
    // between.
    ++counter_;
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes data(6);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(byte(random_));
    return data;
}

} // namespace zt::sim
