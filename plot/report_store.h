#pragma once

#include "common/packet_records.h"
#include "plot/plot_geometry.h"
#include "plot/position_statistics.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zt {

#pragma pack(push, 1)

// One stored position: the receiver's position record as it stood when the report arrived, then
// the pixel at which the report was last mapped into the Lat-Lon plot (clamped to the plot). The
// doubles are unaligned: read them by value, never through a reference or pointer.
struct PositionReport {
    std::int16_t valid = 0;   // non-zero for a position fix: good colour, enters the statistics
    std::int16_t heading = 0; // whole degrees, 0-359, for the arrow marker
    std::int16_t speed = 0;   // 1 or more draws an arrow, less a dot
    double lat = 0.0;         // degrees, north positive
    double lon = 0.0;         // degrees, east positive
    double alt = 0.0;         // metres
    std::int16_t pixelX = 0;  // window content coordinates
    std::int16_t pixelY = 0;
    // 0: the receiver gave none, and alt means nothing. 16 bits keep the reports of the ring
    // on even addresses, where their 16-bit fields can be read in place.
    std::int16_t hasAltitude = 1;
};

#pragma pack(pop)

static_assert(sizeof(PositionReport) == 36);
static_assert(offsetof(PositionReport, pixelX) == sizeof(PositionRecord));
static_assert(offsetof(PositionReport, lat) == offsetof(PositionRecord, lat) &&
              offsetof(PositionReport, alt) == offsetof(PositionRecord, alt));

// Whether the receiver gave a position's altitude.
enum class ReportAltitude { GIVEN, NONE };

// Where a stored report's markers go: one without an altitude has no altitude marker.
inline ReportPlacement placeStoredReport(const PlotSettings& settings, const PlotView& view,
                                         const PositionReport& report, bool hasAltitudePlot) {
    return placeReport(settings, view, report.lat, report.lon, report.alt,
                       hasAltitudePlot && report.hasAltitude != 0);
}
// The same with the cosine of the report's latitude, which the store keeps.
inline ReportPlacement placeStoredReport(const PlotSettings& settings, const PlotView& view,
                                         const PositionReport& report, double cosLat,
                                         bool hasAltitudePlot) {
    return placeReport(settings, view, report.lat, report.lon, cosLat, report.alt,
                       hasAltitudePlot && report.hasAltitude != 0);
}

// The plot window's answer when the store cannot be had.
constexpr const char* STORE_NO_MEMORY_MESSAGE =
    "Not enough memory. Reduce MAXSTORE value in ZT.INI.";

// A report as just placed into the plot: the stored report (its pixelX and pixelY set) and where
// its markers go. Valid until the next change of the store.
struct PlacedReport {
    PositionReport* report = nullptr;
    ReportPlacement placement;
};

// What an insertion did, for the window to draw: the former newest report to redraw in its
// settled colour (none for the first report), the new one to draw as current, and whether the
// statistics took a fix (then the strip is refreshed).
struct ReportAdded {
    std::optional<PlacedReport> previous;
    PlacedReport newest;
    bool fixAccumulated = false;
};

// The plot's ring of reports: opened when the window opens, released when it closes, so that
// the whole track can be redrawn after a zoom, a scroll or a resize. It takes room as the
// reports come, up to MaxStore of them (a million is a day at ten a second); a full ring
// overwrites its oldest report. Beside each report it keeps the cosine of its latitude, which
// every mapping of the report needs. The statistics it feeds outlive it.
class ReportStore {
  public:
    explicit ReportStore(PositionStatistics& statistics) : statistics_(statistics) {}

    // Opens an empty ring of up to maxStore reports, with room for the first of them: 0, or
    // non-zero when that room cannot be had (or maxStore is below 1), and then the caller shows
    // STORE_NO_MEMORY_MESSAGE. The size stays that of the opening, whatever the settings say
    // later; should the memory for more run out later, the ring keeps the size it has reached.
    [[nodiscard]] int openStore(int maxStore);
    void closeStore();
    bool isOpen() const { return open_; }

    // Stores the position, maps it into the view and, for a fix, adds it to the statistics
    // (its altitude only when the receiver gave one). Nothing happens (and nothing is answered)
    // while the store is closed. The drawing of both markers and the AutoTrack test on the
    // newest report are the caller's.
    std::optional<ReportAdded> addReport(const PositionRecord& record, const PlotSettings& settings,
                                         const PlotView& view, bool hasAltitudePlot,
                                         ReportAltitude altitude = ReportAltitude::GIVEN);

    // Visits the reports oldest first as visit(PositionReport&, bool newest); the newest last.
    template <typename Visit> void forEachReport(Visit&& visit) {
        forEachStored([&](PositionReport& r, double, bool newest) { visit(r, newest); });
    }
    // The same as visit(PositionReport&, double cosLat, bool newest).
    template <typename Visit> void forEachStored(Visit&& visit);

    // Empties the ring and clears the statistics.
    void eraseStore();

    // The newest position, whatever its validity, with the last altitude given; zero before
    // the first report.
    GeoPosition latestPosition() const { return latest_; }
    // Whether a report came since the store was first opened (an Erase keeps the newest).
    bool hasLatestPosition() const { return hasLatest_; }

    int count() const { return count_; }
    int capacity() const { return capacity_; }

  private:
    // The room comes in blocks, so that the reports never move (what an insertion answers
    // points into them) and a growing store never copies what it holds.
    static constexpr int BLOCK = 4096;
    struct Block {
        std::unique_ptr<PositionReport[]> reports;
        std::unique_ptr<double[]> cosLat; // of each report's latitude
    };

    PositionReport& report(int slot) { return blocks_[slot / BLOCK].reports[slot % BLOCK]; }
    double& cosLat(int slot) { return blocks_[slot / BLOCK].cosLat[slot % BLOCK]; }
    // Moves to the slot the next report goes to, taking room for it while the ring has not
    // reached its size (or, without memory for more, ending the ring's growth there).
    void takeSlot();
    bool addBlock();

    PositionStatistics& statistics_;
    bool open_ = false;
    std::vector<Block> blocks_;
    int slots_ = 0;         // the slots there is room for
    int capacity_ = 0;      // MaxStore at the opening
    int nextIndex_ = 0;     // slot of the next report; may equal capacity_ until the next one
    int count_ = 0;         // reports held
    int previousIndex_ = 0; // slot of the newest report
    GeoPosition latest_;
    bool hasLatest_ = false;
};

template <typename Visit> void ReportStore::forEachStored(Visit&& visit) {
    int slot = count_ < capacity_ ? 0 : nextIndex_;
    for (int i = 1; i < count_; ++i) {
        if (slot >= capacity_)
            slot = 0;
        visit(report(slot), cosLat(slot), false);
        ++slot;
    }
    if (slot >= capacity_)
        slot = 0;
    if (count_ > 0)
        visit(report(slot), cosLat(slot), true);
}

} // namespace zt
