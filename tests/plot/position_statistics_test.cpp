#include "plot/position_statistics.h"

#include "plot/plot_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace zt {
namespace {

// The strip's usual numbers: 5-pixel characters, an altitude value box 46 pixels wide.
constexpr int GLYPH_WIDTH = 5;
constexpr int ALT_BOX = 46;

std::vector<std::string> texts(const PositionStatistics& stats, int altBox = ALT_BOX) {
    std::vector<std::string> out;
    for (const StatValueText& v : refreshStatistics(stats, GLYPH_WIDTH, altBox))
        out.push_back(v.text);
    return out;
}

struct Fix {
    double lat, lon;
    std::optional<double> alt; // none: the receiver gave no altitude
};

PositionStatistics statisticsOf(const std::vector<Fix>& fixes, StatMode mode) {
    PositionStatistics stats;
    stats.statMode = mode;
    for (const Fix& f : fixes)
        accumulate(stats, f.lat, f.lon, f.alt);
    return stats;
}

TEST(PositionStatistics, MeansMode) {
    struct Case {
        const char* what;
        std::vector<Fix> fixes;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"no fix yet", {}, {"N0$00'00.00", "E0$00'00.00", "     0.00", "      0"}},
        {"south and west",
         {{-0.5, -122.5, -12.25}},
         {"S0$30'00.00", "W122$30'00.00", "   -12.25", "      1"}},
        {"the mean of two",
         {{37.0, 10.0, 100}, {37.5, 11.0, 200}},
         {"N37$15'00.00", "E10$30'00.00", "   150.00", "      2"}},
        {"just under an altitude box",
         {{0, 0, 999999.99}},
         {"N0$00'00.00", "E0$00'00.00", "999999.99", "      1"}},
        {"an altitude as wide as its box",
         {{0, 0, 1000000.0}},
         {"N0$00'00.00", "E0$00'00.00", "********", "      1"}},
        {"a fix without an altitude counts for the position only",
         {{37.0, 10.0, std::nullopt}, {37.5, 11.0, 45.0}, {37.0, 10.0, 45.5}},
         {"N37$10'00.00", "E10$20'00.00", "    45.25", "      3"}},
        {"no altitude at all",
         {{37.0, 10.0, std::nullopt}},
         {"N37$00'00.00", "E10$00'00.00", "     0.00", "      1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(texts(statisticsOf(c.fixes, STAT_MEANS)), c.want);
    }
    // The coordinates start 2 pixels into their boxes, the numbers 1.
    const auto values = refreshStatistics(PositionStatistics{}, GLYPH_WIDTH, ALT_BOX);
    EXPECT_EQ(values[STAT_LAT].offset, 2);
    EXPECT_EQ(values[STAT_LON].offset, 2);
    EXPECT_EQ(values[STAT_ALT].offset, 1);
    EXPECT_EQ(values[STAT_N].offset, 1);
}

TEST(PositionStatistics, AsterisksWhenTheAltitudeFillsItsBox) {
    const PositionStatistics stats = statisticsOf({{0, 0, 12.5}}, STAT_MEANS);
    EXPECT_EQ(texts(stats, 46)[STAT_ALT], "    12.50");
    EXPECT_EQ(texts(stats, 45)[STAT_ALT], "********") << "nine characters of five pixels";
    EXPECT_EQ(texts(stats, -1)[STAT_ALT], "    12.50") << "widths compare as unsigned";
}

TEST(PositionStatistics, StandardDeviationsMode) {
    const double d = 10 * DEGREES_PER_METRE; // 10 metres
    struct Case {
        const char* what;
        std::vector<Fix> fixes;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"no fix yet", {}, {"         0.00", "          0.00", "     0.00", "      0"}},
        {"all at one point",
         {{37.123456789, -122.987654321, 33.3},
          {37.123456789, -122.987654321, 33.3},
          {37.123456789, -122.987654321, 33.3}},
         {"         0.00", "          0.00", "     0.00", "      3"}},
        {"ten metres either side, the longitude on the ground at 37 degrees",
         {{37 - d, -122 + 2 * d, 90}, {37 + d, -122 - 2 * d, 110}},
         {"        10.00", "         15.97", "    10.00", "      2"}},
        {"the altitudes' deviation among the altitudes given",
         {{37, -122, std::nullopt}, {37, -122, 45.04}, {37, -122, 44.96}},
         {"         0.00", "          0.00", "     0.04", "      3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(texts(statisticsOf(c.fixes, STAT_STD_DEVS)), c.want);
    }
}

// A degree of longitude is a degree of latitude times the cosine of the latitude on the ground;
// across the 180th meridian the fixes lie close, and their mean stays on the globe.
TEST(PositionStatistics, LongitudeSpreadIsOnTheGroundAndTheShortWayRound) {
    const double east = 26.12 * DEGREES_PER_METRE / std::cos(51.5 * DEG_TO_RAD);
    const double north = 5 * DEGREES_PER_METRE;
    struct Case {
        const char* what;
        std::vector<Fix> fixes;
        double meanLon, sdLat, sdLon;
    };
    const Case cases[] = {
        {"26.12 m either side at 51.5 north", {{51.5, -east, 0}, {51.5, east, 0}}, 0, 0, 26.12},
        {"either side of the 180th meridian",
         {{-north, 179.9999, 0}, {north, -179.9999, 0}},
         180,
         5,
         0.0001 * METRES_PER_DEGREE},
        {"a track that crosses it eastwards",
         {{0, -179.9999, 0}, {0, 179.9999, 0}, {0, 179.9997, 0}},
         179.9999,
         0,
         std::sqrt(2.0 / 3) * 0.0002 * METRES_PER_DEGREE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PositionStatistics stats = statisticsOf(c.fixes, STAT_STD_DEVS);
        EXPECT_NEAR(std::fabs(statisticsMeans(stats).lon), c.meanLon, 1e-9);
        const StatisticsValues sd = statisticsStdDevs(stats);
        EXPECT_NEAR(sd.lat, c.sdLat, 1e-6);
        EXPECT_NEAR(sd.lon, c.sdLon, 1e-6);
    }
}

TEST(PositionStatistics, SlightlyNegativeVarianceCountsAsNone) {
    // Sums as plain values of identical fixes could leave them; offsets leave exact zeros, so
    // set such sums by hand.
    PositionStatistics stats;
    stats.statMode = STAT_STD_DEVS;
    stats.fixCount = 3;
    stats.sumLat = 0.3;
    stats.sumLatSq = 0.03 - 1e-17;
    EXPECT_EQ(texts(stats)[STAT_LAT], "         0.00");
}

// Many hours of fixes 5 cm either side of a point near 37 degrees north. Sums of the plain
// coordinates lose the centimetres to rounding; sums of offsets from the first fix keep the
// standard deviation to the millimetre.
TEST(PositionStatistics, OffsetSumsKeepMillimetresOverDaysOfFixes) {
    const double lat0 = 37.2584027;
    const double lon0 = -122.5123456;
    const double spread = 0.05 * DEGREES_PER_METRE;
    constexpr int FIXES = 3 * 86400; // three days at one a second

    PositionStatistics stats;
    double plainSum = 0, plainSumSq = 0;
    for (int i = 0; i < FIXES; ++i) {
        const double lat = lat0 + (i % 2 == 0 ? spread : -spread);
        accumulate(stats, lat, lon0, 100.0);
        plainSum += lat;
        plainSumSq += lat * lat;
    }
    const double plainVariance = (plainSumSq - plainSum * plainSum / FIXES) / FIXES;
    const double plainMetres =
        plainVariance > 0 ? std::sqrt(plainVariance) * METRES_PER_DEGREE : 0.0;
    EXPECT_GT(std::fabs(plainMetres - 0.05), 0.01) << "plain sums were expected to fail here";

    stats.statMode = STAT_STD_DEVS;
    EXPECT_NEAR(statisticsStdDevs(stats).lat, 0.05, 0.0005);
    EXPECT_EQ(texts(stats)[STAT_LAT], "         0.05");
    EXPECT_EQ(texts(stats)[STAT_LON], "          0.00");
    stats.statMode = STAT_MEANS;
    EXPECT_EQ(texts(stats)[STAT_LAT], "N37$15'30.24"); // 37.2584027 is 15' 30.2497"
}

TEST(PositionStatistics, ClearKeepsTheModeAndTheNextFixStartsAfresh) {
    PositionStatistics stats = statisticsOf({{10, 20, 30}, {11, 21, 31}}, STAT_STD_DEVS);
    clearStatistics(stats);
    EXPECT_EQ(stats.fixCount, 0u);
    EXPECT_EQ(stats.statMode, STAT_STD_DEVS);
    accumulate(stats, -5, -6, -7);
    stats.statMode = STAT_MEANS;
    EXPECT_EQ(texts(stats),
              (std::vector<std::string>{"S5$00'00.00", "W6$00'00.00", "    -7.00", "      1"}));
}

TEST(PositionStatistics, ThreeSwitchesReturnToTheMeans) {
    PositionStatistics stats;
    EXPECT_EQ(stats.statMode, STAT_MEANS);
    switchStatisticsMode(stats);
    EXPECT_EQ(stats.statMode, STAT_STD_DEVS);
    switchStatisticsMode(stats);
    EXPECT_EQ(stats.statMode, STAT_ACCURACY);
    switchStatisticsMode(stats);
    EXPECT_EQ(stats.statMode, STAT_MEANS);
}

TEST(PositionStatistics, StripLayout) {
    // Icons 16 x 16, border 1, 5-pixel characters; plots from 32 to 480 above a content bottom
    // of 400.
    const StatisticsStripLayout s = statisticsStripLayout(32, 480, 400, 16, 16, 1, 5);
    EXPECT_EQ(s.strip, (Rect{32, 380, 480, 400}));
    EXPECT_EQ(s.modeBox, (Rect{34, 383, 51, 399}));
    // The mode box counts as 4 characters: each field starts a character past the previous.
    EXPECT_EQ(s.fields[STAT_LAT], (Rect{59, 383, 141, 399}));
    EXPECT_EQ(s.fields[STAT_LON], (Rect{149, 383, 236, 399}));
    EXPECT_EQ(s.fields[STAT_ALT], (Rect{244, 383, 306, 399}));
    EXPECT_EQ(s.fields[STAT_N], (Rect{314, 383, 356, 399}));
    EXPECT_EQ(s.valueBoxes[STAT_ALT].left, 244 + 15 + 1);
    EXPECT_EQ(s.valueBoxes[STAT_ALT].right - s.valueBoxes[STAT_ALT].left, ALT_BOX);
    EXPECT_EQ(s.valueBoxes[STAT_N].left, 314 + 5 + 1);
    EXPECT_EQ(s.right, 356);
}

} // namespace
} // namespace zt

namespace zt {
namespace {

// A day's fixes and more at latitude 51, 1 mm either side of a point, after a first fix 2 km
// off (a receiver's first fix after a cold start): the standard deviations come out as the exact
// two-pass figure, and the strip shows the millimetre as 0.00.
TEST(PositionStatistics, AMillimetreOverAMillionFixesAfterAFarFirstFix) {
    const double lat0 = 51.4779088, lon0 = -0.0014733;
    const double mm = 0.001 / METRES_PER_DEGREE;
    constexpr int FIXES = 1000000;
    PositionStatistics stats;
    std::vector<double> lats = {lat0 + 2000 / METRES_PER_DEGREE};
    for (int i = 0; i < FIXES; ++i)
        lats.push_back(lat0 + (i % 2 == 0 ? mm : -mm));
    for (const double lat : lats)
        accumulate(stats, lat, lon0, 45.0 + (lat - lat0) * METRES_PER_DEGREE);
    long double mean = 0;
    for (const double lat : lats)
        mean += lat;
    mean /= lats.size();
    long double squares = 0;
    for (const double lat : lats)
        squares += (lat - mean) * (lat - mean);
    const double exact = std::sqrt(static_cast<double>(squares / lats.size())) * METRES_PER_DEGREE;
    EXPECT_NEAR(statisticsStdDevs(stats).lat, exact, 1e-6);
    EXPECT_NEAR(statisticsStdDevs(stats).alt, exact, 1e-6);

    // Without the far fix: the millimetre itself.
    PositionStatistics still;
    for (int i = 0; i < FIXES; ++i)
        accumulate(still, lats[i + 1], lon0, 45.0);
    still.statMode = STAT_STD_DEVS;
    EXPECT_NEAR(statisticsStdDevs(still).lat, 0.001, 1e-7);
    EXPECT_EQ(texts(still)[STAT_LAT], "         0.00");
    EXPECT_EQ(texts(still)[STAT_LON], "          0.00");
    EXPECT_EQ(still.offsets.size(), static_cast<std::size_t>(FIXES)) << "every fix kept";
}

} // namespace
} // namespace zt
