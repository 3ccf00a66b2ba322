#include "plot/plot_geometry.h"

#include "common/coordinates.h"
#include "common/format_text.h"
#include "common/geodesy.h"
#include "common/math_errors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zt {

namespace {

constexpr double PIXEL_MIN = std::numeric_limits<std::int16_t>::min();
constexpr double PIXEL_MAX = std::numeric_limits<std::int16_t>::max();

// Converts a whole-numbered real to a 16-bit pixel. Converting a real outside the target range
// is undefined, and a position far off the view at a deep zoom is easily that far: it is held to
// the range instead (not-a-number, from a damaged record, to its low end).
std::int16_t toPixel(double v) {
    // Written as a negation because a comparison with not-a-number is false, so that case ends
    // here too.
    if (!(v >= PIXEL_MIN))
        return std::numeric_limits<std::int16_t>::min();
    if (v > PIXEL_MAX)
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(v);
}

std::int16_t edge(int v) {
    return static_cast<std::int16_t>(v);
}

// Holds a pixel coordinate to [low, high]: false when it lay outside, moved to the nearer edge
// when asked.
bool holdInside(std::int16_t& v, std::int16_t low, std::int16_t high, Clamp clamp) {
    if (v >= low && v <= high)
        return true;
    if (clamp == Clamp::YES)
        v = v < low ? low : high;
    return false;
}

// The longitude under a pixel column, on the scale of the view centre's latitude.
double readoutLongitude(const PlotSettings& s, const PlotView& view, int x) {
    return (x - view.plotRect.left) * (1 / math::cos(s.LatCenter * DEG_TO_RAD)) / view.plotWidth *
               s.LonWidth +
           view.lonLeft;
}

// Holds a centre to [-limit, limit]; written out so that a negative limit (a view wider than the
// globe, before the redraw's clamping has reduced it) still gives a defined result.
double holdCentre(double centre, double limit) {
    if (centre < -limit)
        centre = -limit;
    if (centre > limit)
        centre = limit;
    return centre;
}

} // namespace

// The mappings scale by these sizes, so they must be renewed whenever a rectangle changes.
void setPlotSizes(PlotView& view) {
    const Rect& r = view.plotRect;
    view.plotWidth = r.right - r.left;
    view.plotHeight = r.bottom - r.top;
    view.plotCentreX = (r.left + r.right) / 2;
    view.plotCentreY = (r.top + r.bottom) / 2;
    view.altHeight = view.altRect.bottom - view.altRect.top;
}

Rect layOutPlots(PlotView& view, const Rect& content, int m, int w1, int h1, int w2,
                 double latLonShare, bool noAltitudePlot) {
    Rect plot = content;
    plot.left = edge(plot.left + 4 * (m + 1) + w2);
    plot.right = edge(plot.right - (w1 + 4));
    plot.bottom = edge(plot.bottom - (m + h1 + 4));
    const Rect plots = plot;
    Rect alt;
    if (!noAltitudePlot) {
        // With the top at 0, 200 rows and a share of 0.75, the Lat-Lon plot ends at row 150 and
        // the altitude plot begins at 156. The returned rectangle was copied before this split and
        // covers both.
        const int share = static_cast<int>((plot.bottom - plot.top) * latLonShare);
        alt = plot;
        alt.top = edge(alt.top + share);
        plot.bottom = alt.top;
        alt.top = edge(alt.top + 6); // the band between the plots
    }
    view.plotRect = plot;
    view.altRect = alt;
    setPlotSizes(view);
    return plots;
}

