// KML 2.2: a placemark per run of points. A run of points with times is a gx:Track, whose times
// must all come before its coordinates: the coordinates wait in a temporary file meanwhile, so
// that memory stays small. A run without times is a LineString (a Point when it is one point).
// A point's altitude is the one a receiver other than the native one reported (above mean sea
// level), else 0 in a track and none in a LineString, as before.

#include "common/format_text.h"
#include "common/track/track_text.h"
#include "common/track/track_writer.h"

#include <cerrno>

namespace zt {
namespace {

// Works as a small state machine: run_ tells the kind of the run being written and runPoints_ how
// many points it has had. point() ends the run when the kind changes, and end() ends the last one,
// so begin(), the points and end() must come in that order. Timed, timed, untimed, timed gives
// three placemarks: a track of two points, a Point and a track of one. The stream belongs to the
// caller and is not closed here.
class KmlWriter : public TrackWriter {
  public:
    explicit KmlWriter(std::FILE* out) : out_(out) {}
    ~KmlWriter() override {
        // Still open only when the writer goes in the middle of a timed run; closing a tmpfile
        // also deletes it.
        if (coords_ != nullptr)
            std::fclose(coords_);
    }

    void begin(const std::string& name) override {
        // Escaped once here, since each placemark repeats the name.
        name_ = xmlText(name);
        std::fprintf(out_,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
                     "xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n"
                     "  <Document>\n"
                     "    <name>%s</name>\n",
                     name_.c_str());
    }

    void point(const TrackPoint& point) override {
        const Run kind = point.time.empty() ? Run::untimed : Run::timed;
        // For the very first point run_ is none, so endRun() writes nothing and just resets the
        // count.
        if (kind != run_)
            endRun();
        run_ = kind;
        // Counted before the point is written, so the functions below see 1 for the first point of
        // a run.
        ++runPoints_;
        if (kind == Run::timed)
            timedPoint(point);
        else
            untimedPoint(point);
    }

    bool end() override {
        endRun();
        std::fputs("  </Document>\n"
                   "</kml>\n",
                   out_);
        // The calls made since the failure may have changed errno, so the saved value is put back
        // for the caller. Failed writes to out_ are not counted in failed_; they stay in that
        // stream's own error flag.
        if (failed_ != 0)
            errno = failed_;
        return failed_ == 0;
    }

  private:
    enum class Run { none, timed, untimed };

    void timedPoint(const TrackPoint& point) {
        if (runPoints_ == 1) {
            // Each timed run gets its own temporary file, which copyCoordinates() closes at the
            // end of the run.
            coords_ = std::tmpfile();
            if (coords_ == nullptr && failed_ == 0)
                failed_ = errno;
            std::fprintf(out_,
                         "    <Placemark>\n"
                         "      <name>%s</name>\n"
                         "      <gx:Track>\n",
                         name_.c_str());
        }
        line_ = "        <when>";
        line_ += point.time;
        line_ += "</when>\n";
        std::fwrite(line_.data(), 1, line_.size(), out_);
        // Without a temporary file the times are still written, but the coordinates are dropped
        // and end() returns false.
        if (coords_ == nullptr)
            return;
        // KML puts the longitude first, and gx:coord separates its values by blanks where the
        // coordinates element uses commas.
        line_ = "        <gx:coord>";
        appendDegrees(line_, point.lon);
        line_ += ' ';
        appendDegrees(line_, point.lat);
        line_ += ' ';
        // has() is also the null check for details, so the altitude must not be read without it.
        if (point.has(FIX_HAS_ALTITUDE))
            appendFixed(line_, point.details->altitude, 3);
        else
            line_ += '0';
        line_ += "</gx:coord>\n";
        std::fwrite(line_.data(), 1, line_.size(), coords_);
    }

    void untimedPoint(const TrackPoint& point) {
        // The first point is held back, because only a second one tells whether the run becomes a
        // LineString or, in endRun(), a Point.
        if (runPoints_ == 1) {
            held_ = point;
            return;
        }
        if (runPoints_ == 2) {
            std::fprintf(out_,
                         "    <Placemark>\n"
                         "      <name>%s (no time)</name>\n"
                         "      <LineString>\n"
                         "        <tessellate>1</tessellate>\n"
                         "        <coordinates>\n",
                         name_.c_str());
            // The held point goes out before the current one, which keeps the points in the order
            // of the log.
            coordinate(held_);
        }
        coordinate(point);
    }

    void coordinate(const TrackPoint& point) {
        line_ = "          ";
        appendDegrees(line_, point.lon);
        line_ += ',';
        appendDegrees(line_, point.lat);
        if (point.has(FIX_HAS_ALTITUDE)) {
            line_ += ',';
            appendFixed(line_, point.details->altitude, 3);
        }
        line_ += '\n';
        std::fwrite(line_.data(), 1, line_.size(), out_);
    }

    void endRun() {
        if (run_ == Run::timed) {
            // Must come before the closing tag: the track's times are already in out_, and its
            // coordinates follow them here.
            copyCoordinates();
            std::fputs("      </gx:Track>\n"
                       "    </Placemark>\n",
                       out_);
        } else if (run_ == Run::untimed && runPoints_ == 1) {
            std::fprintf(out_,
                         "    <Placemark>\n"
                         "      <name>%s (no time)</name>\n"
                         "      <Point>\n"
                         "        <coordinates>%s,%s</coordinates>\n"
                         "      </Point>\n"
                         "    </Placemark>\n",
                         name_.c_str(), degreesText(held_.lon).c_str(),
                         degreesText(held_.lat).c_str());
        } else if (run_ == Run::untimed) {
            std::fputs("        </coordinates>\n"
                       "      </LineString>\n"
                       "    </Placemark>\n",
                       out_);
        }
        // Resetting both makes a second call harmless and lets the next point open a new
        // placemark.
        run_ = Run::none;
        runPoints_ = 0;
    }

    void copyCoordinates() {
        if (coords_ == nullptr)
            return;
        if (std::fflush(coords_) != 0 || std::ferror(coords_) || std::fseek(coords_, 0, SEEK_SET))
            failed_ = failed_ != 0 ? failed_ : (errno != 0 ? errno : EIO);
        // Copied in pieces of 65536 bytes, so the memory used does not grow with the length of the
        // run.
        char buffer[1 << 16];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, coords_)) > 0)
            std::fwrite(buffer, 1, n, out_);
        std::fclose(coords_);
        // Keeps the destructor from closing the same stream again.
        coords_ = nullptr;
    }

    std::FILE* out_;
    std::string name_;
    std::string line_;
    Run run_ = Run::none;
    // Points of the current run, not of the whole track.
    long long runPoints_ = 0;
    TrackPoint held_{};
    std::FILE* coords_ = nullptr;
    // The errno of the first failure with a temporary file, or 0; later failures do not replace
    // it.
    int failed_ = 0;
};

} // namespace

std::unique_ptr<TrackWriter> makeKmlWriter(std::FILE* out) {
    return std::make_unique<KmlWriter>(out);
}

} // namespace zt
