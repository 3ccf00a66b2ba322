#include "screen/navigation_window.h"

#include "common/navigation_format.h"
#include "link/packet_dispatch.h"
#include "platform/toolkit/widgets/widgets.h"
#include "screen/window_specs.h"

namespace zt {

std::vector<LabelEntry> navigationLabels() {
    return {{1, 6, "UTC:"},   {2, 6, "Lat:"},   {3, 6, "Lon:"},     {4, 6, "Alt:"}, {4, 23, "m"},
            {5, 4, "Speed:"}, {5, 23, "m/sec"}, {6, 2, "Heading:"}, {6, 23, "deg"}};
}

NavigationWindow::NavigationWindow(WindowManager& windows, PacketDispatch& dispatch)
    : DataWindow(windows, dispatch, navigationWindowSpec(), navigationLabels(),
                 {idByte(PacketId::dateTime), idByte(PacketId::position)},
                 ValuesOnOpen::AFTER_FIRST),
      dispatch_(dispatch) {}

void NavigationWindow::drawValues(WindowRecord& win) {
    dispatch_.copyPositionRecord(position_);
    const auto rows = navigationValues(dispatch_.dateTimeRecord(), position_);
    Painter& painter = windows_.widgets().painter();
    painter.setPenColour(windows_.colours().dyncolor);
    painter.setBackColour(windows_.colours().eachwinbcolor);
    for (int row = 1; row <= NAVIGATION_VALUE_ROWS; ++row)
        windows_.windowDrawText(win, row, NAVIGATION_VALUE_COLUMN, rows[row - 1], TextFace::FIXED);
}

} // namespace zt