void computeView(PlotSettings& s, PlotView& view) {
    // A view must never turn inside out, for its widths would then stay negative through every
    // zoom: a centre beyond the globe's edge is brought onto it first, and at a pole itself,
    // where the east-west scale vanishes, the longitude span is the whole globe and its width
    // stays as it was.
    s.LatCenter = std::clamp(s.LatCenter, -90.0, 90.0);
    s.LonCenter = std::clamp(s.LonCenter, -180.0, 180.0);
    // Both east-west steps use the latitude centre from before it is corrected.
    const double c = math::cos(s.LatCenter * DEG_TO_RAD);
    if (c > 0) {
        // At LatCenter 60 a LonWidth of 20 gives h = 20. Around LonCenter 170 the limits become
        // 150 and 180, the globe's edge, so the width shrinks to 30 * 0.5 = 15 and the centre
        // moves to 165: the settings then describe what is really shown.
        const double h = 0.5 * s.LonWidth / c;
        view.lonLeft = std::max(-180.0, s.LonCenter - h);
        view.lonRight = std::min(180.0, s.LonCenter + h);
        s.LonWidth = (view.lonRight - view.lonLeft) * c;
        s.LonCenter = (view.lonLeft + view.lonRight) * 0.5;
    } else {
        view.lonLeft = -180.0;
        view.lonRight = 180.0;
    }

    view.latBottom = std::max(-90.0, s.LatCenter - 0.5 * s.LatWidth);
    view.latTop = std::min(90.0, s.LatCenter + 0.5 * s.LatWidth);
    s.LatWidth = view.latTop - view.latBottom;
    s.LatCenter = (view.latBottom + view.latTop) * 0.5;
}

PixelPosition mapLatLon(const PlotSettings& s, const PlotView& view, double lat, double lon,
                        Clamp clamp) {
    return mapLatLon(s, view, lat, lon, math::cos(lat * DEG_TO_RAD), clamp);
}

PixelPosition mapLatLon(const PlotSettings& s, const PlotView& view, double lat, double lon,
                        double cosLat, Clamp clamp) {
    const Rect& r = view.plotRect;
    PixelPosition p;
    p.x =
        toPixel(r.left + std::trunc((lon - view.lonLeft) / (s.LonWidth / cosLat) * view.plotWidth));
    p.y = toPixel(r.bottom - std::trunc((lat - view.latBottom) / s.LatWidth * view.plotHeight));
    const bool insideX = holdInside(p.x, r.left, r.right, clamp);
    const bool insideY = holdInside(p.y, r.top, r.bottom, clamp);
    p.inside = insideX && insideY;
    return p;
}

PixelHeight mapAltitude(const PlotSettings& s, const PlotView& view, double alt, Clamp clamp) {
    const Rect& r = view.altRect;
    PixelHeight h;
    h.y = toPixel(r.bottom -
                  std::trunc((alt - s.AltCenter + 0.5 * s.AltWidth) / s.AltWidth * view.altHeight));
    h.inside = holdInside(h.y, r.top, r.bottom, clamp);
    return h;
}

ReportPlacement placeReport(const PlotSettings& s, const PlotView& view, double lat, double lon,
                            double alt, bool hasAltitudePlot) {
    return placeReport(s, view, lat, lon, math::cos(lat * DEG_TO_RAD), alt, hasAltitudePlot);
}

ReportPlacement placeReport(const PlotSettings& s, const PlotView& view, double lat, double lon,
                            double cosLat, double alt, bool hasAltitudePlot) {
    // A marker reaches 3 pixels from its point; one closer to an edge is not drawn at all.
    constexpr int MARGIN = 3;
    const PixelPosition p = mapLatLon(s, view, lat, lon, cosLat, Clamp::YES);
    const Rect& r = view.plotRect;
    ReportPlacement placement;
    placement.x = p.x;
    placement.y = p.y;
    placement.latLonMarker = p.inside && p.x - r.left >= MARGIN && r.right - p.x >= MARGIN &&
                             p.y - r.top >= MARGIN && r.bottom - p.y >= MARGIN;
    if (!hasAltitudePlot)
        return placement;
    const PixelHeight h = mapAltitude(s, view, alt, Clamp::YES);
    const Rect& a = view.altRect;
    placement.altY = h.y;
    placement.altitudeMarker = p.inside && p.x - a.left >= MARGIN && a.right - p.x >= MARGIN &&
                               h.inside && h.y - a.top >= MARGIN && a.bottom - h.y >= MARGIN;
    return placement;
}

BulkPlacer::BulkPlacer(const PlotSettings& s, const PlotView& view, bool hasAltitudePlot)
    : view_(view), hasAltitudePlot_(hasAltitudePlot), xPerLonEq_(view.plotWidth / s.LonWidth),
      yPerLat_(view.plotHeight / s.LatWidth), yPerMetre_(view.altHeight / s.AltWidth),
      altBottom_(s.AltCenter - 0.5 * s.AltWidth) {}

