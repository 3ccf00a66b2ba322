/*
 * Checks the arithmetic between positions in degrees and metres and pixels on the plots, together
 * with the zooming, scrolling and layout built on it. Most tests run a table of cases through one
 * function, with a fresh view or fresh settings for a case that changes them, and name the failing
 * case through SCOPED_TRACE. PlotSettings holds the centres and widths that the user moves;
 * computeView turns them into the edges kept in PlotView and writes the clamped values back. A
 * test that sets the rectangles of a view itself calls setPlotSizes before it uses code that
 * depends on the sizes.
 */
#include "plot/plot_geometry.h"

#include "common/geodesy.h"
#include "tests/support/plot_views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace zt {
namespace {

// Mapped positions are held to the 16-bit range, so a far position ends up at one of these limits
// instead of wrapping round to a pixel on the plot.
constexpr std::int16_t PIXEL_MIN = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t PIXEL_MAX = std::numeric_limits<std::int16_t>::max();

using test::GlobeView;
using test::MetricView;

TEST(PlotGeometry, ComputeViewClampsToTheGlobeAndWritesBack) {
    // LonWidth counts degrees at the scale of the equator. The true span of longitude is the width
    // divided by the cosine of the centre's latitude, so 180 at 60 north already goes right round
    // the globe.
    struct Case {
        double latCenter, latWidth, lonCenter, lonWidth;
        double wantLatCenter, wantLatWidth, wantLonCenter, wantLonWidth;
    };
    // Clamping cuts off the edge that sticks out and keeps the other, so the centre moves too.
    // Centre -80 with width 40 runs from -100 to -60; held to -90 it becomes 30 degrees wide
    // around -75.
    const Case cases[] = {
        {80, 40, 0, 10, 75, 30, 0, 10}, // top 100 held to 90; east-west on the old centre's scale
        {-80, 40, 0, 10, -75, 30, 0, 10},
        {0, 180, 0, 180, 0, 180, 0, 180}, // the built-in view fits
        {0, 10, 170, 40, 0, 10, 165, 30}, // the east edge 190 held to 180
        {0, 10, -170, 40, 0, 10, -165, 30},
        {60, 10, 0, 180, 60, 10, 0, 180}, // 360 degrees of longitude at 60 north
        {0, 400, 0, 800, 0, 180, 0, 360}, // larger than the globe both ways
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "centre " << c.latCenter << "," << c.lonCenter
                                          << " widths " << c.latWidth << "," << c.lonWidth);
        PlotSettings s;
        s.LatCenter = c.latCenter;
        s.LatWidth = c.latWidth;
        s.LonCenter = c.lonCenter;
        s.LonWidth = c.lonWidth;
        PlotView view;
        computeView(s, view);
        EXPECT_NEAR(s.LatCenter, c.wantLatCenter, 1e-9);
        EXPECT_NEAR(s.LatWidth, c.wantLatWidth, 1e-9);
        EXPECT_NEAR(s.LonCenter, c.wantLonCenter, 1e-9);
        EXPECT_NEAR(s.LonWidth, c.wantLonWidth, 1e-9);
        // The written-back width has to match the edges of the view, or the next zoom or scroll
        // would start from a different view than the one on the screen.
        EXPECT_NEAR(view.latTop - view.latBottom, s.LatWidth, 1e-12);
        EXPECT_GE(view.latBottom, -90.0);
        EXPECT_LE(view.latTop, 90.0);
        EXPECT_GE(view.lonLeft, -180.0);
        EXPECT_LE(view.lonRight, 180.0);
    }
}

// A centre beyond the globe (a damaged fix that AutoTrack followed) once gave negative widths
// that no zoom could undo.
TEST(PlotGeometry, ComputeViewKeepsWidthsPositiveForACentreOffTheGlobe) {
    // At the poles the cosine is practically zero, so dividing the longitude width by it gives an
    // enormous span. For -1e200, steps of 360 degrees are lost in rounding, so the value could not
    // be brought back by adding them.
    const struct {
        double latCenter, lonCenter;
    } centres[] = {{102.955, 0}, {-95, 10}, {90, 0}, {-90, 0}, {45, 200}, {45, -1e200}};
    for (const auto& centre : centres) {
        SCOPED_TRACE(::testing::Message() << centre.latCenter << "," << centre.lonCenter);
        PlotSettings s;
        s.LatCenter = centre.latCenter;
        s.LonCenter = centre.lonCenter;
        s.LatWidth = s.LonWidth = 0.001;
        PlotView view;
        computeView(s, view);
        EXPECT_GT(s.LatWidth, 0.0);
        EXPECT_GT(s.LonWidth, 0.0);
        EXPECT_LE(std::fabs(s.LatCenter), 90.0);
        EXPECT_LE(std::fabs(s.LonCenter), 180.0);
        // Strictly less, since a view without extent would leave no scale to map positions with.
        EXPECT_LT(view.latBottom, view.latTop);
        EXPECT_LT(view.lonLeft, view.lonRight);
        // Zooming out and back in brings the widths back.
        zoomOutLatLon(s);
        zoomInLatLon(s);
        computeView(s, view);
        EXPECT_GT(s.LatWidth, 0.0);
        EXPECT_GT(s.LonWidth, 0.0);
    }
}

