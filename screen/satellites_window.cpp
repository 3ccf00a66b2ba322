/*
 * Lists the satellites in rows with a signal bar each, under counts of those used and seen, and
 * scrolls when the list is longer than the window. A record goes through keep, which rebuilds
 * listed_; drawValues then draws the lines from top_ on and places the scroll bar, and a click
 * changes top_ and asks for the same drawing. Texts are compared by the base class, but bars and
 * scroll bar are remembered here, in drawnBars_ and the scrollBar fields. Whatever may spoil the
 * pixels must call forgetDrawings before the base class draws.
 */
#include "screen/satellites_window.h"

#include "common/format_text.h"
#include "common/gnss_names.h"
#include "platform/toolkit/widgets/widgets.h"
#include "screen/window_specs.h"

#include <algorithm>
#include <string>

namespace zt {

namespace {

constexpr int COUNTS_ROW = 1;
// Row 2 holds the column headings.
constexpr int FIRST_LINE_ROW = 3;
constexpr ValueField USED_COUNT{COUNTS_ROW, 7, 4};
constexpr ValueField SEEN_COUNT{COUNTS_ROW, 18, 4};
// A line's fields, by column.
constexpr int SYSTEM_COL = 1;
constexpr int NUMBER_COL = 9;
constexpr int ELEVATION_COL = 13;
constexpr int AZIMUTH_COL = 18;
constexpr int SNR_COL = 23;
constexpr int BAR_COL = 27;
constexpr int BAR_CELLS = 10;
constexpr int USED_COL = 38;
// A signal of this strength fills the bar.
constexpr int FULL_BAR_SNR = 50;
// The scroll bar's breadth, in text cells.
constexpr int SCROLL_BAR_CELLS = 2;

// The braces refuse a narrowing conversion, so this compiles for unsigned types no wider than
// unsigned, as the %u formats need.
template <typename T> std::string numberOf(const std::optional<T>& value, const char* format) {
    return value ? formatText(format, unsigned{*value}) : std::string();
}

} // namespace

std::vector<LabelEntry> satellitesLabels() {
    return {{COUNTS_ROW, 1, "Used:"}, {COUNTS_ROW, 12, "Seen:"},  {2, SYSTEM_COL, "System"},
            {2, NUMBER_COL, "No."},   {2, ELEVATION_COL, "Elev"}, {2, AZIMUTH_COL, "Azim"},
            {2, SNR_COL, "SNR"},      {2, BAR_COL, "Signal"},     {2, USED_COL, "Used"}};
}

SatellitesWindow::SatellitesWindow(WindowManager& windows, PacketDispatch& dispatch)
    : DataWindow(windows, dispatch, satellitesWindowSpec(), satellitesLabels(),
                 ValuesOnOpen::ALWAYS) {}

// The list is rebuilt whole and may get shorter; top_ is left as it is until drawValues brings it
// into range.
void SatellitesWindow::keep(const AnnouncedRecord& record) {
    shown_.take(record);
    listed_ = inListOrder(shown_.sky());
}

// With 20 rows, rows 3 to 20 give 18 lines. The minimum of 1 keeps a page click moving in a very
// low window.
int SatellitesWindow::visibleLines() const {
    return std::max(1, spec().rows - FIRST_LINE_ROW + 1);
}

// The last top line that still fills the window: 25 satellites on 18 lines give 7, and a list that
// fits gives 0.
int SatellitesWindow::maxTop() const {
    return std::max(0, static_cast<int>(listed_.size()) - visibleLines());
}

void SatellitesWindow::drawValues(WindowRecord& win) {
    top_ = std::clamp(top_, 0, maxTop());
    const ColourPreferences& colours = windows_.colours();
    Painter& painter = windows_.widgets().painter();
    painter.setBackColour(colours.eachwinbcolor);
    painter.setPenColour(colours.dyncolor);
    const auto used = std::count_if(listed_.begin(), listed_.end(),
                                    [](const GnssSatellite& s) { return s.used; });
    drawField(win, USED_COUNT, formatText("%zu", static_cast<std::size_t>(used)));
    drawField(win, SEEN_COUNT, formatText("%zu", listed_.size()));
    const int lines = visibleLines();
    // Must come before the loop, since drawSignalBar indexes this vector by line. Entries already
    // there keep their bars, and new ones start as not drawn.
    drawnBars_.resize(static_cast<std::size_t>(lines));
    for (int line = 0; line < lines; ++line) {
        const std::size_t index = static_cast<std::size_t>(top_ + line);
        // Lines past the end of the list are drawn too, with a null satellite, to blank out what
        // stood there before.
        drawLine(win, line, index < listed_.size() ? &listed_[index] : nullptr);
    }
    placeScrollBar(win);
}

void SatellitesWindow::drawLine(WindowRecord& win, int line, const GnssSatellite* satellite) {
    const ColourPreferences& colours = windows_.colours();
    Painter& painter = windows_.widgets().painter();
    // The empty satellite lets the optional values and the bar run through the same code; the
    // system and number are not optional, so they test the pointer instead.
    const GnssSatellite none;
    const GnssSatellite& s = satellite ? *satellite : none;
    painter.setPenColour(s.used ? colours.dyncolor : colours.plotgridcolor);
    const int row = FIRST_LINE_ROW + line;
    // 9 - 1 - 1 gives 7 cells, columns 1 to 7, leaving column 8 blank before the number.
    drawField(win, {row, SYSTEM_COL, NUMBER_COL - SYSTEM_COL - 1},
              satellite ? systemName(s.system) : "");
    drawField(win, {row, NUMBER_COL, 3}, satellite ? formatText("%3u", unsigned{s.number}) : "");
    drawField(win, {row, ELEVATION_COL, 4}, numberOf(s.elevation, "%3u"));
    drawField(win, {row, AZIMUTH_COL, 4}, numberOf(s.azimuth, "%3u"));
    drawField(win, {row, SNR_COL, 3}, numberOf(s.snr, "%2u"));
    drawField(win, {row, USED_COL, 4}, s.used ? "yes" : "");
    // In pixels: with cells 8 wide a full bar is 80, a strength of 35 gives 35 * 80 / 50 = 56, and
    // 60 would give 96 but is held at 80.
    const int full = BAR_CELLS * windows_.metrics().charW;
    const int snr = s.snr ? int{*s.snr} : 0;
    drawSignalBar(win, line,
                  {std::min(full, snr * full / FULL_BAR_SNR),
                   s.used ? colours.dyncolor : colours.plotgridcolor});
}

// Draws the bar only when its length or colour differs from the one remembered for this line.
void SatellitesWindow::drawSignalBar(WindowRecord& win, int line, DrawnBar bar) {
    std::optional<DrawnBar>& drawn = drawnBars_[static_cast<std::size_t>(line)];
    if (drawn == bar)
        return;
    const CellMetrics& m = windows_.metrics();
    const int lineH = static_cast<int>(m.lineH());
    const int cellH = windows_.widgets().painter().cellHeight();
    // The bar stands where the line's text cells are, between their top and baseline.
    const int top = lineH * (FIRST_LINE_ROW + line - 1) + std::max(0, (lineH - cellH) / 2);
    const Rect inContent =
        rectSet(BAR_COL * m.charW, top, (BAR_COL + BAR_CELLS) * m.charW - 1, top + cellH - 2);
    if (!windows_.windowContentClear(win, inContent)) {
        // A covered bar is not drawn and counts as unknown, so the next drawing tries again.
        drawn.reset();
        return;
    }
    Rect cells = inContent;
    rectOffset(cells, win.content.left, win.content.top);
    Painter& painter = windows_.widgets().painter();
    painter.setBackColour(windows_.colours().eachwinbcolor);
    // The whole bar area is erased first, or a shorter bar would leave the end of the longer one
    // behind.
    painter.eraseRect(cells);
    if (bar.length > 0) {
        painter.setPenColour(bar.colour);
        painter.fillRect(rectSet(cells.left, cells.top, cells.left + bar.length - 1, cells.bottom));
    }
    drawn = bar;
}

// Redraws the scroll bar when the top line or the count has changed, or when its pixels were
// forgotten.
void SatellitesWindow::placeScrollBar(WindowRecord& win) {
    const int count = static_cast<int>(listed_.size());
    if (!scrollBarStale_ && scrollBarTop_ == top_ && scrollBarCount_ == count)
        return;
    const CellMetrics& m = windows_.metrics();
    const int breadth = SCROLL_BAR_CELLS * m.charW;
    const Rect& c = win.content;
    const int top = c.top + static_cast<int>(m.lineH() * (FIRST_LINE_ROW - 1));
    const Rect area = rectSet(c.right - breadth + 1, top, c.right, c.bottom);
    Rect inContent = area;
    rectOffset(inContent, -c.left, -c.top);
    if (!windows_.windowContentClear(win, inContent))
        return; // drawn once in view
    scrollBar_.place(area, breadth);
    // The thumb's share of the trough is the share of the list in view.
    const Rect& trough = scrollBar_.trough();
    // With a trough of 180, 18 lines and 25 satellites the thumb is 180 * 18 / 25 = 129 long, and
    // never shorter than the bar's breadth.
    const int length = trough.height();
    const int lines = visibleLines();
    const int thumbLength =
        count <= lines ? length : std::max(breadth, length * lines / std::max(1, count));
    const int most = maxTop();
    const int offset = most == 0 ? 0 : (length - thumbLength) * top_ / most;
    scrollBar_.setThumb(rectSet(trough.left, trough.top + offset, trough.right,
                                trough.top + offset + thumbLength - 1));
    scrollBar_.draw(windows_.widgets().painter());
    scrollBarStale_ = false;
    scrollBarTop_ = top_;
    scrollBarCount_ = count;
}

// Turns the screen point into window coordinates, in which the scroll bar was placed, and then the
// part hit into a new top line. The window must have been created, as its record is used
// unchecked.
void SatellitesWindow::click(Point pointer) {
    WindowRecord& win = *record();
    const Point p{static_cast<std::int16_t>(pointer.x - win.x),
                  static_cast<std::int16_t>(pointer.y - win.y)};
    const int page = visibleLines();
    int top = top_;
    switch (scrollBar_.hit(p)) {
    case ScrollBarPart::FIRST_END:
        top = 0;
        break;
    case ScrollBarPart::FIRST_ARROW:
        top -= 1;
        break;
    case ScrollBarPart::SECOND_ARROW:
        top += 1;
        break;
    case ScrollBarPart::SECOND_END:
        top = maxTop();
        break;
    case ScrollBarPart::TROUGH:
        // A press above the thumb goes back a page, any other press in the trough goes on a page.
        top += p.y < scrollBar_.thumb().top ? -page : page;
        break;
    case ScrollBarPart::THUMB:
    case ScrollBarPart::NONE:
        return;
    }
    top = std::clamp(top, 0, maxTop());
    if (top == top_)
        return;
    // Stored before the update, because drawValues reads it.
    top_ = top;
    // Drawn as a record is, in the window's context and the font of its text cells.
    windows_.updateWindow(win, PacketCounted{ANY_PACKET});
}

// Keeps the number of lines but marks each bar as unknown, so that the next drawing skips none.
void SatellitesWindow::forgetDrawings() {
    drawnBars_.assign(drawnBars_.size(), std::nullopt);
    scrollBarStale_ = true;
}

// Scrolls back to the start as well, so the next run's list is shown from its first line.
void SatellitesWindow::restart() {
    shown_.forget();
    listed_.clear();
    top_ = 0;
    forgetDrawings();
    DataWindow::restart();
}

// Forgetting comes first: the base class may draw the values at once, and remembered bars would be
// skipped.
void SatellitesWindow::redraw(const Rect& area) {
    forgetDrawings();
    DataWindow::redraw(area);
}

// The same order holds here, as a new frame may stand on a window painted afresh.
void SatellitesWindow::frame() {
    forgetDrawings();
    DataWindow::frame();
}

} // namespace zt