BulkPlacer::Markers BulkPlacer::place(double lat, double lon, double cosLat, double alt,
                                      bool hasAltitude) const {
    // As placeReport decides, in the plot's own units: a marker 3 pixels inside every edge
    // (x - left = trunc(fx) >= 3 and right - x >= 3), the altitude marker under a position
    // inside the Lat-Lon plot. The tests come before any conversion to an integer, so a
    // position far off the view converts nothing; one that is not a number fails them all.
    constexpr double MARGIN = 3.0;
    Markers m;
    const double fx = (lon - view_.lonLeft) * cosLat * xPerLonEq_;
    if (!(fx >= MARGIN && fx < view_.plotWidth - MARGIN + 1))
        return m;
    const double fy = (lat - view_.latBottom) * yPerLat_;
    if (!(fy > -1.0 && fy < view_.plotHeight + 1))
        return m; // outside the Lat-Lon plot: neither marker
    m.x = view_.plotRect.left + static_cast<int>(fx);
    m.y = view_.plotRect.bottom - static_cast<int>(fy);
    m.latLon = fy >= MARGIN && fy < view_.plotHeight - MARGIN + 1;
    if (!hasAltitudePlot_ || !hasAltitude)
        return m;
    const double fa = (alt - altBottom_) * yPerMetre_;
    if (fa >= MARGIN && fa < view_.altHeight - MARGIN + 1) {
        m.altitude = true;
        m.altY = view_.altRect.bottom - static_cast<int>(fa);
    }
    return m;
}

ReadoutPosition readoutPosition(const PlotSettings& s, const PlotView& view, Point p) {
    ReadoutPosition readout;
    readout.overLatLonPlot = rectContains(view.plotRect, p);
    readout.lon = readoutLongitude(s, view, p.x);
    if (readout.overLatLonPlot) {
        readout.lat =
            static_cast<double>(view.plotRect.bottom - p.y) / view.plotHeight * s.LatWidth +
            view.latBottom;
    } else {
        // Reached for any point outside the Lat-Lon plot, so the result is a visible altitude only
        // when the point lies over the altitude plot.
        readout.alt =
            (static_cast<double>(view.altRect.bottom - p.y) / view.altHeight - 0.5) * s.AltWidth +
            s.AltCenter;
    }
    return readout;
}

// lonEq counts equator-sized degrees from lonLeft and is no real longitude, so only the difference
// between two of them has a meaning. Without the stretch by latitude a degree is as long across as
// it is up, which toolDistance and the zoom box's widths rely on.
ToolPosition toolPosition(const PlotSettings& s, const PlotView& view, Point p) {
    ToolPosition t;
    t.lat = (view.plotRect.bottom - p.y) * s.LatWidth / view.plotHeight + view.latBottom;
    t.lonEq = (p.x - view.plotRect.left) * s.LonWidth / view.plotWidth + view.lonLeft;
    return t;
}

bool zoomOutLatLon(PlotSettings& s) {
    s.LonWidth = std::min(180.0, s.LonWidth * s.ReSizeFactor);
    s.LatWidth = std::min(180.0, s.LatWidth * s.ReSizeFactor);
    return true;
}

bool zoomInLatLon(PlotSettings& s) {
    s.LonWidth /= s.ReSizeFactor;
    s.LatWidth /= s.ReSizeFactor;
    return true;
}

bool zoomOutAltitude(PlotSettings& s) {
    s.AltWidth *= s.ReSizeFactor;
    return true;
}

bool zoomInAltitude(PlotSettings& s) {
    s.AltWidth /= s.ReSizeFactor;
    return true;
}

// Serves a plain find and automatic tracking alike: Shift or a pending request from autoTrack
// keeps the current widths, otherwise the find widths apply. The request is used up here, so that
// the next call is a plain find again.
bool findReport(PlotSettings& s, PlotView& view, const GeoPosition& latest, bool shiftHeld) {
    s.AltCenter = latest.alt;
    s.LatCenter = latest.lat;
    s.LonCenter = latest.lon;
    if (!shiftHeld && !view.autoTrackRequest) {
        s.LonWidth = s.LonFindWidth;
        s.LatWidth = s.LatFindWidth;
        s.AltWidth = s.AltFindWidth;
    }
    view.autoTrackRequest = false;
    return true;
}

