// The plot's arithmetic without its drawing: one insertion as a position packet arrives, and the
// mapping of a full store as every full redraw does it.

#include "plot/plot_drawing.h"
#include "plot/plot_grid.h"
#include "plot/plot_layout.h"
#include "plot/report_store.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace zt {
namespace {

constexpr int FULL_STORE = 1926;

// A 640 x 480 screen's plot: a 150 m view around a point near 37 degrees north, with a band.
struct BenchPlot {
    PositionStatistics statistics;
    ReportStore store{statistics};
    PlotSettings settings;
    PlotView view;
    BenchPlot() {
        settings.LatCenter = 37.2584;
        settings.LonCenter = -122.5123;
        settings.LatWidth = 150 * DEGREES_PER_METRE;
        settings.LonWidth = 200 * DEGREES_PER_METRE;
        layOutPlots(view, {0, 0, 404, 420}, 1, 16, 16, 24, settings.latLonShare, false);
        computeView(settings, view);
        store.openStore(FULL_STORE);
    }
    // A wandering fix: a few tens of metres around the centre, some outside the view.
    PositionRecord fix(int i) const {
        PositionRecord r;
        r.valid = i % 17 == 0 ? 0 : 1;
        r.lat = settings.LatCenter + 60 * DEGREES_PER_METRE * std::sin(i * 0.011);
        r.lon = settings.LonCenter + 110 * DEGREES_PER_METRE * std::cos(i * 0.007);
        r.alt = 20 + 30 * std::sin(i * 0.003);
        return r;
    }
};

void BM_AddReport(benchmark::State& state) {
    BenchPlot plot;
    int i = 0;
    for (auto _ : state) {
        auto added = plot.store.addReport(plot.fix(i++), plot.settings, plot.view, true);
        bool recentre = autoTrack(plot.settings, plot.view, added->newest.report->pixelX,
                                  added->newest.report->pixelY);
        benchmark::DoNotOptimize(added);
        benchmark::DoNotOptimize(recentre);
    }
}
BENCHMARK(BM_AddReport);

// What a full redraw computes for the reports: the view, then every report's placement, oldest
// first, with its pixel written back.
void BM_MapFullStore(benchmark::State& state) {
    BenchPlot plot;
    for (int i = 0; i < FULL_STORE + 100; ++i)
        plot.store.addReport(plot.fix(i), plot.settings, plot.view, true);
    for (auto _ : state) {
        computeView(plot.settings, plot.view);
        int markers = 0;
        plot.store.forEachReport([&](PositionReport& r, bool) {
            const ReportPlacement p =
                placeReport(plot.settings, plot.view, r.lat, r.lon, r.alt, true);
            r.pixelX = p.x;
            r.pixelY = p.y;
            markers += p.latLonMarker + p.altitudeMarker;
        });
        benchmark::DoNotOptimize(markers);
    }
    state.SetItemsProcessed(state.iterations() * FULL_STORE);
}
BENCHMARK(BM_MapFullStore);

// The rest of a full redraw's arithmetic: the layout, the grid, the rings and every label.
void BM_RedrawDecorations(benchmark::State& state) {
    BenchPlot plot;
    PlotLayoutSizes sizes;
    sizes.m = 1;
    sizes.w1 = sizes.h1 = 16;
    sizes.w2 = 24;
    sizes.charHeight = 14;
    sizes.smallCharWidth = 5;
    for (auto _ : state) {
        computeView(plot.settings, plot.view);
        PlotLayout layout = layOutPlotWindow(plot.view, {0, 0, 404, 420}, sizes);
        QuarterGrid grid = quarterGrid(plot.view);
        std::vector<RangeRing> rings = rangeRings(plot.settings, plot.view, 5, 8);
        std::vector<PlotLabel> labels = coordinateLabels(plot.settings, plot.view, 5, 8, 1.5, 1);
        auto altitude = altitudeLabels(plot.settings, plot.view, 8);
        benchmark::DoNotOptimize(layout);
        benchmark::DoNotOptimize(grid);
        benchmark::DoNotOptimize(rings);
        benchmark::DoNotOptimize(labels);
        benchmark::DoNotOptimize(altitude);
    }
}
BENCHMARK(BM_RedrawDecorations);

// A surface on a screen of its own, nothing covered, labels straight onto the painter.
class BenchSurface : public PlotSurface {
  public:
    Painter& painter() override { return painter_; }
    bool covered(const Rect&) override { return false; }
    void drawLabel(int x, int y, std::string_view text) override {
        painter_.drawText(x, y + painter_.cellHeight() - 1, text);
    }

  private:
    Framebuffer screen_{640, 480};
    Painter painter_{screen_};
};

// The plot's part of a full redraw with a full store: the view, the layout, the backdrop of
// both plots, every stored report and the statistics (the window frame, buttons and scroll bars
// are the toolkit's).
void BM_FullRedrawContent(benchmark::State& state) {
    BenchPlot plot;
    for (int i = 0; i < FULL_STORE + 100; ++i)
        plot.store.addReport(plot.fix(i), plot.settings, plot.view, true);
    BenchSurface surface;
    const ColourPreferences colours;
    const PlotFonts fonts{0, 0}; // the built-in font stands in for both font files
    PlotLayoutSizes sizes;
    sizes.m = 1;
    sizes.w1 = sizes.h1 = 16;
    sizes.w2 = 24;
    sizes.charHeight = 14;
    sizes.smallCharWidth = 6;
    const Rect content{4, 40, 412, 470};
    for (auto _ : state) {
        computeView(plot.settings, plot.view);
        const PlotLayout layout = layOutPlotWindow(plot.view, content, sizes);
        surface.painter().setBackColour(colours.eachwinbcolor);
        surface.painter().eraseRect(content);
        drawLatLonBackdrop(surface, plot.settings, plot.view, colours, fonts, 1.5, sizes.m);
        drawAltitudeBackdrop(surface, plot.settings, plot.view, colours, fonts, content.left);
        drawStoredReports(surface, plot.store, plot.settings, plot.view, layout.plotsRect, true,
                          colours);
        drawStatisticsFields(surface, layout.strip, fonts);
        drawStatisticsValues(surface, plot.statistics, layout.strip, colours, fonts);
    }
}
BENCHMARK(BM_FullRedrawContent);

// One insertion as the window does it: stored, mapped, both markers drawn, AutoTrack tested.
void BM_AddReportDrawn(benchmark::State& state) {
    BenchPlot plot;
    BenchSurface surface;
    const ColourPreferences colours;
    const Rect plotsRect = rectUnion(plot.view.plotRect, plot.view.altRect);
    int i = 0;
    for (auto _ : state) {
        auto added = plot.store.addReport(plot.fix(i++), plot.settings, plot.view, true);
        drawAddedReport(surface, *added, plotsRect, colours);
        bool recentre = autoTrack(plot.settings, plot.view, added->newest.report->pixelX,
                                  added->newest.report->pixelY);
        benchmark::DoNotOptimize(recentre);
    }
}
BENCHMARK(BM_AddReportDrawn);

} // namespace
} // namespace zt
