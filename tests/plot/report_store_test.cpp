/*
 * Checks the ring of position reports together with the statistics it feeds. Each report passes
 * through addReport, which stores it, works out its pixel and markers for the current view and, if
 * it is a fix, adds it to the statistics. Once the ring is full a new report overwrites the
 * oldest, while forEachReport still visits from oldest to newest. The statistics object belongs to
 * the caller: erasing the store clears it, but closing the store does not.
 */
#include "plot/report_store.h"

#include "tests/support/plot_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace zt {
namespace {

// Builds a record with only the fields the tests vary. A valid of 0 makes it a report without a
// fix.
PositionRecord fixAt(double lat, double lon = 0.0, double alt = 0.0, std::int16_t valid = 1) {
    PositionRecord r;
    r.valid = valid;
    r.lat = lat;
    r.lon = lon;
    r.alt = alt;
    return r;
}

// A store of reports on the globe's view.
struct Plot : test::GlobeView {
    PositionStatistics statistics;
    // Built on the statistics member, which must stay declared above it so that it is constructed
    // first.
    ReportStore store{statistics};
    // openStore returns 0 on success. EXPECT is used because the ASSERT macros return from the
    // function and can't be used in a constructor.
    explicit Plot(int maxStore = 10) { EXPECT_EQ(store.openStore(maxStore), 0); }
    std::optional<ReportAdded> add(const PositionRecord& r) {
        return store.addReport(r, s, view, true);
    }
    // The latitudes in visiting order, and which was visited as the newest.
    std::vector<double> visited(std::vector<bool>* newest = nullptr) {
        std::vector<double> lats;
        store.forEachReport([&](PositionReport& r, bool isNewest) {
            const double lat = r.lat; // a packed field: by value
            lats.push_back(lat);
            if (newest)
                newest->push_back(isNewest);
        });
        return lats;
    }
};

TEST(ReportStore, KeepsThePositionRecordsBytes) {
    Plot plot;
    PositionRecord r = fixAt(37.25, -122.5, 12.5);
    r.heading = 271;
    r.speed = 3;
    const auto added = plot.add(r);
    ASSERT_TRUE(added);
    // Compares only the first sizeof r bytes: the stored report begins with the record as
    // received, and the store's own fields, such as the pixel, come after it.
    EXPECT_EQ(std::memcmp(added->newest.report, &r, sizeof r), 0);
}

TEST(ReportStore, FirstReportHasNoPreviousAndIsPlaced) {
    Plot plot;
    const auto first = plot.add(fixAt(0, 20, 30));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->previous);
    EXPECT_EQ(plot.store.count(), 1);
    // The pixels fit one pixel per degree with 0, 0 at 180, 90: longitude 20 lands at 180 + 20 =
    // 200.
    EXPECT_EQ(first->newest.report->pixelX, 200);
    EXPECT_EQ(first->newest.report->pixelY, 90);
    EXPECT_TRUE(first->newest.placement.latLonMarker);

    const auto second = plot.add(fixAt(-10, 500)); // far off the view: clamped to the edge
    ASSERT_TRUE(second && second->previous);
    // Compares addresses, not contents: the previous report is the very slot filled by the first
    // call, still in place.
    EXPECT_EQ(second->previous->report, first->newest.report);
    EXPECT_EQ(second->newest.report->pixelX, 360);
    EXPECT_FALSE(second->newest.placement.latLonMarker);
    // Not drawn, but on the edge for AutoTrack.
    plot.s.AutoTrack = 100;
    EXPECT_TRUE(
        autoTrack(plot.s, plot.view, second->newest.report->pixelX, second->newest.report->pixelY));
}

