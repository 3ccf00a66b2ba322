#include "plot/plot_drawing.h"

#include "common/coordinates.h"
#include "plot/plot_grid.h"
#include "plot/report_marker.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zt {

namespace {

constexpr int BLACK = 0;
constexpr int DARK_GREY = 8;
constexpr int WHITE = 15;
constexpr int FIELD_BACKGROUND = 7;

// Text with its cell's top-left corner at (x, y); the painter places text by its bottom row.
void drawTextTopLeft(Painter& p, int x, int y, std::string_view text) {
    // A cell 16 rows high with its top at row 100 covers rows 100 to 115, so the text goes to row
    // 115.
    p.drawText(x, y + p.cellHeight() - 1, text);
}

// The strip's texts mark the degrees of a mean with "$", which its face draws as the degree sign
// that the plot's labels show.
std::string inStripFace(std::string text) {
    std::replace(text.begin(), text.end(), '$', DEGREE_SIGN);
    return text;
}

void line(Painter& p, int x0, int y0, int x1, int y1) {
    p.moveTo(x0, y0);
    p.lineTo(x1, y1);
}

// Whatever the window drew before (the halftone of its disabled buttons, say), the plot draws
// plain.
void plainDrawing(Painter& p) {
    p.setPattern(PenPattern::SOLID);
    p.setRasterOp(RasterOp::REPLACE);
    p.setDrawMode(DrawMode::NORMAL);
    p.setDash(DashStyle::SOLID);
}

// The pointer tools draw in exclusive-or within their plots, so that drawing again takes the
// drawing away.
void toolDrawing(Painter& p, const Rect& clip) {
    // Has to come before the raster operation is chosen, since plainDrawing sets it back to
    // replacing.
    plainDrawing(p);
    p.setClip(clip);
    p.setRasterOp(RasterOp::XOR);
}

// The filled dot as a few rectangles around its centre, in exactly the shape the toolkit's
// ellipse gives a 5 x 5 rectangle, found once: a full redraw draws thousands of dots, and three
// rectangles cost a third less than an ellipse.
const std::vector<Rect>& dotShape() {
    static const std::vector<Rect> shape = [] {
        constexpr int SIZE = 5, CENTRE = 2;
        Framebuffer cells(SIZE, SIZE);
        Painter p(cells);
        p.setPenColour(1);
        p.fillEllipse(rectSet(0, 0, SIZE - 1, SIZE - 1));
        std::vector<Rect> rows;
        for (int y = 0; y < SIZE; ++y) {
            int first = 0;
            while (first < SIZE && cells.at(first, y) == 0)
                ++first;
            int last = SIZE - 1;
            while (last >= first && cells.at(last, y) == 0)
                --last;
            // In a row without a set cell, first has run up to 5 while last is still 4: the row
            // adds no rectangle.
            if (first > last)
                continue;
            // Kept relative to the centre, from -2 to 2, with both ends included: a single row has
            // equal top and bottom.
            const Rect row = rectSet(first - CENTRE, y - CENTRE, last - CENTRE, y - CENTRE);
            Rect* previous = rows.empty() ? nullptr : &rows.back();
            if (previous && previous->left == row.left && previous->right == row.right &&
                previous->bottom == row.top - 1)
                previous->bottom = row.bottom; // the same span as the row above: one rectangle
            else
                rows.push_back(row);
        }
        return rows;
    }();
    return shape;
}

// The markers lie at least 3 pixels inside their plot, so the plots' clip keeps them to their
// own small rectangles without a clip of their own: a redraw draws thousands of them.
void drawDot(PlotSurface& surface, Point at, int colour, int outline) {
    const Rect area = dotArea(at);
    if (surface.covered(area))
        return;
    Painter& p = surface.painter();
    p.setPenColour(colour);
    for (Rect part : dotShape()) {
        // part is a copy, so the shared shape stays centred on 0,0 for the next dot.
        rectOffset(part, at.x, at.y);
        p.fillRect(part);
    }
    if (outline != NO_OUTLINE) {
        p.setPenColour(outline);
        p.frameEllipse(area);
    }
}

// Draws the shaft and two barbs that meet at the tip. An arrow takes no outline, so the newest
// report's arrow stands out by its colour alone.
void drawArrow(PlotSurface& surface, Point at, std::int16_t heading, int colour) {
    if (surface.covered(arrowArea(at)))
        return;
    Painter& p = surface.painter();
    p.setPenColour(colour);
    const ArrowLines a = arrowAt(at, heading);
    line(p, a.tail.x, a.tail.y, a.tip.x, a.tip.y);
    line(p, a.barbStart.x, a.barbStart.y, a.tip.x, a.tip.y);
    line(p, a.tip.x, a.tip.y, a.barbEnd.x, a.barbEnd.y);
}

// The label of a tool's band, in black on the window's background, so that in exclusive-or it
// stands out as a dark box over the plot.
void drawBandLabel(Painter& p, const PlotLabel& label, const ColourPreferences& colours) {
    // The zoom box leaves the pen dashed. Exclusive-or and the plot's clip stay in force for the
    // text.
    p.setDash(DashStyle::SOLID);
    p.setPenColour(BLACK);
    p.setBackColour(colours.eachwinbcolor);
    p.drawText(label.at.x, label.at.y, label.text);
}

} // namespace

