// GPX 1.1: one track of one segment, a point per position, its time when it has one, and what
// a receiver other than the native one reported with it: the elevation (above mean sea level),
// the satellites used and the HDOP as GPX has them, the speed (m/s) and course (degrees true),
// which GPX 1.1 has no element for, as extensions of the program's own namespace.

#include "common/track/track_text.h"
#include "common/track/track_writer.h"

namespace zt {
namespace {

class GpxWriter : public TrackWriter {
  public:
    explicit GpxWriter(std::FILE* out) : out_(out) {}

    void begin(const std::string& name) override {
        const std::string text = xmlText(name);
        std::fprintf(out_,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<gpx version=\"1.1\" creator=\"zt-log\" "
                     "xmlns=\"http://www.topografix.com/GPX/1/1\" "
                     "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                     "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
                     "http://www.topografix.com/GPX/1/1/gpx.xsd\">\n"
                     "  <metadata>\n"
                     "    <name>%s</name>\n"
                     "  </metadata>\n"
                     "  <trk>\n"
                     "    <name>%s</name>\n"
                     "    <trkseg>\n",
                     text.c_str(), text.c_str());
    }

    void point(const TrackPoint& point) override {
        line_ = "      <trkpt lat=\"";
        appendDegrees(line_, point.lat);
        line_ += "\" lon=\"";
        appendDegrees(line_, point.lon);
        line_ += '"';
        content_.clear();
        if (point.has(FIX_HAS_ALTITUDE))
            element("<ele>", point.details->altitude, 3, "</ele>");
        if (!point.time.empty()) {
            content_ += "<time>";
            content_ += point.time;
            content_ += "</time>";
        }
        if (point.has(FIX_HAS_SATELLITES)) {
            content_ += "<sat>";
            content_ += std::to_string(point.details->satellitesUsed);
            content_ += "</sat>";
        }
        if (point.has(FIX_HAS_HDOP))
            element("<hdop>", point.details->hdop, 2, "</hdop>");
        if (point.has(FIX_HAS_SPEED) || point.has(FIX_HAS_HEADING)) {
            content_ += "<extensions>";
            if (point.has(FIX_HAS_SPEED))
                element(SPEED_OPEN, point.details->speed, 3, "</zt:speed>");
            if (point.has(FIX_HAS_HEADING))
                element(COURSE_OPEN, point.details->heading, 2, "</zt:course>");
            content_ += "</extensions>";
        }
        line_ += content_.empty() ? "/>\n" : ">" + content_ + "</trkpt>\n";
        std::fwrite(line_.data(), 1, line_.size(), out_);
    }

    bool end() override {
        std::fputs("    </trkseg>\n"
                   "  </trk>\n"
                   "</gpx>\n",
                   out_);
        return true;
    }

  private:
    // The speed and course, in the program's own namespace.
    static constexpr const char* SPEED_OPEN = "<zt:speed xmlns:zt=\"urn:zenotrak:gpx:fix:1\">";
    static constexpr const char* COURSE_OPEN = "<zt:course xmlns:zt=\"urn:zenotrak:gpx:fix:1\">";

    void element(const char* open, double value, int decimals, const char* close) {
        content_ += open;
        appendFixed(content_, value, decimals);
        content_ += close;
    }

    std::FILE* out_;
    std::string line_;
    std::string content_;
};

} // namespace

std::unique_ptr<TrackWriter> makeGpxWriter(std::FILE* out) {
    return std::make_unique<GpxWriter>(out);
}

} // namespace zt
