/*
 * Drives the cursor readout, the distance line and the zoom box with made-up pointer positions and
 * compares the draw lists they return. Nothing is painted here: a tool remembers what it has on
 * screen, and a returned draw either shows a new item or repeats the old one to remove it. The
 * steps within a test therefore depend on each other, since each call starts from what the
 * previous one left showing.
 */
#include "plot/pointer_tools.h"

#include "common/geodesy.h"
#include "tests/support/plot_views.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Characters are 5 pixels wide and 8 high, and lines lie 8 * 1.5 = 12 pixels apart. The expected
// text positions below follow from these numbers.
const ToolFont FONT{5, 8, 1.5};

// The metric view with an altitude band below it, 100 m high around 100 m.
struct Plot : test::MetricView {
    // Takes in both plots and the gap between them, so a pointer in the gap still gets a readout.
    Rect plotsRect{0, 0, 400, 406};
    // The altitude scale and rectangle are set first because the two calls at the end work from
    // them. The result is 1 m per pixel, with 100 m at y = 356.
    Plot() {
        s.AltCenter = 100;
        s.AltWidth = 100;
        view.altRect = {0, 306, 400, 406};
        setPlotSizes(view);
        computeView(s, view);
    }
};

TEST(PointerTools, ReadoutTextAndPlace) {
    Plot plot;
    const ReadoutText centre = readoutText(plot.s, plot.view, {200, 150}, FONT);
    EXPECT_EQ(centre.lines[0], "N  37\xF8 00' 00.00\"");
    EXPECT_EQ(centre.lines[1], "W 122\xF8 00' 00.00\"");
    EXPECT_EQ(centre.at[0], (Point{200, 166})); // two lines below the pointer
    EXPECT_EQ(centre.at[1], (Point{200, 178}));
    // The coordinate lines have 17 characters, so the width is 17 * 5 = 85 pixels, from 200 to
    // 285.
    EXPECT_EQ(centre.protect, (Rect{200, 156, 285, 190}));

    const ReadoutText corner = readoutText(plot.s, plot.view, {390, 290}, FONT);
    // 400 - 85 = 315 is the rightmost start at which the whole text still fits.
    EXPECT_EQ(corner.at[0], (Point{315, 266})) << "left of the right edge, above the bottom";

    const ReadoutText altitude = readoutText(plot.s, plot.view, {200, 356}, FONT);
    EXPECT_EQ(altitude.lines[0], "100.0");
    const ReadoutText band = readoutText(plot.s, plot.view, {200, 303}, FONT);
    // y = 303 is 53 pixels above the centre line at 356, hence 100 + 53 m.
    EXPECT_EQ(band.lines[0], "153.0") << "the band reads on the altitude scale";
}

TEST(PointerTools, ReadoutFollowsThePointerAcrossBothPlotsAndLeavesNothingBehind) {
    Plot plot;
    CursorReadout readout;
    const auto track = [&](Point p) {
        return readout.track(plot.s, plot.view, plot.plotsRect, p, FONT);
    };
    auto draws = track({200, 150});
    ASSERT_EQ(draws.size(), 1u);
    // Copied, because draws is overwritten by the next call while the old text is still needed for
    // comparison.
    const ReadoutText first = draws[0];
    EXPECT_TRUE(track({200, 150}).empty()) << "a pointer at rest draws nothing";

    draws = track({200, 303}); // the band
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0], first) << "the old text is drawn again to remove it";
    const ReadoutText inBand = draws[1];
    EXPECT_EQ(inBand.lines[0], "153.0");

    draws = track({200, 356});
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0], inBand);
    const ReadoutText inAltitude = draws[1];

    draws = track({200, 450}); // out of both plots
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0], inAltitude);
    EXPECT_TRUE(track({210, 460}).empty());
    // Leaving the plots already removed the text, so switching off reports nothing left to remove.
    EXPECT_FALSE(readout.switchOff());
}

TEST(PointerTools, ReadoutAfterARedrawDrawsOnlyTheNewText) {
    Plot plot;
    CursorReadout readout;
    readout.track(plot.s, plot.view, plot.plotsRect, {200, 150}, FONT);
    // After a redraw the old text is gone from the screen. Without this call the next track would
    // draw it once more as a removal and so leave it visible.
    readout.forgetDrawing(); // say AutoTrack re-centred the plot under the resting pointer
    plot.s.LatCenter += 100 * DEGREES_PER_METRE;
    computeView(plot.s, plot.view);
    const auto draws = readout.track(plot.s, plot.view, plot.plotsRect, {200, 150}, FONT);
    ASSERT_EQ(draws.size(), 1u) << "the text of the new view under the pointer, nothing removed";
    // 100 m north is about 3.23 seconds of latitude, so the same pixel now reads a different
    // position.
    EXPECT_EQ(draws[0].lines[0], "N  37\xF8 00' 03.23\"");
    EXPECT_TRUE(readout.switchOff());
}

