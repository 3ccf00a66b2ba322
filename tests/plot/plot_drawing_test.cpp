/*
 * Draws markers, backdrops, rubber bands and the statistics strip into a 640 x 480 framebuffer in
 * memory and compares its pixels with the expected colours. The fixture lays the window out,
 * computes the view from the settings and clears the screen. Marker tests then add fixes to the
 * store, hand the result to the drawing functions and probe the screen at the pixel positions that
 * the store worked out. Labels are also kept as text, in the order in which they were drawn.
 */
#include "plot/plot_drawing.h"

#include "common/coordinates.h"
#include "common/geodesy.h"
#include "plot/plot_layout.h"
#include "tests/support/plot_views.h"
#include "tests/support/screen_text.h"
#include "tests/support/shipped_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zt {
namespace {

// The plot's content on a screen of its own: labels go straight to the painter, and the test
// says which rectangles lie under another window.
class ScreenSurface : public PlotSurface {
  public:
    ScreenSurface() {
        painter_.installFont(test::shippedFont("zt.fnt"));
        painter_.installFont(test::shippedFont("zt2.fnt"));
        painter_.selectFont(1);
    }
    Painter& painter() override { return painter_; }
    bool covered(const Rect& r) override { return rectsMeet(r, coveredArea); }
    // The view may point at a text that ends with the call, so a copy is kept for the checks. The
    // y given is treated as the top row of the character cell and moved to its bottom row before
    // the text is painted.
    void drawLabel(int x, int y, std::string_view text) override {
        labels.push_back(std::string(text));
        painter_.drawText(x, y + painter_.cellHeight() - 1, text);
    }

    // Declared ahead of the painter, which is constructed from it, because members are initialised
    // in the order of their declaration.
    Framebuffer screen{640, 480};
    // With its right and bottom edges before its left and top ones this rectangle is empty, so
    // nothing counts as covered until a test sets another.
    Rect coveredArea{0, 0, -1, -1};
    std::vector<std::string> labels;

  private:
    Painter painter_{screen};
};

// A 200 x 150 m view near 37 degrees north laid out in a 500 x 420 content area.
struct DrawingTest : ::testing::Test {
    // The order matters: the layout puts the plot rectangles into the view, and computeView then
    // relates them to the settings. Clearing the screen last gives the tests a known background
    // colour to compare with.
    DrawingTest() {
        s.LatCenter = 37.0;
        s.LonCenter = -122.0;
        s.LatWidth = 150 * DEGREES_PER_METRE;
        s.LonWidth = 200 * DEGREES_PER_METRE;
        layout = layOutPlotWindow(view, {0, 0, 500, 420}, test::usualLayoutSizes());
        computeView(s, view);
        surface.painter().setBackColour(colours.eachwinbcolor);
        surface.painter().eraseRect(surface.screen.bounds());
        EXPECT_EQ(store.openStore(10), 0);
    }
    int at(int x, int y) const { return surface.screen.at(x, y); }
    // An eastward distance is divided by the cosine of the centre's latitude because a degree of
    // longitude shrinks toward the poles. At 37 degrees the cosine is about 0.80, so 40 m east
    // takes the longitude difference that 50 m would take at the equator.
    PositionRecord fix(double northMetres, double eastMetres, std::int16_t speed = 0) const {
        PositionRecord r;
        r.valid = 1;
        r.speed = speed;
        r.lat = s.LatCenter + northMetres * DEGREES_PER_METRE;
        r.lon = s.LonCenter + eastMetres * DEGREES_PER_METRE / std::cos(s.LatCenter * DEG_TO_RAD);
        return r;
    }

