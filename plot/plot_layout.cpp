#include "plot/plot_layout.h"

#include <algorithm>

namespace zt {

namespace {

int barLength(const Rect& bar, bool vertical) {
    return vertical ? bar.bottom - bar.top + 1 : bar.right - bar.left + 1;
}

// A bar's boxes are as long as the bar is broad, unless four of them would leave less than the
// shortest trough that pages: they then share the rest of the bar.
int boxBreadth(int breadth, int length) {
    return std::max(1, std::min(breadth, (length - MIN_SCROLL_TROUGH) / 4));
}

} // namespace

StatisticsStripLayout layOutStatisticsStrip(const Rect& plotsRect, int contentBottom,
                                            const PlotLayoutSizes& s) {
    return statisticsStripLayout(plotsRect.left, plotsRect.right, contentBottom, s.w1, s.h1, s.m,
                                 s.smallCharWidth, s.statMode);
}

PlotLayout layOutPlotWindow(PlotView& view, const Rect& content, const PlotLayoutSizes& s) {
    PlotLayout layout;
    layout.plotsRect =
        layOutPlots(view, content, s.m, s.w1, s.h1, s.w2, s.latLonShare, s.noAltitudePlot);
    layout.strip = layOutStatisticsStrip(layout.plotsRect, content.bottom, s);

    const int boxRight = content.right - (s.m + 1);
    const int boxBottom = content.bottom - (s.m + 1);
    layout.resizeBox =
        rectSet(boxRight - s.w1 - 4 + s.m, boxBottom - s.h1 - 4 + s.m, boxRight, boxBottom);

    // The scroll bars reach m past the content edges, over the window's border, but end short
    // of the resize box, which is drawn over the corner and takes the clicks there: under it, a
    // bar's last end box would be out of reach.
    const int barsBottom = content.bottom + s.m;
    layout.longitudeBar =
        rectSet(layout.strip.right + 1, barsBottom - s.h1 - 4,
                std::min(content.right + s.m - s.w1 - 4, layout.resizeBox.left - 1), barsBottom);
    const int barsRight = content.right + s.m;
    const int barsLeft = barsRight - s.w1 - 5;
    const int lastBarRow = layout.resizeBox.top - 1;
    layout.latitudeBar = rectSet(barsLeft, content.top - s.m, barsRight,
                                 std::min(view.plotRect.bottom + s.m, lastBarRow));
    if (!s.noAltitudePlot)
        layout.altitudeBar = rectSet(barsLeft, view.altRect.top, barsRight,
                                     std::min(view.altRect.bottom + 1, lastBarRow));

    // The statistics strip leaves the longitude bar little room in a narrow window: at the
    // window's first size on a 640-pixel screen not even its four boxes fit. Overlapping boxes
    // would send a click on the visible right arrow to the hidden left end box, which throws
    // the view to the far west, so the boxes then shrink to leave a trough where the thumb has
    // a free pixel on either side. A short vertical bar does the same.
    layout.horizontalBreadth = boxBreadth(s.h1 + 4, barLength(layout.longitudeBar, false));
    int verticalLength = barLength(layout.latitudeBar, true);
    if (!s.noAltitudePlot)
        verticalLength = std::min(verticalLength, barLength(layout.altitudeBar, true));
    layout.verticalBreadth = boxBreadth(s.w1 + 4, verticalLength);

    layout.latLonButtons = {content.left, content.top};
    layout.altitudeButtons = pointSet(content.left, view.altRect.top + s.charHeight + 1);
    for (int i = 0; i < static_cast<int>(layout.bandRows.size()); ++i)
        layout.bandRows[i] = view.altRect.top - 1 - i; // upwards from the altitude plot
    return layout;
}

Separator buttonSeparator(const Rect& content, const Rect& buttonColumn, int m) {
    return {buttonColumn.right + 1, buttonColumn.bottom + 2 * m, content.bottom};
}

TitleZoomBox titleZoomBox(const Rect& t) {
    return {rectSet(t.right - 17, t.top + 2, t.right - 1, t.top + 11),
            rectSet(t.right - 13, t.top + 2, t.right - 4, t.top + 11),
            rectSet(t.right - 13, t.top + 2, t.right - 7, t.top + 7)};
}

} // namespace zt
