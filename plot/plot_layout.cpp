#include "plot/plot_layout.h"

#include <algorithm>

namespace zt {

PlotLayout layOutPlotWindow(PlotView& view, const Rect& content, const PlotLayoutSizes& s) {
    PlotLayout layout;
    layout.plotsRect =
        layOutPlots(view, content, s.m, s.w1, s.h1, s.w2, s.latLonShare, s.noAltitudePlot);
    layout.strip = statisticsStripLayout(layout.plotsRect.left, layout.plotsRect.right,
                                         content.bottom, s.w1, s.h1, s.m, s.smallCharWidth);

    // The scroll bars reach m past the content edges, over the window's border.
    layout.horizontalBreadth = s.h1 + 4;
    layout.verticalBreadth = s.w1 + 4;
    const int barsBottom = content.bottom + s.m;
    layout.longitudeBar = rectSet(layout.strip.right + 1, barsBottom - s.h1 - 4,
                                  content.right + s.m - s.w1 - 4, barsBottom);
    // The statistics strip leaves the longitude bar little room in a narrow window: at the
    // window's first size on a 640-pixel screen not even its four boxes fit. Overlapping boxes
    // would send a click on the visible right arrow to the hidden left end box, which throws
    // the view to the far west, so the boxes then share the bar's length with a trough as
    // long as one of them.
    const int lonLength = layout.longitudeBar.right - layout.longitudeBar.left + 1;
    layout.horizontalBreadth = std::max(1, std::min(layout.horizontalBreadth, lonLength / 5));
    const int barsRight = content.right + s.m;
    const int barsLeft = barsRight - s.w1 - 5;
    layout.latitudeBar =
        rectSet(barsLeft, content.top - s.m, barsRight, view.plotRect.bottom + s.m);
    if (!s.noAltitudePlot)
        layout.altitudeBar =
            rectSet(barsLeft, view.altRect.top, barsRight, view.altRect.bottom + 1);

    const int boxRight = content.right - (s.m + 1);
    const int boxBottom = content.bottom - (s.m + 1);
    layout.resizeBox =
        rectSet(boxRight - s.w1 - 4 + s.m, boxBottom - s.h1 - 4 + s.m, boxRight, boxBottom);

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
