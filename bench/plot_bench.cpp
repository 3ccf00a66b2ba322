// The plot's speed: one insertion as a position packet arrives and a full redraw of a full
// store, first as the arithmetic and the plot's own drawing alone, then through the real window
// on the headless toolkit, from the packet dispatch to the pixels.

#include "common/geodesy.h"
#include "link/packet_dispatch.h"
#include "platform/files/file_search.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widgets/menu_bar.h"
#include "platform/toolkit/widgets/widgets.h"
#include "plot/accuracy_figures.h"
#include "plot/plot_drawing.h"
#include "plot/plot_grid.h"
#include "plot/plot_layout.h"
#include "plot/plot_window.h"
#include "plot/report_store.h"
#include "screen/window_manager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace zt {
namespace {

constexpr int FULL_STORE = 1926;

// Every view of these benchmarks: 150 x 200 m around a point near 37 degrees north.
constexpr double CENTRE_LAT = 37.2584;
constexpr double CENTRE_LON = -122.5123;
constexpr double VIEW_HEIGHT = 150 * DEGREES_PER_METRE;
constexpr double VIEW_WIDTH = 200 * DEGREES_PER_METRE;

// A 640 x 480 screen's plot of the view, with a band.
struct BenchPlot {
    PositionStatistics statistics;
    ReportStore store{statistics};
    PlotSettings settings;
    PlotView view;
    BenchPlot() {
        settings.LatCenter = CENTRE_LAT;
        settings.LonCenter = CENTRE_LON;
        settings.LatWidth = VIEW_HEIGHT;
        settings.LonWidth = VIEW_WIDTH;
        layOutPlots(view, {0, 0, 404, 420}, 1, 16, 16, 24, settings.latLonShare, false);
        computeView(settings, view);
        if (store.openStore(FULL_STORE) != 0)
            throw std::bad_alloc();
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
    // Reports past the store's size, so that it is full and the oldest have gone.
    void fillStore() {
        for (int i = 0; i < FULL_STORE + 100; ++i)
            store.addReport(fix(i), settings, view, true);
    }
};

// The window's icon and font sizes; `smallCharWidth` is the statistics strip's font's.
PlotLayoutSizes layoutSizes(int smallCharWidth) {
    PlotLayoutSizes sizes;
    sizes.m = 1;
    sizes.w1 = sizes.h1 = 16;
    sizes.w2 = 24;
    sizes.charHeight = 14;
    sizes.smallCharWidth = smallCharWidth;
    return sizes;
}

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
    plot.fillStore();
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
    const PlotLayoutSizes sizes = layoutSizes(5);
    for (auto _ : state) {
        computeView(plot.settings, plot.view);
        PlotLayout layout = layOutPlotWindow(plot.view, {0, 0, 404, 420}, sizes);
        QuarterGrid grid = quarterGrid(plot.settings, plot.view);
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
    plot.fillStore();
    BenchSurface surface;
    const ColourPreferences colours;
    const PlotFonts fonts{0, 0}; // the built-in font stands in for both font files
    const PlotLayoutSizes sizes = layoutSizes(6);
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
        drawStatisticsFields(surface, layout.strip, plot.statistics.statMode, colours, fonts);
        drawStatisticsValues(surface, plot.statistics, {}, std::nullopt, layout.strip, colours,
                             fonts);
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

// The plot's outside world in a benchmark: stopped, in replay.
class BenchControls : public PlotControls {
  public:
    bool running() const override { return false; }
    bool replayMode() const override { return true; }
    bool stepThrottle(int) override { return true; }
    void go() override {}
    void stop() override {}
    void singleStep() override {}
    void refreshStatus() override {}
    GeoPosition truthPosition() const override { return {}; }
    bool hasTruth() const override { return false; }
    std::uint32_t session() const override { return 1; }
};

[[noreturn]] void benchFatal(const std::string& message) {
    throw std::runtime_error(message);
}

// The real plot window, open on a headless 640 x 480 toolkit with the shipped fonts and icon
// files, fed position packets through the packet dispatch as the link hands them over.
class WindowBench {
  public:
    explicit WindowBench(int maxStore) {
        ToolkitOptions options;
        options.display = DisplayKind::HEADLESS;
        toolkit_ = std::make_unique<Toolkit>(options);
        toolkit_->start();
        for (const char* name : {"zt.fnt", "zt2.fnt"})
            installFont(name);
        widgets_ = std::make_unique<Widgets>(*toolkit_);
        windows_ = std::make_unique<WindowManager>(*widgets_, colours_, benchFatal);
        windows_->recordScreenSize();
        dispatch_ = std::make_unique<PacketDispatch>();
        PlotSettings s;
        s.LatCenter = CENTRE_LAT;
        s.LonCenter = CENTRE_LON;
        s.LatWidth = VIEW_HEIGHT;
        s.LonWidth = VIEW_WIDTH;
        s.MaxStore = maxStore;
        s.AutoTrack = 100; // tested on every report; the wandering track stays well inside
        settings_.setPlotSettings(s, Redraw::NO);
        plot_ =
            std::make_unique<PlotWindow>(*windows_, *dispatch_, settings_, controls_, benchFatal);
        item_.enabled = true;
        plot_->open(item_);
    }

    // The i-th fix of a track wandering a few tens of metres around the view centre.
    void sendPosition(int i) {
        const double lat = CENTRE_LAT + 50 * DEGREES_PER_METRE * std::sin(i * 0.011);
        const double lon = CENTRE_LON + 60 * DEGREES_PER_METRE * std::cos(i * 0.007) /
                                            std::cos(CENTRE_LAT * DEG_TO_RAD);
        const double radians[2] = {lat * DEG_TO_RAD, lon * DEG_TO_RAD};
        std::memcpy(&frame_[3], radians, sizeof radians);
        dispatch_->dispatchPacket(idByte(PacketId::position), frame_);
    }

    // Fixes past the store's size, so that it is full and the oldest have gone.
    void fillStore() {
        for (int i = 0; i < FULL_STORE + 100; ++i)
            sendPosition(i);
    }

    // The whole window drawn again, as the window layer asks for it after a zoom or a scroll.
    void fullRedraw() { plot_->frame(); }

    PlotWindow& plot() { return *plot_; }
    PlotSettingsOwner& settings() { return settings_; }
    // A click on the statistics strip's mode box, as a user switches the mode.
    void clickModeBox() {
        const Rect& box = plot_->layout().strip.modeBox;
        WindowRecord& win = *plot_->record();
        plot_->click(
            pointSet((box.left + box.right) / 2 + win.x, (box.top + box.bottom) / 2 + win.y));
    }

  private:
    void installFont(const char* name) {
        const std::optional<std::string> path = searchDataFile(name);
        if (!path)
            benchFatal(std::string("cannot find ") + name);
        std::ifstream in(*path, std::ios::binary);
        const std::vector<std::uint8_t> block((std::istreambuf_iterator<char>(in)), {});
        std::string error;
        if (toolkit_->installFont(block, error) <= 0)
            benchFatal(name + (": " + error));
    }

    ColourPreferences colours_;
    std::unique_ptr<Toolkit> toolkit_;
    std::unique_ptr<Widgets> widgets_;
    std::unique_ptr<WindowManager> windows_;
    std::unique_ptr<PacketDispatch> dispatch_;
    PlotSettingsOwner settings_;
    BenchControls controls_;
    std::unique_ptr<PlotWindow> plot_;
    MenuItem item_;
    RxFrame frame_{};
};

// The full redraw of the window with a full store of 1,926 reports: frame, decorations, buttons,
// scroll bars, grid, rings, labels, every report and the statistics.
void BM_WindowFullRedraw(benchmark::State& state) {
    WindowBench bench(FULL_STORE);
    bench.fillStore();
    if (bench.plot().store().count() != FULL_STORE)
        state.SkipWithError("the store is not full");
    for (auto _ : state)
        bench.fullRedraw();
}
BENCHMARK(BM_WindowFullRedraw)->Unit(benchmark::kMicrosecond);

// The same after some zoom-ins in a row, up to fifty: the rings grow past the screen and then
// past the 16-bit range, to which they and the far reports are held.
void BM_WindowFullRedrawZoomedIn(benchmark::State& state) {
    WindowBench bench(FULL_STORE);
    bench.fillStore();
    PlotSettings s = bench.settings().getPlotSettings();
    for (int i = 0; i < state.range(0); ++i)
        zoomInLatLon(s);
    bench.settings().setPlotSettings(s, Redraw::NO);
    for (auto _ : state)
        bench.fullRedraw();
}
BENCHMARK(BM_WindowFullRedrawZoomedIn)->DenseRange(5, 50, 5)->Unit(benchmark::kMicrosecond);

// One position packet into a full store: the report stored, the previous and new markers
// drawn, the statistics refreshed, AutoTrack tested.
void BM_WindowAddReport(benchmark::State& state) {
    WindowBench bench(FULL_STORE);
    int i = 0;
    for (; i < FULL_STORE; ++i)
        bench.sendPosition(i);
    const double centre = bench.settings().getPlotSettings().LatCenter;
    for (auto _ : state)
        bench.sendPosition(i++);
    if (bench.plot().statistics().fixCount != static_cast<std::uint32_t>(i))
        state.SkipWithError("a report was lost");
    if (bench.settings().getPlotSettings().LatCenter != centre)
        state.SkipWithError("AutoTrack re-centred the plot: a full redraw was timed");
}
BENCHMARK(BM_WindowAddReport)->Unit(benchmark::kMicrosecond);

// One round of the accuracy figures of an 864,000-fix session, step by step as the idle passes
// take it: the longest step is the most a pass spends on it.
void BM_AccuracyRoundSteps(benchmark::State& state) {
    PositionStatistics stats;
    for (int i = 0; i < 864000; ++i)
        accumulate(stats, CENTRE_LAT + 1e-5 * std::sin(i * 0.37),
                   CENTRE_LON + 1e-5 * std::cos(i * 0.11), 20.0);
    AccuracyJob job;
    double longest = 0.0;
    for (auto _ : state) {
        job.start(stats);
        for (bool done = false; !done;) {
            const auto start = std::chrono::steady_clock::now();
            done = job.advance(stats);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            longest = std::max(longest, took.count());
        }
    }
    state.counters["longest_step_ms"] = longest;
}
BENCHMARK(BM_AccuracyRoundSteps)->Unit(benchmark::kMillisecond);

// The resident memory of the process in megabytes.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// The full redraw of a long session's whole store: 10,000, 100,000 and 1,000,000 reports, the
// track wandering over the view so that many of them share pixels, as a day's fixes do.
void BM_WindowFullRedrawLongSession(benchmark::State& state) {
    const int reports = static_cast<int>(state.range(0));
    WindowBench bench(reports);
    for (int i = 0; i < reports; ++i)
        bench.sendPosition(i);
    if (bench.plot().store().count() != reports)
        state.SkipWithError("the store does not hold every report");
    for (auto _ : state)
        bench.fullRedraw();
}
BENCHMARK(BM_WindowFullRedrawLongSession)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// Live fixes late in a day at ten fixes a second (864,000 fixes, all of them kept), with the
// statistics strip in its accuracy mode: the mean and the longest insertion, and the memory of
// the process at the end. A pass of the wait loops does at most one insertion and one step of
// a round of the figures (BM_AccuracyRoundSteps).
void BM_WindowLiveFixLongSession(benchmark::State& state) {
    constexpr int SESSION = 864000;
    WindowBench bench(SESSION + 100000);
    bench.clickModeBox();
    bench.clickModeBox(); // the accuracy mode
    int fix = 0;
    for (; fix < SESSION; ++fix)
        bench.sendPosition(fix);
    double longest = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench.sendPosition(fix++);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        longest = std::max(longest, took.count());
    }
    state.counters["longest_ms"] = longest;
    state.counters["memory_MB"] = residentMegabytes();
    if (bench.plot().statistics().statMode != STAT_ACCURACY)
        state.SkipWithError("the strip is not in its accuracy mode");
}
BENCHMARK(BM_WindowLiveFixLongSession)->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace
} // namespace zt