bool centreOnTruth(PlotSettings& s, const GeoPosition& truth) {
    s.LatCenter = truth.lat;
    s.LonCenter = truth.lon;
    s.AltCenter = truth.alt;
    return true;
}

// Asks for recentring once the report leaves a zone around the plot's centre on either axis.
// AutoTrack 50 gives f = 0.25: in a plot 400 pixels wide, 99 columns off centre is left alone and
// 100 raises the request. The centre itself is moved by findReport.
bool autoTrack(const PlotSettings& s, PlotView& view, std::int16_t pixelX, std::int16_t pixelY) {
    if (s.AutoTrack <= 0)
        return false;
    const double f = s.AutoTrack * 0.005; // percent of half the extent
    if (std::abs(pixelX - view.plotCentreX) < static_cast<int>(f * view.plotWidth) &&
        std::abs(pixelY - view.plotCentreY) < static_cast<int>(f * view.plotHeight))
        return false;
    view.autoTrackRequest = true;
    return true;
}

// The altitude bar is tested only for the three parts that scrollPlot acts on there, so its thumb
// and ends are never reported as such.
ScrollBarPart hitScrollBar(PlotScrollBar bar, const ScrollBar& control, Point p) {
    if (bar != PlotScrollBar::ALTITUDE)
        return control.hit(p);
    for (const ScrollBarPart part :
         {ScrollBarPart::TROUGH, ScrollBarPart::FIRST_ARROW, ScrollBarPart::SECOND_ARROW})
        if (rectContains(control.part(part), p))
            return part;
    return ScrollBarPart::NONE;
}

bool scrollPartFlashes(ScrollBarPart part) {
    return part == ScrollBarPart::FIRST_END || part == ScrollBarPart::FIRST_ARROW ||
           part == ScrollBarPart::SECOND_ARROW || part == ScrollBarPart::SECOND_END;
}

// An arrow moves the centre by a quarter of the view, the trough by 99 percent, which leaves a
// thin overlap between pages. The result is false when the centre ends where it began.
bool scrollPlot(PlotSettings& s, PlotScrollBar bar, ScrollBarPart part, const Rect& thumb,
                Point p) {
    if (part == ScrollBarPart::NONE || part == ScrollBarPart::THUMB)
        return false;
    switch (bar) {
    case PlotScrollBar::LONGITUDE: {
        const double before = s.LonCenter;
        const double c = math::cos(s.LatCenter * DEG_TO_RAD);
        // The centre at which the view's edge meets 180 degrees. LatCenter 60 and LonWidth 10 show
        // 20 degrees, so the limit is 170, an arrow moves 5 degrees and the trough 19.8.
        const double limit = 180 - 0.5 * s.LonWidth / c;
        switch (part) {
        case ScrollBarPart::TROUGH:
            s.LonCenter += thumb.right < p.x ? 0.99 * s.LonWidth / c : -0.99 * s.LonWidth / c;
            break;
        case ScrollBarPart::FIRST_END:
            s.LonCenter = -limit;
            break;
        case ScrollBarPart::FIRST_ARROW:
            s.LonCenter -= 0.25 * s.LonWidth / c;
            break;
        case ScrollBarPart::SECOND_ARROW:
            s.LonCenter += 0.25 * s.LonWidth / c;
            break;
        default:
            s.LonCenter = limit;
            break;
        }
        s.LonCenter = holdCentre(s.LonCenter, limit);
        return s.LonCenter != before;
    }
    case PlotScrollBar::LATITUDE: {
        const double before = s.LatCenter;
        const double limit = 90 - 0.5 * s.LatWidth;
        switch (part) {
        case ScrollBarPart::TROUGH:
            // Rows count downwards: a click above the thumb has the smaller y and moves the view
            // north.
            s.LatCenter += thumb.bottom > p.y ? 0.99 * s.LatWidth : -0.99 * s.LatWidth;
            break;
        case ScrollBarPart::FIRST_END:
            s.LatCenter = limit;
            break;
        case ScrollBarPart::FIRST_ARROW:
            s.LatCenter += 0.25 * s.LatWidth;
            break;
        case ScrollBarPart::SECOND_ARROW:
            s.LatCenter -= 0.25 * s.LatWidth;
            break;
        default:
            s.LatCenter = -limit;
            break;
        }
        s.LatCenter = holdCentre(s.LatCenter, limit);
        return s.LatCenter != before;
    }
    case PlotScrollBar::ALTITUDE: {
        const double before = s.AltCenter;
        // Altitude has no limit to be held to, and an end part changes nothing here, so it gives
        // false.
        if (part == ScrollBarPart::TROUGH)
            s.AltCenter += thumb.bottom > p.y ? 0.99 * s.AltWidth : -0.99 * s.AltWidth;
        else if (part == ScrollBarPart::FIRST_ARROW)
            s.AltCenter += 0.25 * s.AltWidth;
        else if (part == ScrollBarPart::SECOND_ARROW)
            s.AltCenter -= 0.25 * s.AltWidth;
        return s.AltCenter != before;
    }
    }
    return false;
}

