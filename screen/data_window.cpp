#include "screen/data_window.h"

#include "link/packet_dispatch.h"
#include "platform/toolkit/widgets/menu_bar.h"
#include "platform/toolkit/widgets/widgets.h"

#include <algorithm>
#include <string>
#include <utility>

namespace zt {

DataWindow::DataWindow(WindowManager& windows, PacketDispatch& dispatch, WindowSpec spec,
                       std::vector<LabelEntry> labels, ValuesOnOpen valuesOnOpen)
    : windows_(windows), dispatch_(dispatch), spec_(std::move(spec)), labels_(std::move(labels)),
      valuesOnOpen_(valuesOnOpen) {}

int DataWindow::open(MenuItem& item) {
    const bool first = record_ == nullptr;
    if (first) {
        record_ = &windows_.windowCreate(spec_, *this);
        dispatch_.subscribe([this](const AnnouncedRecord& record) {
            if (shows(record))
                windows_.updateWindow(*record_, record);
        });
    }
    WindowRecord& win = *record_;
    win.viewItem = &item;
    if (win.open) {
        windows_.windowBringToFront(win);
    } else {
        Widgets& widgets = windows_.widgets();
        widgets.windows().show(win.id, win.x, win.y);
        drawnFields_.forgetAll();
        // Shown, the window lies over every other one: nothing covers it.
        win.coveredCount = 0;
        shownAfresh();
        {
            ContextGuard context(windows_.contexts(), win.id);
            drawLabels(win);
        }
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

void DataWindow::close() {
    WindowRecord& win = *record_;
    if (win.open)
        windows_.widgets().windows().hide(win.id);
    win.open = false;
    if (win.viewItem)
        win.viewItem->enabled = true;
}

namespace {

// The cells [first, last) of a field's padded text that differ from what the field shows.
// The font's cells are drawn one by one, so drawing only those gives the look of drawing the
// whole text. Everything is drawn when what the field shows is not known or was drawn in other
// colours or padding, and when a text runs past its field.
std::pair<std::size_t, std::size_t> changedCells(const ShownText* before, const ShownText& now,
                                                 std::string_view padded) {
    const auto cells = static_cast<std::size_t>(now.cells);
    if (!before || before->cells != now.cells || before->pen != now.pen ||
        before->back != now.back || before->text.size() > cells || padded.size() > cells)
        return {0, padded.size()};
    std::size_t first = padded.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < padded.size(); ++i) {
        const char shown = i < before->text.size() ? before->text[i] : ' ';
        if (shown != padded[i]) {
            first = std::min(first, i);
            last = i + 1;
        }
    }
    return first < last ? std::pair{first, last} : std::pair<std::size_t, std::size_t>{0, 0};
}

} // namespace

std::optional<Rect> DataWindow::drawField(WindowRecord& win, const ValueField& field,
                                          std::string_view text) {
    // The room fitCellText leaves a text at this column; padding past it would cut the value.
    const int room = win.cols - field.col - 2;
    const int cells = std::max(0, std::min(field.cells, room));
    const DrawingState& state = windows_.widgets().painter().state();
    const ShownText* before = drawnFields_.shown(field.row, field.col);
    if (before && before->cells == cells && before->pen == state.penColour &&
        before->back == state.backColour && before->text == text)
        return std::nullopt;
    ShownText now{std::string(text), cells, state.penColour, state.backColour};
    std::string padded(text);
    if (padded.size() < static_cast<std::size_t>(cells))
        padded.resize(static_cast<std::size_t>(cells), ' ');
    const auto [first, last] = changedCells(before, now, padded);
    if (first == last)
        return std::nullopt;
    const auto drawn = windows_.windowDrawText(win, field.row, field.col + static_cast<int>(first),
                                               std::string_view(padded).substr(first, last - first),
                                               TextFace::FIXED);
    // A field under something on top keeps its old look, so it is drawn again next time.
    if (!drawn)
        return drawn;
    if (padded.size() > static_cast<std::size_t>(cells))
        drawnFields_.forgetRightOf(field.row, field.col);
    drawnFields_.remember(field.row, field.col, std::move(now));
    if (first == 0 && last == padded.size())
        return drawn;
    // The whole field's cells, as drawing the whole text answers.
    const int charW = windows_.metrics().charW;
    const int left = drawn->left - static_cast<int>(first) * charW;
    return rectSet(left, drawn->top, left + static_cast<int>(padded.size()) * charW, drawn->bottom);
}

void DataWindow::clearContent(WindowRecord& win) {
    Painter& painter = windows_.widgets().painter();
    painter.setBackColour(windows_.colours().eachwinbcolor);
    painter.eraseRect(win.content);
    drawnFields_.forgetAll();
}

void DataWindow::frame() {
    drawnFields_.forgetAll();
    windows_.windowDrawFrame(*record_);
}

void DataWindow::restart() {
    WindowRecord& win = *record_;
    if (!win.open)
        return;
    clearContent(win);
    drawLabels(win);
    valuesShown_ = false;
}

void DataWindow::update(const AnnouncedRecord& record) {
    keep(record);
    if (isOpen() && record_->drawn)
        showValues(*record_);
}

void DataWindow::showValues(WindowRecord& win) {
    drawValues(win);
    valuesShown_ = true;
}

void DataWindow::redraw(const Rect& area) {
    (void)area; // the values are few: all are drawn
    WindowRecord& win = *record_;
    if (!win.open || !win.drawn)
        return;
    ContextGuard context(windows_.contexts(), win.id);
    // Drawn again, the values cover their fields' old look; the Status gauge keeps its own
    // until it is next computed. A window without values (after a Restart) is cleared.
    if (!valuesShown_)
        clearContent(win);
    drawLabels(win);
    drawnFields_.forgetAll();
    if (valuesShown_)
        drawValues(win);
}

} // namespace zt