TEST(PlotGeometry, ZoomOutStopsAt180AndTheRedrawHoldsTheGlobe) {
    PlotSettings s;
    s.LatCenter = 37.0;
    s.LatWidth = 0.001;
    s.LonWidth = 0.002;
    // With a doubling at a time 0.001 passes 180 on the 18th call, so the later calls run against
    // the limit. They still return true.
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(zoomOutLatLon(s));
    EXPECT_EQ(s.LatWidth, 180.0);
    EXPECT_EQ(s.LonWidth, 180.0);
    EXPECT_EQ(s.AltWidth, 200.0) << "the altitude band is zoomed on its own";
    PlotView view;
    // Zooming does not look at the globe's edges; the redraw does. Centre 37 with width 180 runs
    // from -53 to 127, the top is held to 90, and what remains is 143 degrees around 18.5.
    computeView(s, view);
    EXPECT_EQ(view.latTop, 90.0);
    EXPECT_EQ(view.latBottom, -53.0);
    EXPECT_EQ(s.LatWidth, 143.0);
    EXPECT_EQ(s.LatCenter, 18.5);
}

TEST(PlotGeometry, ZoomInHasNoLowerBound) {
    PlotSettings s;
    for (int i = 0; i < 50; ++i)
        zoomInLatLon(s);
    // Halving a binary floating-point number is exact at this size, so the widths can be compared
    // for equality after fifty steps.
    EXPECT_EQ(s.LatWidth, std::ldexp(180.0, -50));
    EXPECT_EQ(s.LonWidth, std::ldexp(180.0, -50));
    EXPECT_EQ(s.AltWidth, 200.0);

    zoomOutAltitude(s);
    EXPECT_EQ(s.AltWidth, 400.0);
    for (int i = 0; i < 40; ++i)
        zoomInAltitude(s);
    EXPECT_EQ(s.AltWidth, std::ldexp(400.0, -40));
    EXPECT_EQ(s.LatWidth, std::ldexp(180.0, -50)) << "the Lat-Lon view is zoomed on its own";
}

TEST(PlotGeometry, DeepZoomHoldsFarPositionsToSixteenBits) {
    // Fifty zoom-ins put a kilometre millions of pixels away: nothing may wrap onto the plot.
    MetricView v;
    for (int i = 0; i < 50; ++i)
        zoomInLatLon(v.s);
    computeView(v.s, v.view);
    // The corners of the ring saturate in opposite directions, top left at the minimum and bottom
    // right at the maximum, so the ring still surrounds the plot.
    const RingCorners ring = rangeRing(v.s, v.view, 100000);
    EXPECT_EQ(ring.a.x, PIXEL_MIN);
    EXPECT_EQ(ring.a.y, PIXEL_MIN);
    EXPECT_EQ(ring.b.x, PIXEL_MAX);
    EXPECT_EQ(ring.b.y, PIXEL_MAX);
    EXPECT_FALSE(ring.a.inside);

    // Clamping moves the pixel to the right edge at 400 but does not make the position count as
    // inside, so a caller can still tell that it lies beyond the view.
    const PixelPosition east =
        mapLatLon(v.s, v.view, v.s.LatCenter, v.s.LonCenter + 0.01, Clamp::YES);
    EXPECT_EQ(east.x, 400);
    EXPECT_FALSE(east.inside);
    // Converting NaN to an integer is undefined in C++, so the mapping has to deal with it before
    // the conversion. It gives the minimum and "not inside" even when no clamping is asked for.
    const PixelPosition damaged = mapLatLon(v.s, v.view, NAN, NAN, Clamp::NO);
    EXPECT_EQ(damaged.x, PIXEL_MIN);
    EXPECT_FALSE(damaged.inside);
}

