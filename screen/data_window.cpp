/*
 * Runs the life of a data window through callbacks that the constructor puts into its spec, all
 * acting on one record made at the first opening. The open flag gates drawing, and a second flag
 * decides whether an uncovered window gets its values again or a blank content. Opening and
 * uncovering push their own drawing context, while redraw and update draw into the port already
 * selected, so their caller must have selected the window.
 */
#include "screen/data_window.h"

#include "link/packet_dispatch.h"
#include "platform/toolkit/widgets/menu_bar.h"
#include "platform/toolkit/widgets/widgets.h"

#include <algorithm>
#include <string>
#include <utility>

namespace zt {

DataWindow::DataWindow(WindowManager& windows, PacketDispatch& dispatch, WindowSpec spec,
                       std::vector<LabelEntry> labels, std::vector<std::uint8_t> packetIds,
                       ValuesOnOpen valuesOnOpen)
    : windows_(windows), dispatch_(dispatch), spec_(std::move(spec)), labels_(std::move(labels)),
      packetIds_(std::move(packetIds)), valuesOnOpen_(valuesOnOpen) {
    // The callbacks hold this object's address, so it must outlive every call made through them.
    spec_.onOpen = [this](MenuItem& item) { return onOpen(item); };
    spec_.onClose = [this](WindowRecord& win) { onClose(win); };
    spec_.onRedraw = [this](WindowRecord& win) { onRedraw(win); };
    spec_.onUpdate = [this](WindowRecord& win) { onUpdate(win); };
    spec_.onFrame = [this](WindowRecord& win) { onFrame(win); };
    spec_.onUncover = [this](WindowRecord& win) { onUncover(win); };
}

int DataWindow::onOpen(MenuItem& item) {
    const bool first = record_ == nullptr;
    // Closing keeps the record, so creation and registration happen once however often the window
    // is reopened.
    if (first) {
        record_ = &windows_.windowCreate(spec_);
        for (std::uint8_t id : packetIds_)
            dispatch_.registerPacketListener(id, record_);
    }
    WindowRecord& win = *record_;
    win.viewItem = &item;
    if (win.open) {
        windows_.windowBringToFront(win);
    } else {
        Widgets& widgets = windows_.widgets();
        widgets.windows().show(win.id, win.x, win.y);
        // Shown, the window lies over every other one: nothing covers it.
        win.coveredCount = 0;
        shownAfresh();
        {
            ContextGuard context(windows_.contexts(), win.id);
            drawLabels(win);
        }
        // The guard's pop resets the face only at the outermost level; a call nested in another
        // context relies on this line.
        widgets.painter().setFace(TextFace::PROPORTIONAL);
        widgets.windows().select(SCREEN_WINDOW, true);
        win.open = win.drawn = true;
        windows_.windowDrawFrame(win);
        windows_.windowsComputeCovered();
        if (valuesOnOpen_ == ValuesOnOpen::ALWAYS || !first) {
            ContextGuard context(windows_.contexts(), win.id);
            showValues(win);
        }
    }
    item.enabled = false;
    return 1;
}

void DataWindow::onClose(WindowRecord& win) {
    if (win.open)
        windows_.widgets().windows().hide(win.id);
    // From here updates, redraws and uncovering are ignored; the record and valuesShown_ stay for
    // the next opening.
    win.open = false;
    if (win.viewItem)
        win.viewItem->enabled = true;
}

void DataWindow::drawField(WindowRecord& win, const ValueField& field, std::string_view text) {
    // The room fitCellText leaves a text at this column; padding past it would cut the value.
    const int room = win.cols - field.col - 2;
    // A column too near the right edge makes room negative, and max keeps that from becoming a
    // huge unsigned size. With 40 columns, column 13 and 34 cells, room is 25, so a 10-character
    // text gets 15 blanks.
    const auto cells = static_cast<std::size_t>(std::max(0, std::min(field.cells, room)));
    std::string padded(text);
    if (padded.size() < cells)
        padded.resize(cells, ' ');
    windows_.windowDrawText(win, field.row, field.col, padded, TextFace::FIXED);
}

void DataWindow::clearContent(WindowRecord& win) {
    Painter& painter = windows_.widgets().painter();
    painter.setBackColour(windows_.colours().eachwinbcolor);
    painter.eraseRect(win.content);
}

void DataWindow::onRedraw(WindowRecord& win) {
    if (!win.open)
        return;
    clearContent(win);
    drawLabels(win);
    // Until the next onUpdate draws values, uncovering clears the content instead of bringing back
    // the old ones.
    valuesShown_ = false;
}

void DataWindow::onUpdate(WindowRecord& win) {
    if (win.open && win.drawn)
        showValues(win);
}

void DataWindow::showValues(WindowRecord& win) {
    drawValues(win);
    valuesShown_ = true;
}

void DataWindow::onUncover(WindowRecord& win) {
    if (!win.open || !win.drawn)
        return;
    ContextGuard context(windows_.contexts(), win.id);
    // Drawn again, the values cover their fields' old look; the Status gauge keeps its own
    // until it is next computed. A window without values (after a Restart) is cleared.
    if (!valuesShown_)
        clearContent(win);
    drawLabels(win);
    if (valuesShown_)
        drawValues(win);
}

} // namespace zt
