#pragma once

// The export formats: each writes a track point by point as the log is read, so that a log of
// any length is exported in the same small memory.

#include "common/packet_records.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace zt {

struct TrackPoint {
    std::int32_t record; // its record number
    double lat;          // degrees
    double lon;
    std::string_view time; // "1993-01-15T12:30:45Z", or empty when the point has none
    // What a receiver other than the native one reported with the position (its altitude,
    // speed, heading, satellites used and HDOP, each when present), or null.
    const FixDetailsRecord* details = nullptr;

    bool has(std::uint8_t value) const { return details != nullptr && (details->present & value); }
};

class TrackWriter {
  public:
    virtual ~TrackWriter() = default;
    // `name` names the track (the log file's name).
    virtual void begin(const std::string& name) = 0;
    virtual void point(const TrackPoint& point) = 0;
    // False when the writer's own work failed (errno set).
    virtual bool end() = 0;
};

enum class TrackFormat { gpx, csv, kml };

std::unique_ptr<TrackWriter> makeTrackWriter(TrackFormat format, std::FILE* out);
std::unique_ptr<TrackWriter> makeGpxWriter(std::FILE* out);
std::unique_ptr<TrackWriter> makeCsvWriter(std::FILE* out);
std::unique_ptr<TrackWriter> makeKmlWriter(std::FILE* out);

// A text fit for XML character data and attributes: markup characters escaped, control
// characters and bytes that are not UTF-8 as '?'.
std::string xmlText(const std::string& text);

} // namespace zt