namespace {

// Which end of a thumb the view places; a thumb too short grows from it.
enum class ThumbAnchor { LOW, HIGH };

// Holds a thumb from `low` to `high` (left to right, or top to bottom) inside the trough, at
// least minLength long. On each side where the view can still move a pixel of the trough stays
// free, so that a click there pages: a trough too short for that shortens the thumb.
ThumbSpan holdThumb(int low, int high, int troughLow, int troughHigh, int minLength,
                    bool roomBefore, bool roomAfter, ThumbAnchor anchor) {
    const int first = troughLow + (roomBefore ? 1 : 0);
    const int last = troughHigh - (roomAfter ? 1 : 0);
    // In a trough from 0 to 6 with room on both sides, first is 1 and last is 5: a minLength of 8
    // is cut to 4 and the thumb fills 1 to 5.
    minLength = std::max(0, std::min(minLength, last - first));
    if (anchor == ThumbAnchor::LOW) {
        low = std::min(last - minLength, std::max(low, first));
        high = std::min(last, std::max(low + minLength, high));
    } else {
        high = std::max(first + minLength, std::min(last, high));
        low = std::min(high - minLength, std::max(low, first));
    }
    return {edge(low), edge(high)};
}

} // namespace

// The trough stands for all 360 degrees: a view from -90 to 90 starts a quarter of the way along
// and fills half. The length comes from the view's width, not from a second rounded end, so
// rounding does not make it waver as the view scrolls.
ThumbSpan longitudeThumb(const PlotView& view, int troughLeft, int troughRight, int minLength) {
    const int t = troughRight - troughLeft;
    const int left = troughLeft + static_cast<int>((view.lonLeft + 180) * t * (1.0 / 360));
    const int right = left + static_cast<int>(t * (view.lonRight - view.lonLeft) * (1.0 / 360));
    return holdThumb(left, right, troughLeft, troughRight, minLength, view.lonLeft > -180,
                     view.lonRight < 180, ThumbAnchor::LOW);
}

ThumbSpan latitudeThumb(const PlotView& view, int troughTop, int troughBottom, int minLength) {
    const int t = troughBottom - troughTop;
    const int bottom = troughBottom - static_cast<int>(t * (90 + view.latBottom) * (1.0 / 180));
    const int top = bottom - static_cast<int>(t * (view.latTop - view.latBottom) * (1.0 / 180));
    return holdThumb(top, bottom, troughTop, troughBottom, minLength,
                     view.latTop<90, view.latBottom> - 90, ThumbAnchor::HIGH);
}

// An altitude has no bounds to measure against, so the thumb ignores the view: in a trough from 0
// to 200 it lies at 130 to 150. Both sides count as having room because scrolling meets no end.
ThumbSpan altitudeThumb(int troughTop, int troughBottom, int minLength) {
    const int t = troughBottom - troughTop;
    const int bottom = troughBottom - static_cast<int>(0.25 * t);
    const int top = bottom - static_cast<int>(0.1 * t);
    return holdThumb(top, bottom, troughTop, troughBottom, minLength, true, true,
                     ThumbAnchor::HIGH);
}

