#include "plot/plot_window.h"

#include "platform/toolkit/widgets/menu_bar.h"
#include "platform/toolkit/widgets/widgets.h"
#include "screen/window_specs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace zt {

namespace {

constexpr int BLACK = 0;
constexpr int WHITE = 15;
constexpr int FLASH_TICKS = 3;
// How often a tool that tracks looks at the pointer: often enough that its drawing follows the
// pointer closely.
constexpr std::int64_t TOOL_LOOK_MS = 2;

Point centreOf(const Rect& r) {
    return pointSet((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

} // namespace

// The plot's drawing through the window layer: markers under another window are skipped and
// labels go through its text operation, which keeps them off pop-ups and covering windows.
class PlotWindow::Surface : public PlotSurface {
  public:
    Surface(WindowManager& windows, WindowRecord& win) : windows_(windows), win_(win) {}
    Painter& painter() override { return windows_.widgets().painter(); }
    bool covered(const Rect& r) override {
        Rect inContent = r;
        rectOffset(inContent, -win_.content.left, -win_.content.top);
        return !windows_.windowContentClear(win_, inContent);
    }
    void drawLabel(int x, int y, std::string_view text) override {
        windows_.windowDrawTextPx(win_, x, y, text, TextFace::STANDARD);
    }

  private:
    WindowManager& windows_;
    WindowRecord& win_;
};

Painter& PlotWindow::painter() {
    return windows_.widgets().painter();
}
Toolkit& PlotWindow::toolkit() {
    return windows_.widgets().toolkit();
}

PlotWindow::PlotWindow(WindowManager& windows, PacketDispatch& dispatch,
                       PlotSettingsOwner& settings, PlotControls& controls, Fatal fatal)
    : windows_(windows), dispatch_(dispatch), settings_(settings), controls_(controls),
      fatal_(std::move(fatal)) {
    // The Plot options dialog hands in new settings with a redraw.
    settings_.setRedrawHandler([this] { redrawPlot(); });
}

PlotWindow::~PlotWindow() {
    toolkit().cancelTimer(toolTimer_);
    toolkit().cancelTimer(flashTimer_);
    toolkit().cancelTimer(accuracyTimer_);
}

void PlotWindow::loadIcons() {
    const std::pair<IconFile*, const char*> files[] = {{&windowIcons_, "zt_vll1.icn"},
                                                       {&buttonIcons_, "zt_vll2.icn"}};
    const char* messages[] = {"Place ZT_VLL1.ICN in your PATH", "Place ZT_VLL2.ICN in your PATH"};
    for (int i = 0; i < 2; ++i) {
        std::string error;
        std::optional<IconFile> icons = IconFile::load(files[i].second, error);
        if (!icons) {
            std::fprintf(stderr, "%s\n", error.c_str());
            fatal_(messages[i]);
            return;
        }
        *files[i].first = std::move(*icons);
    }
}

int PlotWindow::open(MenuItem& item) {
    if (record_ && record_->open) {
        // Open under another window: its View item brings it to the front, store and all.
        windows_.windowBringToFront(*record_);
        item.enabled = false;
        return 1;
    }
    loadIcons();
    if (store_.openStore(settings_.getPlotSettings().MaxStore) != 0) {
        fatal_(STORE_NO_MEMORY_MESSAGE);
        return 1;
    }
    if (firstOpening_)
        firstOpening();
    WindowRecord& win = *record_;
    win.viewItem = &item;
    if (!win.open) {
        windows_.widgets().windows().show(win.id, win.x, win.y);
        win.coveredCount = 0; // shown, it lies over every other window
        win.open = win.drawn = true;
        windows_.windowsComputeCovered();
        frame();
        item.enabled = false;
    }
    firstOpening_ = false;
    return 1;
}

void PlotWindow::firstOpening() {
    Toolkit& kit = toolkit();
    noAltitudePlot_ = kit.screenHeight() < 480;
    record_ = &windows_.windowCreate(plotWindowSpec(), *this);
    WindowRecord& win = *record_;
    dispatch_.subscribe([this](const AnnouncedRecord& record) {
        if (std::holds_alternative<AnnouncedPosition>(record))
            windows_.updateWindow(*record_, record);
    });
    win.hasZoomBox = true;
    win.zoomed = false;
    // The buttons' border is one pixel thinner than the toolkit's own, for every icon button
    // drawn from now on.
    IconButtonRecord& record = windows_.widgets().iconButtonRecord();
    record.borderWidth -= 1;
    sizes_.m = record.borderWidth;
    latLonButtons_ = IconButtonColumn(buttonIcons_, 1, LAT_LON_BUTTONS, record);
    altitudeButtons_ = IconButtonColumn(buttonIcons_, 1, ALTITUDE_BUTTONS, record);
    for (IconButtonColumn* column : {&latLonButtons_, &altitudeButtons_})
        rectInset(column->rect(), 1, 1);
    clearStatistics(statistics_);
}

void PlotWindow::close() {
    WindowRecord& win = *record_;
    if (win.open) {
        endFindFlash(FlashEnd::NOW);
        switchTool(tracking_, false);
        // The tools are off now: reopened, the window shows none of their buttons latched.
        for (const int button : {BUTTON_READOUT, BUTTON_DISTANCE, BUTTON_ZOOM_BOX})
            latLonButtons_.button(button - 1).inverted = false;
        latLonButtons_.hide();
        altitudeButtons_.hide();
        windows_.widgets().windows().hide(win.id);
    }
    windowIcons_ = IconFile{};
    buttonIcons_ = IconFile{};
    store_.closeStore();
    win.open = win.drawn = false;
    if (win.viewItem)
        win.viewItem->enabled = true;
}

void PlotWindow::frame() {
    windows_.windowDrawFrame(*record_);
    redrawPlot();
}

void PlotWindow::redraw(const Rect& area) {
    (void)area; // the reports lie everywhere: the whole window is drawn
    frame();
}

void PlotWindow::redrawPlot() {
    if (!isOpen())
        return;
    WindowRecord& win = *record_;
    PlotSettings s = settings_.getPlotSettings();
    computeView(s, view_);
    settings_.setPlotSettings(s, Redraw::NO);

    ContextGuard context(windows_.contexts(), win.id);
    layOutAndDecorate(win);
    Surface surface(windows_, win);
    const std::optional<GeoPosition> truthShown = truth();
    const std::optional<GeoPosition> ringCentre =
        s.ringsOnTruth ? truthShown : std::optional<GeoPosition>();
    drawLatLonBackdrop(surface, s, view_, colours(), fonts_, windows_.lineSpacing(), sizes_.m,
                       ringCentre);
    if (hasAltitudePlot())
        drawAltitudeBackdrop(surface, s, view_, colours(), fonts_, win.content.left);
    drawStoredReports(surface, store_, s, view_, layout_.plotsRect, hasAltitudePlot(), colours(),
                      &grid_);
    if (truthShown)
        drawTruthMarker(surface, s, view_, *truthShown, colours());
    refreshStatisticsValues();
    // The redraw has painted over whatever the tools had drawn.
    readout_.forgetDrawing();
    distance_.forgetDrawing();
    zoomBox_.forgetDrawing();
}

void PlotWindow::layOutAndDecorate(WindowRecord& win) {
    Painter& p = painter();
    drawTitleZoomBox(win);
    const bool first = !laidOut_;
    if (laidOut_) {
        latLonButtons_.hide();
        altitudeButtons_.hide();
        p.setBackColour(colours().eachwinbcolor);
        p.eraseRect(win.content);
    }
    laidOut_ = true;

    sizes_.w1 = windowIcons_.width();
    sizes_.h1 = windowIcons_.height();
    sizes_.w2 = buttonIcons_.width();
    p.selectFont(fonts_.standard);
    sizes_.charHeight = p.cellHeight();
    p.selectFont(fonts_.small);
    sizes_.smallCharWidth = p.cellWidth();
    sizes_.latLonShare = settings_.getPlotSettings().latLonShare;
    sizes_.noAltitudePlot = noAltitudePlot_;
    sizes_.statMode = statistics_.statMode;
    layout_ = layOutPlotWindow(view_, win.content, sizes_);

    if (first)
        setMinimumWindowSize(win);
    drawStatisticsStrip();
    placeScrollBars(first);
    windowIcons_.draw(p, 1, layout_.resizeBox.left, layout_.resizeBox.top);
    drawButtons();
    drawSeparator(win);
    drawBand(win);
}

// The smallest size the user can give the window: its first size less 7 characters across and
// 3 character heights down, but never so small that a scroll bar is left too short to page (the
// longitude bar beside the statistics strip would be gone altogether). Each bar loses at most
// what the window loses.
void PlotWindow::setMinimumWindowSize(WindowRecord& win) {
    const CellMetrics& cells = windows_.metrics();
    const auto spare = [](const Rect& bar, bool vertical) {
        const int length = vertical ? bar.bottom - bar.top + 1 : bar.right - bar.left + 1;
        return std::max(0, length - MIN_SCROLL_BAR_LENGTH);
    };
    int spareHeight = spare(layout_.latitudeBar, true);
    if (hasAltitudePlot())
        spareHeight = std::min(spareHeight, spare(layout_.altitudeBar, true));
    const int spareWidth = spare(layout_.longitudeBar, false);
    windows_.widgets().windows().setMinimumSize(
        win.id, win.width - std::min(7 * cells.charW, spareWidth),
        win.height - std::min(3 * cells.charH, spareHeight));
}

void PlotWindow::drawTitleZoomBox(WindowRecord& win) {
    Painter& p = painter();
    StateGuard guard(p);
    const TitleZoomBox box = titleZoomBox(win.titleBar);
    win.zoomBox = box.area;
    p.setBackColour(win.titleColour);
    p.eraseRect(box.area);
    for (const auto& [colour, shift] : {std::pair{BLACK, 0}, std::pair{WHITE, 1}}) {
        p.setPenColour(colour);
        for (Rect frame : {box.outer, box.inner}) {
            rectOffset(frame, shift, shift);
            p.frameRect(frame);
        }
    }
}

void PlotWindow::placeScrollBars(bool first) {
    Painter& p = painter();
    const auto lay = [&](ScrollBar& bar, const Rect& rect, int breadth,
                         ScrollBar::Orientation orientation) {
        if (first)
            bar = ScrollBar(rect, breadth, orientation);
        else
            bar.place(rect, breadth);
    };
    lay(longitudeBar_, layout_.longitudeBar, layout_.horizontalBreadth,
        ScrollBar::Orientation::HORIZONTAL);
    const Rect& lonTrough = longitudeBar_.trough();
    const ThumbSpan lon = longitudeThumb(view_, lonTrough.left, lonTrough.right, sizes_.w1 + 4);
    longitudeBar_.setThumb(rectSet(lon.low, lonTrough.top, lon.high, lonTrough.bottom));
    longitudeBar_.draw(p);

    lay(latitudeBar_, layout_.latitudeBar, layout_.verticalBreadth,
        ScrollBar::Orientation::VERTICAL);
    const Rect& latTrough = latitudeBar_.trough();
    const ThumbSpan lat = latitudeThumb(view_, latTrough.top, latTrough.bottom, sizes_.h1 + 4);
    latitudeBar_.setThumb(rectSet(latTrough.left, lat.low, latTrough.right, lat.high));
    latitudeBar_.draw(p);

    if (!hasAltitudePlot())
        return;
    lay(altitudeBar_, layout_.altitudeBar, layout_.verticalBreadth,
        ScrollBar::Orientation::VERTICAL);
    const Rect& altTrough = altitudeBar_.trough();
    const ThumbSpan alt = altitudeThumb(altTrough.top, altTrough.bottom, sizes_.h1 + 4);
    altitudeBar_.setThumb(rectSet(altTrough.left, alt.low, altTrough.right, alt.high));
    altitudeBar_.draw(p);
}

void PlotWindow::drawButtons() {
    Painter& p = painter();
    p.selectFont(fonts_.standard);
    latLonButtons_.show(layout_.latLonButtons.x, layout_.latLonButtons.y);
    const bool running = controls_.running();
    const bool replay = controls_.replayMode();
    for (int i = 0; i < latLonButtons_.count(); ++i)
        latLonButtons_.button(i).enabled = latLonButtonEnabled(i + 1, running, replay);
    latLonButtons_.drawAll(p);
    if (hasAltitudePlot()) {
        altitudeButtons_.show(layout_.altitudeButtons.x, layout_.altitudeButtons.y);
        altitudeButtons_.drawAll(p);
    }
}

void PlotWindow::drawSeparator(WindowRecord& win) {
    Painter& p = painter();
    const Separator separator = buttonSeparator(win.content, latLonButtons_.rect(), sizes_.m);
    const int colours[] = {BLACK, WHITE, BLACK};
    for (int i = 0; i < 3; ++i) {
        p.setPenColour(colours[i]);
        p.moveTo(separator.x + i, separator.top);
        p.lineTo(separator.x + i, separator.bottom);
    }
}

void PlotWindow::redrawButtons() {
    if (!isOpen() || !laidOut_)
        return;
    ContextGuard context(windows_.contexts(), record_->id);
    drawButtons(); // the separator and the band across it stay as they are
}

void PlotWindow::drawBand(WindowRecord& win) {
    if (!hasAltitudePlot())
        return;
    Painter& p = painter();
    for (std::size_t i = 0; i < layout_.bandRows.size(); ++i) {
        p.setPenColour(BAND_COLOURS[i]);
        p.moveTo(win.content.left, layout_.bandRows[i]);
        p.lineTo(win.content.right, layout_.bandRows[i]);
    }
}

void PlotWindow::drawStatisticsStrip() {
    Surface surface(windows_, *record_);
    drawStatisticsFields(surface, layout_.strip, statistics_.statMode, colours(), fonts_);
    windowIcons_.draw(painter(), statistics_.statMode, layout_.strip.modeBox.left,
                      layout_.strip.modeBox.top);
}

void PlotWindow::refreshStatisticsValues() {
    Surface surface(windows_, *record_);
    drawStatisticsValues(surface, statistics_, accuracy_.figures(), truth(), layout_.strip,
                         colours(), fonts_);
}

std::optional<GeoPosition> PlotWindow::truth() const {
    if (!controls_.hasTruth())
        return std::nullopt;
    return controls_.truthPosition();
}

bool PlotWindow::accuracyPending() const {
    return statistics_.statMode == STAT_ACCURACY &&
           (accuracy_.busy() || accuracy_.figures().count != statistics_.fixCount);
}

// A short session's figures are found at every fix; a long one's in rounds, a step at each
// pass of the wait loops, a round at most every ACCURACY_ROUND_MS: over hundreds of thousands of
// fixes they move little from one fix to the next, and the strip says how many fixes they cover.
void PlotWindow::updateAccuracy() {
    if (accuracyPending() && !accuracy_.busy()) {
        if (statistics_.fixCount <= ACCURACY_AT_EVERY_FIX) {
            accuracy_.start(statistics_);
            while (!accuracy_.advance(statistics_)) {
            }
        } else if (const std::int64_t now = toolkit().milliseconds();
                   !accuracyRoundStarted_ || now - *accuracyRoundStarted_ >= ACCURACY_ROUND_MS) {
            accuracyRoundStarted_ = now;
            accuracy_.start(statistics_);
        }
    }
    updateAccuracyTimer();
}

// One timer while the figures are behind the fixes: due at once while a round is under way, at
// the next round's time while one waits.
void PlotWindow::updateAccuracyTimer() {
    Toolkit& kit = toolkit();
    const std::optional<std::int64_t> due =
        !accuracyPending() ? std::nullopt
        : accuracy_.busy() || !accuracyRoundStarted_
            ? std::optional(kit.milliseconds())
            : std::optional(*accuracyRoundStarted_ + ACCURACY_ROUND_MS);
    // Asked after every fix: the timer changes only when its time does.
    if (accuracyTimer_ != 0 && due == accuracyTimerDue_)
        return;
    kit.cancelTimer(accuracyTimer_);
    accuracyTimer_ = 0;
    accuracyTimerDue_ = due;
    if (!due)
        return;
    accuracyTimer_ = kit.startTimer(*due, [this] {
        accuracyTimer_ = 0;
        advanceAccuracy();
    });
}

// One step of a long session's round; once its figures are found, the strip shows them.
void PlotWindow::advanceAccuracy() {
    if (accuracy_.busy() && accuracy_.advance(statistics_) && isOpen() && laidOut_ &&
        statistics_.statMode == STAT_ACCURACY) {
        ContextGuard context(windows_.contexts(), record_->id);
        refreshStatisticsValues();
    }
    updateAccuracy();
}

void PlotWindow::update(const AnnouncedRecord& record) {
    if (const auto* position = std::get_if<AnnouncedPosition>(&record))
        addReport(*record_, *position);
}

void PlotWindow::addReport(WindowRecord& win, const AnnouncedPosition& position) {
    if (!win.open || !win.drawn)
        return;
    const PlotSettings s = settings_.getPlotSettings();
    const ReportAltitude altitude =
        position.altitudeGiven ? ReportAltitude::GIVEN : ReportAltitude::NONE;
    std::optional<ReportAdded> added =
        store_.addReport(position.record, s, view_, hasAltitudePlot(), altitude);
    if (!added)
        return;
    {
        ContextGuard context(windows_.contexts(), win.id);
        Surface surface(windows_, win);
        // A marker drawn over a tool's exclusive-or drawing would be spoilt when that drawing
        // is taken off: the drawings come off first and go back over the markers.
        toggleToolDrawings(surface);
        drawAddedReport(surface, *added, layout_.plotsRect, colours());
        // The truth stays in sight over the fixes that gather round it.
        if (const std::optional<GeoPosition> truthShown = truth())
            drawTruthMarker(surface, s, view_, *truthShown, colours());
        toggleToolDrawings(surface);
        if (added->fixAccumulated) {
            updateAccuracy();
            refreshStatisticsValues();
        }
    }
    // A view left on another place (a ZT.INI made for somewhere else) would show none of the
    // session's fixes: its first one brings the view to it, as Find does, unless AutoTrack
    // re-centres on it anyway, keeping the widths as it always does. After that only AutoTrack
    // moves the view, or the user.
    const bool firstOutside = firstFixOutsideView(*added);
    const PositionReport& newest = *added->newest.report;
    if (autoTrack(s, view_, newest.pixelX, newest.pixelY) || firstOutside)
        findFromLink();
}

bool PlotWindow::firstFixOutsideView(const ReportAdded& added) {
    if (added.newest.report->valid == 0 || fixSession_ == controls_.session())
        return false;
    fixSession_ = controls_.session();
    return !added.newest.placement.latLonMarker;
}

// The Find that the link's reports ask for (AutoTrack's, or the first fix's) is a click on the
// Find button, as the View menu's, but it comes from inside the link's pass: a flash that
// waited its three ticks there would hold the link, and a fast replay would stand still at
// every re-centre. The button is inverted and stays so through the redraw, and a timer turns
// it back once the ticks have passed.
void PlotWindow::findFromLink() {
    const int index = BUTTON_FIND - 1;
    {
        ContextGuard context(windows_.contexts(), record_->id);
        if (!findFlashEnds_)
            latLonButtons_.invertButton(painter(), index);
    }
    findFlashEnds_ = toolkit().ticks() + FLASH_TICKS;
    startFlashTimer();
    if (latLonButtonAction(BUTTON_FIND)) // AutoTrack's keeps the widths
        redrawPlot();
}

void PlotWindow::endFindFlash(FlashEnd when) {
    if (!findFlashEnds_ || (when == FlashEnd::WHEN_DUE && toolkit().ticks() < *findFlashEnds_))
        return;
    findFlashEnds_.reset();
    toolkit().cancelTimer(flashTimer_);
    flashTimer_ = 0;
    if (isOpen() && laidOut_) {
        ContextGuard context(windows_.contexts(), record_->id);
        latLonButtons_.invertButton(painter(), BUTTON_FIND - 1);
    } else {
        latLonButtons_.button(BUTTON_FIND - 1).inverted = false;
    }
}

// Due at the first millisecond of the tick the flash ends at, or the next one after it.
void PlotWindow::startFlashTimer() {
    Toolkit& kit = toolkit();
    kit.cancelTimer(flashTimer_);
    const auto tickStart = static_cast<std::int64_t>(
        std::ceil(static_cast<double>(*findFlashEnds_) * 1000.0 / TICKS_PER_SECOND));
    flashTimer_ = kit.startTimer(std::max(tickStart, kit.milliseconds() + 1), [this] {
        flashTimer_ = 0;
        endFindFlash(FlashEnd::WHEN_DUE);
        if (findFlashEnds_)
            startFlashTimer();
    });
}

// One timer while a tool tracks, none otherwise.
void PlotWindow::updateToolTimer() {
    Toolkit& kit = toolkit();
    if (tracking_ == Tool::NONE) {
        kit.cancelTimer(toolTimer_);
        toolTimer_ = 0;
    } else if (toolTimer_ == 0) {
        toolTimer_ = kit.startTimer(kit.milliseconds() + TOOL_LOOK_MS, [this] { toolTimerDue(); });
    }
}

// The tool follows the pointer; the timer comes again while a tool still tracks (the tracking
// may switch the tool off, a zoom to a box does).
void PlotWindow::toolTimerDue() {
    toolTimer_ = 0;
    if (isOpen())
        trackTools(inWindow(toolkit().pointer()), ToolEvent::NONE);
    updateToolTimer();
}

void PlotWindow::eraseStore() {
    store_.eraseStore();
    accuracy_.reset();
    accuracyRoundStarted_.reset();
    updateAccuracyTimer();
    redrawPlot();
}

int PlotWindow::clickButton(int button) {
    if (!isOpen())
        return 1;
    const WindowRecord& win = *record_;
    const Point centre = centreOf(latLonButtons_.button(button - 1).rect);
    click(pointSet(centre.x + win.x, centre.y + win.y));
    return 1;
}

Point PlotWindow::inWindow(Point screenPoint) const {
    return pointSet(screenPoint.x - record_->x, screenPoint.y - record_->y);
}

void PlotWindow::click(Point screenPoint) {
    WindowRecord& win = *record_;
    if (!win.open)
        return;
    const Point p = inWindow(screenPoint);
    // The distance and zoom-box tools take a press inside the Lat-Lon plot.
    if (trackTools(p, ToolEvent::MOUSE_PRESS))
        return;
    Windows& toolkitWindows = windows_.widgets().windows();
    if (rectContains(layout_.resizeBox, p)) {
        toolkitWindows.select(win.id, false);
        const Point centre = centreOf(layout_.resizeBox);
        toolkit().movePointer(centre.x + win.x, centre.y + win.y);
        toolkitWindows.resizeInteractively(win.id);
        windows_.windowDeriveGeometry(win);
        windows_.buildTitleBar(win);
        windows_.windowsComputeCovered();
        frame();
        return;
    }
    bool needsRedraw = false;
    {
        ContextGuard context(windows_.contexts(), win.id);
        if (const int i = latLonButtons_.buttonAt(p); i >= 0) {
            needsRedraw = routeLatLonButton(i);
        } else if (const int a = altitudeButtons_.buttonAt(p); hasAltitudePlot() && a >= 0) {
            needsRedraw = routeAltitudeButton(a);
        } else if (rectContains(layout_.strip.modeBox, p)) {
            flashModeBox();
            switchStatisticsMode(statistics_);
            sizes_.statMode = statistics_.statMode;
            layout_.strip = layOutStatisticsStrip(layout_.plotsRect, win.content.bottom, sizes_);
            accuracyRoundStarted_.reset(); // the mode just chosen shows the fixes at once
            updateAccuracy();
            drawStatisticsStrip();
            refreshStatisticsValues();
        } else {
            needsRedraw = routeScrollBars(p);
        }
    }
    if (needsRedraw)
        redrawPlot();
}

// The drag ends where the button comes up: the tool follows the pointer there first.
void PlotWindow::release(Point screenPoint) {
    if (!isOpen())
        return;
    const Point p = inWindow(screenPoint);
    trackTools(p, ToolEvent::NONE);
    trackTools(p, ToolEvent::MOUSE_RELEASE);
}

bool PlotWindow::routeLatLonButton(int index) {
    IconButtonColumn::Button& button = latLonButtons_.button(index);
    if (!button.enabled)
        return false;
    if (index == BUTTON_FIND - 1)
        endFindFlash(FlashEnd::NOW); // a click flashes the button from its normal look
    Painter& p = painter();
    latLonButtons_.invertButton(p, index);
    toolkit().waitTicks(FLASH_TICKS);
    const int number = index + 1;
    if (isToolButton(number)) {
        const Tool tool = number == BUTTON_READOUT    ? Tool::READOUT
                          : number == BUTTON_DISTANCE ? Tool::DISTANCE
                                                      : Tool::ZOOM_BOX;
        switchTool(tool, button.inverted);
        return tool == Tool::ZOOM_BOX && !button.inverted; // forgetting the box redraws
    }
    const bool redraw = latLonButtonAction(number);
    latLonButtons_.invertButton(p, index); // the momentary buttons come back
    return redraw;
}

bool PlotWindow::latLonButtonAction(int button) {
    PlotSettings s = settings_.getPlotSettings();
    bool redraw = false;
    switch (button) {
    case BUTTON_ZOOM_OUT:
        redraw = zoomOutLatLon(s);
        break;
    case BUTTON_ZOOM_IN:
        redraw = zoomInLatLon(s);
        break;
    case BUTTON_FIND:
        // Before the first report there is no position to find; the view stays where it is.
        if (!store_.hasLatestPosition()) {
            toolkit().beep();
            return false;
        }
        redraw = findReport(s, view_, store_.latestPosition(), toolkit().latestEvent().shift());
        break;
    case BUTTON_TRUTH:
        redraw = centreOnTruth(s, controls_.truthPosition());
        break;
    case BUTTON_SLOWER:
    case BUTTON_FASTER:
        if (controls_.stepThrottle(button == BUTTON_SLOWER ? -1 : 1))
            controls_.refreshStatus();
        else
            toolkit().beep();
        return false;
    case BUTTON_GO:
    case BUTTON_STOP:
        if (controls_.running() == (button == BUTTON_STOP)) {
            if (button == BUTTON_GO)
                controls_.go();
            else
                controls_.stop();
            drawButtons();
        }
        return false;
    case BUTTON_STEP:
        controls_.singleStep();
        return false;
    default:
        return false;
    }
    if (redraw)
        applySettings(s);
    return redraw;
}

bool PlotWindow::routeAltitudeButton(int index) {
    Painter& p = painter();
    altitudeButtons_.invertButton(p, index);
    toolkit().waitTicks(FLASH_TICKS);
    PlotSettings s = settings_.getPlotSettings();
    const bool redraw = index + 1 == BUTTON_ALT_ZOOM_OUT ? zoomOutAltitude(s) : zoomInAltitude(s);
    altitudeButtons_.invertButton(p, index);
    applySettings(s);
    return redraw;
}

bool PlotWindow::routeScrollBars(Point p) {
    const std::pair<ScrollBar*, PlotScrollBar> bars[] = {{&longitudeBar_, PlotScrollBar::LONGITUDE},
                                                         {&latitudeBar_, PlotScrollBar::LATITUDE},
                                                         {&altitudeBar_, PlotScrollBar::ALTITUDE}};
    for (const auto& [bar, kind] : bars) {
        if (kind == PlotScrollBar::ALTITUDE && !hasAltitudePlot())
            break;
        if (!rectContains(bar->rect(), p))
            continue;
        const ScrollBarPart part = hitScrollBar(kind, *bar, p);
        if (scrollPartFlashes(part)) {
            bar->invert(painter(), part);
            toolkit().waitTicks(FLASH_TICKS);
            bar->invert(painter(), part);
        }
        PlotSettings s = settings_.getPlotSettings();
        if (!scrollPlot(s, kind, part, bar->thumb(), p))
            return false;
        applySettings(s);
        return true;
    }
    return false;
}

void PlotWindow::flashModeBox() {
    Rect box = layout_.strip.modeBox;
    rectInset(box, -sizes_.m, -sizes_.m);
    painter().invertRect(box);
    toolkit().waitTicks(FLASH_TICKS);
    painter().invertRect(box);
}

void PlotWindow::applySettings(const PlotSettings& s) {
    settings_.setPlotSettings(s, Redraw::NO);
}

// One tool tracks at a time: switching a tool on makes it the one the tools' timer tracks in
// place of any other, switching any tool off stops the tracking (another tool's button may
// stay latched, as its own click left it).
void PlotWindow::switchTool(Tool tool, bool on) {
    if (tool == Tool::NONE)
        return;
    Toolkit& kit = toolkit();
    if (on) {
        // The readout's text would stay behind, frozen, once another tool tracks instead.
        if (tracking_ == Tool::READOUT && tool != Tool::READOUT)
            removeReadout();
        tracking_ = tool;
        kit.setPointerShape(tool == Tool::DISTANCE ? POINTER_CROSS : POINTER_CROSSHAIR);
        updateToolTimer();
        return;
    }
    tracking_ = Tool::NONE;
    kit.setPointerShape(POINTER_ARROW);
    updateToolTimer();
    if (!isOpen())
        return;
    ContextGuard context(windows_.contexts(), record_->id);
    Surface surface(windows_, *record_);
    painter().selectFont(fonts_.small);
    if (tool == Tool::READOUT) {
        removeReadout();
    } else if (tool == Tool::DISTANCE) {
        if (const auto shown = distance_.switchOff())
            drawDistanceBand(surface, *shown, view_.plotRect, colours());
    } else if (const auto shown = zoomBox_.switchOff()) {
        drawZoomBoxBand(surface, *shown, view_.plotRect, colours());
    }
}

void PlotWindow::toggleToolDrawings(PlotSurface& surface) {
    const auto& readout = readout_.shown();
    const auto& line = distance_.shown();
    const auto& box = zoomBox_.shown();
    if (!readout && !line && !box)
        return;
    painter().selectFont(fonts_.small);
    if (readout)
        drawReadout(surface, *readout, layout_.plotsRect, colours());
    if (line)
        drawDistanceBand(surface, *line, view_.plotRect, colours());
    if (box)
        drawZoomBoxBand(surface, *box, view_.plotRect, colours());
}

void PlotWindow::removeReadout() {
    const auto shown = readout_.switchOff();
    if (!shown || !isOpen())
        return;
    ContextGuard context(windows_.contexts(), record_->id);
    Surface surface(windows_, *record_);
    drawReadout(surface, *shown, layout_.plotsRect, colours());
}

bool PlotWindow::trackTools(Point p, ToolEvent event) {
    switch (tracking_) {
    case Tool::READOUT:
        if (event == ToolEvent::NONE)
            trackReadout(p);
        return false;
    case Tool::DISTANCE:
        return trackDistance(p, event);
    case Tool::ZOOM_BOX:
        return trackZoomBox(p, event);
    case Tool::NONE:
        break;
    }
    return false;
}

ToolFont PlotWindow::toolFont() {
    painter().selectFont(fonts_.small);
    return {painter().cellWidth(), painter().cellHeight(), windows_.lineSpacing()};
}

void PlotWindow::trackReadout(Point p) {
    ContextGuard context(windows_.contexts(), record_->id);
    const ToolFont font = toolFont();
    Surface surface(windows_, *record_);
    for (const ReadoutText& text :
         readout_.track(settings_.getPlotSettings(), view_, layout_.plotsRect, p, font))
        drawReadout(surface, text, layout_.plotsRect, colours());
}

bool PlotWindow::trackDistance(Point p, ToolEvent event) {
    ContextGuard context(windows_.contexts(), record_->id);
    const ToolFont font = toolFont();
    const ToolStep step = distance_.track(settings_.getPlotSettings(), view_, p, event, font);
    Surface surface(windows_, *record_);
    for (const RubberBand& band : step.draws)
        drawDistanceBand(surface, band, view_.plotRect, colours());
    return step.eventUsed;
}

bool PlotWindow::trackZoomBox(Point p, ToolEvent event) {
    ToolStep step;
    {
        ContextGuard context(windows_.contexts(), record_->id);
        const ToolFont font = toolFont();
        step = zoomBox_.track(settings_.getPlotSettings(), view_, p, event, font);
        Surface surface(windows_, *record_);
        for (const RubberBand& band : step.draws)
            drawZoomBoxBand(surface, band, view_.plotRect, colours());
    }
    if (!step.zoomTo)
        return step.eventUsed;
    PlotSettings s = settings_.getPlotSettings();
    if (!zoomToBox(s, *step.zoomTo)) {
        toolkit().beep(); // a box of no size would leave the plot without a scale
        return step.eventUsed;
    }
    applySettings(s);
    clickButton(BUTTON_ZOOM_BOX); // flashes the button, switches the tool off and redraws
    return step.eventUsed;
}

} // namespace zt
