/*
 * Works out the backdrop of both plots as plain values: rows and columns of grid lines, ring
 * rectangles, and texts with the points they go at. Nothing is drawn or stored here. Each function
 * reads centres and widths from the settings and edges and rectangles from the view, so the view
 * must already be laid out and computed from those same settings. Grid rows and rings go through
 * the mapping functions, while columns and label positions are plain fractions of the plot's
 * rectangle.
 */
#include "plot/plot_grid.h"

#include "common/format_text.h"
#include "common/geodesy.h"
#include "common/math_errors.h"
#include "plot/plot_labels.h"

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// Signed, so that label offsets can be subtracted from pixel positions without unsigned
// wrap-around.
int length(const std::string& text) {
    return static_cast<int>(text.size());
}

} // namespace

QuarterGrid quarterGrid(const PlotSettings& s, const PlotView& view) {
    const Rect& r = view.plotRect;
    const int w = view.plotWidth;
    const auto rowOf = [&](double lat) {
        return static_cast<int>(mapLatLon(s, view, lat, s.LonCenter, Clamp::NO).y);
    };
    const double quarter = 0.25 * s.LatWidth;
    // Rows run from top to bottom, so the higher latitude comes first. Columns use integer
    // division: a width of 403 puts them 100, 201 and 302 pixels from the left edge.
    return {{rowOf(s.LatCenter + quarter), rowOf(s.LatCenter), rowOf(s.LatCenter - quarter)},
            {r.left + w / 4, r.left + w / 2, r.left + 3 * w / 4}};
}

int altitudeCentreRow(const PlotSettings& s, const PlotView& view) {
    return mapAltitude(s, view, s.AltCenter, Clamp::NO).y;
}

std::vector<RangeRing> rangeRings(const PlotSettings& s, const PlotView& view, int charWidth,
                                  int charHeight, const std::optional<GeoPosition>& centre) {
    std::vector<RangeRing> rings;
    // Bounded by the array as well as by the setting; a count of zero or less gives no rings.
    const int count = std::min<int>(s.radiusCount, static_cast<int>(s.radii.size()));
    for (int i = 0; i < count; ++i) {
        const RingCorners c = rangeRing(s, view, s.radii[i], centre);
        const int across = c.b.x - c.a.x;
        if (across <= 2 && c.b.y - c.a.y <= 2)
            continue; // a dot at most: not worth a ring
        RangeRing ring;
        ring.rect = {c.a.x, c.a.y, c.b.x, c.b.y};
        const bool inside = c.a.inside && c.b.inside;
        // The test is on the index in radii, not on the rings kept: if the first radius is skipped
        // as too small, no ring is filled.
        ring.filled = i == 0 && inside;
        ring.label.text = formatText("%.6lgm", s.radii[i]);
        // Strictly narrower: four characters of 7 pixels need a ring at least 29 pixels across.
        ring.labelled = inside && length(ring.label.text) * charWidth < across;
        ring.label.at = pointSet((c.a.x + c.b.x - charWidth) / 2, c.b.y - charHeight);
        rings.push_back(ring);
    }
    return rings;
}

std::vector<PlotLabel> coordinateLabels(const PlotSettings& s, const PlotView& view, int charWidth,
                                        int charHeight, double lineSpacing, int m) {
    const Rect& r = view.plotRect;
    const int w = view.plotWidth, h = view.plotHeight;
    std::vector<PlotLabel> labels;
    const auto add = [&](std::string text, auto placeX, int y) {
        // The length must be taken before the text is moved into the label.
        const int x = placeX(length(text));
        labels.push_back({std::move(text), pointSet(x, y)});
    };

    const LabelForm lonForm =
        s.LonWidth > 2.0 ? LabelForm::DEGREES_MINUTES : LabelForm::MINUTES_SECONDS;
    const auto lon = [&](double v, LabelForm form) {
        return coordinateLabel(v, LabelAxis::LONGITUDE, form);
    };
    add(
        lon(s.LonCenter, LabelForm::FULL),
        [&](int n) { return view.plotCentreX - (n * charWidth) / 2; }, r.top);
    add(
        lon(view.lonLeft, lonForm), [&](int) { return r.left + charWidth / 2; }, r.top);
    // LonWidth is in latitude-equivalent degrees, so the cosine turns it into longitude: at
    // latitude 60 a width of 4 gives quarters 2 degrees from the centre.
    const double q = 0.25 * s.LonWidth / math::cos(s.LatCenter * DEG_TO_RAD);
    add(
        lon(s.LonCenter - q, lonForm),
        [&](int n) { return r.left + w / 4 - charWidth * (1 + n / 2); }, r.top);
    add(
        lon(s.LonCenter + q, lonForm),
        [&](int n) { return r.left + 3 * w / 4 - charWidth * (1 + n / 2); }, r.top);
    // Ends one character plus the border short of the right edge.
    add(
        lon(view.lonRight, lonForm), [&](int n) { return r.right - (n + 1) * charWidth - m; },
        r.top);

    const LabelForm latForm =
        s.LatWidth > 2.0 ? LabelForm::DEGREES_MINUTES : LabelForm::MINUTES_SECONDS;
    const auto lat = [&](double v, LabelForm form) {
        return coordinateLabel(v, LabelAxis::LATITUDE, form);
    };
    const auto atLeft = [&](int) { return static_cast<int>(r.left); };
    add(lat(s.LatCenter, LabelForm::FULL), atLeft, r.top + (h - charHeight) / 2);
    add(lat(view.latBottom, latForm), atLeft, r.bottom - charHeight - 2);
    add(lat(s.LatCenter - 0.25 * s.LatWidth, latForm), atLeft, r.top + 3 * h / 4 - charHeight / 2);
    add(lat(s.LatCenter + 0.25 * s.LatWidth, latForm), atLeft, r.top + h / 4 - charHeight / 2);
    // One line down, because the left edge's longitude label already occupies the top row in this
    // corner.
    add(lat(view.latTop, latForm), atLeft, r.top + static_cast<int>(charHeight * lineSpacing));
    return labels;
}

std::array<PlotLabel, 3> altitudeLabels(const PlotSettings& s, const PlotView& view,
                                        int charHeight) {
    const Rect& a = view.altRect;
    return {{{formatText("%.1lf", s.AltCenter + 0.5 * s.AltWidth),
              pointSet(a.left, a.top + charHeight / 2)},
             {formatText("%.1lf", s.AltCenter),
              pointSet(a.left, a.top + (view.altHeight - charHeight) / 2)},
             {formatText("%.1lf", s.AltCenter - 0.5 * s.AltWidth),
              pointSet(a.left, a.bottom - charHeight)}}};
}

} // namespace zt