void drawLatLonBackdrop(PlotSurface& surface, const PlotSettings& s, const PlotView& view,
                        const ColourPreferences& colours, const PlotFonts& fonts,
                        double lineSpacing, int m, const std::optional<GeoPosition>& ringCentre) {
    Painter& p = surface.painter();
    StateGuard guard(p);
    plainDrawing(p);
    const Rect& r = view.plotRect;
    p.setClip(r);
    p.setBackColour(colours.eachwinbcolor);
    p.setPenColour(colours.plotgridcolor);
    p.setDash(DashStyle::DASHED);
    const QuarterGrid grid = quarterGrid(s, view);
    for (const int y : grid.rows)
        line(p, r.left, y, r.right, y);
    for (const int x : grid.columns)
        line(p, x, r.top, x, r.bottom);
    p.setDash(DashStyle::SOLID);

    for (const RangeRing& ring : rangeRings(s, view, p.cellWidth(), p.cellHeight(), ringCentre)) {
        p.setPenColour(colours.plotradiuscolor);
        if (ring.filled)
            p.fillEllipse(ring.rect);
        else
            p.frameEllipse(ring.rect);
        if (ring.labelled) {
            p.setPenColour(colours.statcolor);
            p.setFace(TextFace::FIXED);
            drawTextTopLeft(p, ring.label.at.x, ring.label.at.y, ring.label.text);
        }
    }

    p.setPenColour(colours.statcolor);
    p.selectFont(fonts.small);
    for (const PlotLabel& label :
         coordinateLabels(s, view, p.cellWidth(), p.cellHeight(), lineSpacing, m))
        surface.drawLabel(label.at.x, label.at.y, label.text);
}

void drawAltitudeBackdrop(PlotSurface& surface, const PlotSettings& s, const PlotView& view,
                          const ColourPreferences& colours, const PlotFonts& fonts,
                          int contentLeft) {
    Painter& p = surface.painter();
    StateGuard guard(p);
    plainDrawing(p);
    const Rect& a = view.altRect;
    p.setClip(a);
    p.setBackColour(colours.eachwinbcolor);
    p.setPenColour(colours.plotgridcolor);
    p.setDash(DashStyle::DASHED);
    const int centre = altitudeCentreRow(s, view);
    line(p, a.left, centre, a.right, centre);
    for (const int x : quarterGrid(s, view).columns)
        line(p, x, a.top, x, a.bottom);
    p.setDash(DashStyle::SOLID);

    p.setPenColour(colours.statcolor);
    p.selectFont(fonts.small);
    for (const PlotLabel& label : altitudeLabels(s, view, p.cellHeight()))
        surface.drawLabel(label.at.x, label.at.y, label.text);

    // "Alt" stands left of the plot, so the clip is widened to the content's edge. It still begins
    // at a.top, which cuts the top row off a cell placed at a.top - 1.
    p.setClip(rectSet(contentLeft, a.top, a.right, a.bottom));
    p.selectFont(fonts.standard);
    p.setFace(TextFace::FIXED);
    drawTextTopLeft(p, contentLeft, a.top - 1, "Alt");
}

namespace {

// Leaves the guard and the plain drawing state to its callers, so that a pass over many reports
// sets them up once. A speed of 1 or more gives an arrow in the Lat-Lon plot; the altitude plot
// shows a dot at any speed.
void drawMarkers(PlotSurface& surface, const PositionReport& report,
                 const ReportPlacement& placement, int colour, int outline) {
    if (placement.latLonMarker) {
        const Point at{placement.x, placement.y};
        if (report.speed >= 1)
            drawArrow(surface, at, report.heading, colour);
        else
            drawDot(surface, at, colour, outline);
    }
    if (placement.altitudeMarker)
        drawDot(surface, {placement.x, placement.altY}, colour, outline);
}

void plotOne(PlotSurface& surface, PositionReport& report, const PlotSettings& s,
             const PlotView& view, bool hasAltitudePlot, int colour, int outline) {
    const ReportPlacement placement = placeStoredReport(s, view, report, hasAltitudePlot);
    report.pixelX = placement.x;
    report.pixelY = placement.y;
    drawMarkers(surface, report, placement, colour, outline);
}

} // namespace