TEST(PlotGeometry, MapLatLonTruncatesTowardZeroOnThePositionsOwnScale) {
    GlobeView g;
    struct Case {
        double lat, lon;
        Clamp clamp;
        int x, y;
        bool inside;
    };
    // The globe view has one pixel a degree at the equator. The x is the distance from the left
    // edge times the cosine of the position's own latitude: at 45.5 north, 180 x 0.70 gives 126.
    // At 91 north the cosine is negative, which puts x left of the plot, and clamping brings it
    // back to 0.
    const Case cases[] = {
        {0, 0, Clamp::NO, 180, 90, true},
        {0, 180, Clamp::NO, 360, 90, true},  // the right edge is inside
        {0, -180.5, Clamp::NO, 0, 90, true}, // -0.5 pixels truncates to 0, not -1
        {0, -181.5, Clamp::NO, -1, 90, false},
        {0, -181.5, Clamp::YES, 0, 90, false},
        {0, 190, Clamp::YES, 360, 90, false},
        {45.5, 0, Clamp::NO, 126, 45, true}, // 135.5 pixels up from the bottom: 135
        {91, 0, Clamp::YES, 0, 0, false},
        {60, 90, Clamp::NO, 134, 30, true}, // 270 degrees east at half the scale, a hair under 135
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lat << "," << c.lon);
        const PixelPosition p = mapLatLon(g.s, g.view, c.lat, c.lon, c.clamp);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.inside, c.inside);
    }
}

TEST(PlotGeometry, MapAltitudeOnTheBand) {
    GlobeView g; // band 100 pixels high from 186 to 286
    g.s.AltCenter = 50;
    g.s.AltWidth = 200;
    struct Case {
        double alt;
        Clamp clamp;
        int y;
        bool inside;
    };
    // The band shows 200 m in 100 pixels, two metres a pixel, with -50 m at the bottom row 286.
    // For 151 m that is 100.5 pixels up, cut to 100 and so row 186, still inside; 152 m is 101 up
    // and one row too high. Low altitudes lie at large y, so -1e30 ends at the maximum.
    const Case cases[] = {
        {50, Clamp::NO, 236, true}, // the centre line
        {150, Clamp::NO, 186, true},          {-50, Clamp::NO, 286, true},
        {151, Clamp::NO, 186, true}, // 100.5 pixels up: 100
        {152, Clamp::NO, 185, false},         {152, Clamp::YES, 186, false},
        {-1e30, Clamp::NO, PIXEL_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alt);
        const PixelHeight h = mapAltitude(g.s, g.view, c.alt, c.clamp);
        EXPECT_EQ(h.y, c.y);
        EXPECT_EQ(h.inside, c.inside);
    }
}

TEST(PlotGeometry, MarkersNeedThreePixelsInsideTheirPlot) {
    GlobeView g;
    g.s.AltCenter = 0;
    g.s.AltWidth = 100; // one metre a pixel in the band
    struct Case {
        const char* what;
        double lat, lon, alt;
        int x, y;
        bool latLonMarker, altitudeMarker;
    };
    // Both plots share the x, so a position too near the left or right edge loses both markers,
    // while one too near the top of the Lat-Lon plot keeps its altitude marker. At one metre a
    // pixel 47 m lies on row 189, three below the band's top at 186, and 48 m on row 188, which is
    // too close.
    const Case cases[] = {
        {"in both plots", 0, 0, 0, 180, 90, true, true},
        {"2 pixels from the left", 0, -178, 0, 2, 90, false, false},
        {"3 pixels from the left", 0, -177, 0, 3, 90, true, true},
        {"3 pixels from the right", 0, 177, 0, 357, 90, true, true},
        {"2 pixels from the top", 88, 0, 0, 6, 2, false, true},
        {"outside the view, altitude inside", 0, 200, 0, 360, 90, false, false},
        {"altitude above the band", 0, 0, 60, 180, 90, true, false},
        {"altitude 3 pixels below the top", 0, 0, 47, 180, 90, true, true},
        {"altitude 2 pixels below the top", 0, 0, 48, 180, 90, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mapped position is clamped here: longitude 200 comes back as x 360, the right edge,
        // and the markers are refused.
        const ReportPlacement p = placeReport(g.s, g.view, c.lat, c.lon, c.alt, true);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.latLonMarker, c.latLonMarker);
        EXPECT_EQ(p.altitudeMarker, c.altitudeMarker);
        // The full redraw of a large store decides the same.
        const BulkPlacer::Markers m =
            BulkPlacer(g.s, g.view, true)
                .place(c.lat, c.lon, std::cos(c.lat * DEG_TO_RAD), c.alt, true);
        EXPECT_EQ(m.latLon, c.latLonMarker);
        EXPECT_EQ(m.altitude, c.altitudeMarker);
        // The pixel of the bulk placement is compared just where it places a marker. The rows stay
        // below 1000, so x times 1000 plus y checks both coordinates in one number.
        if (m.latLon) {
            EXPECT_EQ(m.x * 1000 + m.y, c.x * 1000 + c.y);
        }
    }
    EXPECT_FALSE(placeReport(g.s, g.view, 0, 0, 0, false).altitudeMarker)
        << "a screen without the altitude plot";
}

