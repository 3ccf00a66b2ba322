// GPX 1.1: one track of one segment, a point per position, its time when it has one.

#include "tools/zt-log/record_text.h"
#include "tools/zt-log/track_writer.h"

namespace zt::ztlog {
namespace {

// Streams the document in three parts: begin opens the gpx, trk and trkseg elements, point adds
// one trkpt, and end closes the three again in reverse. The XML is well formed only when begin is
// called once, then the points, then end once. With no points the segment is simply empty. The
// stream belongs to the caller.
class GpxWriter : public TrackWriter {
  public:
    explicit GpxWriter(std::FILE* out) : out_(out) {}

    void begin(const std::string& name) override {
        // The name goes through xmlText because a file name may hold characters such as & or <,
        // which cannot stand as they are between tags. The result serves both the metadata and the
        // track.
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
        // The start tag is left open up to here because the time decides how it ends: without one
        // the element closes itself, with one it holds a time child and needs an end tag.
        if (point.time.empty()) {
            line_ += "\"/>\n";
        } else {
            line_ += "\"><time>";
            line_ += point.time;
            line_ += "</time></trkpt>\n";
        }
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
    std::FILE* out_;
    std::string line_;
};

} // namespace

std::unique_ptr<TrackWriter> makeGpxWriter(std::FILE* out) {
    return std::make_unique<GpxWriter>(out);
}

} // namespace zt::ztlog
