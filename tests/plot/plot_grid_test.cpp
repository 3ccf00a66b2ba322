#include "plot/plot_grid.h"

#include "common/coordinates.h"

#include "tests/support/plot_views.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zt {
namespace {

constexpr int GLYPH_W = 5;
constexpr int GLYPH_H = 8;

using test::GlobeView;
using test::MetricView;

TEST(PlotGrid, QuartersRoundTowardZero) {
    PlotView view;
    view.plotRect = {10, 20, 411, 323};
    view.altRect = {10, 330, 411, 431};
    setPlotSizes(view);
    const QuarterGrid g = quarterGrid(view);
    EXPECT_EQ(g.rows, (std::array<int, 3>{95, 171, 247}));
    EXPECT_EQ(g.columns, (std::array<int, 3>{110, 210, 310}));
    EXPECT_EQ(altitudeCentreRow(view), 380);
}

TEST(PlotGrid, RingsAroundTheCentreWithLabelsWhereTheyFit) {
    MetricView v;
    const std::vector<RangeRing> rings = rangeRings(v.s, v.view, GLYPH_W, GLYPH_H);
    ASSERT_EQ(rings.size(), 9u) << "a ring larger than the plot is still drawn";
    EXPECT_TRUE(rings[0].filled);
    EXPECT_FALSE(rings[1].filled);
    const char* labels[] = {"10m",   "50m",    "100m",   "500m",   "1000m",
                            "5000m", "10000m", "50000m", "100000m"};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(rings[i].label.text, labels[i]);
        EXPECT_EQ(rings[i].labelled, i < 3) << "only rings wholly inside the plot are labelled";
        // Centred on the view, a metre a pixel (the corners' own latitudes shift them a pixel).
        const Rect& r = rings[i].rect;
        if (i < 3) {
            EXPECT_LE(std::abs((r.left + r.right) / 2 - 200), 1);
            EXPECT_LE(std::abs((r.top + r.bottom) / 2 - 150), 1);
            EXPECT_LE(std::abs(r.right - r.left - 2 * static_cast<int>(v.s.radii[i])), 2);
        }
    }
    EXPECT_EQ(rings[0].label.at.y, rings[0].rect.bottom - GLYPH_H);
}

TEST(PlotGrid, TinyRingsAreSkippedAndOnlyTheCountedRadiiRead) {
    GlobeView g; // 100 km is under 2 pixels on the globe
    EXPECT_TRUE(rangeRings(g.s, g.view, GLYPH_W, GLYPH_H).empty());

    MetricView v;
    v.s.radiusCount = 2;
    v.s.radii[2] = -1; // never read
    EXPECT_EQ(rangeRings(v.s, v.view, GLYPH_W, GLYPH_H).size(), 2u);
    v.s.radiusCount = 200; // more than there are slots; the -1 m ring, inside out, is skipped
    EXPECT_EQ(rangeRings(v.s, v.view, GLYPH_W, GLYPH_H).size(), 8u);
}

TEST(PlotGrid, CoordinateLabelsOfAWideView) {
    GlobeView g;
    const std::vector<PlotLabel> labels = coordinateLabels(g.s, g.view, GLYPH_W, GLYPH_H, 1.5, 1);
    const std::vector<PlotLabel> want = {
        {"0\xF8"
         "00'00.00",
         {155, 0}}, // the centre, in full, centred
        {"W180\xF8"
         "00",
         {2, 0}},
        {"W90\xF8"
         "00",
         {70, 0}},
        {"E90\xF8"
         "00",
         {250, 0}},
        {"E180\xF8"
         "00",
         {319, 0}},
        {"0\xF8"
         "00'00.00",
         {0, 86}},
        {"S90\xF8"
         "00",
         {0, 170}},
        {"S45\xF8"
         "00",
         {0, 131}},
        {"N45\xF8"
         "00",
         {0, 41}},
        {"N90\xF8"
         "00",
         {0, 12}},
    };
    ASSERT_EQ(labels.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels[i].text, want[i].text);
        EXPECT_EQ(labels[i].at, want[i].at);
    }
}

TEST(PlotGrid, NarrowViewsLabelTheirEdgesInMinutesAndSeconds) {
    MetricView v;
    const std::vector<PlotLabel> labels = coordinateLabels(v.s, v.view, GLYPH_W, GLYPH_H, 1.5, 1);
    EXPECT_EQ(labels[0].text, "W122\xF8"
                              "00'00.00");
    EXPECT_EQ(labels[5].text, "N37\xF8"
                              "00'00.00");
    for (size_t i : {1, 2, 3, 4, 6, 7, 8, 9}) {
        SCOPED_TRACE(labels[i].text);
        EXPECT_EQ(labels[i].text.find(DEGREE_SIGN), std::string::npos);
        EXPECT_NE(labels[i].text.find('\''), std::string::npos);
    }
}

TEST(PlotGrid, AltitudeLabels) {
    GlobeView g;
    g.s.AltCenter = 50;
    g.s.AltWidth = 200;
    const auto labels = altitudeLabels(g.s, g.view, GLYPH_H);
    EXPECT_EQ(labels[0].text, "150.0");
    EXPECT_EQ(labels[0].at, (Point{0, 190}));
    EXPECT_EQ(labels[1].text, "50.0");
    EXPECT_EQ(labels[1].at, (Point{0, 232}));
    EXPECT_EQ(labels[2].text, "-50.0");
    EXPECT_EQ(labels[2].at, (Point{0, 278}));
}

} // namespace
} // namespace zt