TEST(ReportStore, RingOfTenWrapsOntoItsOldestSlot) {
    Plot plot(10);
    for (int i = 0; i < 3; ++i)
        plot.add(fixAt(i));
    std::vector<bool> newest;
    EXPECT_EQ(plot.visited(&newest), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(newest, (std::vector<bool>{false, false, true}));

    // Eight more make eleven reports for ten slots, so exactly one is overwritten.
    for (int i = 3; i < 11; ++i)
        plot.add(fixAt(i));
    EXPECT_EQ(plot.store.count(), 10);
    newest.clear();
    // The eleventh report took slot 0: the visit starts at slot 1 and ends there.
    EXPECT_EQ(plot.visited(&newest), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(newest.back(), true);
    // The newest mark must move with the wrap. A mark tied to the highest slot would fall on
    // report 9 instead of 10.
    EXPECT_EQ(std::count(newest.begin(), newest.end(), true), 1);

    for (int i = 11; i < 25; ++i)
        plot.add(fixAt(i));
    // After 25 reports the next slot to fill is 25 % 10 = 5, so the visit runs from slot 5 (report
    // 15) round to slot 4 (report 24).
    EXPECT_EQ(plot.visited(), (std::vector<double>{15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
}

TEST(ReportStore, OnlyFixesEnterTheStatistics) {
    Plot plot;
    const auto fix = plot.add(fixAt(1, 2, 3));
    const auto noFix = plot.add(fixAt(50, 60, 70, 0));
    EXPECT_TRUE(fix->fixAccumulated);
    EXPECT_FALSE(noFix->fixAccumulated);
    EXPECT_EQ(plot.statistics.fixCount, 1u);
    EXPECT_EQ(plot.visited(), (std::vector<double>{1, 50})) << "stored all the same";
    const GeoPosition latest = plot.store.latestPosition();
    EXPECT_EQ(latest.lat, 50.0) << "the latest position, whatever its validity";
    EXPECT_EQ(latest.lon, 60.0);
    EXPECT_EQ(latest.alt, 70.0);
}

// A fix whose receiver gave no altitude is stored and drawn in the Lat-Lon plot, but has no
// altitude marker (when placed, nor when the stored reports are drawn again), stays out of the
// altitude statistics, and leaves Find the last altitude given.
TEST(ReportStore, AFixWithoutAnAltitudeHasNoAltitudeMarkerNorAltitudeSums) {
    Plot plot;
    const auto given = plot.store.addReport(fixAt(1, 2, 30), plot.s, plot.view, true);
    // The record still carries an altitude of 0, which is a valid height. Only the extra argument
    // tells "none given" from sea level.
    const auto none =
        plot.store.addReport(fixAt(3, 4, 0), plot.s, plot.view, true, ReportAltitude::NONE);
    ASSERT_TRUE(given && none);
    EXPECT_TRUE(given->newest.placement.altitudeMarker);
    EXPECT_TRUE(none->newest.placement.latLonMarker);
    EXPECT_FALSE(none->newest.placement.altitudeMarker) << "0 m lies inside the band";
    std::vector<bool> markers;
    plot.store.forEachReport([&](PositionReport& r, bool) {
        // Placing again gets nothing but the stored report, so the report itself has to remember
        // that it had no altitude.
        markers.push_back(placeStoredReport(plot.s, plot.view, r, true).altitudeMarker);
    });
    EXPECT_EQ(markers, (std::vector<bool>{true, false}));
    EXPECT_EQ(plot.statistics.fixCount, 2u);
    EXPECT_EQ(plot.statistics.altitudeCount, 1u);
    // The mean divides by the altitude count: 30 / 1. Counting the missing one as 0 would give 15.
    EXPECT_EQ(statisticsMeans(plot.statistics).alt, 30.0);
    EXPECT_EQ(plot.store.latestPosition().lat, 3.0);
    EXPECT_EQ(plot.store.latestPosition().alt, 30.0);
}

TEST(ReportStore, EraseThenAReportRestartsTheRingAndTheStatistics) {
    Plot plot;
    // Twelve reports wrap the ring, so the erase has to reset a start slot that is no longer 0.
    for (int i = 0; i < 12; ++i)
        plot.add(fixAt(i));
    plot.store.eraseStore();
    EXPECT_EQ(plot.store.count(), 0);
    EXPECT_EQ(plot.statistics.fixCount, 0u);
    EXPECT_TRUE(plot.visited().empty());

    const auto added = plot.add(fixAt(42));
    // The erased reports must not be offered as the previous one, or the new report would be
    // joined to something already gone.
    EXPECT_FALSE(added->previous);
    EXPECT_EQ(plot.store.count(), 1);
    EXPECT_EQ(plot.statistics.fixCount, 1u);
    std::vector<bool> newest;
    EXPECT_EQ(plot.visited(&newest), (std::vector<double>{42}));
    EXPECT_EQ(newest, (std::vector<bool>{true}));
}

TEST(ReportStore, ClosedStoreTakesNothingAndReopensEmpty) {
    Plot plot;
    plot.add(fixAt(1));
    plot.store.closeStore();
    EXPECT_FALSE(plot.store.isOpen());
    EXPECT_FALSE(plot.add(fixAt(2)));
    EXPECT_EQ(plot.statistics.fixCount, 1u) << "the statistics outlive the store";

    ASSERT_EQ(plot.store.openStore(10), 0);
    EXPECT_TRUE(plot.visited().empty());
    // The latest position is held apart from the ring, so it survives both closing and reopening.
    EXPECT_EQ(plot.store.latestPosition().lat, 1.0);
}

TEST(ReportStore, SizeIsThatOfTheOpening) {
    Plot plot(10);
    // addReport receives these settings on each call, yet the ring must keep the size it was
    // allocated with.
    plot.s.MaxStore = 1926; // a later change of the settings, say by the options dialog
    for (int i = 0; i < 30; ++i)
        plot.add(fixAt(i));
    EXPECT_EQ(plot.store.capacity(), 10);
    EXPECT_EQ(plot.store.count(), 10);
}

TEST(ReportStore, RefusesARingWithoutRoom) {
    PositionStatistics statistics;
    ReportStore store(statistics);
    // Any non-zero result means failure. The refused store stays closed and can still be opened
    // with a usable size afterwards.
    EXPECT_NE(store.openStore(0), 0);
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(store.openStore(1926), 0);
    EXPECT_EQ(store.capacity(), 1926);
}

} // namespace
} // namespace zt
