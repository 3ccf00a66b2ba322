// CSV: a header line, then record number, time (empty when none), latitude and longitude. The
// log of a receiver other than the native one (its first point has fix details) adds the
// altitude, speed, course, satellites used and HDOP, each empty when not reported; the native
// receiver's logs keep the four columns they always had.

#include "common/track/track_text.h"
#include "common/track/track_writer.h"

namespace zt {
namespace {

class CsvWriter : public TrackWriter {
  public:
    explicit CsvWriter(std::FILE* out) : out_(out) {}

    void begin(const std::string&) override {}

    void point(const TrackPoint& point) override {
        if (!headed_)
            header(point.details != nullptr);
        line_ = std::to_string(point.record);
        line_ += ',';
        line_ += point.time;
        line_ += ',';
        appendDegrees(line_, point.lat);
        line_ += ',';
        appendDegrees(line_, point.lon);
        if (!detailed_) {
            line_ += '\n';
            std::fwrite(line_.data(), 1, line_.size(), out_);
            return;
        }
        const FixDetailsRecord none;
        const FixDetailsRecord& details = point.details != nullptr ? *point.details : none;
        column(point.has(FIX_HAS_ALTITUDE), details.altitude, 3);
        column(point.has(FIX_HAS_SPEED), details.speed, 3);
        column(point.has(FIX_HAS_HEADING), details.heading, 2);
        column(point.has(FIX_HAS_SATELLITES), details.satellitesUsed, 0);
        column(point.has(FIX_HAS_HDOP), details.hdop, 2);
        line_ += '\n';
        std::fwrite(line_.data(), 1, line_.size(), out_);
    }

    bool end() override {
        if (!headed_)
            header(false);
        return true;
    }

  private:
    void header(bool detailed) {
        std::fputs(detailed
                       ? "record,time,latitude,longitude,altitude,speed,course,satellites,hdop\n"
                       : "record,time,latitude,longitude\n",
                   out_);
        headed_ = true;
        detailed_ = detailed;
    }

    void column(bool present, double value, int decimals) {
        line_ += ',';
        if (present)
            appendFixed(line_, value, decimals);
    }

    std::FILE* out_;
    std::string line_;
    bool headed_ = false;
    bool detailed_ = false;
};

} // namespace

std::unique_ptr<TrackWriter> makeCsvWriter(std::FILE* out) {
    return std::make_unique<CsvWriter>(out);
}

} // namespace zt
