#pragma once

// What the simulated receiver reports: a position wandering around a point or following a track,
// a sky of satellites that rise and set, the date and time, and the two undecoded packets.

#include "tools/zt-sim/sim_wire.h"

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace zt::sim {

struct ModelOptions {
    double latitude = 51.4779;                    // degrees
    double longitude = -0.0015;                   // degrees
    double wander = 25.0;                         // metres: how far the fix strays from the point
    std::vector<std::pair<double, double>> track; // degrees; when given, followed instead
    double speed = 5.0;                           // metres a second along the track
    double skyPeriod = 1200.0;  // seconds for a satellite to rise, culminate and set
    std::int64_t startTime = 0; // UTC seconds since 1970 at time 0
    std::uint32_t seed = 1;
};

// Reads a track: one "latitude longitude" pair in degrees a line, '#' starting a comment.
// Answers false (with a message) when the file cannot be read or holds no point.
bool readTrack(const std::string& path, std::vector<std::pair<double, double>>& track,
               std::string& message);

class ReceiverModel {
  public:
    explicit ReceiverModel(const ModelOptions& options);

    // Data of each packet the receiver sends, at `seconds` since time 0.
    Bytes channelData(double seconds);
    Bytes dateTimeData(double seconds) const;
    Bytes positionData(double seconds);
    Bytes packet9Data();
    Bytes packet32Data();

    std::mt19937& random() { return random_; }

  private:
    std::pair<double, double> trackPoint(double seconds) const;

    ModelOptions options_;
    std::mt19937 random_;
    double offsetNorth_ = 0.0; // metres from the point
    double offsetEast_ = 0.0;
    double lastPositionTime_ = 0.0;
    std::uint16_t counter_ = 0;
};

} // namespace zt::sim
