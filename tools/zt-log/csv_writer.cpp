// CSV: a header line, then record number, time (empty when none), latitude and longitude.

#include "tools/zt-log/record_text.h"
#include "tools/zt-log/track_writer.h"

namespace zt::ztlog {
namespace {

// Writes one row per point straight to the stream it is given, which it neither opens nor closes.
// begin must come before the first point, or the header would not be the first line.
class CsvWriter : public TrackWriter {
  public:
    explicit CsvWriter(std::FILE* out) : out_(out) {}

    void begin(const std::string&) override {
        std::fputs("record,time,latitude,longitude\n", out_);
    }

    void point(const TrackPoint& point) override {
        line_ = std::to_string(point.record);
        line_ += ',';
        // An empty time still leaves its two commas, as in "7,,", so that latitude and longitude
        // stay in the third and fourth columns.
        line_ += point.time;
        line_ += ',';
        appendDegrees(line_, point.lat);
        line_ += ',';
        appendDegrees(line_, point.lon);
        line_ += '\n';
        std::fwrite(line_.data(), 1, line_.size(), out_);
    }

    bool end() override { return true; }

  private:
    std::FILE* out_;
    std::string line_;
};

} // namespace

std::unique_ptr<TrackWriter> makeCsvWriter(std::FILE* out) {
    return std::make_unique<CsvWriter>(out);
}

} // namespace zt::ztlog
