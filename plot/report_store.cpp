#include "plot/report_store.h"

#include <cstring>
#include <new>

namespace zt {

int ReportStore::openStore(int maxStore) {
    closeStore();
    if (maxStore < 1)
        return 1;
    reports_.reset(new (std::nothrow) PositionReport[maxStore]);
    if (!reports_)
        return 1;
    capacity_ = maxStore;
    return 0;
}

void ReportStore::closeStore() {
    reports_.reset();
    capacity_ = 0;
    nextIndex_ = 0;
    count_ = 0;
    previousIndex_ = 0;
}

std::optional<ReportAdded> ReportStore::addReport(const PositionRecord& record,
                                                  const PlotSettings& settings,
                                                  const PlotView& view, bool hasAltitudePlot,
                                                  ReportAltitude altitude) {
    if (!isOpen())
        return std::nullopt;
    if (nextIndex_ >= capacity_)
        nextIndex_ = 0;
    if (count_ < capacity_)
        ++count_;

    // The record's bytes are the report's first bytes; the pixel stays until it is placed.
    PositionReport& report = reports_[nextIndex_];
    std::memcpy(static_cast<void*>(&report), &record, sizeof record);
    report.hasAltitude = altitude == ReportAltitude::GIVEN ? 1 : 0;
    // Find centres the altitude plot on the newest altitude there is.
    latest_ = {record.lat, record.lon, report.hasAltitude != 0 ? record.alt : latest_.alt};
    hasLatest_ = true;

    const auto place = [&](PositionReport& r) {
        const ReportPlacement placement = placeStoredReport(settings, view, r, hasAltitudePlot);
        r.pixelX = placement.x;
        r.pixelY = placement.y;
        return PlacedReport{&r, placement};
    };
    ReportAdded added;
    if (count_ > 1)
        added.previous = place(reports_[previousIndex_]);
    added.newest = place(report);
    if (report.valid != 0) {
        const std::optional<double> alt =
            report.hasAltitude != 0 ? std::optional<double>(double{report.alt}) : std::nullopt;
        accumulate(statistics_, report.lat, report.lon, alt);
        added.fixAccumulated = true;
    }

    previousIndex_ = nextIndex_;
    ++nextIndex_;
    return added;
}

void ReportStore::eraseStore() {
    count_ = 0;
    nextIndex_ = 0;
    clearStatistics(statistics_);
}

} // namespace zt