TEST(PointerTools, DistanceLineFollowsTheDragAndStays) {
    Plot plot;
    DistanceTool tool;
    const auto track = [&](Point p, ToolEvent e = ToolEvent::NONE) {
        return tool.track(plot.s, plot.view, p, e, FONT);
    };
    EXPECT_FALSE(track({200, 350}, ToolEvent::MOUSE_PRESS).eventUsed)
        << "a press outside the Lat-Lon plot is the window's";

    ToolStep step = track({100, 100}, ToolEvent::MOUSE_PRESS);
    EXPECT_TRUE(step.eventUsed);
    ASSERT_EQ(step.draws.size(), 1u);
    EXPECT_EQ(step.draws[0].label.text, "0.0m");

    // A move gives two draws, the old line first and then the new one. Here the old line is still
    // the zero-length one from the press.
    step = track({130, 140});
    ASSERT_EQ(step.draws.size(), 2u);
    EXPECT_EQ(step.draws[0].end, (Point{100, 100}));
    EXPECT_EQ(step.draws[1].anchor, (Point{100, 100}));
    EXPECT_EQ(step.draws[1].end, (Point{130, 140}));
    // At 1 m per pixel the offsets 30 and 40 give sqrt(900 + 1600) = 50.
    EXPECT_EQ(step.draws[1].label.text, "50.0m");
    EXPECT_EQ(step.draws[1].label.at, (Point{135, 156}));
    const RubberBand line = step.draws[1];

    step = track({130, 320}); // out of the plot: the line goes
    ASSERT_EQ(step.draws.size(), 1u);
    EXPECT_EQ(step.draws[0], line);
    step = track({130, 140}); // back in: drawn again from the same anchor
    ASSERT_EQ(step.draws.size(), 1u);
    EXPECT_EQ(step.draws[0], line);

    step = track({130, 140}, ToolEvent::MOUSE_RELEASE);
    EXPECT_TRUE(step.eventUsed);
    EXPECT_TRUE(step.draws.empty());
    // The release ended the drag, so later moves no longer pull the end point along.
    EXPECT_TRUE(track({300, 200}).draws.empty()) << "the finished line stays";

    step = track({300, 200}, ToolEvent::MOUSE_PRESS); // a new line removes the old one
    ASSERT_EQ(step.draws.size(), 2u);
    EXPECT_EQ(step.draws[0], line);
    EXPECT_EQ(step.draws[1].anchor, (Point{300, 200}));

    // Switching off hands back the line still showing, so that the caller can remove it.
    const std::optional<RubberBand> shown = tool.switchOff();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->anchor, (Point{300, 200}));
}

TEST(PointerTools, ZoomBoxZoomsOnAClickInsideAndForgetsOnAClickOutside) {
    Plot plot;
    ZoomBoxTool tool;
    const auto track = [&](Point p, ToolEvent e = ToolEvent::NONE) {
        return tool.track(plot.s, plot.view, p, e, FONT);
    };
    // Dragged up and to the left.
    EXPECT_TRUE(track({150, 130}, ToolEvent::MOUSE_PRESS).eventUsed);
    ToolStep step = track({100, 100});
    ASSERT_EQ(step.draws.size(), 2u);
    // The sizes are absolute: dragging from 150 to 100 and from 130 to 100 gives 50 and 30, not
    // negative values.
    EXPECT_EQ(step.draws[1].label.text, "(50m,30m)");
    EXPECT_TRUE(track({100, 100}, ToolEvent::MOUSE_RELEASE).eventUsed);

    step = track({120, 110}, ToolEvent::MOUSE_PRESS);
    EXPECT_TRUE(step.eventUsed);
    ASSERT_TRUE(step.zoomTo);
    // The corners go in as dragged, anchor first. The exact comparisons below need the tool to
    // arrive at the very same doubles.
    const ZoomBox want = zoomBoxFor(plot.s, plot.view, {150, 130}, {100, 100});
    EXPECT_EQ(step.zoomTo->latWidth, want.latWidth);
    EXPECT_EQ(step.zoomTo->lonCenter, want.lonCenter);
    EXPECT_TRUE(step.draws.empty());

    step = track({300, 250}, ToolEvent::MOUSE_PRESS); // outside the box
    // The click is used up by dropping the box. It doesn't also start a new one, which takes a
    // further press.
    EXPECT_TRUE(step.eventUsed);
    EXPECT_FALSE(step.zoomTo);
    ASSERT_EQ(step.draws.size(), 1u) << "the box is removed";
    step = track({300, 250}, ToolEvent::MOUSE_PRESS); // and the next press starts a box
    EXPECT_EQ(step.draws.size(), 1u);
    EXPECT_TRUE(tool.switchOff());
}

} // namespace
} // namespace zt
