#pragma once

#include "link/packet_dispatch.h"
#include "platform/toolkit/input/event_loop.h"
#include "platform/toolkit/widgets/icon_buttons.h"
#include "platform/toolkit/widgets/icon_file.h"
#include "platform/toolkit/widgets/scroll_bar.h"
#include "plot/accuracy_figures.h"
#include "plot/occupancy_grid.h"
#include "plot/plot_buttons.h"
#include "plot/plot_drawing.h"
#include "plot/plot_layout.h"
#include "plot/plot_settings.h"
#include "plot/pointer_tools.h"
#include "plot/report_store.h"
#include "screen/program_window.h"
#include "screen/window_manager.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zt {

// What the plot's buttons reach outside the plot: the receiver link's run and replay controls,
// the Status window and the configured truth position.
class PlotControls {
  public:
    virtual ~PlotControls() = default;
    virtual bool running() const = 0;    // a replay or live run is going
    virtual bool replayMode() const = 0; // the link replays a log (the speed buttons work)
    // Moves the replay speed one step; false when the index would leave 0..9.
    virtual bool stepThrottle(int delta) = 0;
    virtual void go() = 0;
    virtual void stop() = 0;
    virtual void singleStep() = 0;
    virtual void refreshStatus() = 0;
    virtual GeoPosition truthPosition() const = 0;
    // Whether a truth position was given (one at 0 degrees north and east counts as none).
    virtual bool hasTruth() const = 0;
    // The number of the link's session (it changes with every opening of the link), which
    // tells the plot which fix is a session's first.
    virtual std::uint32_t session() const = 0;
};

// The "Lat-Lon Plot" window: the report store drawn on the latitude-longitude plot and the
// altitude plot, its buttons, scroll bars, statistics strip and pointer tools.
class PlotWindow final : public ProgramWindow {
  public:
    using Fatal = std::function<void(const std::string& message)>;

    PlotWindow(WindowManager& windows, PacketDispatch& dispatch, PlotSettingsOwner& settings,
               PlotControls& controls, Fatal fatal);
    ~PlotWindow() override;
    PlotWindow(const PlotWindow&) = delete;
    PlotWindow& operator=(const PlotWindow&) = delete;

    // The View menu's "Lat-Lon-Alt": opens the window (creating it the first time), or brings
    // it to the front when it is open under another; answers 1.
    int open(MenuItem& item) override;
    void close() override;
    // A position arrived: the report stored and drawn, then AutoTrack.
    void update(const AnnouncedRecord& record) override;
    // What lay under another window shows the plot as it was then, without the reports drawn
    // since: the window is drawn anew.
    void redraw(const Rect& area) override;
    // Restart: as Erase.
    void restart() override { eraseStore(); }
    // The frame and the plot drawn anew (a zoom of the window).
    void frame() override;
    // A mouse press at a screen point inside the window (a tool that tracks takes its own
    // first), and the release of one it took, which ends a tool's drag.
    void click(Point screenPoint) override;
    void release(Point screenPoint) override;

    // The full redraw: the view clamped, the layout, the grid, rings and labels, every report,
    // the statistics.
    void redrawPlot();
    // Erase and Restart: the store and the statistics emptied, the plot redrawn.
    void eraseStore();
    // The buttons again, enabled as the run now allows (Go and Stop change it).
    void redrawButtons();

    // The View menu's plot commands; each answers 1.
    int viewFind() { return clickButton(BUTTON_FIND); }
    int viewTruth() { return clickButton(BUTTON_TRUTH); }
    int viewZoomIn() { return clickButton(BUTTON_ZOOM_IN); }
    int viewZoomOut() { return clickButton(BUTTON_ZOOM_OUT); }
    int viewErase() {
        eraseStore();
        return 1;
    }

    bool isOpen() const { return record_ && record_->open; }
    WindowRecord* record() { return record_; }
    const PlotView& view() const { return view_; }
    const PlotLayout& layout() const { return layout_; }
    const IconButtonColumn& latLonButtons() const { return latLonButtons_; }
    const ScrollBar& scrollBar(PlotScrollBar bar) const {
        return bar == PlotScrollBar::LONGITUDE  ? longitudeBar_
               : bar == PlotScrollBar::LATITUDE ? latitudeBar_
                                                : altitudeBar_;
    }
    ReportStore& store() { return store_; }
    PositionStatistics& statistics() { return statistics_; }

