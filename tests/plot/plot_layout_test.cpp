#include "plot/plot_layout.h"

#include "platform/toolkit/widgets/scroll_bar.h"
#include "tests/support/plot_views.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::usualLayoutSizes;

TEST(PlotLayout, EverythingAroundThePlots) {
    PlotView view;
    const PlotLayout l = layOutPlotWindow(view, {0, 0, 500, 400}, usualLayoutSizes());
    EXPECT_EQ(l.plotsRect, (Rect{32, 0, 480, 379}));
    EXPECT_EQ(view.plotRect, (Rect{32, 0, 480, 284}));
    EXPECT_EQ(view.altRect, (Rect{32, 290, 480, 379}));
    EXPECT_EQ(l.strip.strip, (Rect{32, 380, 480, 400}));
    // From one past the strip to the resize box, which no bar reaches under.
    EXPECT_EQ(l.longitudeBar, (Rect{357, 381, 478, 401}));
    EXPECT_EQ(l.latitudeBar, (Rect{480, -1, 501, 285}));
    EXPECT_EQ(l.altitudeBar, (Rect{480, 290, 501, 378}));
    EXPECT_EQ(l.horizontalBreadth, 20);
    EXPECT_EQ(l.verticalBreadth, 20);
    EXPECT_EQ(l.resizeBox, (Rect{479, 379, 498, 398}));
    EXPECT_EQ(l.latLonButtons, (Point{0, 0}));
    EXPECT_EQ(l.altitudeButtons, (Point{0, 305})) << "below the \"Alt\" label";
    EXPECT_EQ(l.bandRows, (std::array<int, 6>{289, 288, 287, 286, 285, 284}));
}

// In a window as narrow as the plot's first size on a 640-pixel screen the longitude bar
// beside the statistics strip is shorter than its four boxes: they shrink so that every part
// keeps a place of its own, left to right, and a click reaches the part it is on.
TEST(PlotLayout, ANarrowWindowsLongitudeBarKeepsItsPartsApart) {
    for (const int right : {410, 420, 440}) {
        SCOPED_TRACE(right);
        PlotView view;
        const PlotLayout l = layOutPlotWindow(view, rectSet(0, 0, right, 400), usualLayoutSizes());
        const ScrollBar bar(l.longitudeBar, l.horizontalBreadth,
                            ScrollBar::Orientation::HORIZONTAL);
        const ScrollBarPart order[] = {ScrollBarPart::FIRST_END, ScrollBarPart::FIRST_ARROW,
                                       ScrollBarPart::TROUGH, ScrollBarPart::SECOND_ARROW,
                                       ScrollBarPart::SECOND_END};
        int previousRight = l.longitudeBar.left - 1;
        for (const ScrollBarPart part : order) {
            const Rect r = bar.part(part);
            EXPECT_EQ(r.left, previousRight + 1);
            EXPECT_GE(r.right, r.left);
            if (part != ScrollBarPart::TROUGH) { // the trough holds the thumb
                EXPECT_EQ(bar.hit(pointSet((r.left + r.right) / 2, r.top + 5)), part);
            }
            previousRight = r.right;
        }
        EXPECT_EQ(previousRight, l.longitudeBar.right);
    }
    PlotView view;
    EXPECT_EQ(layOutPlotWindow(view, {0, 0, 500, 400}, usualLayoutSizes()).horizontalBreadth, 20)
        << "with room, each box is as long as the bar is broad";
}

TEST(PlotLayout, WithoutTheAltitudePlotTheLatLonPlotTakesTheHeight) {
    PlotView view;
    const PlotLayout l = layOutPlotWindow(view, {0, 0, 500, 300}, usualLayoutSizes(true));
    EXPECT_EQ(view.plotRect, l.plotsRect);
    EXPECT_EQ(view.plotRect.bottom, 279);
    EXPECT_EQ(l.latitudeBar.bottom, l.resizeBox.top - 1) << "short of the resize box";
}

TEST(PlotLayout, SeparatorAndTitleZoomBox) {
    const Separator s = buttonSeparator({0, 0, 500, 400}, {1, 1, 26, 300}, 1);
    EXPECT_EQ(s.x, 27);
    EXPECT_EQ(s.top, 302);
    EXPECT_EQ(s.bottom, 400);
    const TitleZoomBox z = titleZoomBox({10, 20, 410, 35});
    EXPECT_EQ(z.area, (Rect{393, 22, 409, 31}));
    EXPECT_EQ(z.outer, (Rect{397, 22, 406, 31}));
    EXPECT_EQ(z.inner, (Rect{397, 22, 403, 27}));
}

} // namespace
} // namespace zt