// Sets no clip, so the caller's applies. The placement must belong to the present view, as nothing
// is mapped here.
void drawReportMarkers(PlotSurface& surface, const PositionReport& report,
                       const ReportPlacement& placement, int colour, int outline) {
    StateGuard guard(surface.painter());
    plainDrawing(surface.painter());
    drawMarkers(surface, report, placement, colour, outline);
}

void plotReport(PlotSurface& surface, PositionReport& report, const PlotSettings& s,
                const PlotView& view, bool hasAltitudePlot, int colour, int outline) {
    StateGuard guard(surface.painter());
    plainDrawing(surface.painter());
    plotOne(surface, report, s, view, hasAltitudePlot, colour, outline);
}

void drawStoredReports(PlotSurface& surface, ReportStore& store, const PlotSettings& s,
                       const PlotView& view, const Rect& plotsRect, bool hasAltitudePlot,
                       const ColourPreferences& colours, OccupancyGrid* grid) {
    Painter& p = surface.painter();
    StateGuard guard(p);
    plainDrawing(p);
    p.setClip(plotsRect);
    const auto settledColour = [&](const PositionReport& report) {
        return report.valid != 0 ? colours.plotgoodcolor : colours.plotbadcolor;
    };
    const auto place = [&](PositionReport& report, double cosLat) {
        const ReportPlacement placement =
            placeStoredReport(s, view, report, cosLat, hasAltitudePlot);
        report.pixelX = placement.x;
        report.pixelY = placement.y;
        return placement;
    };
    if (!grid || store.count() <= DRAW_EVERY_MARKER) {
        store.forEachStored([&](PositionReport& report, double cosLat, bool newest) {
            drawMarkers(surface, report, place(report, cosLat),
                        newest ? colours.plotcurrcolor : settledColour(report),
                        newest ? BLACK : NO_OUTLINE);
        });
        return;
    }
    // Only the last report at each pixel is drawn, in the order they came, and placed as the
    // mapping places it; the newest last, as the current one (its pixel drives AutoTrack).
    grid->reset(plotsRect, static_cast<std::size_t>(store.count()));
    const BulkPlacer placer(s, view, hasAltitudePlot);
    std::uint32_t number = 0;
    store.forEachStored([&](const PositionReport& report, double cosLat, bool newest) {
        ++number;
        if (newest)
            return;
        const BulkPlacer::Markers m =
            placer.place(report.lat, report.lon, cosLat, report.alt, report.hasAltitude != 0);
        if (m.latLon)
            grid->mark(m.x, m.y, number);
        if (m.altitude)
            grid->mark(m.x, m.altY, number);
    });
    grid->settle();
    number = 0;
    store.forEachStored([&](PositionReport& report, double cosLat, bool newest) {
        ++number;
        if (newest)
            drawMarkers(surface, report, place(report, cosLat), colours.plotcurrcolor, BLACK);
        else if (grid->drawsLast(number))
            drawMarkers(surface, report, place(report, cosLat), settledColour(report), NO_OUTLINE);
    });
}

void drawAddedReport(PlotSurface& surface, const ReportAdded& added, const Rect& plotsRect,
                     const ColourPreferences& colours) {
    Painter& p = surface.painter();
    StateGuard guard(p);
    plainDrawing(p);
    p.setClip(plotsRect);
    // The former newest goes first, so that the current report lies on top where the two overlap.
    // Without a former one, only the new marker is drawn.
    if (added.previous) {
        const PositionReport& previous = *added.previous->report;
        drawMarkers(surface, previous, added.previous->placement,
                    previous.valid != 0 ? colours.plotgoodcolor : colours.plotbadcolor, NO_OUTLINE);
    }
    drawMarkers(surface, *added.newest.report, added.newest.placement, colours.plotcurrcolor,
                BLACK);
}

void drawStatisticsFields(PlotSurface& surface, const StatisticsStripLayout& layout,
                          std::int16_t mode, const ColourPreferences& colours,
                          const PlotFonts& fonts) {
    Painter& p = surface.painter();
    StateGuard guard(p);
    plainDrawing(p);
    p.selectFont(fonts.small);
    // The other mode's fields lie elsewhere: the gaps between this mode's show the window.
    if (!layout.fields.empty()) {
        p.setBackColour(colours.eachwinbcolor);
        p.eraseRect(rectSet(layout.fields.front().left, layout.fields.front().top,
                            layout.fields.back().right, layout.fields.back().bottom));
    }
    p.setPenColour(WHITE);
    line(p, layout.strip.left, layout.strip.top, layout.strip.right, layout.strip.top);
    const auto specs = statFieldSpecs(mode);
    for (std::size_t i = 0; i < layout.fields.size() && i < specs.size(); ++i) {
        const Rect& field = layout.fields[i];
        const Rect& box = layout.valueBoxes[i];
        p.setBackColour(FIELD_BACKGROUND);
        p.eraseRect(field);
        p.setPenColour(BLACK);
        p.drawText(field.left, field.bottom - 1, specs[i].label);
        p.setPenColour(DARK_GREY);
        line(p, box.left, box.bottom, box.left, box.top);
        line(p, box.left, box.top, box.right, box.top);
        p.setPenColour(WHITE);
        line(p, box.left, box.bottom, box.right, box.bottom);
        line(p, box.right, box.bottom, box.right, box.top);
    }
}