    PlotSettings s;
    PlotView view;
    PlotLayout layout;
    ColourPreferences colours;
    // The store is constructed from these statistics, so they have to be declared before it.
    PositionStatistics statistics;
    ReportStore store{statistics};
    ScreenSurface surface;
};

TEST_F(DrawingTest, ReportsInTheirColoursAndTheNewestOutlined) {
    const auto first = store.addReport(fix(20, 20), s, view, true);
    const auto second = store.addReport(fix(-30, -40), s, view, true);
    drawStoredReports(surface, store, s, view, layout.plotsRect, true, colours);
    const PositionReport& older = *first->newest.report;
    const PositionReport& newest = *second->newest.report;
    EXPECT_EQ(at(older.pixelX, older.pixelY), colours.plotgoodcolor);
    EXPECT_EQ(at(newest.pixelX, newest.pixelY), colours.plotcurrcolor);
    // Two pixels above the centre is the top row of a five-pixel marker, where the outline shows
    // instead of the fill.
    EXPECT_EQ(at(newest.pixelX, newest.pixelY - 2), 0) << "the black outline";
    EXPECT_EQ(at(newest.pixelX, second->newest.placement.altY), colours.plotcurrcolor)
        << "the altitude dot";
}

TEST_F(DrawingTest, DotsAreTheToolkitsFiveByFiveEllipse) {
    const auto added = store.addReport(fix(0, 0), s, view, false);
    const Point p{added->newest.report->pixelX, added->newest.report->pixelY};
    drawReportMarkers(surface, *added->newest.report, added->newest.placement, 1, NO_OUTLINE);
    Framebuffer expected{640, 480};
    Painter painter{expected};
    painter.setBackColour(colours.eachwinbcolor);
    painter.eraseRect(expected.bounds());
    painter.setPenColour(1);
    painter.fillEllipse(rectSet(p.x - 2, p.y - 2, p.x + 2, p.y + 2));
    // The compared square is 7 x 7, one pixel wider than the dot on all sides, so a marker that
    // paints too far fails as well as one with the wrong shape.
    for (int y = p.y - 3; y <= p.y + 3; ++y)
        for (int x = p.x - 3; x <= p.x + 3; ++x)
            EXPECT_EQ(at(x, y), expected.at(x, y)) << x << "," << y;
}

TEST_F(DrawingTest, AnInsertionSettlesThePreviousMarker) {
    const auto first = store.addReport(fix(20, 20), s, view, true);
    drawAddedReport(surface, *first, layout.plotsRect, colours);
    const Point p{first->newest.report->pixelX, first->newest.report->pixelY};
    // While it is the newest report the first marker carries the outline. The second insertion
    // must then repaint it in the ordinary colour without a full redraw.
    EXPECT_EQ(at(p.x, p.y - 2), 0);
    const auto second = store.addReport(fix(-30, -40), s, view, true);
    drawAddedReport(surface, *second, layout.plotsRect, colours);
    EXPECT_EQ(at(p.x, p.y), colours.plotgoodcolor);
}

TEST_F(DrawingTest, MovingReportsAreArrowsAndCoveredMarkersAreSkipped) {
    const auto moving = store.addReport(fix(0, 0, 5), s, view, false);
    drawAddedReport(surface, *moving, layout.plotsRect, colours);
    const Point p{moving->newest.report->pixelX, moving->newest.report->pixelY};
    // A dot reaches two pixels from its centre, so a coloured pixel three away can only belong to
    // the arrow shape.
    EXPECT_EQ(at(p.x, p.y - 3), colours.plotcurrcolor) << "the tip, heading north";
    EXPECT_EQ(at(p.x - 3, p.y), colours.plotcurrcolor) << "a barb";

    const auto hidden = store.addReport(fix(0, 40), s, view, false);
    const Point q{hidden->newest.report->pixelX, hidden->newest.report->pixelY};
    // The window starts two pixels right of the centre and so touches just the last column of the
    // dot. The marker is still left out as a whole, which is why its uncovered centre keeps the
    // background colour.
    surface.coveredArea = rectSet(q.x + 2, q.y - 30, q.x + 60, q.y + 30); // a window over it
    drawAddedReport(surface, *hidden, layout.plotsRect, colours);
    EXPECT_EQ(at(hidden->newest.report->pixelX, hidden->newest.report->pixelY),
              colours.eachwinbcolor);
}

TEST_F(DrawingTest, BackdropDrawsGridRingsAndLabels) {
    drawLatLonBackdrop(surface, s, view, colours, {}, 1.5, 1);
    drawAltitudeBackdrop(surface, s, view, colours, {}, 0);
    EXPECT_EQ(at(view.plotCentreX, view.plotCentreY), colours.plotradiuscolor)
        << "the filled first ring";
    const int quarterRow = quarterGrid(s, view).rows[0];
    // Dashes of 4 on and 4 off from the line's start at the left edge.
    EXPECT_EQ(at(view.plotRect.left + 401, quarterRow), colours.plotgridcolor);
    // The pattern repeats after 8 pixels: 401 is 50 x 8 + 1 and falls on a dash, 405 is 50 x 8 + 5
    // and falls in the gap.
    EXPECT_EQ(at(view.plotRect.left + 405, quarterRow), colours.eachwinbcolor);
    ASSERT_EQ(surface.labels.size(), 13u);
    // The literal is split because a hexadecimal escape takes in all the hex digits that follow
    // it, so the zeros of the minutes would otherwise become part of the character code.
    EXPECT_EQ(surface.labels[0], "W122\xF8"
                                 "00'00.00");
    EXPECT_EQ(surface.labels[10], "100.0");
}

// A view of 12 x 9 m: the first ring (10 m) is larger than the plot, so it is an outline off the
// plot and the grid, the background and the labels stay in sight.
TEST_F(DrawingTest, AFirstRingLargerThanThePlotLeavesItInSight) {
    // Half of 12 x 9 m is 6 x 4.5 m, which puts the corners 7.5 m from the centre, well within a
    // circle of 10 m.
    s.LatWidth = 9 * DEGREES_PER_METRE;
    s.LonWidth = 12 * DEGREES_PER_METRE;
    // The fixture computed the view from the old widths, so it has to be computed again before
    // drawing.
    computeView(s, view);
    drawLatLonBackdrop(surface, s, view, colours, {}, 1.5, 1);
    const QuarterGrid grid = quarterGrid(s, view);
    EXPECT_EQ(at(grid.columns[0], view.plotRect.top + 80), colours.plotgridcolor) << "a dash";
    int radiusPixels = 0;
    for (int y = view.plotRect.top; y <= view.plotRect.bottom; ++y)
        for (int x = view.plotRect.left; x <= view.plotRect.right; ++x)
            radiusPixels += at(x, y) == colours.plotradiuscolor;
    EXPECT_EQ(radiusPixels, 0);
}

TEST_F(DrawingTest, ExclusiveOrDrawingTwiceRemovesIt) {
    drawLatLonBackdrop(surface, s, view, colours, {}, 1.5, 1);
    const Framebuffer before = surface.screen;
    const Point a{100, 100}, b{180, 160};
    const RubberBand band{a, b, {"50.0m", {185, 176}}};
    const ReadoutText readout = readoutText(s, view, {200, 150}, ToolFont{5, 8, 1.5});
    drawDistanceBand(surface, band, view.plotRect, colours);
    // Shows that the first pass did change the screen, at the midpoint of the line from (100,100)
    // to (180,160). Without this a band that drew nothing would also pass the comparison below.
    EXPECT_NE(surface.screen.at(140, 130), before.at(140, 130));
    drawDistanceBand(surface, band, view.plotRect, colours);
    drawZoomBoxBand(surface, band, view.plotRect, colours);
    drawZoomBoxBand(surface, band, view.plotRect, colours);
    drawReadout(surface, readout, layout.plotsRect, colours);
    drawReadout(surface, readout, layout.plotsRect, colours);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(surface.screen.at(x, y), before.at(x, y)) << x << "," << y;
}

TEST_F(DrawingTest, AShorterValueLeavesNoTailOfALongerOne) {
    drawStatisticsFields(surface, layout.strip, STAT_MEANS, colours, {});
    Framebuffer fresh = surface.screen;
    PositionStatistics stats;
    drawStatisticsValues(surface, stats, {}, std::nullopt, layout.strip, colours,
                         {}); // N0$00'00.00
    // After the swap "fresh" holds the strip with the empty values, and the screen is back to the
    // bare fields. The contents are exchanged and not the objects, so the painter goes on drawing
    // to the same framebuffer.
    std::swap(fresh, surface.screen);

    accumulate(stats, 37.2584, -122.5123, 12345.67); // longer texts
    drawStatisticsValues(surface, stats, {}, std::nullopt, layout.strip, colours, {});
    clearStatistics(stats);
    drawStatisticsValues(surface, stats, {}, std::nullopt, layout.strip, colours, {});
    const Rect& box = layout.strip.valueBoxes[STAT_LAT];
    // The comparison runs on to the strip's right edge, beyond the value box, to catch characters
    // left there by the longer text.
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= layout.strip.right; ++x)
            ASSERT_EQ(surface.screen.at(x, y), fresh.at(x, y)) << x << "," << y;
}

