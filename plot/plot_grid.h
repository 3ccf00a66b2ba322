#pragma once

#include "platform/toolkit/drawing/rect.h"
#include "plot/plot_geometry.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zt {

// What a full redraw draws behind the reports, in window content coordinates: the dashed quarter
// grid, the range rings around the view centre and the coordinate labels of both plots.

// The quarter lines of the Lat-Lon plot (the altitude plot continues its columns). The rows lie
// where the mapping puts a fix at the centre latitude and a quarter of the view above and below
// it: counted from the top, a plot of an odd height would have them a row off its fixes.
struct QuarterGrid {
    std::array<int, 3> rows;    // y of the horizontal lines
    std::array<int, 3> columns; // x of the vertical lines
};
QuarterGrid quarterGrid(const PlotSettings& settings, const PlotView& view);

// The altitude plot's one horizontal line, its centre line: where a fix at AltCenter lands.
int altitudeCentreRow(const PlotSettings& settings, const PlotView& view);

// A text and the top-left corner it is drawn at.
struct PlotLabel {
    std::string text;
    Point at;
    bool operator==(const PlotLabel&) const = default;
};

// One range ring, its rectangle not clamped to the plot (the drawing clips it). The first ring
// is filled while it lies wholly inside the plot (larger, it would bury the grid and the labels
// under one colour) and outlined otherwise, the others are outlined; the label is drawn only
// when the whole ring lies in the plot and the text fits across it.
struct RangeRing {
    Rect rect;
    bool filled = false;
    bool labelled = false;
    PlotLabel label;
};

// The rings (around the view centre, or the centre given) of the first radiusCount radii large
// enough to see (over 2 pixels one way or the other), smallest index first. charWidth and
// charHeight are of the labels' font.
std::vector<RangeRing> rangeRings(const PlotSettings& settings, const PlotView& view, int charWidth,
                                  int charHeight,
                                  const std::optional<GeoPosition>& centre = std::nullopt);

// The coordinate labels along the Lat-Lon plot's top and left edges: the centre in full, the
// edges and quarters in degrees and minutes for a view over 2 degrees wide, else in minutes and
// seconds. charWidth and charHeight are of the second font; m is the icon-button border.
std::vector<PlotLabel> coordinateLabels(const PlotSettings& settings, const PlotView& view,
                                        int charWidth, int charHeight, double lineSpacing, int m);

// The altitude plot's three labels, top, centre and bottom, in metres.
std::array<PlotLabel, 3> altitudeLabels(const PlotSettings& settings, const PlotView& view,
                                        int charHeight);

} // namespace zt