// Positions all over a metric view and beyond it: the bulk placement of a full redraw puts
// every marker where the mapping does, or a pixel off for a position on a pixel's edge.
TEST(PlotGeometry, BulkPlacementAgreesWithTheMapping) {
    MetricView v(0.37);
    v.view.altRect = {0, 306, 400, 406};
    // The heights and centres are derived from the rectangles, so they must be worked out again
    // after the altitude band has been replaced. The placer is made from the settings and the
    // view, so it has to come after these changes.
    setPlotSizes(v.view);
    v.s.AltWidth = 50;
    const BulkPlacer placer(v.s, v.view, true);
    int differing = 0, total = 0;
    for (int i = -300; i <= 300; ++i) {
        for (int j = -200; j <= 200; ++j) {
            // At 0.37 m a pixel the 300 rows cover 111 m, or 55.5 m either side of the centre. The
            // steps reach 83 m, so positions above and below the plot are tried too. The odd step
            // sizes spread the positions over many fractions of a pixel.
            const double lat = v.s.LatCenter + i * 0.2771 * DEGREES_PER_METRE;
            const double lon = v.s.LonCenter + j * 0.3313 * DEGREES_PER_METRE / 0.8;
            const double alt = (i + j) * 0.0931;
            const ReportPlacement p = placeReport(v.s, v.view, lat, lon, alt, true);
            const BulkPlacer::Markers m =
                placer.place(lat, lon, std::cos(lat * DEG_TO_RAD), alt, true);
            ++total;
            // Where the two disagree about a marker there are no two pixels to compare, so the
            // case is counted and left to the limit at the end.
            if (m.latLon != p.latLonMarker || m.altitude != p.altitudeMarker) {
                ++differing;
                continue;
            }
            // The x belongs to both plots, so it is checked when either marker is placed; the two
            // heights are checked with their own marker.
            if (m.latLon || m.altitude) {
                ASSERT_LE(std::abs(m.x - p.x), 1) << lat << " " << lon;
            }
            if (m.latLon) {
                ASSERT_LE(std::abs(m.y - p.y), 1) << lat << " " << lon;
            }
            if (m.altitude) {
                ASSERT_LE(std::abs(m.altY - p.altY), 1) << alt;
            }
        }
    }
    // There are 601 x 401 = 241001 positions, so up to 241 may differ.
    EXPECT_LE(differing, total / 1000) << "only positions on an edge differ";
}

TEST(PlotGeometry, ReadoutReadsLatitudeOverTheLatLonPlotAndAltitudeElsewhere) {
    GlobeView g;
    g.s.AltCenter = 100;
    g.s.AltWidth = 200;
    const ReadoutPosition centre = readoutPosition(g.s, g.view, {180, 90});
    EXPECT_TRUE(centre.overLatLonPlot);
    EXPECT_DOUBLE_EQ(centre.lat, 0.0);
    EXPECT_DOUBLE_EQ(centre.lon, 0.0);
    const ReadoutPosition corner = readoutPosition(g.s, g.view, {0, 0});
    EXPECT_DOUBLE_EQ(corner.lat, 90.0);
    EXPECT_DOUBLE_EQ(corner.lon, -180.0);

    // Row 183 lies in the gap between the Lat-Lon plot ending at 180 and the band starting at 186.
    // The altitude scale simply continues past the band: 103 rows above the bottom at two metres
    // each give 206 m, more than the 200 m at its top.
    const ReadoutPosition band = readoutPosition(g.s, g.view, {90, 183}); // between the plots
    EXPECT_FALSE(band.overLatLonPlot);
    EXPECT_NEAR(band.alt, 206.0, 1e-9);
    EXPECT_DOUBLE_EQ(band.lon, -90.0);
    EXPECT_DOUBLE_EQ(readoutPosition(g.s, g.view, {0, 236}).alt, 100.0);
    EXPECT_DOUBLE_EQ(readoutPosition(g.s, g.view, {0, 286}).alt, 0.0);
}

