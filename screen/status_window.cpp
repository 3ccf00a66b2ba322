#include "screen/status_window.h"

#include "common/status_format.h"
#include "platform/toolkit/drawing/borders.h"
#include "platform/toolkit/widgets/widgets.h"
#include "screen/window_specs.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace zt {

namespace {

// Content coordinates start inside the border and below the title bar with its two edges.
constexpr int CONTENT_X = WINDOW_BORDER;
constexpr int CONTENT_Y = 3 * WINDOW_BORDER + TITLE_BAR_HEIGHT;

// The values' fields: the mode and the file name own their rows to the window's edge; the
// record count its 8 characters, short of the gauge's percentage, which reaches up into the
// count's line at 640 x 350; the replay speed ends before its "%".
constexpr int ROW_CELLS = 14;
constexpr ValueField MODE_FIELD{STATUS_MODE_ROW, STATUS_VALUE_COLUMN, ROW_CELLS};
constexpr ValueField NAME_FIELD{STATUS_NAME_ROW, STATUS_VALUE_COLUMN, ROW_CELLS};
constexpr ValueField COUNT_FIELD{STATUS_COUNT_ROW, STATUS_VALUE_COLUMN, 8};
constexpr ValueField SPEED_FIELD{STATUS_SPEED_ROW, STATUS_VALUE_COLUMN, 5};
constexpr std::string_view DISK_USE_LABEL = "Disk Use:";
constexpr std::string_view FILE_USE_LABEL = "File Use:";
// The gauge's label changes with the mode: it is drawn as a value is.
constexpr ValueField GAUGE_LABEL_FIELD{STATUS_GAUGE_ROW, STATUS_GAUGE_LABEL_COLUMN,
                                       static_cast<int>(DISK_USE_LABEL.size())};
static_assert(FILE_USE_LABEL.size() == DISK_USE_LABEL.size());

} // namespace

std::vector<LabelEntry> statusLabels() {
    return {
        {1, 6, "Mode:"}, {2, 2, "Log File:"}, {3, 5, "Rec #:"}, {5, 2, "Throttle:"}, {5, 17, "%"}};
}

StatusWindow::StatusWindow(WindowManager& windows, PacketDispatch& dispatch, StatusSource values,
                           const Clock& clock, const DiskSpace& disk)
    : DataWindow(windows, dispatch, statusWindowSpec(), statusLabels(), ValuesOnOpen::ALWAYS),
      values_(std::move(values)), clock_(clock), disk_(disk) {}

void StatusWindow::restart() {
    schedule_.restart();
    if (!isOpen())
        return;
    DataWindow::restart();
    update(PacketCounted{ANY_PACKET});
}

void StatusWindow::drawValues(WindowRecord& win) {
    const StatusValues v = values_();
    const ColourPreferences& colours = windows_.colours();
    Painter& painter = windows_.widgets().painter();
    painter.setBackColour(colours.eachwinbcolor);

    painter.setPenColour(colours.dyncolor);
    drawField(win, NAME_FIELD, nameText_.of(v.logDisplayName, statusNameText));

    painter.setPenColour(colours.statcolor);
    if (auto label =
            drawField(win, GAUGE_LABEL_FIELD, v.replay ? FILE_USE_LABEL : DISK_USE_LABEL)) {
        gaugeLabel_ = *label;
        // The label's rectangle reaches the first pixel row of the next line. The gauge, framed
        // to the rectangle's bottom, keeps to its own line, or where the lines have no blank
        // rows between them (640 x 350) the Throttle row's text would cut its frame.
        const int lineBottom =
            CONTENT_Y + static_cast<int>(windows_.metrics().lineH() * STATUS_GAUGE_ROW) - 1;
        gaugeLabel_.bottom = static_cast<std::int16_t>(std::min<int>(label->bottom, lineBottom));
        gaugeLabelDrawn_ = true;
    }
    painter.setPenColour(colours.dyncolor);
    drawField(win, MODE_FIELD, statusModeText(v.replay, v.mode));
    drawField(win, COUNT_FIELD, statusCountText(v.packetCount));
    if (v.replay)
        drawField(win, SPEED_FIELD, speedText_.of(v.throttlePercent, statusSpeedText));
    updateGauge(win, v);
}

// The gauge costs a disk access, so it is recomputed only once its interval has passed. It is
// drawn like the texts: not over a window or pop-up lying on top (it then waits for the next
// update), and not before its label has been drawn, which places it.
void StatusWindow::updateGauge(WindowRecord& win, const StatusValues& v) {
    const std::int64_t now = clock_.milliseconds();
    if (!schedule_.isDue(now, v.replay ? REPLAY_GAUGE_MS : LIVE_GAUGE_MS))
        return;
    const int charW = windows_.metrics().charW;
    if (!gaugeLabelDrawn_ || !gaugeClear(win, gaugeLayout(gaugeLabel_, charW, 0.0)))
        return;
    const double fraction = v.replay ? replayGaugeFraction(v.logBytes, disk_.fileBytes(v.logPath))
                                     : liveGaugeFraction(v.logBytes, disk_.freeBytes(v.logPath));
    drawGauge(gaugeLayout(gaugeLabel_, charW, fraction), fraction);
    if (!v.replay) {
        windows_.widgets().painter().setPenColour(windows_.colours().dyncolor);
        drawField(win, SPEED_FIELD, STATUS_SPEED_BLANK);
    }
    schedule_.computed(now);
}

bool StatusWindow::gaugeClear(const WindowRecord& win, const GaugeLayout& gauge) const {
    const int charW = windows_.metrics().charW;
    const int cellH = windows_.widgets().painter().cellHeight();
    Rect whole = rectUnion(gauge.outer, rectSet(gauge.percentAt.x, gauge.percentAt.y - cellH + 1,
                                                gauge.percentAt.x + 4 * charW, gauge.percentAt.y));
    rectOffset(whole, -CONTENT_X, -CONTENT_Y);
    return windows_.windowContentClear(win, whole);
}

void StatusWindow::drawGauge(const GaugeLayout& gauge, double fraction) {
    const ColourPreferences& colours = windows_.colours();
    Toolkit& toolkit = windows_.widgets().toolkit();
    Painter& painter = toolkit.painter();
    painter.setPenColour(colours.statcolor);
    painter.setBackColour(colours.eachwinbcolor);
    painter.eraseRect(gauge.outer);
    painter.frameRect(gauge.outer);
    if (fraction > 0) {
        painter.setBackColour(colours.dyncolor);
        painter.eraseRect(gauge.bar);
        // The raised edge lies around the bar, in the gap between the bar and the frame.
        painter.setBackColour(colours.eachwinbcolor);
        Rect edge = gauge.bar;
        const int width = toolkit.styles().style(STYLE_WINDOW).borderWidth;
        rectInset(edge, -width, -width);
        drawStyleBorder(painter, toolkit.styles(), edge, STYLE_WINDOW);
    }

    painter.setPenColour(colours.dyncolor);
    painter.setFace(TextFace::FIXED);
    painter.drawText(gauge.percentAt.x, gauge.percentAt.y, gaugePercentText(fraction));
}

void refreshStatusWindow(WindowManager& windows) {
    if (WindowRecord* status = windows.windowFind("Status"))
        windows.updateWindow(*status, PacketCounted{ANY_PACKET});
}

} // namespace zt