// The strip's mean texts mark the degrees with "$"; its face draws that mark as the degree sign,
// as the plot's labels show it.
TEST_F(DrawingTest, TheStripShowsTheMeansWithADegreeSign) {
    drawStatisticsFields(surface, layout.strip, STAT_MEANS, colours, {});
    PositionStatistics stats;
    // A single sample is its own mean. The longitude lies 5.19 seconds west of zero, so its whole
    // degrees are 0 and the W has to come from the sign of the full value.
    accumulate(stats, 51.0 + 28.0 / 60 + 39.885 / 3600, -(5.19 / 3600), 45.0);
    drawStatisticsValues(surface, stats, {}, std::nullopt, layout.strip, colours, {});
    const Font small = test::shippedFont("zt2.fnt");
    // Reads the given number of character cells, starting two pixels inside the box: 12 for N51
    // with its minutes and seconds, 11 for W0, whose degrees are not padded.
    auto valueOf = [&](int field, int cells) {
        const Rect& box = layout.strip.valueBoxes[field];
        return test::readScreenText(surface.screen, small, colours.dyncolor, box.left + 2, box.top,
                                    box.bottom, cells);
    };
    EXPECT_EQ(valueOf(STAT_LAT, 12), std::string("N51") + DEGREE_SIGN + "28'39.88");
    EXPECT_EQ(valueOf(STAT_LON, 11), std::string("W0") + DEGREE_SIGN + "00'05.19");
}

} // namespace
} // namespace zt