void drawStatisticsValues(PlotSurface& surface, const PositionStatistics& stats,
                          const AccuracyFigures& accuracy, const std::optional<GeoPosition>& truth,
                          const StatisticsStripLayout& layout, const ColourPreferences& colours,
                          const PlotFonts& fonts) {
    Painter& p = surface.painter();
    StateGuard guard(p);
    plainDrawing(p);
    Rect fields = layout.fields[0];
    for (const Rect& field : layout.fields)
        fields = rectUnion(fields, field);
    p.setClip(fields);
    p.selectFont(fonts.small);
    p.setBackColour(FIELD_BACKGROUND);
    p.setPenColour(colours.dyncolor);
    std::vector<StatValueText> values;
    if (stats.statMode == STAT_ACCURACY) {
        values = accuracyTexts(accuracy, truth, p.cellWidth(), layout.valueBoxes);
    } else {
        const Rect& altBox = layout.valueBoxes[STAT_ALT];
        values = refreshStatistics(stats, p.cellWidth(), altBox.right - altBox.left);
    }
    for (std::size_t i = 0; i < values.size() && i < layout.valueBoxes.size(); ++i) {
        // The texts differ in length (a mean of 0 is shorter than one of 37 degrees): clear the
        // inside of the box first, or a shorter value would keep the tail of a longer one.
        Rect inside = layout.valueBoxes[i];
        rectInset(inside, 1, 1);
        p.eraseRect(inside);
        p.drawText(layout.valueBoxes[i].left + values[i].offset, layout.valueBoxes[i].bottom - 1,
                   inStripFace(values[i].text));
    }
}

// To take the band away, call again with the same band, clip and colours and the same font
// selected: exclusive-or cancels only what is drawn identically. The same holds for the zoom box
// and the readout.
void drawDistanceBand(PlotSurface& surface, const RubberBand& band, const Rect& plotRect,
                      const ColourPreferences& colours) {
    Painter& p = surface.painter();
    StateGuard guard(p);
    toolDrawing(p, plotRect);
    p.setPenColour(colours.plotradiuscolor);
    line(p, band.anchor.x, band.anchor.y, band.end.x, band.end.y);
    drawBandLabel(p, band.label, colours);
}

void drawZoomBoxBand(PlotSurface& surface, const RubberBand& band, const Rect& plotRect,
                     const ColourPreferences& colours) {
    Painter& p = surface.painter();
    StateGuard guard(p);
    toolDrawing(p, plotRect);
    p.setPenColour(colours.plotradiuscolor);
    p.setDash(DashStyle::DASHED);
    // The drag may run in any direction, so the corners are put in order first.
    p.frameRect(normalisedBox(band.anchor, band.end));
    drawBandLabel(p, band.label, colours);
}

void drawReadout(PlotSurface& surface, const ReadoutText& text, const Rect& plotsRect,
                 const ColourPreferences& colours) {
    Painter& p = surface.painter();
    StateGuard guard(p);
    toolDrawing(p, plotsRect);
    p.setFace(TextFace::FIXED);
    p.setPenColour(BLACK);
    p.setBackColour(colours.eachwinbcolor);
    for (int i = 0; i < 2; ++i)
        p.drawText(text.at[i].x, text.at[i].y, text.lines[i]);
}

void drawTruthMarker(PlotSurface& surface, const PlotSettings& s, const PlotView& view,
                     const GeoPosition& truth, const ColourPreferences& colours) {
    const PixelPosition at = mapLatLon(s, view, truth.lat, truth.lon, Clamp::NO);
    if (!at.inside)
        return;
    // Unlike a fix's dot or arrow: a ring 9 pixels across with a cross through it that reaches
    // past the ring, so that it stays plain in a cloud of fixes.
    constexpr int RING = 4, ARM = 6;
    const Rect area = rectSet(at.x - ARM, at.y - ARM, at.x + ARM, at.y + ARM);
    if (surface.covered(area))
        return;
    Painter& p = surface.painter();
    StateGuard guard(p);
    plainDrawing(p);
    p.setClip(view.plotRect);
    p.setPenColour(colours.plottruthcolor);
    p.frameEllipse(rectSet(at.x - RING, at.y - RING, at.x + RING, at.y + RING));
    line(p, at.x - ARM, at.y, at.x + ARM, at.y);
    line(p, at.x, at.y - ARM, at.x, at.y + ARM);
}

} // namespace zt
