#pragma once

#include "common/colour_preferences.h"
#include "platform/toolkit/drawing/painter.h"
#include "plot/accuracy_figures.h"
#include "plot/occupancy_grid.h"
#include "plot/plot_geometry.h"
#include "plot/pointer_tools.h"
#include "plot/position_statistics.h"
#include "plot/report_store.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace zt {

// The drawing of the Lat-Lon Plot window's content: the grid, rings and labels behind the
// reports, the reports' markers, the statistics fields and values and the pointer tools' rubber
// bands. Everything is drawn in the window's content coordinates on the painter, with the
// window selected as the drawing port by the caller; each routine puts the drawing state back.

// What the drawing needs from the window layer besides the painter.
class PlotSurface {
  public:
    virtual ~PlotSurface() = default;
    virtual Painter& painter() = 0;
    // Whether a content rectangle lies under another window: a marker there is skipped, not
    // clipped.
    virtual bool covered(const Rect& r) = 0;
    // The window layer's text at a content position (its top-left corner), in the selected
    // font and the pen colour; the window layer skips texts under pop-ups and other windows.
    virtual void drawLabel(int x, int y, std::string_view text) = 0;
};

// The toolkit's font slots of the two font files: the standard font and the small one of the
// plot labels and the statistics strip.
struct PlotFonts {
    int standard = 1;
    int small = 2;
};

// The Lat-Lon plot's dashed quarter grid, its range rings around the view centre or
// `ringCentre` (labels in the current font, the
// standard one after the layout) and its coordinate labels in the small font. The window's
// icon-button border m keeps the right-hand label off the scroll bar.
void drawLatLonBackdrop(PlotSurface& surface, const PlotSettings& settings, const PlotView& view,
                        const ColourPreferences& colours, const PlotFonts& fonts,
                        double lineSpacing, int m,
                        const std::optional<GeoPosition>& ringCentre = std::nullopt);

// The altitude plot's centre line, its three verticals under the Lat-Lon ones, its three
// labels in the small font and "Alt" beside its buttons at the content's left edge.
void drawAltitudeBackdrop(PlotSurface& surface, const PlotSettings& settings, const PlotView& view,
                          const ColourPreferences& colours, const PlotFonts& fonts,
                          int contentLeft);

// Draws one report's markers where `placement` puts them, in `colour` with an outline in
// `outline` (dots only; NO_OUTLINE for none): an arrow for a moving report, else a dot, and the
// dot in the altitude plot.
constexpr int NO_OUTLINE = -1;
void drawReportMarkers(PlotSurface& surface, const PositionReport& report,
                       const ReportPlacement& placement, int colour, int outline);

// Maps a report into the view (recording its pixel) and draws it.
void plotReport(PlotSurface& surface, PositionReport& report, const PlotSettings& settings,
                const PlotView& view, bool hasAltitudePlot, int colour, int outline);

// Every stored report, oldest first, clipped to both plots: the ordinary ones in the good or bad
// colour by their validity, the newest in the current colour with a black outline. Given a
// grid, a store of more than DRAW_EVERY_MARKER reports draws only the last report at each
// pixel, which looks the same (but for an arrow under a later dot) at a fraction of the work.
constexpr int DRAW_EVERY_MARKER = 4096;
void drawStoredReports(PlotSurface& surface, ReportStore& store, const PlotSettings& settings,
                       const PlotView& view, const Rect& plotsRect, bool hasAltitudePlot,
                       const ColourPreferences& colours, OccupancyGrid* grid = nullptr);

// After an insertion: the former newest report in its settled colour, then the new one as the
// current report; never a full redraw.
void drawAddedReport(PlotSurface& surface, const ReportAdded& added, const Rect& plotsRect,
                     const ColourPreferences& colours);

// The statistics strip without its mode icon: the white line along its top and the fields of
// `mode` with their labels and sunken value boxes.
void drawStatisticsFields(PlotSurface& surface, const StatisticsStripLayout& layout,
                          std::int16_t mode, const ColourPreferences& colours,
                          const PlotFonts& fonts);

// The values of the current mode over the previous ones: the statistics' own, or in the
// accuracy mode the figures last found, offset from the truth when there is one.
void drawStatisticsValues(PlotSurface& surface, const PositionStatistics& stats,
                          const AccuracyFigures& accuracy, const std::optional<GeoPosition>& truth,
                          const StatisticsStripLayout& layout, const ColourPreferences& colours,
                          const PlotFonts& fonts);

// The truth position's marker, a cross in a ring in plottruthcolor, when it lies inside the
// Lat-Lon plot (and not under another window); drawn over the reports.
void drawTruthMarker(PlotSurface& surface, const PlotSettings& settings, const PlotView& view,
                     const GeoPosition& truth, const ColourPreferences& colours);

// The pointer tools' drawings, in exclusive-or: drawn a second time, each is gone. The caller
// selects the font and hides the pointer.
void drawDistanceBand(PlotSurface& surface, const RubberBand& band, const Rect& plotRect,
                      const ColourPreferences& colours);
void drawZoomBoxBand(PlotSurface& surface, const RubberBand& band, const Rect& plotRect,
                     const ColourPreferences& colours);
void drawReadout(PlotSurface& surface, const ReadoutText& text, const Rect& plotsRect,
                 const ColourPreferences& colours);

} // namespace zt
