/*
 * Keeps position reports in a ring whose memory grows block by block. addReport takes a slot,
 * copies the record in, maps the former newest and the new report into the view, and feeds valid
 * ones to the statistics. The slot indices and count_ move together, so a slot must be taken
 * before anything is written.
 */
#include "plot/report_store.h"

#include "common/geodesy.h"
#include "common/math_errors.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace zt {

int ReportStore::openStore(int maxStore) {
    closeStore();
    if (maxStore < 1)
        return 1;
    // addBlock sizes its block from capacity_, so this must be set first.
    capacity_ = maxStore;
    if (!addBlock()) {
        capacity_ = 0;
        return 1;
    }
    open_ = true;
    return 0;
}

void ReportStore::closeStore() {
    // latest_, hasLatest_ and the statistics are left as they are, so they carry over to the next
    // opening.
    blocks_.clear();
    blocks_.shrink_to_fit();
    slots_ = 0;
    open_ = false;
    capacity_ = 0;
    nextIndex_ = 0;
    count_ = 0;
    previousIndex_ = 0;
}

// With a capacity of 10000 the blocks hold 4096, 4096 and 1808 slots. Only the last may be short,
// or slot / BLOCK would find the wrong block.
bool ReportStore::addBlock() {
    // A small store takes only the room it can use.
    const int size = std::min(BLOCK, capacity_ - slots_);
    Block block;
    block.reports.reset(new (std::nothrow) PositionReport[size]);
    block.cosLat.reset(new (std::nothrow) double[size]);
    if (!block.reports || !block.cosLat)
        return false;
    try {
        blocks_.push_back(std::move(block));
    } catch (const std::bad_alloc&) {
        return false;
    }
    slots_ += size;
    return true;
}

void ReportStore::takeSlot() {
    if (nextIndex_ >= capacity_)
        nextIndex_ = 0;
    if (nextIndex_ < slots_ || addBlock())
        return;
    // No room for more: the ring is as large as it will get, and wraps from here.
    capacity_ = slots_;
    // Growth is refused only when every slot is filled, so count_ equals the new capacity_ and
    // slot 0 holds the oldest report.
    nextIndex_ = 0;
}

std::optional<ReportAdded> ReportStore::addReport(const PositionRecord& record,
                                                  const PlotSettings& settings,
                                                  const PlotView& view, bool hasAltitudePlot,
                                                  ReportAltitude altitude) {
    if (!isOpen())
        return std::nullopt;
    takeSlot();
    if (count_ < capacity_)
        ++count_;

    // The record's bytes are the report's first bytes; the pixel stays until it is placed.
    PositionReport& report = this->report(nextIndex_);
    std::memcpy(static_cast<void*>(&report), &record, sizeof record);
    report.hasAltitude = altitude == ReportAltitude::GIVEN ? 1 : 0;
    cosLat(nextIndex_) = math::cos(record.lat * DEG_TO_RAD);
    // Find centres the altitude plot on the newest altitude there is.
    latest_ = {record.lat, record.lon, report.hasAltitude != 0 ? record.alt : latest_.alt};
    hasLatest_ = true;

    const auto place = [&](int slot) {
        PositionReport& r = this->report(slot);
        const ReportPlacement placement =
            placeStoredReport(settings, view, r, cosLat(slot), hasAltitudePlot);
        r.pixelX = placement.x;
        r.pixelY = placement.y;
        return PlacedReport{&r, placement};
    };
    ReportAdded added;
    // In a ring of one slot count_ stays 1, so the report just overwritten is not also placed as
    // the previous one.
    if (count_ > 1)
        added.previous = place(previousIndex_);
    added.newest = place(nextIndex_);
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
    // previousIndex_ may stay stale: the next report brings count_ to 1 and sets it before it is
    // read.
    count_ = 0;
    nextIndex_ = 0;
    clearStatistics(statistics_);
}

} // namespace zt