TEST(PlotGeometry, ToolDistanceIsGroundDistance) {
    struct Case {
        double metresPerPixel;
        Point a, b;
        const char* label;
    };
    // The pixel offsets form 3-4-5 triangles, so the results are exact: 30 by 40 pixels at 1 m,
    // and 400 by 300 pixels at 0.1 m, both give 50 m.
    const Case cases[] = {
        {1.0, {100, 100}, {130, 140}, "50.0m"},
        {1.0, {130, 140}, {100, 100}, "50.0m"},
        {0.1, {0, 300}, {400, 0}, "50.0m"}, // corner to corner of a 40 x 30 m view
        {1.0, {5, 5}, {5, 5}, "0.0m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MetricView v(c.metresPerPixel);
        EXPECT_EQ(distanceLabel(toolDistance(v.s, v.view, c.a, c.b)), c.label);
    }
    GlobeView g;
    // One pixel is one degree here, so 3 across and 4 down make 5 degrees of ground distance.
    EXPECT_NEAR(toolDistance(g.s, g.view, {0, 90}, {3, 94}), 5 * METRES_PER_DEGREE, 1e-6);
}

TEST(PlotGeometry, FindTakesTheFindWidthsUnlessShiftOrAutoTrack) {
    struct Case {
        bool shift, autoTrackRequest, findWidths;
    };
    // The find widths apply when neither flag is set. With either one the widths keep their
    // starting values of 180 degrees and 200 m, while the centre moves to the report in all three
    // cases.
    const Case cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "shift " << c.shift << " autotrack " << c.autoTrackRequest);
        PlotSettings s;
        s.LatFindWidth = 0.01;
        s.LonFindWidth = 0.02;
        s.AltFindWidth = 30;
        PlotView view;
        view.autoTrackRequest = c.autoTrackRequest;
        EXPECT_TRUE(findReport(s, view, {37.25, -122.5, 12.5}, c.shift));
        EXPECT_EQ(s.LatCenter, 37.25);
        EXPECT_EQ(s.LonCenter, -122.5);
        EXPECT_EQ(s.AltCenter, 12.5);
        EXPECT_EQ(s.LatWidth, c.findWidths ? 0.01 : 180.0);
        EXPECT_EQ(s.LonWidth, c.findWidths ? 0.02 : 180.0);
        EXPECT_EQ(s.AltWidth, c.findWidths ? 30.0 : 200.0);
        // The request is used up by the find whether or not it was set, so a later find by hand
        // takes the find widths again.
        EXPECT_FALSE(view.autoTrackRequest);
    }
}

TEST(PlotGeometry, TruthCentresAndKeepsTheWidths) {
    PlotSettings s;
    s.LatWidth = 0.5;
    EXPECT_TRUE(centreOnTruth(s, {-33.5, 151.25, 40}));
    EXPECT_EQ(s.LatCenter, -33.5);
    EXPECT_EQ(s.LonCenter, 151.25);
    EXPECT_EQ(s.AltCenter, 40.0);
    EXPECT_EQ(s.LatWidth, 0.5);
    EXPECT_EQ(s.LonWidth, 180.0);
}

TEST(PlotGeometry, AutoTrackRecentresPastItsShareOfTheHalfExtent) {
    // The plot is 400 x 300 with its centre at (200, 150).
    struct Case {
        int autoTrack, x, y;
        bool recentre;
    };
    // The limit is a percentage of half the plot, judged for each axis on its own, and reaching it
    // is enough. At 50 percent it is 100 pixels across and 75 down. The last case lies 199 and 149
    // pixels off, short of 200 and 150, and so does not recentre although it is almost in the
    // corner.
    const Case cases[] = {
        {0, 0, 0, false},                             // off, even on the corner
        {-5, 0, 0, false},     {50, 299, 150, false}, // 99 of 100
        {50, 300, 150, true},                         // halfway to the right edge
        {50, 100, 150, true},  {50, 200, 224, false}, // 74 of 75
        {50, 200, 75, true},   {100, 399, 150, false},
        {100, 400, 150, true}, // on the edge, where an outside report is clamped
        {100, 200, 0, true},   {100, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.autoTrack << "% at " << c.x << "," << c.y);
        PlotSettings s;
        s.AutoTrack = static_cast<std::int16_t>(c.autoTrack);
        PlotView view;
        view.plotRect = {0, 0, 400, 300};
        // The test sets the rectangle directly, so the centre and the sizes that autoTrack
        // measures from have to be derived from it first.
        setPlotSizes(view);
        EXPECT_EQ(
            autoTrack(s, view, static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)),
            c.recentre);
        EXPECT_EQ(view.autoTrackRequest, c.recentre);
    }
}

TEST(PlotGeometry, AutoTrackFindKeepsTheWidths) {
    PlotSettings s;
    s.AutoTrack = 100;
    s.LatWidth = 0.5;
    PlotView view;
    view.plotRect = {0, 0, 400, 300};
    setPlotSizes(view);
    // Leaves its request in the view, and the find that follows reads it. That is why the width
    // stays at 0.5 although shift is not held.
    ASSERT_TRUE(autoTrack(s, view, 400, 150));
    findReport(s, view, {10, 20, 30}, false);
    EXPECT_EQ(s.LatWidth, 0.5);
    EXPECT_EQ(s.LatCenter, 10.0);
}

// A horizontal bar 400 x 10: end boxes and arrows of 10 at both ends, the thumb from 150 to 200.
ScrollBar horizontalBar() {
    // The edges are inclusive, so the pixels run from 0 to 399: end box 0 to 9, arrow 10 to 19,
    // and the same mirrored from 380 on.
    ScrollBar bar(rectSet(0, 0, 399, 9), 10, ScrollBar::Orientation::HORIZONTAL);
    bar.setThumb(rectSet(150, 0, 200, 9));
    return bar;
}

