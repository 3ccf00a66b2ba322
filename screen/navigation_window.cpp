/*
 * Shows the latest date and time, position, altitude, speed and heading, one value to a row. The
 * state kept is the last record of each kind and a flag for a position no longer current; keep
 * changes it and drawValues reads it. The texts come through two TextsOf members, and drawField
 * then draws just the characters that differ, so a packet that repeats a value costs little.
 */
#include "screen/navigation_window.h"

#include "common/navigation_format.h"
#include "platform/toolkit/widgets/widgets.h"
#include "screen/window_specs.h"

#include <bit>
#include <cstdint>

namespace zt {

namespace {

// The fields of the values: the time and the coordinates own their rows to the window's edge,
// the altitude, speed and heading the cells up to the blank before their units.
constexpr int FULL_ROW_CELLS = 34;
constexpr int BEFORE_UNIT_CELLS = 11;
constexpr int FIRST_ROW_WITH_UNIT = 4;

} // namespace

std::vector<LabelEntry> navigationLabels() {
    return {{1, 6, "UTC:"},   {2, 6, "Lat:"},   {3, 6, "Lon:"},     {4, 6, "Alt:"}, {4, 23, "m"},
            {5, 4, "Speed:"}, {5, 23, "m/sec"}, {6, 2, "Heading:"}, {6, 23, "deg"}};
}

NavigationWindow::NavigationWindow(WindowManager& windows, PacketDispatch& dispatch)
    : DataWindow(windows, dispatch, navigationWindowSpec(), navigationLabels(),
                 ValuesOnOpen::AFTER_FIRST) {}

// Channel records and packet counts are passed by; a kind let through that keep has no branch for
// leaves the stored values as they are.
bool NavigationWindow::shows(const AnnouncedRecord& record) const {
    return !std::holds_alternative<ChannelRecord>(record) &&
           !std::holds_alternative<PacketCounted>(record);
}

void NavigationWindow::keep(const AnnouncedRecord& record) {
    if (const auto* dateTime = std::get_if<DateTimeRecord>(&record)) {
        dateTime_ = *dateTime;
    } else if (const auto* position = std::get_if<AnnouncedPosition>(&record)) {
        position_ = position->record;
        // A new position sets its own flag, while a fix state change below sets the flag alone, so
        // the last coordinates stay on view, dimmed or not.
        positionLost_ = position->lost;
    } else if (const auto* fixState = std::get_if<FixStateChange>(&record)) {
        positionLost_ = fixState->lost;
    }
}

bool NavigationWindow::SamePosition::operator()(const PositionRecord& a,
                                                const PositionRecord& b) const {
    // Comparing bits also makes a NaN equal to an identical NaN, which == would call different
    // every time.
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    return a.valid == b.valid && a.heading == b.heading && a.speed == b.speed &&
           bits(a.lat) == bits(b.lat) && bits(a.lon) == bits(b.lon) && bits(a.alt) == bits(b.alt);
}

void NavigationWindow::drawValues(WindowRecord& win) {
    const std::string& utc = utc_.of(dateTime_, formatUtc);
    const PositionTexts& positionRows = positionTexts_.of(position_, positionValues);
    const ColourPreferences& colours = windows_.colours();
    // A position no longer current is dimmed as an unused channel is; the time stays the
    // receiver's own.
    const int positionColour = positionLost_ ? colours.plotgridcolor : colours.dyncolor;
    Painter& painter = windows_.widgets().painter();
    painter.setBackColour(colours.eachwinbcolor);
    for (int row = 1; row <= NAVIGATION_VALUE_ROWS; ++row) {
        // The colour is part of what drawField compares, so a position that is lost is redrawn
        // dimmed although its texts are unchanged.
        painter.setPenColour(row == NAVIGATION_UTC_ROW ? colours.dyncolor : positionColour);
        // Row 3 gets 34 cells and row 4 gets 11, which spares the unit label. The row after the
        // time takes positionRows[0], hence the - 1.
        drawField(win,
                  {row, NAVIGATION_VALUE_COLUMN,
                   row < FIRST_ROW_WITH_UNIT ? FULL_ROW_CELLS : BEFORE_UNIT_CELLS},
                  row == NAVIGATION_UTC_ROW ? utc : positionRows[row - NAVIGATION_UTC_ROW - 1]);
    }
}

} // namespace zt
