#pragma once

#include "platform/toolkit/drawing/rect.h"
#include "plot/plot_geometry.h"
#include "plot/position_statistics.h"

#include <array>

namespace zt {

// The rectangles of the Lat-Lon Plot window, all in window content coordinates, as every layout
// computes them from the content rectangle and the sizes of the icons and fonts.
struct PlotLayoutSizes {
    int m = 0;              // icon-button border width, after the first opening's reduction
    int w1 = 0, h1 = 0;     // icon size of the window's own icon file (resize box, modes)
    int w2 = 0;             // icon width of the button icon file
    int charHeight = 0;     // the standard font's, for the altitude buttons' place
    int smallCharWidth = 0; // the second font's, which the statistics strip uses
    double latLonShare = 0.75;
    bool noAltitudePlot = false;
    std::int16_t statMode = STAT_MEANS; // the statistics strip's fields are the mode's
};

struct PlotLayout {
    Rect plotsRect; // both plots and the band: the clip for the reports
    StatisticsStripLayout strip;
    Rect longitudeBar, latitudeBar, altitudeBar;    // altitudeBar unused without the plot
    int horizontalBreadth = 0, verticalBreadth = 0; // scroll-bar box lengths along the bars
    Rect resizeBox;                                 // icon 1 drawn at its top-left
    Point latLonButtons, altitudeButtons;           // top-left corners of the button columns
    std::array<int, 6> bandRows{};                  // y of the band's lines, colours 0 1 3 11 15 0
};

// The band's line colours, from its bottom line upwards.
inline constexpr std::array<int, 6> BAND_COLOURS = {0, 1, 3, 11, 15, 0};

// The shortest trough that pages: a thumb of 3 pixels with a free pixel on either side; and the
// shortest scroll bar, its four boxes 5 pixels long around such a trough.
constexpr int MIN_SCROLL_TROUGH = 5;
constexpr int MIN_SCROLL_BAR_LENGTH = 4 * 5 + MIN_SCROLL_TROUGH;

// Lays out both plots (into `view`) and everything around them.
// The statistics strip below the plots, with the fields of the sizes' mode.
StatisticsStripLayout layOutStatisticsStrip(const Rect& plotsRect, int contentBottom,
                                            const PlotLayoutSizes& sizes);

PlotLayout layOutPlotWindow(PlotView& view, const Rect& content, const PlotLayoutSizes& sizes);

// The vertical separator right of the button column: three lines at x, x + 1 and x + 2 (black,
// white, black) from top to bottom, given the column's rectangle as shown.
struct Separator {
    int x = 0, top = 0, bottom = 0;
};
Separator buttonSeparator(const Rect& content, const Rect& buttonColumn, int m);

// The title bar's zoom box: the erased area and the two frames, drawn in black and again offset
// by (1, 1) in white. Clicks on `area` zoom the window.
struct TitleZoomBox {
    Rect area, outer, inner;
};
TitleZoomBox titleZoomBox(const Rect& titleBar);

} // namespace zt