TEST(PlotGeometry, ScrollBarPartsAreHitInOrder) {
    const ScrollBar bar = horizontalBar();
    struct Case {
        PlotScrollBar kind;
        Point p;
        ScrollBarPart part;
    };
    // The thumb lies over the trough and has to be tested first, or it could never be grabbed. For
    // the altitude bar the same point counts as trough, so a click on its thumb pages.
    const Case cases[] = {
        {PlotScrollBar::LONGITUDE, {150, 5}, ScrollBarPart::THUMB}, // over the trough
        {PlotScrollBar::LONGITUDE, {149, 5}, ScrollBarPart::TROUGH},
        {PlotScrollBar::LONGITUDE, {5, 5}, ScrollBarPart::FIRST_END},
        {PlotScrollBar::LONGITUDE, {15, 5}, ScrollBarPart::FIRST_ARROW},
        {PlotScrollBar::LONGITUDE, {385, 5}, ScrollBarPart::SECOND_ARROW},
        {PlotScrollBar::LONGITUDE, {399, 9}, ScrollBarPart::SECOND_END},
        {PlotScrollBar::LONGITUDE, {200, 10}, ScrollBarPart::NONE},
        {PlotScrollBar::ALTITUDE, {170, 5}, ScrollBarPart::TROUGH}, // its thumb pages
        {PlotScrollBar::ALTITUDE, {5, 5}, ScrollBarPart::NONE},     // and its end boxes are dead
        {PlotScrollBar::ALTITUDE, {395, 5}, ScrollBarPart::NONE},
        {PlotScrollBar::ALTITUDE, {15, 5}, ScrollBarPart::FIRST_ARROW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(hitScrollBar(c.kind, bar, c.p), c.part);
    }
    EXPECT_FALSE(scrollPartFlashes(ScrollBarPart::THUMB));
    EXPECT_FALSE(scrollPartFlashes(ScrollBarPart::TROUGH));
    EXPECT_TRUE(scrollPartFlashes(ScrollBarPart::FIRST_END));
    EXPECT_TRUE(scrollPartFlashes(ScrollBarPart::SECOND_ARROW));
}

TEST(PlotGeometry, ScrollingMovesTheCentres) {
    const Rect thumb{150, 0, 200, 150}; // right 200 for the longitude, bottom 150 for the others
    const double lonStep = 10.0;        // LonWidth at the equator
    struct Case {
        const char* what;
        PlotScrollBar bar;
        ScrollBarPart part;
        Point p;
        double before, after;
        // What scrollPlot returns: false when the centre stays where it was, as for a second click
        // on an end box.
        bool changed;
    };
    // A click in the trough pages by 0.99 of the width, an arrow moves by a quarter of it, and an
    // end box goes to the limit less half the width: 180 - 5 = 175 and 90 - 5 = 85. Paging from
    // 170 would reach 179.9 and is held to 175. The altitude has no such limits. The thumb's own
    // edge pages left in the longitude bar and down in the latitude bar.
    const Case cases[] = {
        {"trough at the thumb's right edge pages left",
         PlotScrollBar::LONGITUDE,
         ScrollBarPart::TROUGH,
         {200, 5},
         0,
         -0.99 * lonStep,
         true},
        {"trough past the thumb's right edge pages right",
         PlotScrollBar::LONGITUDE,
         ScrollBarPart::TROUGH,
         {201, 5},
         0,
         0.99 * lonStep,
         true},
        {"left end", PlotScrollBar::LONGITUDE, ScrollBarPart::FIRST_END, {}, 0, -175, true},
        {"left end again",
         PlotScrollBar::LONGITUDE,
         ScrollBarPart::FIRST_END,
         {},
         -175,
         -175,
         false},
        {"left arrow", PlotScrollBar::LONGITUDE, ScrollBarPart::FIRST_ARROW, {}, 0, -2.5, true},
        {"right arrow", PlotScrollBar::LONGITUDE, ScrollBarPart::SECOND_ARROW, {}, 0, 2.5, true},
        {"right end", PlotScrollBar::LONGITUDE, ScrollBarPart::SECOND_END, {}, 0, 175, true},
        {"paging held to the east",
         PlotScrollBar::LONGITUDE,
         ScrollBarPart::TROUGH,
         {300, 5},
         170,
         175,
         true},
        {"thumb does nothing", PlotScrollBar::LONGITUDE, ScrollBarPart::THUMB, {}, 0, 0, false},
        {"trough above the thumb's bottom pages up",
         PlotScrollBar::LATITUDE,
         ScrollBarPart::TROUGH,
         {5, 149},
         0,
         9.9,
         true},
        {"trough at the thumb's bottom pages down",
         PlotScrollBar::LATITUDE,
         ScrollBarPart::TROUGH,
         {5, 150},
         0,
         -9.9,
         true},
        {"top end", PlotScrollBar::LATITUDE, ScrollBarPart::FIRST_END, {}, 0, 85, true},
        {"up arrow", PlotScrollBar::LATITUDE, ScrollBarPart::FIRST_ARROW, {}, 0, 2.5, true},
        {"down arrow", PlotScrollBar::LATITUDE, ScrollBarPart::SECOND_ARROW, {}, 0, -2.5, true},
        {"bottom end", PlotScrollBar::LATITUDE, ScrollBarPart::SECOND_END, {}, 0, -85, true},
        {"paging held to the south",
         PlotScrollBar::LATITUDE,
         ScrollBarPart::TROUGH,
         {5, 160},
         -80,
         -85,
         true},
        {"altitude pages up without bound",
         PlotScrollBar::ALTITUDE,
         ScrollBarPart::TROUGH,
         {5, 149},
         1e6,
         1e6 + 198,
         true},
        {"altitude pages down",
         PlotScrollBar::ALTITUDE,
         ScrollBarPart::TROUGH,
         {5, 151},
         0,
         -198,
         true},
        {"altitude up arrow", PlotScrollBar::ALTITUDE, ScrollBarPart::FIRST_ARROW, {}, 0, 50, true},
        {"altitude down arrow",
         PlotScrollBar::ALTITUDE,
         ScrollBarPart::SECOND_ARROW,
         {},
         0,
         -50,
         true},
        {"altitude end box", PlotScrollBar::ALTITUDE, ScrollBarPart::FIRST_END, {}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlotSettings s;
        s.LatWidth = 10;
        s.LonWidth = lonStep;
        s.AltWidth = 200;
        // A reference to the one centre that the bar moves, so a single pair of before and after
        // values serves the three bars and the check reads what scrollPlot wrote.
        double& centre = c.bar == PlotScrollBar::LONGITUDE  ? s.LonCenter
                         : c.bar == PlotScrollBar::LATITUDE ? s.LatCenter
                                                            : s.AltCenter;
        centre = c.before;
        EXPECT_EQ(scrollPlot(s, c.bar, c.part, thumb, c.p), c.changed);
        EXPECT_NEAR(centre, c.after, 1e-9);
    }
}

TEST(PlotGeometry, ThumbsFollowTheViewWithinTheTrough) {
    PlotView view;
    struct LonCase {
        double left, right;
        int thumbLeft, thumbRight;
    };
    // Trough from 100 to 460: one pixel a degree; thumbs at least 20 long, and a pixel short of
    // an end the view does not touch, where a click pages.
    const LonCase lonCases[] = {{-180, 180, 100, 460},    {10, 10.5, 290, 310},
                                {179.9, 180, 440, 460},   {-180, -179, 100, 120},
                                {-179.9, -179, 101, 121}, {179, 179.9, 439, 459}};
    for (const LonCase& c : lonCases) {
        SCOPED_TRACE(c.left);
        view.lonLeft = c.left;
        view.lonRight = c.right;
        const ThumbSpan t = longitudeThumb(view, 100, 460, 20);
        EXPECT_EQ(t.low, c.thumbLeft);
        EXPECT_EQ(t.high, c.thumbRight);
    }
    struct LatCase {
        double bottom, top;
        int thumbTop, thumbBottom;
    };
    // Trough from 20 to 200: one pixel a degree.
    const LatCase latCases[] = {
        {-90, 90, 20, 200}, {0, 10, 90, 110}, {89.9, 90, 20, 40}, {-90, -89.5, 180, 200}};
    for (const LatCase& c : latCases) {
        SCOPED_TRACE(c.bottom);
        view.latBottom = c.bottom;
        view.latTop = c.top;
        const ThumbSpan t = latitudeThumb(view, 20, 200, 20);
        EXPECT_EQ(t.low, c.thumbTop);
        EXPECT_EQ(t.high, c.thumbBottom);
    }
    // A trough of 10 pixels, too short for the thumb: it shrinks to leave a pixel either side.
    view.lonLeft = 10;
    view.lonRight = 10.5;
    const ThumbSpan shortLon = longitudeThumb(view, 100, 109, 20);
    EXPECT_EQ(shortLon.low, 101);
    EXPECT_EQ(shortLon.high, 108);
    view.latBottom = 0;
    view.latTop = 10;
    const ThumbSpan shortLat = latitudeThumb(view, 20, 29, 20);
    EXPECT_EQ(shortLat.low, 21);
    EXPECT_EQ(shortLat.high, 28);
    // The altitude thumb sits a quarter up the trough whatever the band, held to its length.
    const ThumbSpan alt = altitudeThumb(20, 200, 20);
    // A quarter of the 180-pixel trough is 45, which puts the lower edge at 200 - 45 = 155. A
    // minimum of 20 starts the thumb at 135; with a minimum of 10 it comes out 18 pixels long, a
    // tenth of the trough, and starts at 137.
    EXPECT_EQ(alt.high, 155);
    EXPECT_EQ(alt.low, 135);
    EXPECT_EQ(altitudeThumb(20, 200, 10).low, 137);
}

TEST(PlotGeometry, ZoomBoxRoundsToWholeMetresAndRefusesAnEmptyBox) {
    struct Case {
        double metresPerPixel;
        Point a, b;
        const char* label;
        bool accepted;
    };
    // Either side rounding to 0 m is enough to refuse the box: 20 by 4 pixels at 0.1 m is 2.0 by
    // 0.4 m and becomes (2m,0m), which would leave a view without height.
    const Case cases[] = {
        {1.0, {100, 100}, {150, 130}, "(50m,30m)", true},
        {1.0, {150, 130}, {100, 100}, "(50m,30m)", true}, // dragged up and to the left
        {0.1, {100, 100}, {106, 116}, "(1m,2m)", true},   // 0.6 m and 1.6 m
        {0.1, {100, 100}, {104, 100}, "(0m,0m)", false},  // rounds to nothing
        {0.1, {100, 100}, {120, 104}, "(2m,0m)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MetricView v(c.metresPerPixel);
        const ZoomBox box = zoomBoxFor(v.s, v.view, c.a, c.b);
        EXPECT_EQ(zoomBoxLabel(box), c.label);
        // A copy taken before the zoom serves twice: a refused box must leave the settings equal
        // to it, and the middle of an accepted box has to be read on the scale in which it was
        // drawn.
        const PlotSettings before = v.s;
        EXPECT_EQ(zoomToBox(v.s, box), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(v.s, before);
            continue;
        }
        EXPECT_EQ(v.s.LatWidth, box.latWidth);
        EXPECT_EQ(v.s.LonWidth, box.lonWidth);
        // The centre is the box's middle, to 1e-5 degree.
        const ReadoutPosition middle =
            readoutPosition(before, v.view, pointSet((c.a.x + c.b.x) / 2, (c.a.y + c.b.y) / 2));
        // Rounding to 1e-5 degree moves a value by at most half that step; the extra 1e-12 allows
        // for floating-point error. The two checks after these confirm that the centre really is a
        // whole multiple of the step.
        EXPECT_NEAR(v.s.LatCenter, middle.lat, 0.5e-5 + 1e-12);
        EXPECT_NEAR(v.s.LonCenter, middle.lon, 0.5e-5 + 1e-12);
        EXPECT_NEAR(v.s.LatCenter * 1e5, std::round(v.s.LatCenter * 1e5), 1e-6);
        EXPECT_NEAR(v.s.LonCenter * 1e5, std::round(v.s.LonCenter * 1e5), 1e-6);
    }
    // Dragging up and to the left gives the corners in reverse, and they are sorted so that left
    // and top come first.
    EXPECT_EQ(normalisedBox({150, 130}, {100, 100}), (Rect{100, 100, 150, 130}));
}

TEST(PlotGeometry, ToolLabelsStayInsideThePlot) {
    PlotView view;
    view.plotRect = {10, 20, 410, 320};
    struct Case {
        const char* what;
        Point anchor, end;
        Point at;
    };
    // A 40-pixel text in 5 x 8 characters.
    const Case cases[] = {
        {"right and below the anchor", {100, 100}, {200, 200}, {205, 216}},
        {"left and above the anchor", {200, 200}, {100, 100}, {60, 92}},
        {"against the right edge", {100, 100}, {380, 200}, {369, 216}},
        {"against the left edge", {200, 200}, {40, 100}, {11, 92}},
        {"against the bottom", {100, 100}, {200, 310}, {205, 319}},
        {"against the top", {200, 200}, {100, 30}, {60, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(toolLabelPoint(view, c.anchor, c.end, 40, 5, 8), c.at);
    }
}

TEST(PlotGeometry, LayoutSplitsTheAltitudeBandOffTheBottom) {
    PlotView view;
    // m 1, window icons 16 x 16, button icons 24 wide.
    const Rect plots = layOutPlots(view, {0, 0, 500, 400}, 1, 16, 16, 24, 0.75, false);
    // The Lat-Lon plot takes 0.75 of the 379 rows, 284.25 cut to 284, and the band starts six
    // pixels below it. Widths and heights are differences of the edges, such as 480 - 32 = 448,
    // and not counts of pixels.
    EXPECT_EQ(plots, (Rect{32, 0, 480, 379}));
    EXPECT_EQ(view.plotRect, (Rect{32, 0, 480, 284}));
    EXPECT_EQ(view.altRect, (Rect{32, 290, 480, 379}));
    EXPECT_EQ(view.plotWidth, 448);
    EXPECT_EQ(view.plotCentreY, 142);
    EXPECT_EQ(view.altHeight, 89);

    // With the last argument true no band is split off, and the Lat-Lon plot fills the whole
    // rectangle that is returned.
    const Rect whole = layOutPlots(view, {0, 0, 500, 400}, 1, 16, 16, 24, 0.75, true);
    EXPECT_EQ(view.plotRect, whole);
}

} // namespace
} // namespace zt