  private:
    class Surface;
    enum class Tool { NONE, READOUT, DISTANCE, ZOOM_BOX };

    Painter& painter();
    Toolkit& toolkit();
    const ColourPreferences& colours() const { return windows_.colours(); }
    bool hasAltitudePlot() const { return !noAltitudePlot_; }

    void loadIcons();
    void firstOpening();
    void layOutAndDecorate(WindowRecord& win);
    void setMinimumWindowSize(WindowRecord& win);
    void drawTitleZoomBox(WindowRecord& win);
    void placeScrollBars(bool first);
    void drawButtons();
    void drawSeparator(WindowRecord& win);
    void drawBand(WindowRecord& win);
    void drawStatisticsStrip();
    void refreshStatisticsValues();
    // The strip's accuracy figures brought up to the statistics: at once for a short session,
    // else in rounds over the passes of the wait loops that follow.
    static constexpr std::uint32_t ACCURACY_AT_EVERY_FIX = 4096;
    static constexpr std::int64_t ACCURACY_ROUND_MS = 10000;
    bool accuracyPending() const;
    void updateAccuracy();
    void updateAccuracyTimer();
    void advanceAccuracy();
    std::optional<GeoPosition> truth() const;
    void addReport(WindowRecord& win, const AnnouncedPosition& position);

    enum class FlashEnd { NOW, WHEN_DUE };
    // The first fix of a session, when the view cannot show it.
    bool firstFixOutsideView(const ReportAdded& added);
    void findFromLink();
    void endFindFlash(FlashEnd when);
    // The tools' timer runs while a tool tracks; the flash's until the flash of Find ends.
    void updateToolTimer();
    void toolTimerDue();
    void startFlashTimer();

    int clickButton(int button);
    bool routeLatLonButton(int index);
    bool latLonButtonAction(int button);
    bool routeAltitudeButton(int index);
    bool routeScrollBars(Point p);
    void flashModeBox();
    void applySettings(const PlotSettings& s);

    void switchTool(Tool tool, bool on);
    // Draws the tools' exclusive-or drawings on screen once more: off if they were on, on
    // again if they were just taken off.
    void toggleToolDrawings(PlotSurface& surface);
    void removeReadout();
    // The tool that tracks, given the pointer (window coordinates) and a mouse event or none;
    // answers whether it took the event.
    bool trackTools(Point p, ToolEvent event);
    void trackReadout(Point p);
    bool trackDistance(Point p, ToolEvent event);
    bool trackZoomBox(Point p, ToolEvent event);
    // A screen point in window coordinates.
    Point inWindow(Point screenPoint) const;
    ToolFont toolFont();

    WindowManager& windows_;
    PacketDispatch& dispatch_;
    PlotSettingsOwner& settings_;
    PlotControls& controls_;
    Fatal fatal_;
    WindowRecord* record_ = nullptr;

    IconFile windowIcons_; // zt_vll1.icn: the resize box and the statistics modes
    IconFile buttonIcons_; // zt_vll2.icn: the buttons
    PositionStatistics statistics_;
    AccuracyJob accuracy_;
    std::optional<std::int64_t> accuracyRoundStarted_; // the millisecond the last round began
    ReportStore store_{statistics_};
    OccupancyGrid grid_;
    PlotView view_;
    PlotLayout layout_;
    PlotLayoutSizes sizes_;
    PlotFonts fonts_;
    bool noAltitudePlot_ = false;
    bool firstOpening_ = true;
    bool laidOut_ = false;

    IconButtonColumn latLonButtons_;
    IconButtonColumn altitudeButtons_;
    ScrollBar longitudeBar_, latitudeBar_, altitudeBar_;

    Tool tracking_ = Tool::NONE;
    std::optional<std::int64_t> findFlashEnds_; // the tick the link's flash of Find ends at
    TimerId toolTimer_ = 0;
    TimerId flashTimer_ = 0;
    TimerId accuracyTimer_ = 0;
    std::optional<std::int64_t> accuracyTimerDue_; // the millisecond it is due at
    std::uint32_t fixSession_ = 0;                 // the session whose first fix has come
    CursorReadout readout_;
    DistanceTool distance_;
    ZoomBoxTool zoomBox_;
};

} // namespace zt
