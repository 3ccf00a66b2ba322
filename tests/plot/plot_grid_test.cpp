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

// The grid's rows and the altitude centre line lie where fixes at the centre and a quarter of
// the view from it land, also when a plot's height is odd (the altitude plot at 640 x 480, the
// Lat-Lon plot at 640 x 350), where counting from the top would put them a row above the fixes.
TEST(PlotGrid, GridRowsLieWhereFixesAtTheirValuesLand) {
    struct Case {
        int latLonBottom, altBottom; // the plots' tops are 20 and 330
    };
    for (const Case c : {Case{323, 431}, Case{322, 430}, Case{321, 425}, Case{320, 424}}) {
        SCOPED_TRACE(testing::Message() << c.latLonBottom << " " << c.altBottom);
        PlotSettings s;
        s.LatCenter = 51.4779;
        s.LatWidth = 0.0021;
        s.AltCenter = 45.5;
        s.AltWidth = 30.0;
        PlotView view;
        view.plotRect = {10, 20, 411, static_cast<std::int16_t>(c.latLonBottom)};
        view.altRect = {10, 330, 411, static_cast<std::int16_t>(c.altBottom)};
        setPlotSizes(view);
        computeView(s, view);
        const QuarterGrid g = quarterGrid(s, view);
        const double quarter = 0.25 * s.LatWidth;
        const double lats[] = {s.LatCenter + quarter, s.LatCenter, s.LatCenter - quarter};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(g.rows[i], mapLatLon(s, view, lats[i], s.LonCenter, Clamp::NO).y) << i;
        EXPECT_EQ(g.rows[1], c.latLonBottom - view.plotHeight / 2);
        EXPECT_EQ(altitudeCentreRow(s, view), c.altBottom - view.altHeight / 2);
        EXPECT_EQ(altitudeCentreRow(s, view), mapAltitude(s, view, s.AltCenter, Clamp::NO).y);
        // The columns stand at the quarters of the plot's width, rounded toward zero.
        EXPECT_EQ(g.columns, (std::array<int, 3>{110, 210, 310}));
    }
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

// Once the view is shorter than the first ring (10 m around the centre) the ring no longer fits
// in the plot: filled, it would cover the whole plot with the grid and the labels under it, so
// it is outlined.
TEST(PlotGrid, TheFirstRingIsFilledOnlyWhileItFitsInThePlot) {
    for (const double metresPerPixel : {0.1, 0.07, 0.06, 0.03}) {
        SCOPED_TRACE(metresPerPixel);
        MetricView v(metresPerPixel); // 300 pixels high; the ring is 20 m across
        const std::vector<RangeRing> rings = rangeRings(v.s, v.view, GLYPH_W, GLYPH_H);
        ASSERT_FALSE(rings.empty());
        const Rect& r = rings[0].rect;
        const bool inside = r.left >= 0 && r.top >= 0 && r.right <= 400 && r.bottom <= 300;
        EXPECT_EQ(rings[0].filled, inside);
        EXPECT_EQ(inside, metresPerPixel > 0.0667);
    }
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
