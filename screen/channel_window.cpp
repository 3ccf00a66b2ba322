#include "screen/channel_window.h"

#include "common/channel_format.h"
#include "link/packet_dispatch.h"
#include "platform/toolkit/widgets/widgets.h"
#include "screen/window_specs.h"

namespace zt {

std::vector<LabelEntry> channelLabels() {
    return {{1, 3, "SV:"}, {2, 3, "SS:"}, {3, 1, "Elev:"}, {4, 1, "Stat:"}, {0, 0, ""},
            {5, 3, "SV:"}, {6, 3, "SS:"}, {7, 1, "Elev:"}, {8, 1, "Stat:"}};
}

ChannelWindow::ChannelWindow(WindowManager& windows, PacketDispatch& dispatch)
    : DataWindow(windows, dispatch, channelWindowSpec(), channelLabels(),
                 {idByte(PacketId::channelStatus)}, ValuesOnOpen::AFTER_FIRST),
      dispatch_(dispatch) {}

void ChannelWindow::drawValues(WindowRecord& win) {
    const ChannelRecord& record = dispatch_.channelRecord();
    const ColourPreferences& colours = windows_.colours();
    Painter& painter = windows_.widgets().painter();
    painter.setBackColour(colours.eachwinbcolor);
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        const ChannelTexts texts = formatChannel(record.channels[channel]);
        const auto [row, col] = channelPlace(channel);
        painter.setPenColour(texts.dimmed ? colours.plotgridcolor : colours.dyncolor);
        windows_.windowDrawText(win, row, col, texts.satellite, TextFace::FIXED);
        windows_.windowDrawText(win, row + 1, col, texts.signal, TextFace::FIXED);
        windows_.windowDrawText(win, row + 2, col, texts.elevation, TextFace::FIXED);
        windows_.windowDrawText(win, row + 3, col - 1, texts.status, TextFace::FIXED);
    }
}

} // namespace zt
