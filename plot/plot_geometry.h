#pragma once

#include "platform/toolkit/drawing/rect.h"
#include "platform/toolkit/widgets/scroll_bar.h"
#include "plot/plot_settings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zt {

// Everything that moves the Lat-Lon-Alt plot between degrees, metres and pixels. The view itself
// lives in PlotSettings; the operations read it there and write corrected centres and widths
// back. Pixels are window content coordinates; reals turn into pixels by truncation toward zero.

// The view as a full redraw derives it: the edges in degrees and the two plots' rectangles.
struct PlotView {
    double lonLeft = -180.0, lonRight = 180.0; // degrees of longitude
    double latTop = 90.0, latBottom = -90.0;   // degrees of latitude
    Rect plotRect;                             // the Lat-Lon plot
    int plotWidth = 0, plotHeight = 0, plotCentreX = 0, plotCentreY = 0;
    Rect altRect; // the altitude plot: same left and right as plotRect
    int altHeight = 0;
    bool autoTrackRequest = false; // set by AutoTrack before it runs Find, cleared by Find
};

// A position in degrees and metres: the store's latest position, the truth position.
struct GeoPosition {
    double lat = 0.0, lon = 0.0, alt = 0.0;
};

// Lays the two plots out in the window's content rectangle: room on the left for the button
// column (w2 wide, border m), on the right and at the bottom for the scroll bars (icon w1 x h1),
// and, with an altitude plot, its share of the height below a 6-pixel band. Sets the rectangles,
// sizes and centres and answers the union of both plots, the clip for drawing reports.
Rect layOutPlots(PlotView& view, const Rect& content, int m, int w1, int h1, int w2,
                 double latLonShare, bool noAltitudePlot);

// Sets the sizes and centres of the view from its two rectangles.
void setPlotSizes(PlotView& view);

// Clamps the view to the globe and writes the corrected widths and centres back, so that a view
// too large for the globe stays reduced. The first step of every full redraw.
void computeView(PlotSettings& settings, PlotView& view);

// Whether a mapping clamps a position outside its plot to the nearer edge.
enum class Clamp { NO, YES };

// A pixel of the Lat-Lon plot. Positions far off the view are held to the 16-bit range (then,
// with Clamp::YES, to the plot's edges), so no zoom makes them wrap onto the plot.
struct PixelPosition {
    std::int16_t x = 0, y = 0;
    bool inside = false;
};

// The east-west scale is that of the position's own latitude.
PixelPosition mapLatLon(const PlotSettings& settings, const PlotView& view, double lat, double lon,
                        Clamp clamp);
// The same with the cosine of the latitude (in radians) already known: a full redraw of many
// reports keeps each one's.
PixelPosition mapLatLon(const PlotSettings& settings, const PlotView& view, double lat, double lon,
                        double cosLat, Clamp clamp);

struct PixelHeight {
    std::int16_t y = 0;
    bool inside = false;
};

PixelHeight mapAltitude(const PlotSettings& settings, const PlotView& view, double alt,
                        Clamp clamp);

// Where a report goes: its clamped Lat-Lon pixel (the report's pixelX and pixelY) and whether
// each of its two markers is drawn, which needs the marker to lie at least 3 pixels inside the
// plot's edges; the altitude marker also needs the Lat-Lon position inside its plot.
struct ReportPlacement {
    std::int16_t x = 0, y = 0;
    bool latLonMarker = false;
    std::int16_t altY = 0;
    bool altitudeMarker = false;
};

ReportPlacement placeReport(const PlotSettings& settings, const PlotView& view, double lat,
                            double lon, double alt, bool hasAltitudePlot);
ReportPlacement placeReport(const PlotSettings& settings, const PlotView& view, double lat,
                            double lon, double cosLat, double alt, bool hasAltitudePlot);

// The markers' pixels of many reports at once, for a full redraw of a large store: the
// mapping's divisions are done once for the view, so a report costs a few multiplications. A
// position on the very edge between two pixels may land one pixel from where mapLatLon puts it.
class BulkPlacer {
  public:
    BulkPlacer(const PlotSettings& settings, const PlotView& view, bool hasAltitudePlot);

    struct Markers {
        bool latLon = false, altitude = false;
        int x = 0, y = 0, altY = 0;
    };
    // cosLat is the cosine of the latitude in radians; a report without an altitude has no
    // altitude marker.
    Markers place(double lat, double lon, double cosLat, double alt, bool hasAltitude) const;

  private:
    const PlotView& view_;
    bool hasAltitudePlot_;
    double xPerLonEq_, yPerLat_, yPerMetre_; // pixels per degree (east-west: at the equator)
    double altBottom_;                       // the altitude at the plot's bottom edge
};

// The position under a pixel, for the cursor readout: latitude and longitude over the Lat-Lon
// plot, altitude and longitude elsewhere (the altitude plot and the band above it).
struct ReadoutPosition {
    bool overLatLonPlot = false;
    double lat = 0.0; // when overLatLonPlot
    double alt = 0.0; // otherwise
    double lon = 0.0;
};

