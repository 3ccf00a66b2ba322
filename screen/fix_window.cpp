/*
 * Shows the quality and the age of the receiver's latest fix, with doubtful values in a warning
 * colour. Arriving records pass through keep, which stores the quality and the time of the last
 * fix; drawValues turns both into texts and hands them to drawField. A one-second timer, armed
 * when the window is shown and rearmed by its own callback, asks for an update that brings no new
 * fix, so the age moves on without packets. Closing and destruction cancel the timer, and a
 * restart empties the stored state before the base class does its part.
 */
#include "screen/fix_window.h"

#include "common/format_text.h"
#include "common/gnss_names.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widgets/widgets.h"
#include "screen/window_specs.h"

namespace zt {

namespace {

// Red on the windows' grey: what makes a fix doubtful.
constexpr int WARNING_COLOUR = 4;
// A dilution of precision above this is a poor geometry.
constexpr double POOR_DILUTION = 5.0;
// A fix older than this is no longer current (the link's rule for a silent receiver).
constexpr std::int64_t OLD_FIX_MS = 3000;
constexpr std::int64_t AGE_TICK_MS = 1000;

// Row, column and cells: LAT_ERROR owns columns 10 to 19 of row 4 and so ends before the label at
// column 21.
constexpr ValueField MODE{1, 7, 15};
constexpr ValueField USED{2, 7, 5};
constexpr ValueField SEEN{2, 26, 5};
constexpr ValueField HDOP{3, 7, 5};
constexpr ValueField VDOP{3, 19, 5};
constexpr ValueField PDOP{3, 31, 5};
constexpr ValueField LAT_ERROR{4, 10, 10};
constexpr ValueField LON_ERROR{4, 30, 8};
constexpr ValueField ALT_ERROR{5, 10, 10};
constexpr ValueField HOR_ERROR{5, 30, 8};
constexpr ValueField ALT_MSL{6, 10, 10};
constexpr ValueField ALT_HAE{6, 30, 8};
constexpr ValueField AGE{7, 11, 12};

// An absent value gives an empty text, which drawField pads with blanks, so that an older number
// disappears.
std::string countText(const std::optional<std::uint16_t>& count) {
    return count ? formatText("%u", unsigned{*count}) : std::string();
}

std::string dilutionText(const std::optional<double>& dilution) {
    return dilution ? formatText("%.1f", *dilution) : std::string();
}

std::string metresText(const std::optional<double>& metres) {
    return metres ? formatText("%.1f m", *metres) : std::string();
}

// An absent dilution is not poor, nor is one of exactly 5.0.
bool poor(const std::optional<double>& dilution) {
    return dilution && *dilution > POOR_DILUTION;
}

// The modes a user should not trust as a full fix.
bool doubtfulMode(FixMode mode) {
    return mode == FixMode::noFix || mode == FixMode::fix2d || mode == FixMode::deadReckoning ||
           mode == FixMode::simulated;
}

} // namespace

std::vector<LabelEntry> fixLabels() {
    return {{1, 1, "Mode:"},     {2, 1, "Used:"},    {2, 20, "Seen:"},    {3, 1, "HDOP:"},
            {3, 13, "VDOP:"},    {3, 25, "PDOP:"},   {0, 0, ""},          {4, 1, "Lat err:"},
            {4, 21, "Lon err:"}, {5, 1, "Alt err:"}, {5, 21, "Hor err:"}, {6, 1, "Alt MSL:"},
            {6, 21, "Alt HAE:"}, {7, 1, "Last fix:"}};
}

// Units are rounded down and change at 120: 119 s stays in seconds, 120 s reads "2 min", 7199 s
// "119 min" and 7200 s "2 h".
std::string fixAgeText(std::int64_t milliseconds) {
    const long long seconds = milliseconds / 1000;
    if (seconds < 120)
        return formatText("%lld s", seconds);
    if (seconds < 120 * 60)
        return formatText("%lld min", seconds / 60);
    return formatText("%lld h", seconds / 3600);
}

FixWindow::FixWindow(WindowManager& windows, PacketDispatch& dispatch, Toolkit& toolkit)
    : DataWindow(windows, dispatch, fixWindowSpec(), fixLabels(), ValuesOnOpen::ALWAYS),
      toolkit_(toolkit) {}

// The timer's callback holds this object's address, so the timer must not outlive the window.
FixWindow::~FixWindow() {
    toolkit_.cancelTimer(ageTimer_);
}

// A quality record without a fix replaces the values but not the time, so the age goes on growing;
// a lost position leaves the time alone too.
void FixWindow::keep(const AnnouncedRecord& record) {
    if (const auto* quality = std::get_if<FixQuality>(&record)) {
        quality_ = *quality;
        if (quality->mode != FixMode::noFix)
            lastFixAt_ = toolkit_.milliseconds();
    } else if (const auto* position = std::get_if<AnnouncedPosition>(&record);
               position && !position->lost) {
        lastFixAt_ = toolkit_.milliseconds();
    }
}

void FixWindow::drawValue(WindowRecord& win, const ValueField& field, const std::string& text,
                          bool warn) {
    // The pen is set first because drawField compares colours as well as text: a value that turns
    // doubtful is redrawn even when its text is the same.
    windows_.widgets().painter().setPenColour(warn ? WARNING_COLOUR : windows_.colours().dyncolor);
    drawField(win, field, text);
}

void FixWindow::drawValues(WindowRecord& win) {
    windows_.widgets().painter().setBackColour(windows_.colours().eachwinbcolor);
    const FixQuality q = quality_.value_or(FixQuality{});
    // Tells a received mode from that of the default record, which must stay blank.
    const bool given = quality_.has_value();
    drawValue(win, MODE, given ? fixModeName(q.mode) : "", given && doubtfulMode(q.mode));
    drawValue(win, USED, countText(q.satellitesUsed), false);
    drawValue(win, SEEN, countText(q.satellitesSeen), false);
    drawValue(win, HDOP, dilutionText(q.hdop), poor(q.hdop));
    drawValue(win, VDOP, dilutionText(q.vdop), poor(q.vdop));
    drawValue(win, PDOP, dilutionText(q.pdop), poor(q.pdop));
    drawValue(win, LAT_ERROR, metresText(q.latitudeError), false);
    drawValue(win, LON_ERROR, metresText(q.longitudeError), false);
    drawValue(win, ALT_ERROR, metresText(q.altitudeError), false);
    drawValue(win, HOR_ERROR, metresText(q.horizontalError), false);
    drawValue(win, ALT_MSL, metresText(q.altitudeMsl), false);
    drawValue(win, ALT_HAE, metresText(ellipsoidAltitude(q)), false);
    // Without a fix the age counts as 0, so the blank field does not warn. An age of 3000 ms is
    // still current, 3001 ms is not.
    const std::int64_t age = lastFixAt_ ? toolkit_.milliseconds() - *lastFixAt_ : 0;
    drawValue(win, AGE, lastFixAt_ ? fixAgeText(age) : "", age > OLD_FIX_MS);
}

void FixWindow::shownAfresh() {
    scheduleAgeTick();
}

void FixWindow::scheduleAgeTick() {
    // Cancelling the pending timer first keeps two chains of ticks from running side by side.
    toolkit_.cancelTimer(ageTimer_);
    ageTimer_ = toolkit_.startTimer(toolkit_.milliseconds() + AGE_TICK_MS, [this] {
        // This timer has fired, so its id is dropped before scheduleAgeTick cancels whatever
        // ageTimer_ names.
        ageTimer_ = 0;
        if (!isOpen())
            return;
        windows_.updateWindow(*record(), PacketCounted{ANY_PACKET});
        scheduleAgeTick();
    });
}

void FixWindow::close() {
    toolkit_.cancelTimer(ageTimer_);
    ageTimer_ = 0;
    DataWindow::close();
}

void FixWindow::restart() {
    quality_.reset();
    lastFixAt_.reset();
    DataWindow::restart();
}

} // namespace zt
