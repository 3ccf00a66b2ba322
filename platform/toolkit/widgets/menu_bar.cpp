/*
 * Runs a bar of titles with pull-down menus, drawing them straight on the screen. One call of run
 * takes one event: a press on a title, F10 or Alt with a title's hot key opens a menu and enters
 * track, while anything else is answered as passed on. Track then loops, feeding queued events to
 * the handlers until one of them answers a choice, empty if the user gave up. The handlers share
 * the open menu's index, the highlighted item and the popup, which openPullDown sets and
 * closePullDown clears together. Each item's highlight is also a flag in the menu data, and
 * drawItem reads that flag, so it must be changed before the item is drawn.
 */
#include "platform/toolkit/widgets/menu_bar.h"

#include "platform/toolkit/drawing/borders.h"
#include "platform/toolkit/input/hot_keys.h"
#include "platform/toolkit/widgets/tracking_pass.h"
#include "platform/toolkit/widgets/widgets.h"

#include <algorithm>

namespace zt {
namespace {

// Used both for drawing the shadow and for widening the popup's area in openPullDown; the two must
// agree, or the popup would not cover the shadow's pixels.
constexpr int SHADOW_DEPTH = 4;
constexpr int HIGHLIGHT_BACK = 1; // blue bar
constexpr int HIGHLIGHT_TEXT = 15;
constexpr int DISABLED_TEXT = 8;

// Answers a view into the caller's text, so that text must outlive the result. Text of blanks
// alone gives an empty view.
std::string_view trimmed(std::string_view text) {
    while (text.starts_with(' '))
        text.remove_prefix(1);
    while (text.ends_with(' '))
        text.remove_suffix(1);
    return text;
}

// A check mark in a 7 x 7 box whose top-left corner is (x, y).
void drawCheckMark(Painter& painter, int x, int y) {
    // Two strokes of the same shape, the second one pixel lower, make the mark two pixels thick.
    // Together they span rows y + 1 to y + 6.
    painter.moveTo(x, y + 3);
    painter.lineTo(x + 2, y + 5);
    painter.lineTo(x + 6, y + 1);
    painter.moveTo(x, y + 4);
    painter.lineTo(x + 2, y + 6);
    painter.lineTo(x + 6, y + 2);
}

} // namespace

MenuBar::MenuBar(Widgets& widgets, std::vector<PullDownMenu>& menus)
    : widgets_(widgets), menus_(menus) {
    // The locator holds this object's address, so the destructor has to take it back.
    widgets_.toolkit().setMenuLocator(
        [this](std::string_view title, std::string_view item) { return locate(title, item); });
}

MenuBar::~MenuBar() {
    // Closing redraws the title, so the widgets and the menus must still exist when the bar is
    // destroyed.
    closePullDown();
    widgets_.toolkit().setMenuLocator(nullptr);
}

// ---- running ----

MenuChoice MenuBar::run() {
    Toolkit& toolkit = widgets_.toolkit();
    // Waits for a single event; the caller gets control back after it unless it opens a menu.
    const Event event = toolkit.waitEvent();
    if (event.isMouse(EVENT_PRESS)) {
        if (int menu = titleAt(Point{clampCoord(event.x), clampCoord(event.y)}); menu >= 0)
            return track(menu, Mode::MOUSE_HELD);
    } else if (event.isKey()) {
        if (event.scanCode() == scan::F10 && !menus_.empty())
            return track(0, Mode::KEYBOARD);
        if (event.flags & FLAG_ALT)
            for (int m = 0; m < static_cast<int>(menus_.size()); ++m)
                if (matchesHotKey(event, menus_[m].hotKey))
                    return track(m, Mode::KEYBOARD);
    }
    // The event was not for the menus; the caller can tell this from a menu that was opened and
    // closed without a choice, where passedOn is not set here.
    return MenuChoice{.passedOn = true};
}

MenuChoice MenuBar::track(int menu, Mode mode) {
    Toolkit& toolkit = widgets_.toolkit();
    openPullDown(menu);
    // From the keyboard the first choosable item is lit at once; with the mouse nothing is lit
    // until the pointer reaches an item.
    if (mode == Mode::KEYBOARD)
        highlight(nextSelectable(-1, 1));
    // The release of the press that opened the menu, on its title, leaves it open.
    Tracking tracking{mode, mode == Mode::MOUSE_HELD};
    for (;;) {
        if (tracking.mode == Mode::MOUSE_HELD)
            followPointer();
        // Returning from inside this loop leaves any later events in the queue for whoever reads
        // it next.
        while (auto event = toolkit.remove())
            if (std::optional<MenuChoice> done = handleEvent(*event, tracking))
                return *done;
        trackingPass(toolkit);
    }
}

// While the button is held the open menu and the highlight follow the pointer.
void MenuBar::followPointer() {
    const Point p = widgets_.toolkit().pointer();
    // The menu is switched before the item is looked up, because itemAt measures against the open
    // menu.
    if (int t = titleAt(p); t >= 0)
        switchTo(t);
    const int item = itemAt(p);
    // Over a separator, a disabled item or no item, -1 puts the highlight out.
    highlight(choosable(item) ? item : -1);
}

void MenuBar::switchTo(int menu) {
    // Without this test, holding the pointer still on the open title would close and reopen the
    // menu on every pass.
    if (menu == open_)
        return;
    closePullDown();
    openPullDown(menu);
}

std::optional<MenuChoice> MenuBar::handleEvent(const Event& event, Tracking& tracking) {
    if (event.eventClass == EVENT_QUIT) {
        closePullDown();
        return MenuChoice{};
    }
    const Point p{clampCoord(event.x), clampCoord(event.y)};
    // Releases count only while the button is being tracked; in the other modes they fall through
    // and change nothing.
    if (event.isMouse(EVENT_RELEASE) && tracking.mode == Mode::MOUSE_HELD)
        return handleRelease(p, tracking);
    if (event.isMouse(EVENT_PRESS))
        return handlePress(p, tracking);
    if (event.isKey()) {
        // Any key ends the following of the pointer, which would otherwise move the highlight back
        // on the next pass. A new press on a title or in the menu resumes it.
        tracking.mode = Mode::KEYBOARD;
        return handleKey(event);
    }
    return std::nullopt;
}

std::optional<MenuChoice> MenuBar::handleRelease(Point p, Tracking& tracking) {
    const int item = itemAt(p);
    if (choosable(item))
        return choose(item);
    // True only for the press that run turned into an open menu; once a release has left the menu
    // open, or a further press has come, the flag is false.
    const bool onOwnTitle = titleAt(p) == open_ && tracking.openedByThisPress;
    // A release inside the pull-down that hits no choosable item, such as one on a separator,
    // keeps the menu open.
    if (!onOwnTitle && !rectContains(pullDownScreenRect(open_), p)) {
        closePullDown();
        return MenuChoice{};
    }
    // Left open, the menu waits to be clicked in.
    tracking.mode = Mode::MOUSE_CLICKED;
    tracking.openedByThisPress = false;
    highlight(-1);
    return std::nullopt;
}

std::optional<MenuChoice> MenuBar::handlePress(Point p, Tracking& tracking) {
    const int t = titleAt(p);
    // A menu is open throughout tracking, so open_ is at least 0 and a miss (-1) cannot match it.
    if (t == open_) {
        closePullDown();
        return MenuChoice{};
    }
    if (t >= 0 || rectContains(pullDownScreenRect(open_), p)) {
        // A press inside the pull-down keeps the present menu; only one on another title switches.
        // Either way the choice waits for the release.
        if (t >= 0)
            switchTo(t);
        tracking.mode = Mode::MOUSE_HELD;
        tracking.openedByThisPress = false;
        return std::nullopt;
    }
    // A press elsewhere closes the menu; its release is taken too, so that nothing under the
    // pointer takes the press for its own.
    closePullDown();
    Toolkit& toolkit = widgets_.toolkit();
    for (;;) {
        while (auto rest = toolkit.remove())
            if (rest->isMouse(EVENT_RELEASE))
                return MenuChoice{};
        trackingPass(toolkit);
    }
}

std::optional<MenuChoice> MenuBar::handleKey(const Event& event) {
    const int code = event.scanCode();
    if (code == scan::ESC || code == scan::F10) {
        closePullDown();
        return MenuChoice{};
    }
    const int count = static_cast<int>(menus_.size());
    if (code == scan::LEFT || code == scan::RIGHT) {
        // Wraps at both ends: with 3 menus and menu 0 open, Left gives (0 + 2) % 3 = 2, and Right
        // from menu 2 gives 3 % 3 = 0.
        switchTo((open_ + (code == scan::LEFT ? count - 1 : 1)) % count);
        highlight(nextSelectable(-1, 1));
    } else if (code == scan::UP || code == scan::DOWN) {
        // With nothing lit, the start is set so that the first step lands on an end: Up from 0
        // wraps to the last item, Down from -1 reaches item 0.
        const int from = highlighted_ >= 0 ? highlighted_ : (code == scan::UP ? 0 : -1);
        highlight(nextSelectable(from, code == scan::UP ? -1 : 1));
    } else if (code == scan::ENTER) {
        if (choosable(highlighted_))
            return choose(highlighted_);
        // Enter with nothing choosable lit leaves the menu open.
        widgets_.toolkit().beep();
    } else if (keyLetter(event) != 0) {
        return handleHotKey(event);
    }
    return std::nullopt;
}

// Alt with a title's hot key opens that menu; a letter alone chooses the open menu's item.
std::optional<MenuChoice> MenuBar::handleHotKey(const Event& event) {
    // Titles are tried first; an Alt key that matches none of them goes on to the open menu's
    // items.
    if (event.flags & FLAG_ALT)
        for (int m = 0; m < static_cast<int>(menus_.size()); ++m)
            if (matchesHotKey(event, menus_[m].hotKey)) {
                switchTo(m);
                highlight(nextSelectable(-1, 1));
                return std::nullopt;
            }
    const auto& items = menus_[open_].items;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (!items[i].separator() && matchesHotKey(event, items[i].hotKey)) {
            if (choosable(i))
                return choose(i);
            // The first item with this hot key decides: if it is disabled the search stops and the
            // key only beeps, even if a later item has the same key.
            break;
        }
    widgets_.toolkit().beep();
    return std::nullopt;
}

MenuChoice MenuBar::choose(int item) {
    // Closing sets open_ to -1, so the index is kept first for the trace line and the answer.
    const int menu = open_;
    closePullDown();
    widgets_.toolkit().trace().line("menu " + Trace::quote(trimmed(menus_[menu].title)) + " " +
                                    Trace::quote(trimmed(menus_[menu].items[item].text)));
    return {menu, item};
}

// Also the range check for item indices: -1, an index past the end and a closed menu all answer
// false, so callers may pass a lookup's result unchecked.
bool MenuBar::choosable(int item) const {
    if (open_ < 0 || item < 0 || item >= static_cast<int>(menus_[open_].items.size()))
        return false;
    const MenuItem& it = menus_[open_].items[item];
    return it.enabled && !it.separator();
}

// Searches from the item after `from` in the direction of `step` (1 or -1), wrapping, and answers
// -1 if nothing can be chosen. The last try is `from` itself when it is a valid index, so a lone
// choosable item is found again. A menu must be open.
int MenuBar::nextSelectable(int from, int step) const {
    const int count = static_cast<int>(menus_[open_].items.size());
    for (int n = 1; n <= count; ++n) {
        // The second addition of count makes a negative remainder positive: from 0 with step -1
        // and 5 items, -1 % 5 is -1, and (-1 + 5) % 5 is 4.
        const int i = ((from + step * n) % count + count) % count;
        if (choosable(i))
            return i;
    }
    return -1;
}

// ---- geometry ----

int MenuBar::titleAt(Point p) const {
    for (int m = 0; m < static_cast<int>(menus_.size()); ++m)
        if (rectContains(menus_[m].titleRect, p))
            return m;
    return -1;
}

int MenuBar::itemAt(Point p) const {
    if (open_ < 0)
        return -1;
    for (int i = 0; i < static_cast<int>(menus_[open_].items.size()); ++i)
        if (rectContains(itemScreenRect(open_, i), p))
            return i;
    return -1;
}

// The offset that takes a menu's own coordinates, shared by its pull-down and its items, to the
// screen: the pull-down's left edge falls on the title's and its top on the row below the bar.
// With the title's left at 40, the pull-down's at 2 and the bar's bottom at 19, the left edge
// lands at 38 + 2 = 40 and the top at 20.
Point MenuBar::pullDownOrigin(int menu) const {
    const PullDownMenu& m = menus_[menu];
    const Rect strip = *widgets_.windows().windowRect(SCREEN_WINDOW, WINDOW_MENU_BAR_RECT);
    return Point{clampCoord(m.titleRect.left - m.pullDownRect.left),
                 clampCoord(strip.bottom + 1 - m.pullDownRect.top)};
}

Rect MenuBar::pullDownScreenRect(int menu) const {
    // No menu gives an empty rectangle, its right and bottom lying before its left and top.
    if (menu < 0)
        return {0, 0, -1, -1};
    Rect r = menus_[menu].pullDownRect;
    const Point o = pullDownOrigin(menu);
    rectOffset(r, o.x, o.y);
    return r;
}

Rect MenuBar::itemScreenRect(int menu, int item) const {
    Rect r = menus_[menu].items[item].rect;
    const Point o = pullDownOrigin(menu);
    rectOffset(r, o.x, o.y);
    return r;
}

// Answers the screen point at the middle of a title, or of an item when one is named. The first
// title that matches decides; separators are passed over.
std::optional<Point> MenuBar::locate(std::string_view title, std::string_view item) const {
    auto centre = [](const Rect& r) {
        return Point{clampCoord((r.left + r.right) / 2), clampCoord((r.top + r.bottom) / 2)};
    };
    for (int m = 0; m < static_cast<int>(menus_.size()); ++m) {
        if (!menuTextMatches(title, menus_[m].title))
            continue;
        if (item.empty())
            return centre(menus_[m].titleRect);
        // Items of a closed menu are not on the screen, so they have no point to give.
        if (m != open_)
            return std::nullopt;
        for (int i = 0; i < static_cast<int>(menus_[m].items.size()); ++i)
            if (!menus_[m].items[i].separator() && menuTextMatches(item, menus_[m].items[i].text))
                return centre(itemScreenRect(m, i));
        return std::nullopt;
    }
    return std::nullopt;
}

// ---- drawing ----

void MenuBar::draw() {
    for (int m = 0; m < static_cast<int>(menus_.size()); ++m)
        drawTitle(m, m == open_);
}

// Menus draw on the whole screen in the dialog font's proportional face, replacing pixels.
void MenuBar::prepareMenuText(Painter& painter) {
    painter.setPort(painter.screenPort());
    widgets_.selectUiFont();
    painter.setFace(TextFace::PROPORTIONAL);
    painter.setRasterOp(RasterOp::REPLACE);
}

void MenuBar::drawTitle(int menu, bool highlighted) {
    Toolkit& toolkit = widgets_.toolkit();
    Painter& painter = toolkit.painter();
    // Taken before prepareMenuText, which changes the port, face and raster operation of the
    // painter shared with the rest of the toolkit.
    StateGuard guard(painter);
    prepareMenuText(painter);
    const PullDownMenu& m = menus_[menu];
    const Style& style = toolkit.styles().style(STYLE_MENU_BAR);
    painter.setBackColour(highlighted ? HIGHLIGHT_BACK : style.background);
    painter.setPenColour(highlighted ? HIGHLIGHT_TEXT : style.foreground);
    painter.eraseRect(m.titleRect);
    // Centres the title: in a rectangle 60 pixels wide, a text of 40 starts 10 pixels in.
    const int x = m.titleRect.left + (m.titleRect.width() - painter.textWidth(m.title)) / 2;
    const int hotKeyColour = highlighted ? 14 : widgets_.hotKeyColour();
    drawLabel(painter, x, painter.centredBaseline(m.titleRect), m.title,
              (m.drawFlags & MENU_DRAW_HOT_KEY) ? m.hotKey : 0, hotKeyColour);
}

void MenuBar::openPullDown(int menu) {
    open_ = menu;
    highlighted_ = -1;
    // The flags live in the menu data, so they are cleared here to agree with highlighted_ before
    // drawPullDown reads them.
    for (MenuItem& item : menus_[menu].items)
        item.drawFlags &= ~MENU_HIGHLIGHTED;
    Rect area = pullDownScreenRect(menu);
    // The popup has to cover the shadow as well as the menu: a right edge of 199 becomes 203.
    area.right = clampCoord(area.right + SHADOW_DEPTH);
    area.bottom = clampCoord(area.bottom + SHADOW_DEPTH);
    popup_ = std::make_unique<Popup>(widgets_.windows(), area);
    drawTitle(menu, true);
    drawPullDown();
}

void MenuBar::closePullDown() {
    // Makes closing harmless when nothing is open, as in the destructor.
    if (open_ < 0)
        return;
    const int menu = open_;
    for (MenuItem& item : menus_[menu].items)
        item.drawFlags &= ~MENU_HIGHLIGHTED;
    popup_.reset();
    open_ = -1;
    highlighted_ = -1;
    // Drawn plain by an explicit argument, using the index kept before open_ was cleared.
    drawTitle(menu, false);
}

void MenuBar::drawPullDown() {
    Toolkit& toolkit = widgets_.toolkit();
    Painter& painter = toolkit.painter();
    StateGuard guard(painter);
    painter.setPort(painter.screenPort());
    painter.setRasterOp(RasterOp::REPLACE);
    const Rect r = pullDownScreenRect(open_);
    fillStyleArea(painter, toolkit.styles(), r, STYLE_MENU_BAR);
    painter.setPenColour(0);
    painter.frameRect(r);
    Rect inner = r;
    rectInset(inner, 1, 1);
    drawRaisedEdge(painter, inner, 1);
    drawDropShadow(painter, r, SHADOW_DEPTH);
    for (int i = 0; i < static_cast<int>(menus_[open_].items.size()); ++i)
        drawItem(i);
}

void MenuBar::drawItem(int index) {
    Toolkit& toolkit = widgets_.toolkit();
    Painter& painter = toolkit.painter();
    StateGuard guard(painter);
    prepareMenuText(painter);
    const MenuItem& item = menus_[open_].items[index];
    Rect inside = pullDownScreenRect(open_);
    // Keeps items clear of the frame and the raised edge, even where an item's rectangle reaches
    // over them.
    rectInset(inside, 3, 3);
    Rect r;
    if (!rectIntersect(itemScreenRect(open_, index), inside, r))
        return;
    painter.setClip(r);
    const Style& style = toolkit.styles().style(STYLE_MENU_BAR);
    const bool lit = (item.drawFlags & MENU_HIGHLIGHTED) != 0;
    painter.setBackColour(lit ? HIGHLIGHT_BACK : style.background);
    painter.eraseRect(r);
    if (item.separator()) {
        const int y = (r.top + r.bottom) / 2;
        drawEtchedLine(painter, r.left + 1, y, r.right - 1, y);
        return;
    }
    const int textColour = lit ? HIGHLIGHT_TEXT : item.enabled ? style.foreground : DISABLED_TEXT;
    painter.setPenColour(textColour);
    // Leading blanks, which leave room for the check mark, keep a whole cell each.
    const std::string_view text = item.text;
    // For a text of blanks alone the search gives npos, which min turns into the text's length, so
    // that substr below gets a valid start and yields an empty label.
    const std::size_t blanks = std::min(text.find_first_not_of(' '), text.size());
    // Measured from the item's full rectangle, not the clipped one. With cells 8 pixels wide, two
    // leading blanks put the text 5 + 16 = 21 pixels in.
    const int x =
        itemScreenRect(open_, index).left + 5 + static_cast<int>(blanks) * painter.cellWidth();
    const int y = painter.centredBaseline(r);
    const char hotKey = (item.drawFlags & MENU_DRAW_HOT_KEY) && item.enabled ? item.hotKey : 0;
    drawLabel(painter, x, y, text.substr(blanks), hotKey, lit ? 14 : widgets_.hotKeyColour());
    // After the text, whose leading blanks leave room for it.
    if (item.checked)
        drawCheckMark(painter, r.left + 5, (r.top + r.bottom) / 2 - 3);
}

// Moves the highlight by redrawing at most two items. The item must be -1 or a valid index of the
// open menu, since it is used here without a range check.
void MenuBar::highlight(int item) {
    if (item == highlighted_ || open_ < 0)
        return;
    auto& items = menus_[open_].items;
    const int old = highlighted_;
    highlighted_ = item;
    if (old >= 0) {
        items[old].drawFlags &= ~MENU_HIGHLIGHTED;
        drawItem(old);
    }
    if (item >= 0) {
        items[item].drawFlags |= MENU_HIGHLIGHTED;
        drawItem(item);
    }
}

} // namespace zt
