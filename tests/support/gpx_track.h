#pragma once

// The track points of a GPX file, as the tests compare exported tracks with gpsd's and
// GPSBabel's.

#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace zt::test {

struct TrackPoint {
    double lat = 0.0;
    double lon = 0.0;
    std::optional<double> ele;
    std::string time; // to the second, as the log's date and time record holds it
};

// The track points of a GPX file, their times cut to the second.
inline std::vector<TrackPoint> gpxTrack(const std::string& gpx) {
    std::vector<TrackPoint> points;
    const std::regex point(R"re(<trkpt lat="([-0-9.]+)" lon="([-0-9.]+)">([\s\S]*?)</trkpt>)re");
    const std::regex ele(R"re(<ele>([-0-9.]+)</ele>)re");
    const std::regex time(R"re(<time>([0-9-]+T[0-9:]+)[.0-9]*Z</time>)re");
    for (auto it = std::sregex_iterator(gpx.begin(), gpx.end(), point);
         it != std::sregex_iterator(); ++it) {
        TrackPoint p{std::stod((*it)[1]), std::stod((*it)[2]), std::nullopt, ""};
        const std::string inside = (*it)[3];
        std::smatch m;
        if (std::regex_search(inside, m, ele))
            p.ele = std::stod(m[1]);
        if (std::regex_search(inside, m, time))
            p.time = std::string(m[1]) + "Z";
        points.push_back(p);
    }
    return points;
}

} // namespace zt::test
