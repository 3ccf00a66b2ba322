#include "screen/window_manager.h"

#include "platform/toolkit/drawing/borders.h"
#include "platform/toolkit/widgets/menu_bar.h"
#include "platform/toolkit/widgets/tracking_pass.h"
#include "platform/toolkit/widgets/widgets.h"

#include <algorithm>
#include <utility>

namespace zt {

// The drawing target as the context stack sees it: the painter's port and state, the ports
// being the toolkit's windows.
class WindowManager::Ports final : public DrawingPorts {
  public:
    explicit Ports(Widgets& widgets) : widgets_(widgets) {}
    int selectedPort() const override { return widgets_.toolkit().painter().port().id; }
    void selectPort(int id) override { widgets_.windows().select(id, false); }
    void saveDrawingState() override { widgets_.painter().saveState(); }
    void restoreDrawingState() override { widgets_.painter().restoreState(); }
    void setTextFace(TextFace face) override { widgets_.painter().setFace(face); }

  private:
    Widgets& widgets_;
};

namespace {

// Where content coordinates start in window coordinates: inside the border, below the title
// bar and the two edges drawn around it and the content.
constexpr int CONTENT_X = WINDOW_BORDER;
constexpr int CONTENT_Y = 3 * WINDOW_BORDER + TITLE_BAR_HEIGHT;

Rect moved(Rect r, int dx, int dy) {
    rectOffset(r, dx, dy);
    return r;
}

Rect grown(Rect r, int by) {
    rectInset(r, -by, -by);
    return r;
}

// A label separator's dark grey and white lines and the blank row between them and the text
// below.
constexpr int SEPARATOR_ROOM = 3;

} // namespace

WindowManager::WindowManager(Widgets& widgets, const ColourPreferences& colours, Fatal fatal)
    : widgets_(widgets), colours_(colours), fatal_(std::move(fatal)),
      ports_(std::make_unique<Ports>(widgets)), contexts_(*ports_, fatal_) {}

WindowManager::~WindowManager() = default;

Windows& WindowManager::windows() {
    return widgets_.windows();
}
Toolkit& WindowManager::toolkit() {
    return widgets_.toolkit();
}

void WindowManager::recordScreenSize() {
    metrics_.lineSpacing = toolkit().screenHeight() >= 480 ? 1.5 : 1.0;
}

WindowRecord& WindowManager::windowCreate(const WindowSpec& spec, ProgramWindow& window) {
    if (created_ >= table_.size()) {
        fatal_("No more memory for windows");
        // A fatal end that returns (in a test) gets the last window back, unchanged.
        return table_.back();
    }
    WindowRecord& win = table_[created_++];
    win.titleText = " " + spec.title + " ";
    if (!metricsKnown_) {
        metrics_.charW = widgets_.painter().cellWidth();
        metrics_.charH = widgets_.painter().cellHeight();
        cellFont_ = widgets_.painter().state().font;
        metricsKnown_ = true;
    }
    const Rect desktop = windows().desktop();
    const WindowPlacement p =
        windowPlacement(spec.rows, spec.cols, spec.xmode, spec.xfrac, spec.ymode, spec.yfrac,
                        metrics_, {desktop.left, desktop.top, desktop.right, desktop.bottom});
    win.width = win.normalWidth = p.width;
    win.height = win.normalHeight = p.height;
    win.x = win.normalX = p.x;
    win.y = win.normalY = p.y;

    StyleTable& styles = toolkit().styles();
    styles.copyStyle(STYLE_WINDOW, STYLE_WINDOW_CLIENT);
    styles.recolourStyle(STYLE_WINDOW_CLIENT, styles.style(STYLE_WINDOW).foreground,
                         colours_.eachwinbcolor);
    styles.copyStyle(STYLE_WINDOW, STYLE_WINDOW_FRAME);
    styles.recolourStyle(STYLE_WINDOW_FRAME, styles.style(STYLE_WINDOW).foreground,
                         colours_.eachwintitlecolor);
    windows().setNewWindowStyles(STYLE_WINDOW_CLIENT, STYLE_WINDOW_FRAME);
    win.titleColour = win.closeBoxColour = colours_.eachwintitlecolor;

    win.id = windows().create("", p.width, p.height);
    windows().setBorderWidth(win.id, WINDOW_BORDER);
    windows().move(win.id, p.x, p.y);
    win.drawn = win.open = win.zoomed = false;
    win.window = &window;
    windowDeriveGeometry(win);
    buildTitleBar(win);
    return win;
}

// The title bar takes the top of the toolkit's content; the content starts below it and the
// two edges drawn around both.
void WindowManager::buildTitleBar(WindowRecord& win) {
    win.titleBar = win.content;
    win.titleBar.bottom = static_cast<std::int16_t>(win.titleBar.top + TITLE_BAR_HEIGHT - 1);
    win.content.top = static_cast<std::int16_t>(win.titleBar.bottom + 2 * WINDOW_BORDER + 1);
    windows().setContentTop(win.id, win.content.top);
}

// The record keeps copies of the toolkit's rectangles, taken again after every change the
// toolkit makes to the window's place or size.
void WindowManager::windowDeriveGeometry(WindowRecord& win) {
    const Rect* frame = windows().frame(win.id);
    const Rect* content = windows().content(win.id);
    if (!frame || !content)
        return;
    win.frame = *frame;
    win.content = *content;
    win.width = win.frame.width();
    win.height = win.frame.height();
    win.cols = windowCols(win.width, metrics_);
    win.rows = windowRows(win.height, metrics_);
    if (!win.zoomed) {
        win.normalWidth = win.width;
        win.normalHeight = win.height;
        win.normalX = win.x;
        win.normalY = win.y;
    }
}

void WindowManager::windowDrawFrame(WindowRecord& win) {
    Painter& painter = widgets_.painter();
    windows().select(win.id, false);
    {
        StateGuard state(painter);
        // Parts lying under other windows keep their pixels while the frame is drawn over them.
        const Rect bounding = rectSet(0, 0, win.width - 1, win.height - 1);
        bool hidden = false;
        std::array<std::optional<SavedPixels>, COVERED_MAX> coveredParts;
        for (int i = 0; i < win.coveredCount; ++i) {
            if (rectUnion(win.covered[i], bounding) == win.covered[i])
                hidden = true;
            coveredParts[i].emplace(painter, win.covered[i]);
        }
        if (!hidden)
            drawTitleBar(win);
        for (std::optional<SavedPixels>& part : coveredParts)
            if (part)
                part->restore();
    }
    backToScreen();
}

// The title bar's background and edges, the close box, the stripes and the title.
void WindowManager::drawTitleBar(WindowRecord& win) {
    Painter& painter = widgets_.painter();
    painter.setBackColour(win.titleColour);
    painter.eraseRect(win.titleBar);
    drawStyleBorder(painter, toolkit().styles(), grown(win.titleBar, WINDOW_BORDER), STYLE_WINDOW);
    drawStyleBorder(painter, toolkit().styles(), grown(win.content, WINDOW_BORDER), STYLE_WINDOW);

    const Rect& t = win.titleBar;
    win.closeBox = rectSet(t.left + 3, t.top + 2, t.left + 12, t.top + 11);
    painter.setBackColour(win.closeBoxColour);
    painter.eraseRect(win.closeBox);
    painter.setPenColour(0);
    painter.frameRect(win.closeBox);
    painter.setPenColour(15);
    painter.frameRect(moved(win.closeBox, 1, 1));

    const int stripeX = win.closeBox.right + 5;
    const int stripeLength = win.width - 30;
    for (int i = 0, y = win.closeBox.top + 1; i < 3; ++i, y += 3) {
        painter.setPenColour(0);
        painter.moveTo(stripeX, y);
        painter.lineTo(stripeX + stripeLength - 1, y);
        painter.setPenColour(15);
        painter.moveTo(stripeX + 1, y + 1);
        painter.lineTo(stripeX + stripeLength, y + 1);
    }

    // The title's blanks, drawn on the title colour, clear the stripes around it.
    painter.setBackColour(win.titleColour);
    painter.setFace(TextFace::FIXED);
    painter.setPenColour(0);
    const int length = static_cast<int>(win.titleText.size());
    painter.drawText((t.left + t.right + 4 - length * metrics_.charW) / 2,
                     t.top + metrics_.charH + 2, win.titleText);
}

// Face 128 and the whole screen as the active port: where the program stands between events.
void WindowManager::backToScreen() {
    widgets_.painter().setFace(TextFace::PROPORTIONAL);
    windows().select(SCREEN_WINDOW, true);
}

void WindowManager::windowBringToFront(WindowRecord& win) {
    if (!windows().covered(win.id))
        return;
    windows().bringToFront(win.id);
    windowsComputeCovered();
    backToScreen();
}

namespace {

// The parts covered before that lie outside every part covered now, as one rectangle (window
// coordinates), or nothing. A part covered now by two windows together counts as uncovered: at
// worst the window draws once too often.
std::optional<Rect> uncoveredArea(const std::array<Rect, COVERED_MAX>& before, int countBefore,
                                  const WindowRecord& now) {
    std::optional<Rect> area;
    for (int i = 0; i < countBefore; ++i) {
        bool stillCovered = false;
        for (int j = 0; j < now.coveredCount && !stillCovered; ++j)
            stillCovered = rectUnion(now.covered[j], before[i]) == now.covered[j];
        if (!stillCovered)
            area = area ? rectUnion(*area, before[i]) : before[i];
    }
    return area;
}

} // namespace

void WindowManager::windowsComputeCovered() {
    std::array<std::pair<WindowRecord*, Rect>, WINDOW_TABLE_SIZE> uncovered{};
    std::size_t uncoveredCount = 0;
    for (WindowRecord& win : windowTable()) {
        if (!win.open)
            continue;
        const std::array<Rect, COVERED_MAX> before = win.covered;
        const int countBefore = win.coveredCount;
        computeCovered(win);
        if (const auto area = uncoveredArea(before, countBefore, win))
            uncovered[uncoveredCount++] = {&win, *area};
    }
    // A View item opens its window, and brings it to the front while another lies over it.
    for (WindowRecord& win : windowTable())
        if (win.viewItem)
            win.viewItem->enabled = !win.open || win.coveredCount > 0;
    // Every list is up to date before any window draws: its drawing asks them.
    for (std::size_t i = 0; i < uncoveredCount; ++i) {
        auto& [win, area] = uncovered[i];
        win->window->redraw(area);
    }
}

void WindowManager::computeCovered(WindowRecord& win) {
    win.coveredCount = 0;
    if (!windows().covered(win.id))
        return;
    const std::uint16_t above = windows().windowsAbove(win.id);
    for (const WindowRecord& other : windowTable()) {
        if (&other == &win || !other.open || !(above & (1u << (other.id - 1))))
            continue;
        Rect common;
        if (win.coveredCount < COVERED_MAX && rectIntersect(win.frame, other.frame, common))
            win.covered[win.coveredCount++] = moved(common, -win.x, -win.y);
    }
}

WindowRecord* WindowManager::windowFind(std::string_view text) {
    for (WindowRecord& win : windowTable())
        if (win.titleText.find(text) != std::string::npos)
            return &win;
    return nullptr;
}

WindowRecord* WindowManager::windowOfId(int id) {
    for (WindowRecord& win : windowTable())
        if (win.id == id)
            return &win;
    return nullptr;
}

void WindowManager::windowClickDispatch() {
    const Event& event = toolkit().latestEvent();
    const Point at{clampCoord(event.x), clampCoord(event.y)};
    if (event.isMouse(EVENT_RELEASE) && pressed_) {
        WindowRecord& win = *std::exchange(pressed_, nullptr);
        if (win.open)
            win.window->release(at);
        return;
    }
    if (!event.isMouse(EVENT_PRESS))
        return;
    pressed_ = nullptr;
    const int id = windows().windowAt(event.x, event.y);
    WindowRecord* found = nullptr;
    for (WindowRecord& win : windowTable())
        if (win.open && win.id == id) {
            found = &win;
            break;
        }
    if (!found)
        return;
    WindowRecord& win = *found;

    windowBringToFront(win);
    const int px = event.x - win.x;
    const int py = event.y - win.y;
    if (rectContains(win.closeBox, px, py)) {
        trackCloseBox(win);
        return;
    }
    if (win.hasZoomBox && rectContains(win.zoomBox, px, py)) {
        windowToggleZoom(win);
        return;
    }
    if (rectContains(win.titleBar, px, py)) {
        if (!win.zoomed)
            dragByTitleBar(win, at);
        return;
    }
    pressed_ = &win;
    win.window->click(at);
}

// A press held on the title bar for 5 ticks drags the window; a quick click leaves it. The
// window keeps its offset from the press, so it ends under the pointer however soon the
// pointer moved.
void WindowManager::dragByTitleBar(WindowRecord& win, Point pressedAt) {
    toolkit().waitTicks(5);
    if (toolkit().pending())
        return;
    windows().drag(win.id, pressedAt);
    const Rect dropped = *windows().frame(win.id);
    win.x = dropped.left;
    win.y = dropped.top;
    windowDeriveGeometry(win);
    windowsComputeCovered();
    backToScreen();
}

void WindowManager::drawCloseBoxLook(const WindowRecord& win, bool pressed) {
    Painter& painter = widgets_.painter();
    const Rect& b = win.closeBox;
    if (pressed) {
        painter.setPenColour(0);
        const int m = (b.top + b.bottom) / 2 + 1;
        const int n = (b.left + b.right) / 2 + 1;
        painter.moveTo(b.left + 2, m);
        painter.lineTo(b.right - 1, m);
        painter.moveTo(n, b.top + 2);
        painter.lineTo(n, b.bottom - 1);
        painter.moveTo(b.left + 3, b.top + 3);
        painter.lineTo(b.right - 2, b.bottom - 2);
        painter.moveTo(b.left + 3, b.bottom - 2);
        painter.lineTo(b.right - 2, b.top + 3);
    } else {
        painter.setBackColour(win.closeBoxColour);
        painter.eraseRect(rectSet(b.left + 2, b.top + 2, b.right - 1, b.bottom - 1));
    }
}

// The close box shows pressed while the pointer is over it and the button is held; the
// window closes only when the button comes up over the box.
void WindowManager::trackCloseBox(WindowRecord& win) {
    Painter& painter = widgets_.painter();
    windows().select(win.id, false);
    StateGuard guard(painter);
    drawCloseBoxLook(win, true);
    bool pressedShown = true;
    while (!toolkit().pending()) {
        trackingPass(toolkit());
        const bool over = rectContains(win.closeBox, toolkit().pointerInPort());
        if (over != pressedShown) {
            drawCloseBoxLook(win, over);
            pressedShown = over;
        }
    }
    // Where the button came up: the pending event's position, else the pointer's.
    Point at = toolkit().pointer();
    if (auto next = toolkit().peek(); next && next->eventClass == EVENT_MOUSE)
        at = Point{clampCoord(next->x), clampCoord(next->y)};
    const bool close = rectContains(win.closeBox, at.x - win.x, at.y - win.y);
    if (pressedShown)
        drawCloseBoxLook(win, false);
    if (close) {
        win.window->close();
        windowsComputeCovered();
    }
    backToScreen();
}

void WindowManager::windowToggleZoom(WindowRecord& win) {
    Painter& painter = widgets_.painter();
    windows().select(win.id, false);
    painter.invertRect(win.zoomBox);
    toolkit().waitTicks(3);
    if (win.zoomed) {
        win.zoomed = false;
        win.width = win.normalWidth;
        win.height = win.normalHeight;
        win.x = win.normalX;
        win.y = win.normalY;
    } else {
        win.zoomed = true;
        const Rect desktop = windows().desktop();
        win.x = desktop.left;
        win.y = desktop.top;
        win.width = desktop.width();
        win.height = desktop.height();
    }
    // The size first: the toolkit keeps windows on the desktop, so a full-size window moved
    // to the corner of its normal place would be pushed back.
    windows().resize(win.id, win.width, win.height);
    windows().move(win.id, win.x, win.y);
    windowDeriveGeometry(win);
    buildTitleBar(win);
    windowsComputeCovered();
    backToScreen();
    win.window->frame();
}

bool WindowManager::windowContentClear(const WindowRecord& win, const Rect& rect) const {
    if (widgets_.windows().meetsPopup(moved(rect, win.x + CONTENT_X, win.y + CONTENT_Y)))
        return false;
    const Rect inWindow = moved(rect, CONTENT_X, CONTENT_Y);
    for (int i = 0; i < win.coveredCount; ++i)
        if (rectsMeet(inWindow, win.covered[i]))
            return false;
    return true;
}

std::optional<Rect> WindowManager::windowDrawText(WindowRecord& win, int row, int col,
                                                  std::string_view text, TextFace face) {
    Painter& painter = widgets_.painter();
    painter.setFace(face);
    const int x = col * metrics_.charW;
    const int lineH = static_cast<int>(metrics_.lineH());
    int y = static_cast<int>(metrics_.lineH() * (row - 1));
    if (win.shiftedFromRow > 0 && row >= win.shiftedFromRow)
        y += win.rowShift;
    const FittedText fit = fitCellText(text, win.cols, col);
    const Rect rect = rectSet(x, y, x + fit.avail * metrics_.charW, y + lineH);
    if (!windowContentClear(win, rect))
        return std::nullopt;
    const Rect drawn = moved(rect, CONTENT_X, CONTENT_Y);
    // The toolkit places text by the bottom of its cells; the cell sits in the middle of the
    // line, which is taller than the font.
    const int cellH = painter.cellHeight();
    const int baseline = drawn.top + std::max(0, (lineH - cellH) / 2) + cellH - 1;
    painter.drawText(drawn.left, baseline, fit.text);
    return drawn;
}

std::optional<Rect> WindowManager::windowDrawTextPx(WindowRecord& win, int x, int y,
                                                    std::string_view text, TextFace face) {
    Painter& painter = widgets_.painter();
    painter.setFace(face);
    const std::string shown = fitPixelText(text, x, win.width, metrics_.charW);
    const Rect rect = rectSet(x, y, x + static_cast<int>(shown.size()) * metrics_.charW,
                              y + static_cast<int>(metrics_.lineH()));
    // The position is in window coordinates: the clear test takes content coordinates.
    if (!windowContentClear(win, moved(rect, -CONTENT_X, -CONTENT_Y)))
        return std::nullopt;
    painter.drawText(x, y + painter.cellHeight() - 1, shown);
    return rect;
}

void WindowManager::windowDrawLabels(WindowRecord& win, std::span<const LabelEntry> table) {
    Painter& painter = widgets_.painter();
    // The text cells' blanks take the window's background.
    painter.setBackColour(colours_.eachwinbcolor);
    Rect last{0, 0, 0, 0};
    int lastRow = 0;
    for (const LabelEntry& entry : table) {
        if (entry.row < 0)
            break;
        if (entry.row == 0) {
            if (last.right > 0) {
                // With a line spacing of 1.0 the next row's text starts right at the separator:
                // the rows below it move down to give its lines room.
                const int lineH = static_cast<int>(metrics_.lineH());
                const int cellH = painter.cellHeight();
                const int nextTextTop = CONTENT_Y + static_cast<int>(metrics_.lineH() * lastRow) +
                                        std::max(0, (lineH - cellH) / 2);
                win.shiftedFromRow = lastRow + 1;
                win.rowShift = std::max(0, last.bottom + SEPARATOR_ROOM - nextTextTop);
                painter.setPenColour(8);
                painter.moveTo(win.content.left, last.bottom);
                painter.lineTo(win.content.right, last.bottom);
                painter.setPenColour(15);
                painter.moveTo(win.content.left, last.bottom + 1);
                painter.lineTo(win.content.right, last.bottom + 1);
            }
            continue;
        }
        painter.setPenColour(colours_.statcolor);
        if (auto drawn = windowDrawText(win, entry.row, entry.col, entry.text, TextFace::FIXED)) {
            last = *drawn;
            lastRow = entry.row;
        }
    }
}

// A pop-up waiting for its answer (the about box, a message, a dialog) keeps its own font
// selected while packets arrive; a window drawn from outside starts from the font its text
// cells were measured in, whatever is up.
template <typename Call> void WindowManager::callInContext(WindowRecord& win, Call call) {
    ContextGuard guard(contexts_, win.id);
    widgets_.painter().selectFont(cellFont_);
    call();
}

void WindowManager::updateWindow(WindowRecord& win, const AnnouncedRecord& record) {
    callInContext(win, [&] { win.window->update(record); });
}

void WindowManager::restartWindow(WindowRecord& win) {
    callInContext(win, [&] { win.window->restart(); });
}

void WindowManager::closeAllWindows() {
    for (int id = windows().frontWindow(); id != 0; id = windows().frontWindow()) {
        if (WindowRecord* win = windowOfId(id))
            win->window->close();
        windows().destroy(id);
        if (WindowRecord* win = windowOfId(id)) {
            win->open = win->drawn = false;
            win->id = -1;
        }
    }
}

} // namespace zt