ReadoutPosition readoutPosition(const PlotSettings& settings, const PlotView& view, Point p);

// The position under a pixel, for the distance and zoom-box tools: the latitude and lonEq, an
// east-west position in latitude-equivalent degrees. Differences of lonEq are ground distances.
struct ToolPosition {
    double lat = 0.0, lonEq = 0.0;
};

ToolPosition toolPosition(const PlotSettings& settings, const PlotView& view, Point p);

// The zoom buttons. Each answers whether the plot must be redrawn (always). Zooming out the
// Lat-Lon plot stops at 180 degrees; zooming in has no lower bound, nor has the altitude band.
bool zoomOutLatLon(PlotSettings& settings);
bool zoomInLatLon(PlotSettings& settings);
bool zoomOutAltitude(PlotSettings& settings);
bool zoomInAltitude(PlotSettings& settings);

// Find: centres both plots on the latest position and, unless Shift was held or AutoTrack asked
// for it, sets the find widths. Clears the AutoTrack request. Answers true (redraw).
bool findReport(PlotSettings& settings, PlotView& view, const GeoPosition& latest, bool shiftHeld);

// Truth: centres both plots on the configured reference position, widths unchanged.
bool centreOnTruth(PlotSettings& settings, const GeoPosition& truth);

// AutoTrack, given the newest report's clamped pixel: answers whether the plot must be
// re-centred, having set the request that makes Find keep the widths. The caller then runs Find
// as the View menu does (a simulated click on the find button).
bool autoTrack(const PlotSettings& settings, PlotView& view, std::int16_t pixelX,
               std::int16_t pixelY);

// The three scroll bars. A toolkit scroll bar finds the part a click hits (thumb, trough, first
// end box, first arrow, second arrow, second end box, left and top being first); the altitude
// band has no ends, so its bar answers only in its trough and on its arrows, and a click on its
// thumb pages.
enum class PlotScrollBar { LONGITUDE, LATITUDE, ALTITUDE };

ScrollBarPart hitScrollBar(PlotScrollBar bar, const ScrollBar& control, Point p);

// Whether a hit part is flashed before it acts: the end boxes and arrows.
bool scrollPartFlashes(ScrollBarPart part);

// Moves the centre for a hit on `part` at `p` (the thumb being `thumb`) and answers whether
// the centre changed (then the plot is redrawn). Paging toward the right or up needs the click
// strictly past the thumb's right edge or above its bottom; the longitude and latitude centres
// are held to the globe.
bool scrollPlot(PlotSettings& settings, PlotScrollBar bar, ScrollBarPart part, const Rect& thumb,
                Point p);

// Thumb placement: a thumb along the trough from `low` to `high` (left to right or top to
// bottom), at least `minLength` pixels long (the first icon's size plus 4), and one pixel short
// of each end of the trough toward which the view can still move, so that a click beside the
// thumb pages there; in a short trough the thumb is shorter. The altitude band has no bounds,
// so its thumb stays put.
struct ThumbSpan {
    std::int16_t low = 0, high = 0;
};

ThumbSpan longitudeThumb(const PlotView& view, int troughLeft, int troughRight, int minLength);
ThumbSpan latitudeThumb(const PlotView& view, int troughTop, int troughBottom, int minLength);
ThumbSpan altitudeThumb(int troughTop, int troughBottom, int minLength);

// A zoom box from its two corners (pixels inside the Lat-Lon plot): its extents rounded to whole
// metres, held in degrees, and its centre rounded to 1e-5 degree.
struct ZoomBox {
    double latWidth = 0.0, lonWidth = 0.0;
    double latCenter = 0.0, lonCenter = 0.0;
};

ZoomBox zoomBoxFor(const PlotSettings& settings, const PlotView& view, Point a, Point b);

// "(east-west m,north-south m)", the text the zoom-box tool shows beside its box.
std::string zoomBoxLabel(const ZoomBox& box);

// Frames the view on the box. A box that rounded to 0 metres either way would leave the plot
// without a scale: it is refused (false; the caller beeps) and the view stays.
bool zoomToBox(PlotSettings& settings, const ZoomBox& box);

// The rectangle of a box given by two corners, whichever way it was dragged.
Rect normalisedBox(Point a, Point b);

// The ground distance in metres between two pixels of the Lat-Lon plot, and its text.
double toolDistance(const PlotSettings& settings, const PlotView& view, Point a, Point b);
std::string distanceLabel(double metres);

// Where the distance and zoom-box tools put their text of `textWidth` pixels: beside the end
// point, away from the anchor, kept inside the Lat-Lon plot.
Point toolLabelPoint(const PlotView& view, Point anchor, Point end, int textWidth, int charWidth,
                     int charHeight);

// A range ring of radius `metres` around the view centre (or the centre given, the truth):
// the corners of its rectangle, not clamped to the plot (but held to 16 bits), and whether each
// lies inside the plot.
struct RingCorners {
    PixelPosition a, b; // top left, bottom right
};

RingCorners rangeRing(const PlotSettings& settings, const PlotView& view, double metres,
                      const std::optional<GeoPosition>& centre = std::nullopt);

} // namespace zt