ZoomBox zoomBoxFor(const PlotSettings& s, const PlotView& view, Point a, Point b) {
    const ToolPosition ta = toolPosition(s, view, a);
    const ToolPosition tb = toolPosition(s, view, b);
    // Extents to whole metres, the centre to 1e-5 degree: the numbers a user can note down.
    ZoomBox box;
    box.latWidth =
        std::floor(std::fabs(tb.lat - ta.lat) * METRES_PER_DEGREE + 0.5) * DEGREES_PER_METRE;
    box.lonWidth =
        std::floor(std::fabs(tb.lonEq - ta.lonEq) * METRES_PER_DEGREE + 0.5) * DEGREES_PER_METRE;
    // Half the sum, rounded: 47.123456 and 47.123470 add up to 94.246926, times 50000 is
    // 4712346.3, and the centre becomes 47.12346.
    box.latCenter = std::floor((ta.lat + tb.lat) * 50000 + 0.5) * 1e-5;
    // The centre needs real longitudes, whereas the width above comes from lonEq because LonWidth
    // is in equator-sized degrees.
    const double lonA = readoutLongitude(s, view, a.x);
    const double lonB = readoutLongitude(s, view, b.x);
    box.lonCenter = std::floor((lonA + lonB) * 50000 + 0.5) * 1e-5;
    return box;
}

std::string zoomBoxLabel(const ZoomBox& box) {
    return formatText("(%lgm,%lgm)", box.lonWidth * METRES_PER_DEGREE,
                      box.latWidth * METRES_PER_DEGREE);
}

bool zoomToBox(PlotSettings& s, const ZoomBox& box) {
    // Refuses a click without a drag, and a box under half a metre on either side, which
    // zoomBoxFor rounds to 0. The negated form refuses not-a-number as well. The settings are then
    // left as they were.
    if (!(box.latWidth > 0) || !(box.lonWidth > 0))
        return false;
    s.LatWidth = box.latWidth;
    s.LonWidth = box.lonWidth;
    s.LatCenter = box.latCenter;
    s.LonCenter = box.lonCenter;
    return true;
}

Rect normalisedBox(Point a, Point b) {
    return {edge(std::min(a.x, b.x)), edge(std::min(a.y, b.y)), edge(std::max(a.x, b.x)),
            edge(std::max(a.y, b.y))};
}

double toolDistance(const PlotSettings& s, const PlotView& view, Point a, Point b) {
    const ToolPosition ta = toolPosition(s, view, a);
    const ToolPosition tb = toolPosition(s, view, b);
    return flatDistance(ta.lat, ta.lonEq, tb.lat, tb.lonEq);
}

std::string distanceLabel(double metres) {
    return formatText("%.1lfm", metres);
}

// Puts the label past the end point, on the side away from the anchor, then holds it inside the
// plot. With the right edge at 500, the end at 470, a charWidth of 8 and a textWidth of 60, x
// starts at 478 and is pulled back to 439.
Point toolLabelPoint(const PlotView& view, Point anchor, Point end, int textWidth, int charWidth,
                     int charHeight) {
    const Rect& r = view.plotRect;
    Point at;
    at.x = end.x < anchor.x ? end.x - textWidth : end.x + charWidth;
    at.y = end.y < anchor.y ? end.y - charHeight : end.y + 2 * charHeight;
    if (at.x + textWidth >= r.right)
        at.x = r.right - textWidth - 1;
    else if (at.x <= r.left)
        at.x = r.left + 1;
    // y is the text's bottom row, so near the top edge a whole cell has to fit above it.
    if (at.y >= r.bottom)
        at.y = r.bottom - 1;
    else if (at.y <= r.top + charHeight)
        at.y = r.top + charHeight + 1;
    return at;
}

RingCorners rangeRing(const PlotSettings& s, const PlotView& view, double metres,
                      const std::optional<GeoPosition>& centre) {
    const double lat = centre ? centre->lat : s.LatCenter;
    const double lon = centre ? centre->lon : s.LonCenter;
    const double d = metres * DEGREES_PER_METRE;
    const double lonD = d / math::cos(lat * DEG_TO_RAD);
    return {mapLatLon(s, view, lat + d, lon - lonD, Clamp::NO),
            mapLatLon(s, view, lat - d, lon + lonD, Clamp::NO)};
}

} // namespace zt
