#include "plot/accuracy_figures.h"

#include "common/geodesy.h"
#include "tests/support/position_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zt {
namespace {

// Fixes given as metres east and north of a point, turned into degrees as a receiver gives
// them.
using Metres = test::GroundOffset;

constexpr double LAT0 = 51.4779, LON0 = -0.0015;

double eastPerDegree(double lat) {
    return METRES_PER_DEGREE * std::cos(lat * DEG_TO_RAD);
}

PositionStatistics statisticsOf(const std::vector<Metres>& fixes, double alt = 45.0) {
    PositionStatistics stats;
    for (const Metres& m : fixes)
        accumulate(stats, LAT0 + m.north / METRES_PER_DEGREE, LON0 + m.east / eastPerDegree(LAT0),
                   alt);
    return stats;
}

// The figures the slow way, from the fixes in metres: the mean, every distance from it sorted,
// the percentiles interpolated between neighbouring ranks.
struct Independent {
    double cep50, cep95, twoDrms;
};
Independent independentFigures(const std::vector<Metres>& fixes) {
    double e = 0, n = 0;
    for (const Metres& m : fixes) {
        e += m.east;
        n += m.north;
    }
    e /= fixes.size();
    n /= fixes.size();
    std::vector<double> d;
    long double squares = 0;
    for (const Metres& m : fixes) {
        d.push_back(std::hypot(m.east - e, m.north - n));
        squares += d.back() * d.back();
    }
    std::sort(d.begin(), d.end());
    auto percentile = [&](double p) {
        const double h = (d.size() - 1) * p;
        const std::size_t low = static_cast<std::size_t>(std::floor(h));
        const std::size_t high = std::min(d.size() - 1, low + 1);
        return d[low] + (h - low) * (d[high] - d[low]);
    };
    return {percentile(0.5), percentile(0.95),
            2 * std::sqrt(static_cast<double>(squares / fixes.size()))};
}

TEST(AccuracyFigures, SmallSetsAgainstFiguresWorkedByHand) {
    struct Case {
        const char* what;
        std::vector<Metres> fixes;
        double cep50, cep95, twoDrms;
    };
    const double r = 5.0;
    const Case cases[] = {
        {"one fix", {{3, 4}}, 0, 0, 0},
        {"two fixes 10 m apart: 5 m each from the mean", {{-5, 0}, {5, 0}}, 5, 5, 10},
        {"eight on a ring of 5 m",
         {{r, 0}, {-r, 0}, {0, r}, {0, -r}, {3, 4}, {-3, -4}, {4, -3}, {-4, 3}},
         5,
         5,
         10},
        // About the mean (2.5 m west): 10.31 twice, 22.5, 27.5.
        {"four uneven", {{0, 10}, {0, -10}, {20, 0}, {-30, 0}}, 16.4039, 26.75, 38.4057},
        // Five on a line at 0, 1, 2, 3, 14 m: the mean at 4, distances 4 3 2 1 10.
        {"an outlier", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {14, 0}}, 3, 8.8, 2 * std::sqrt(26.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AccuracyFigures f = accuracyFigures(statisticsOf(c.fixes));
        EXPECT_EQ(f.count, c.fixes.size());
        EXPECT_NEAR(f.cep50, c.cep50, 1e-4);
        EXPECT_NEAR(f.cep95, c.cep95, 1e-4);
        EXPECT_NEAR(f.twoDrms, c.twoDrms, 1e-4);
        const Independent slow = independentFigures(c.fixes);
        EXPECT_NEAR(f.cep50, slow.cep50, 1e-6);
        EXPECT_NEAR(f.cep95, slow.cep95, 1e-6);
        EXPECT_NEAR(f.twoDrms, slow.twoDrms, 1e-6);
    }
}

TEST(AccuracyFigures, NoFixesGiveZeroes) {
    const AccuracyFigures f = accuracyFigures(PositionStatistics{});
    EXPECT_EQ(f.count, 0u);
    EXPECT_EQ(f.cep50, 0.0);
    EXPECT_EQ(f.twoDrms, 0.0);
}

TEST(AccuracyFigures, TheMeansOffsetFromTheTruthEastNorthAndUp) {
    // Every fix 3 m east and 4 m north of the truth, 2.5 m above it; then the same with the
    // truth across the 180th meridian from the fixes.
    PositionStatistics stats = statisticsOf({{3, 4}, {3, 4}}, 47.5);
    const GeoPosition truth{LAT0, LON0, 45.0};
    const TruthOffset offset = truthOffset(accuracyFigures(stats), truth);
    EXPECT_NEAR(offset.east, 3.0, 1e-6);
    EXPECT_NEAR(offset.north, 4.0, 1e-6);
    ASSERT_TRUE(offset.up);
    EXPECT_NEAR(*offset.up, 2.5, 1e-9);

    PositionStatistics across;
    accumulate(across, 0.0, -179.99999, std::nullopt);
    const TruthOffset wrapped = truthOffset(accuracyFigures(across), {0.0, 179.99999, 0.0});
    EXPECT_NEAR(wrapped.east, 0.00002 * METRES_PER_DEGREE, 1e-6);
    EXPECT_FALSE(wrapped.up) << "no fix gave an altitude";
}

// A session longer than one step: the figures found step by step are those of one go, and
// those of the slow way; the fixes that come meanwhile wait for the next round. A normal
// spread of 1 m each way gives the known figures of its distribution.
TEST(AccuracyFigures, StepByStepAsInOneGoAndAsTheDistributionSays) {
    const std::vector<Metres> fixes = test::normalCloud(3 * AccuracyJob::STEP_FIXES + 1234, 1.0);
    PositionStatistics stats = statisticsOf(fixes);
    AccuracyJob job;
    job.start(stats);
    int steps = 1;
    accumulate(stats, LAT0 + 1.0, LON0, 0.0); // a fix far off, after the start
    while (!job.advance(stats))
        ++steps;
    EXPECT_GE(steps, 9) << "three steps each for the distances, the histogram and the bins";
    const AccuracyFigures& f = job.figures();
    EXPECT_EQ(f.count, fixes.size());

    const Independent slow = independentFigures(fixes);
    EXPECT_NEAR(f.cep50, slow.cep50, 1e-9);
    EXPECT_NEAR(f.cep95, slow.cep95, 1e-9);
    EXPECT_NEAR(f.twoDrms, slow.twoDrms, 1e-9);
    EXPECT_NEAR(f.cep50, std::sqrt(2 * std::log(2.0)), 0.01);  // 1.1774
    EXPECT_NEAR(f.cep95, std::sqrt(2 * std::log(20.0)), 0.01); // 2.4477
    EXPECT_NEAR(f.twoDrms, 2 * std::sqrt(2.0), 0.01);

    job.start(stats);
    while (!job.advance(stats)) {
    }
    EXPECT_EQ(job.figures().count, fixes.size() + 1);
    EXPECT_GT(job.figures().largest, 100000.0);
    EXPECT_EQ(job.figures().largestFix, fixes.size());
}

// Five-pixel characters; the accuracy mode's value boxes as the strip lays them out.
TEST(AccuracyFigures, TheStripsTexts) {
    const StatisticsStripLayout strip =
        statisticsStripLayout(32, 480, 400, 16, 16, 1, 5, STAT_ACCURACY);
    ASSERT_EQ(strip.valueBoxes.size(), 7u);
    const auto texts = [&](const AccuracyFigures& f, std::optional<GeoPosition> truth) {
        std::vector<std::string> out;
        for (const StatValueText& t : accuracyTexts(f, truth, 5, strip.valueBoxes))
            out.push_back(t.text);
        return out;
    };
    AccuracyFigures f = accuracyFigures(statisticsOf({{0, 10}, {0, -10}, {20, 0}, {-30, 0}}));
    EXPECT_EQ(texts(f, std::nullopt),
              (std::vector<std::string>{"", "", "", "16.4", "26.8", "38.4", "      4"}))
        << "no truth: no offsets; four characters hold one decimal of tens of metres";
    const GeoPosition truth{LAT0 - 1.5 / METRES_PER_DEGREE, LON0, 44.0};
    EXPECT_EQ(texts(f, truth), (std::vector<std::string>{"-2.50", " 1.50", " 1.00", "16.4", "26.8",
                                                         "38.4", "      4"}));
    f.cep50 = 0.4567;
    f.cep95 = 12345.0;
    f.twoDrms = 123.4;
    EXPECT_EQ(texts(f, std::nullopt)[ACC_CEP50], "0.46");
    EXPECT_EQ(texts(f, std::nullopt)[ACC_CEP95], STAT_TOO_WIDE);
    EXPECT_EQ(texts(f, std::nullopt)[ACC_2DRMS], " 123");
    f.hasAltitude = false;
    EXPECT_EQ(texts(f, truth)[ACC_UP], "") << "no altitude: no up offset";

    // Both modes' fields end where the scroll bar starts.
    EXPECT_EQ(strip.right, statisticsStripLayout(32, 480, 400, 16, 16, 1, 5).right);
}

} // namespace
} // namespace zt
