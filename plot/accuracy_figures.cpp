/*
 * Measures how tightly fixes cluster round their mean and how far that mean lies from a known
 * truth, then turns the figures into text for the value boxes. A job copies the number of fixes
 * and their mean when it starts, then makes three passes in slices: distances, a histogram of
 * them, and the distances in the bins holding the wanted ranks. Results build up in a working copy
 * and replace the published figures only at the end, so a reader keeps the previous set meanwhile.
 * The statistics passed while a job runs must be those it started on.
 */
#include "plot/accuracy_figures.h"

#include "common/format_text.h"
#include "common/geodesy.h"
#include "common/math_errors.h"

#include <algorithm>
#include <cmath>

namespace zt {

TruthOffset truthOffset(const AccuracyFigures& figures, const GeoPosition& truth) {
    TruthOffset offset;
    // The short way round, for a mean and a truth either side of the 180th meridian.
    const double dLon = std::remainder(figures.mean.lon - truth.lon, 360.0);
    // Positive means the mean lies east of the truth. A mean at 179.9 and a truth at -179.9 give a
    // dLon of -0.2, so the mean lies west.
    offset.east = dLon * METRES_PER_DEGREE * math::cos(truth.lat * DEG_TO_RAD);
    offset.north = (figures.mean.lat - truth.lat) * METRES_PER_DEGREE;
    if (figures.hasAltitude)
        offset.up = figures.mean.alt - truth.alt;
    return offset;
}

PercentileRanks percentileRanks(std::size_t count, int percent) {
    PercentileRanks ranks;
    // Without this return, count - 1 would wrap round to a huge number.
    if (count == 0)
        return ranks;
    // Whole numbers first, so that the median of an odd count is exactly its middle rank.
    const std::size_t scaled = (count - 1) * static_cast<std::size_t>(percent);
    // For 10 distances and 95 percent, scaled is 855, so the ranks are 8 and 9 with weight 0.55.
    ranks.low = scaled / 100;
    // A single distance has no rank 1, so both ranks are then 0.
    ranks.high = std::min(count - 1, ranks.low + 1);
    ranks.weight = static_cast<double>(scaled % 100) / 100.0;
    return ranks;
}

void AccuracyJob::reset() {
    phase_ = Phase::DONE;
    figures_ = {};
    distances_.clear();
    histogram_.clear();
}

void AccuracyJob::start(const PositionStatistics& stats) {
    working_ = {};
    working_.count = stats.fixCount;
    working_.mean = statisticsMeans(stats);
    working_.hasAltitude = stats.altitudeCount > 0;
    const double n = stats.fixCount;
    // The sums and the offsets count from the same origin, so this mean can be subtracted from
    // each offset directly.
    meanLat_ = stats.fixCount ? stats.sumLat / n : 0.0;
    meanLon_ = stats.fixCount ? stats.sumLon / n : 0.0;
    northPerDegree_ = METRES_PER_DEGREE;
    eastPerDegree_ = METRES_PER_DEGREE * math::cos(working_.mean.lat * DEG_TO_RAD);
    sumSquares_ = 0.0;
    largest_ = 0.0;
    // Filled as the distances are found: no pass zeroes a day's worth of them at once.
    distances_.clear();
    distances_.reserve(working_.count);
    histogram_.assign(BINS, 0);
    const int percents[] = {50, 95};
    for (int i = 0; i < 2; ++i) {
        percentiles_[i] = percentileRanks(working_.count, percents[i]);
        // Clearing the whole entry also drops distances gathered by a job that was restarted
        // before it finished.
        ranks_[2 * i] = {};
        ranks_[2 * i].rank = percentiles_[i].low;
        ranks_[2 * i + 1] = {};
        ranks_[2 * i + 1].rank = percentiles_[i].high;
    }
    next_ = 0;
    phase_ = Phase::DISTANCES;
    if (working_.count == 0)
        finish();
}

std::size_t AccuracyJob::binOf(double distance) const {
    if (!(largest_ > 0.0))
        return 0;
    // With a largest distance of 8 m, 2 m falls in bin 1024. The largest itself would give 4096,
    // one past the end, hence the limit below. A greater distance never gets a lower bin, which
    // lets ranks be found by counting bins.
    const double bin = distance / largest_ * static_cast<double>(BINS);
    return std::min(BINS - 1, static_cast<std::size_t>(bin));
}

bool AccuracyJob::advance(const PositionStatistics& stats, std::size_t fixes) {
    if (phase_ == Phase::DONE)
        return true;
    // Fixes added since the start lie beyond the copied count and are left out. One call works on
    // one phase only, even if it has fixes to spare.
    const std::size_t end = std::min<std::size_t>(working_.count, next_ + fixes);
    switch (phase_) {
    case Phase::DISTANCES:
        for (std::size_t i = next_; i < end; ++i) {
            const HorizontalOffset& o = stats.offsets[i];
            const double north = (o.lat - meanLat_) * northPerDegree_;
            const double east = (o.lon - meanLon_) * eastPerDegree_;
            const double squared = north * north + east * east;
            sumSquares_ += squared;
            const double distance = std::sqrt(squared);
            distances_.push_back(distance);
            // The strict comparison keeps the earliest of several equally distant fixes.
            if (distance > largest_ || i == 0) {
                largest_ = distance;
                working_.largestFix = i;
            }
        }
        break;
    case Phase::HISTOGRAM:
        for (std::size_t i = next_; i < end; ++i)
            ++histogram_[binOf(distances_[i])];
        break;
    case Phase::GATHER:
        for (std::size_t i = next_; i < end; ++i) {
            const std::size_t bin = binOf(distances_[i]);
            // Ranks may share a bin, so each keeps its own copy to reorder.
            for (Rank& r : ranks_)
                if (bin == r.bin)
                    r.kept.push_back(distances_[i]);
        }
        break;
    case Phase::DONE:
        break;
    }
    next_ = end;
    if (next_ < working_.count)
        return false;

    next_ = 0;
    if (phase_ == Phase::DISTANCES) {
        phase_ = Phase::HISTOGRAM;
    } else if (phase_ == Phase::HISTOGRAM) {
        // The bin of each rank, and the rank within it.
        for (Rank& r : ranks_) {
            std::size_t below = 0;
            std::size_t bin = 0;
            // With bins of 3, 0 and 5 distances, rank 4 passes the first two and lands in bin 2 as
            // its rank 1. The loop ends because the bins add up to the count and every rank is
            // below it.
            while (below + histogram_[bin] <= r.rank)
                below += histogram_[bin++];
            r.bin = bin;
            r.inBin = r.rank - below;
        }
        phase_ = Phase::GATHER;
    } else {
        finish();
        return true;
    }
    return false;
}

void AccuracyJob::finish() {
    if (working_.count > 0) {
        double ranked[4];
        for (int i = 0; i < 4; ++i) {
            Rank& r = ranks_[i];
            const auto nth = r.kept.begin() + static_cast<std::ptrdiff_t>(r.inBin);
            // Puts in place the one distance a full sort would put there, without ordering the
            // rest.
            std::nth_element(r.kept.begin(), nth, r.kept.end());
            ranked[i] = *nth;
        }
        double* cep[] = {&working_.cep50, &working_.cep95};
        for (int i = 0; i < 2; ++i) {
            // Ranks at 4 m and 6 m with weight 0.55 give 5.1 m.
            const double low = ranked[2 * i], high = ranked[2 * i + 1];
            *cep[i] = low + percentiles_[i].weight * (high - low);
        }
        working_.twoDrms = 2.0 * std::sqrt(sumSquares_ / static_cast<double>(working_.count));
        working_.largest = largest_;
    }
    figures_ = working_;
    phase_ = Phase::DONE;
    // The buffers of a long session are kept for the next start, the gathered bins not.
    for (Rank& r : ranks_)
        r.kept = {};
}

AccuracyFigures accuracyFigures(const PositionStatistics& stats) {
    AccuracyJob job;
    job.start(stats);
    // The step exceeds the number of offsets, so each call completes a whole phase.
    while (!job.advance(stats, stats.offsets.size() + 1)) {
    }
    return job.figures();
}

namespace {

// The widest text that fits a value box, in characters.
std::size_t capacityOf(int charWidth, int boxWidth) {
    std::size_t characters = 0;
    while (fitsValueBox(std::string(characters + 1, ' '), charWidth, boxWidth))
        ++characters;
    return characters;
}

// Metres with two decimals, or fewer when the box is too narrow for them, right-aligned.
std::string metresText(double metres, std::size_t capacity) {
    // In a box of 5 characters, 1234.56 is too long with two decimals and with one, and becomes
    // 1235 after one space.
    for (const char* format : {"%.2f", "%.1f", "%.0f"}) {
        const std::string text = formatText(format, metres);
        if (text.size() <= capacity)
            return std::string(capacity - text.size(), ' ') + text;
    }
    return STAT_TOO_WIDE;
}

} // namespace

std::vector<StatValueText> accuracyTexts(const AccuracyFigures& figures,
                                         const std::optional<GeoPosition>& truth, int charWidth,
                                         std::span<const Rect> valueBoxes) {
    std::optional<TruthOffset> offset;
    // Without fixes there is no mean to compare with the truth.
    if (truth && figures.count > 0)
        offset = truthOffset(figures, *truth);
    // The order must follow the layout's fields, as the box index picks the value.
    const std::optional<double> values[] = {
        offset ? std::optional(offset->east) : std::nullopt,
        offset ? std::optional(offset->north) : std::nullopt,
        offset ? offset->up : std::nullopt,
        figures.cep50,
        figures.cep95,
        figures.twoDrms,
    };
    std::vector<StatValueText> texts;
    for (std::size_t i = 0; i < valueBoxes.size(); ++i) {
        const Rect& box = valueBoxes[i];
        const std::size_t capacity = capacityOf(charWidth, box.right - box.left);
        if (i == ACC_N) {
            texts.push_back({formatText("%7lu", static_cast<unsigned long>(figures.count)), 1});
        } else if (i < std::size(values) && values[i]) {
            texts.push_back({metresText(*values[i], capacity), 1});
        } else {
            // An empty text still takes its place, keeping texts and boxes in step.
            texts.push_back({"", 1});
        }
    }
    return texts;
}

} // namespace zt
