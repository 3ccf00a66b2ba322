#pragma once

#include "platform/toolkit/drawing/rect.h"
#include "plot/plot_geometry.h"
#include "plot/position_statistics.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zt {

// How close a receiver's fixes lie to their mean and how far that mean lies from the truth, in
// metres on the ground (east distances scaled by the cosine of the latitude, as the standard
// deviations are): the figures a surveyor quotes. The statistics strip's accuracy mode and
// `zt-log stats` both take them from here.
struct AccuracyFigures {
    std::uint32_t count = 0; // the fixes the figures cover
    StatisticsValues mean;   // their mean position (the altitude only when hasAltitude)
    bool hasAltitude = false;
    double cep50 = 0.0;         // the radius about the mean that holds half the fixes
    double cep95 = 0.0;         // the one that holds 95 % of them
    double twoDrms = 0.0;       // twice the root mean square distance from the mean
    double largest = 0.0;       // the largest distance from the mean
    std::size_t largestFix = 0; // which fix lies that far, counted from 0 in the order they came
};

// The mean's offset from the truth, in metres east, north and up (up only when the fixes gave
// altitudes).
struct TruthOffset {
    double east = 0.0;
    double north = 0.0;
    std::optional<double> up;
};
TruthOffset truthOffset(const AccuracyFigures& figures, const GeoPosition& truth);

// The rule of the CEPs: the percentile of the distances with linear interpolation between the
// two nearest ranks (rank (n - 1) x share counted from 0), so that CEP50 is the median.
struct PercentileRanks {
    std::size_t low = 0, high = 0; // the two ranks, from 0 (the same at the ends)
    double weight = 0.0;           // of the high one
};
PercentileRanks percentileRanks(std::size_t count, int percent);

// The figures of a statistics' fixes, found over as many calls of advance as their number
// needs, so that no pass of the program spends more than a bounded time on them however long
// the session: the distances from the mean, a histogram of them, then the few distances in the
// bins that hold the ranks wanted, which are ordered exactly. The fixes that came after start()
// wait for the next start.
class AccuracyJob {
  public:
    // About the work of one advance: a few milliseconds.
    static constexpr std::size_t STEP_FIXES = 1 << 17;

    // Starts over on the fixes the statistics hold now (none: the figures of no fix at once).
    void start(const PositionStatistics& stats);
    // Does up to `fixes` fixes' work of the current step; answers true once the figures are
    // ready (and then until the next start).
    bool advance(const PositionStatistics& stats, std::size_t fixes = STEP_FIXES);
    bool busy() const { return phase_ != Phase::DONE; }
    // Drops the work in hand and the figures (Erase).
    void reset();
    // The figures last finished.
    const AccuracyFigures& figures() const { return figures_; }

  private:
    enum class Phase { DISTANCES, HISTOGRAM, GATHER, DONE };
    static constexpr std::size_t BINS = 4096;

    std::size_t binOf(double distance) const;
    void finish();

    Phase phase_ = Phase::DONE;
    std::size_t next_ = 0; // the next fix of the current phase
    AccuracyFigures working_;
    AccuracyFigures figures_;
    double meanLat_ = 0.0, meanLon_ = 0.0; // the mean as an offset from the first fix
    double northPerDegree_ = 0.0, eastPerDegree_ = 0.0;
    CompensatedSum sumSquares_;
    double largest_ = 0.0;
    std::vector<double> distances_;
    std::vector<std::uint32_t> histogram_;
    struct Rank {
        std::size_t rank = 0;     // among all distances, from 0
        std::size_t bin = 0;      // the bin that holds it
        std::size_t inBin = 0;    // its rank among that bin's distances
        std::vector<double> kept; // that bin's distances
    };
    Rank ranks_[4]; // CEP50's two, CEP95's two
    PercentileRanks percentiles_[2];
};

// The figures of all the statistics' fixes at once (zt-log, and the strip of a short session).
AccuracyFigures accuracyFigures(const PositionStatistics& stats);

// The accuracy mode's texts, one per field of its layout (`valueBoxes`): the offsets blank
// without a truth (the up offset also without altitudes), each value in metres with as many of
// two decimals as its box holds, right-aligned, and the count.
std::vector<StatValueText> accuracyTexts(const AccuracyFigures& figures,
                                         const std::optional<GeoPosition>& truth, int charWidth,
                                         std::span<const Rect> valueBoxes);

} // namespace zt
