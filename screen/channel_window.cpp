#include "screen/channel_window.h"

#include "common/channel_format.h"
#include "platform/toolkit/widgets/widgets.h"
#include "screen/window_specs.h"

namespace zt {

namespace {

// The groups' columns stand 7 apart: a value owns the 6 cells up to the blank before the next
// channel's, the status (one column further left) the 7 up to the next channel's status.
constexpr int VALUE_CELLS = 6;
constexpr int STATUS_CELLS = 7;

} // namespace

std::vector<LabelEntry> channelLabels() {
    return {{1, 3, "SV:"}, {2, 3, "SS:"}, {3, 1, "Elev:"}, {4, 1, "Stat:"}, {0, 0, ""},
            {5, 3, "SV:"}, {6, 3, "SS:"}, {7, 1, "Elev:"}, {8, 1, "Stat:"}};
}

ChannelWindow::ChannelWindow(WindowManager& windows, PacketDispatch& dispatch)
    : DataWindow(windows, dispatch, channelWindowSpec(), channelLabels(),
                 ValuesOnOpen::AFTER_FIRST) {}

void ChannelWindow::keep(const AnnouncedRecord& record) {
    if (const auto* channels = std::get_if<ChannelRecord>(&record))
        channels_ = *channels;
}

void ChannelWindow::drawValues(WindowRecord& win) {
    const ChannelRecord& record = channels_;
    const ColourPreferences& colours = windows_.colours();
    Painter& painter = windows_.widgets().painter();
    painter.setBackColour(colours.eachwinbcolor);
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        const ChannelTexts& texts =
            channelTexts_[channel].of(record.channels[channel], formatChannel);
        const auto [row, col] = channelPlace(channel);
        painter.setPenColour(texts.dimmed ? colours.plotgridcolor : colours.dyncolor);
        drawField(win, {row, col, VALUE_CELLS}, texts.satellite);
        drawField(win, {row + 1, col, VALUE_CELLS}, texts.signal);
        drawField(win, {row + 2, col, VALUE_CELLS}, texts.elevation);
        drawField(win, {row + 3, col - 1, STATUS_CELLS}, texts.status);
    }
}

} // namespace zt
