/*
 * Runs a box of controls as a modal dialog: it opens a popup, draws in coordinates relative to the
 * box and handles events until an answer is set. A key passes the program's hook, then navigation
 * and hot keys, and last the focused control. A press goes to the control under it, and buttons,
 * spin arrows and scroll thumbs may then read events in a loop of their own until the release.
 * Focus changes made by the user go through setCurrentField(), which stores the field being left
 * and may be refused by the exit hook.
 */
#include "platform/toolkit/widgets/dialog.h"

#include "platform/toolkit/input/hot_keys.h"
#include "platform/toolkit/widgets/tracking_pass.h"
#include "platform/toolkit/widgets/widgets.h"

#include <algorithm>

namespace zt {
namespace {

// The popup is larger than the box by this much on the right and at the bottom, so that it covers
// the shadow too.
constexpr int SHADOW_DEPTH = 4;
constexpr int DOUBLE_CLICK_MS = 500;
constexpr int REPEAT_DELAY_MS = 350;
constexpr int REPEAT_EVERY_MS = 90;

// These kinds show editText, which reload() fills, and controlAt() gives them a slightly larger
// area for presses.
bool isField(const DialogControl& c) {
    return c.kind == ControlKind::EDIT_FIELD || c.kind == ControlKind::READ_ONLY_FIELD;
}

// Text lists are handled here, with rows, keys and focus; a list area of another subkind leaves
// its presses to its action.
bool isTextList(const DialogControl& c) {
    return c.kind == ControlKind::LIST_AREA && c.subkind == LIST_AREA_TEXTS;
}

} // namespace

Dialog::Dialog(Widgets& widgets, std::string title, int width, int height,
               std::vector<DialogControl> controls, std::vector<DialogStatic> statics)
    : widgets_(widgets), title_(std::move(title)), width_(width), height_(height),
      controls_(std::move(controls)), statics_(std::move(statics)) {}

Dialog::~Dialog() {
    close();
}

// ---- showing ----

void Dialog::open() {
    const Rect screen = widgets_.toolkit().screen().bounds();
    openAt((screen.width() - width_) / 2, (screen.height() - height_) / 2);
}

void Dialog::openAt(int x, int y) {
    // The old popup must be gone before the next is made. Assigning over it would construct the
    // new one first and destroy the old one afterwards.
    close();
    const Rect screen = widgets_.toolkit().screen().bounds();
    // Keeps box and shadow on the screen: a box 300 wide on a 640 screen starts at 336 at most.
    // The inner max keeps the limits of clamp in order when the box is wider than the screen.
    x = std::clamp(x, 0, std::max(0, screen.width() - width_ - SHADOW_DEPTH));
    y = std::clamp(y, 0, std::max(0, screen.height() - height_ - SHADOW_DEPTH));
    origin_ = Point{clampCoord(x), clampCoord(y)};
    popup_ =
        std::make_unique<Popup>(widgets_.windows(), rectSet(x, y, x + width_ - 1 + SHADOW_DEPTH,
                                                            y + height_ - 1 + SHADOW_DEPTH));
    // Fields take their text afresh at each opening, so typing that was never stored does not come
    // back.
    for (DialogControl& c : controls_)
        reload(c);
    // The focus of an earlier opening is kept while that control can still take it. Otherwise the
    // first one that can gets it, or none, which is -1.
    if (focus_ < 0 || !focusable(focus_)) {
        focus_ = -1;
        for (int i = 0; i < count() && focus_ < 0; ++i)
            if (focusable(i))
                focus_ = i;
    }
    drawAll();
}

void Dialog::close() {
    popup_.reset();
}

Rect Dialog::screenRect() const {
    return rectSet(origin_.x, origin_.y, origin_.x + width_ - 1, origin_.y + height_ - 1);
}

Rect Dialog::controlScreenRect(int index) const {
    Rect r = controls_.at(index).rect;
    rectOffset(r, origin_.x, origin_.y);
    return r;
}

void Dialog::selectPort() {
    // The port's area takes in the strip right of and below the box, where drawFrame() puts the
    // shadow.
    Rect area = screenRect();
    area.right = clampCoord(area.right + SHADOW_DEPTH);
    area.bottom = clampCoord(area.bottom + SHADOW_DEPTH);
    widgets_.painter().setPort(Port{SCREEN_WINDOW, origin_, area});
}

Point Dialog::localPointer() const {
    const Point p = widgets_.toolkit().pointer();
    return Point{clampCoord(p.x - origin_.x), clampCoord(p.y - origin_.y)};
}

// ---- drawing ----

void Dialog::drawAll() {
    if (!isOpen())
        return;
    // Drawn from back to front: the frame, then the static parts, then the controls, so that later
    // parts may lie over earlier ones.
    drawFrame();
    for (const DialogStatic& s : statics_) {
        StateGuard guard(widgets_.painter());
        selectPort();
        widgets_.selectUiFont();
        widgets_.painter().setFace(TextFace::PROPORTIONAL);
        drawStatic(widgets_.painter(), s);
    }
    for (int i = 0; i < count(); ++i)
        drawControlAt(i);
}

void Dialog::drawFrame() {
    Painter& painter = widgets_.painter();
    Toolkit& toolkit = widgets_.toolkit();
    StateGuard guard(painter);
    selectPort();
    widgets_.selectUiFont();
    painter.setFace(TextFace::PROPORTIONAL);
    painter.setRasterOp(RasterOp::REPLACE);
    const Rect whole = rectSet(0, 0, width_ - 1, height_ - 1);
    drawPanel(painter, toolkit.styles(), whole);
    drawDropShadow(painter, whole, SHADOW_DEPTH);
    const Style& titleStyle = toolkit.styles().style(STYLE_DIALOG_TITLE);
    // With a box 300 wide and a cell height of 16 the bar runs from 4 to 295 across and from 4 to
    // 25 down.
    const Rect bar = rectSet(4, 4, width_ - 5, 4 + painter.cellHeight() + 5);
    painter.setBackColour(titleStyle.background);
    painter.eraseRect(bar);
    painter.setPenColour(titleStyle.foreground);
    // A title wider than the box gets a negative start, for example -20 for 340 pixels in a box of
    // 300; the clip keeps its ends inside the bar.
    painter.setClip(bar);
    painter.drawText((width_ - painter.textWidth(title_)) / 2, bar.bottom - 3, title_);
}

void Dialog::drawControlAt(int index, bool pressed) {
    // Nothing is drawn while the box is closed, so the setters below can be used before it is
    // opened. The pressed look is an argument and is not stored, so the next ordinary draw removes
    // it.
    if (!isOpen())
        return;
    Painter& painter = widgets_.painter();
    StateGuard guard(painter);
    selectPort();
    widgets_.selectUiFont();
    painter.setFace(TextFace::PROPORTIONAL);
    const DialogControl& c = controls_[index];
    ControlLook look;
    look.focused = index == focus_;
    look.pressed = pressed;
    // The default flag shows only on push buttons, though flagged() finds it on a control of any
    // kind.
    look.isDefault = (c.flags & CONTROL_DEFAULT) && c.kind == ControlKind::PUSH_BUTTON;
    look.hotKeyColour = widgets_.hotKeyColour();
    drawControl(painter, c, look, widgets_.toolkit().styles().style(c.style));
}

// Throws away what is being typed and starts again from fieldTextOf(), with the caret at the end
// and the text scrolled to its start.
void Dialog::reload(DialogControl& c) {
    if (!isField(c))
        return;
    c.editText = fieldTextOf(c);
    c.caret = static_cast<int>(c.editText.size());
    c.scroll = 0;
}

void Dialog::redraw(int index) {
    reload(controls_.at(index));
    drawControlAt(index);
}

void Dialog::redrawAll() {
    for (int i = 0; i < count(); ++i)
        reload(controls_[i]);
    drawAll();
}

// ---- state the program sets ----

void Dialog::setEnabled(int index, bool enabled) {
    controls_.at(index).enabled = enabled;
    drawControlAt(index);
}

// Checking a radio button first clears the others of its group. Unchecking one checks no other, so
// a group can be left with none.
void Dialog::setChecked(int index, bool checked) {
    DialogControl& c = controls_.at(index);
    if (c.kind == ControlKind::RADIO_BUTTON && checked)
        for (int i = 0; i < count(); ++i)
            if (i != index && controls_[i].kind == ControlKind::RADIO_BUTTON &&
                controls_[i].group == c.group && controls_[i].checked) {
                controls_[i].checked = false;
                drawControlAt(i);
            }
    c.checked = checked;
    drawControlAt(index);
}

// The move can be refused: the exit hook of the field being left may keep the focus. A caller that
// goes on to work with the new control has to look at focus_ first.
void Dialog::setCurrentField(int index) {
    if (index == focus_ || !focusable(index))
        return;
    if (!leaveField())
        return;
    const int old = focus_;
    focus_ = index;
    DialogControl& c = controls_[index];
    c.caret = static_cast<int>(c.editText.size());
    if (old >= 0)
        drawControlAt(old);
    drawControlAt(index);
}

void Dialog::setFieldText(int index, std::string_view text) {
    DialogControl& c = controls_.at(index);
    // A bound string is written at once. With another kind of binding just the shown text changes
    // here, and the bound value stays as it was.
    if (auto p = std::get_if<std::string*>(&c.binding))
        **p = std::string(text);
    c.editText = std::string(text);
    c.caret = static_cast<int>(c.editText.size());
    c.scroll = 0;
    drawControlAt(index);
}

void Dialog::setChoices(int index, std::vector<std::string> choices) {
    DialogControl& c = controls_.at(index);
    c.choices = std::move(choices);
    // The choice stays on a text that exists: when five choices become two, choice 4 becomes 1.
    // With no choices it is 0, not -1.
    c.choice = std::clamp(c.choice, 0, std::max(0, static_cast<int>(c.choices.size()) - 1));
    drawControlAt(index);
}

void Dialog::setChoiceIndex(int index, int choice) {
    DialogControl& c = controls_.at(index);
    c.choice = std::clamp(choice, 0, std::max(0, static_cast<int>(c.choices.size()) - 1));
    drawControlAt(index);
}

// The value is a percentage of the way along the bar. Linked lists don't follow and no action
// runs, because that is the work of scrollMoved(); this lets keyTextList() set the bar without
// being called back.
void Dialog::setScrollValue(int index, int value, bool draw) {
    controls_.at(index).value = std::clamp(value, 0, 100);
    if (draw)
        drawControlAt(index);
}

// ---- running ----

int Dialog::run() {
    if (!isOpen())
        open();
    Toolkit& toolkit = widgets_.toolkit();
    // Clearing the last answer lets the same dialog run again. Nothing here closes the box, so it
    // is still open when the answer is returned.
    ended_ = -1;
    while (ended_ < 0) {
        const Event event = toolkit.waitEvent();
        StateGuard guard(widgets_.painter());
        // The port is set again for each event, since others may have drawn during the wait, and
        // so that hooks and actions find the box's coordinates.
        selectPort();
        handle(event);
    }
    // The field with the focus has not been through leaveField(), so its text is stored here. A
    // text that can't be stored causes a beep, but the answer stands, and the exit hook is not
    // asked.
    if (focus_ >= 0 && controls_[focus_].kind == ControlKind::EDIT_FIELD) {
        if (!commitField(controls_[focus_]))
            toolkit.beep();
        drawControlAt(focus_);
    }
    if (traced_)
        toolkit.trace().line("dialog " + Trace::quote(title_) + " -> " + std::to_string(ended_));
    return ended_;
}

void Dialog::handle(const Event& event) {
    if (event.eventClass == EVENT_QUIT) {
        // The program ends as Quit does once it is back in its main loop.
        if (int cancel = flagged(CONTROL_CANCEL); cancel >= 0)
            endWith(cancel);
    } else if (event.isKey()) {
        handleKey(event);
    } else if (event.isMouse(EVENT_PRESS)) {
        handlePress(event);
    }
}

int Dialog::flagged(int flag) const {
    // The first match in list order wins, and disabled controls are passed over; with its default
    // button disabled, Enter does nothing.
    for (int i = 0; i < count(); ++i)
        if ((controls_[i].flags & flag) && controls_[i].enabled)
            return i;
    return -1;
}

bool Dialog::focusable(int index) const {
    // Any index is allowed here, -1 included, so callers need no range check of their own.
    if (index < 0 || index >= count() || !controls_[index].enabled)
        return false;
    const DialogControl& c = controls_[index];
    return c.kind == ControlKind::EDIT_FIELD || c.kind == ControlKind::SPIN_CHOICE || isTextList(c);
}

void Dialog::moveFocus(int step) {
    for (int n = 1; n <= count(); ++n) {
        // Adding the count before the second remainder keeps the index from going negative: with 5
        // controls, one step back from 0 gives 4. The loop ends at the starting control, so it
        // stops even when no other can take the focus.
        const int i = ((focus_ + step * n) % count() + count()) % count();
        if (focusable(i)) {
            setCurrentField(i);
            return;
        }
    }
}

// Stores the focused field's text and tells the program it was left; false when the program's
// hook keeps the focus there.
bool Dialog::leaveField() {
    if (focus_ < 0 || controls_[focus_].kind != ControlKind::EDIT_FIELD)
        return true;
    // A text that can't be stored causes a beep but doesn't hold the focus; only the hook below
    // can do that.
    if (!commitField(controls_[focus_]))
        widgets_.toolkit().beep();
    drawControlAt(focus_);
    if (fieldExitHook_) {
        StateGuard guard(widgets_.painter());
        selectPort();
        if (fieldExitHook_(*this, focus_) == HOOK_USED)
            return false;
    }
    return true;
}

void Dialog::handleKey(const Event& event) {
    // The program's hook sees each key first, Tab, Enter and Esc included, and can keep it from
    // everything below.
    if (keyHook_) {
        StateGuard guard(widgets_.painter());
        selectPort();
        if (keyHook_(*this, event) == HOOK_USED)
            return;
    }
    const int code = event.scanCode();
    const bool editing = focus_ >= 0 && controls_[focus_].kind == ControlKind::EDIT_FIELD;
    if (code == scan::TAB && !(event.flags & FLAG_ALT)) {
        moveFocus(event.shift() ? -1 : 1);
        return;
    }
    if (code == scan::ENTER) {
        // With this option Enter goes to the next control that can take the focus, without
        // wrapping round. After the last one it falls through to the default button.
        if (editing && widgets_.dialogOption(DialogOption::ENTER_NEXT_FIELD)) {
            for (int i = focus_ + 1; i < count(); ++i)
                if (focusable(i)) {
                    setCurrentField(i);
                    return;
                }
        }
        if (int d = flagged(CONTROL_DEFAULT); d >= 0)
            activate(d);
        return;
    }
    if (code == scan::ESC) {
        if (int c = flagged(CONTROL_CANCEL); c >= 0)
            activate(c);
        return;
    }
    const bool alt = (event.flags & FLAG_ALT) != 0;
    // In an edit field a plain letter is text, so there a hot key needs Alt.
    const bool plain =
        !editing && (plainHotKeys_ || widgets_.dialogOption(DialogOption::PLAIN_HOT_KEYS));
    if ((alt || plain) && keyLetter(event) != 0) {
        for (int i = 0; i < count(); ++i)
            if (controls_[i].enabled && matchesHotKey(event, controls_[i].hotKey)) {
                activate(i);
                return;
            }
        // An Alt letter that matches nothing ends here with a beep. A plain one goes on to the
        // focused control.
        if (alt) {
            widgets_.toolkit().beep();
            return;
        }
    }
    if (focus_ < 0)
        return;
    DialogControl& c = controls_[focus_];
    if (c.kind == ControlKind::EDIT_FIELD) {
        editKey(c, event);
    } else if (c.kind == ControlKind::SPIN_CHOICE) {
        if (code == scan::LEFT || code == scan::DOWN)
            stepSpin(focus_, -1);
        else if (code == scan::RIGHT || code == scan::UP)
            stepSpin(focus_, 1);
    } else if (isTextList(c)) {
        keyTextList(focus_, event);
    }
}

// Answers whether the key was used. The control must be the focused one, because the redraw at the
// end goes by focus_.
bool Dialog::editKey(DialogControl& c, const Event& event) {
    Toolkit& toolkit = widgets_.toolkit();
    const int code = event.scanCode();
    const int size = static_cast<int>(c.editText.size());
    if (code == scan::LEFT) {
        c.caret = std::max(0, c.caret - 1);
    } else if (code == scan::RIGHT) {
        c.caret = std::min(size, c.caret + 1);
    } else if (code == scan::HOME) {
        c.caret = 0;
    } else if (code == scan::END) {
        c.caret = size;
    } else if (code == scan::BACKSPACE) {
        if (c.caret == 0)
            return false;
        // The caret moves back first, so the character that was to its left is the one erased.
        c.editText.erase(static_cast<std::size_t>(--c.caret), 1);
    } else if (code == scan::DELETE) {
        if (c.caret >= size)
            return false;
        c.editText.erase(static_cast<std::size_t>(c.caret), 1);
    } else {
        const unsigned char ch = event.character();
        if (ch == 0 || (event.flags & (FLAG_ALT | FLAG_CTRL)))
            return false;
        // A refused character still counts as used. The size is the one before the insertion: with
        // maxChars at 8, the eighth character goes in at size 7 and a ninth is refused.
        if (!fieldAccepts(c, ch) || (c.maxChars > 0 && size >= c.maxChars)) {
            toolkit.beep();
            return true;
        }
        c.editText.insert(static_cast<std::size_t>(c.caret++), 1, static_cast<char>(ch));
    }
    // Keep the caret inside the field: scroll the text under it.
    Painter& painter = widgets_.painter();
    widgets_.selectUiFont();
    painter.setFace(TextFace::PROPORTIONAL);
    // scroll is the first visible character. A caret to the left of it pulls it back, and the loop
    // moves it on until the text up to the caret fits. In a field 60 wide with characters of 8
    // pixels, 54 pixels hold 6 of them, so a caret at 10 gives scroll 4.
    c.scroll = std::min(c.scroll, c.caret);
    while (c.scroll < c.caret &&
           painter.textWidth(std::string_view(c.editText)
                                 .substr(static_cast<std::size_t>(c.scroll),
                                         static_cast<std::size_t>(c.caret - c.scroll))) >
               c.rect.width() - 6)
        ++c.scroll;
    drawControlAt(focus_);
    return true;
}

// The user chose the control with its hot key (or a click that needs no tracking).
void Dialog::activate(int index) {
    DialogControl& c = controls_[index];
    // Push buttons and read-only fields end the dialog without needing CONTROL_ENDS_RUN, and edit
    // fields and spin choices just take the focus. The kinds that break out of the switch reach
    // the flag test below.
    switch (c.kind) {
    case ControlKind::PUSH_BUTTON:
    case ControlKind::READ_ONLY_FIELD:
        endWith(index);
        return;
    case ControlKind::CHECK_BOX:
        setChecked(index, !c.checked);
        break;
    case ControlKind::RADIO_BUTTON:
        setChecked(index, true);
        break;
    case ControlKind::EDIT_FIELD:
    case ControlKind::SPIN_CHOICE:
        setCurrentField(index);
        return;
    default:
        if (isTextList(c))
            setCurrentField(index);
        else if (c.action)
            c.action(*this, index);
        break;
    }
    if (c.flags & CONTROL_ENDS_RUN)
        endWith(index);
}

int Dialog::controlAt(Point p) const {
    // Where controls overlap, the first enabled one in the list gets the press. Fields also accept
    // presses up to 2 pixels outside their rectangle.
    for (int i = 0; i < count(); ++i) {
        const DialogControl& c = controls_[i];
        Rect r = c.rect;
        if (isField(c))
            rectInset(r, -2, -2);
        if (c.enabled && rectContains(r, p))
            return i;
    }
    return -1;
}

void Dialog::handlePress(const Event& event) {
    const Point p{clampCoord(event.x - origin_.x), clampCoord(event.y - origin_.y)};
    const int index = controlAt(p);
    if (index < 0)
        return;
    switch (controls_[index].kind) {
    case ControlKind::PUSH_BUTTON:
        pressPushButton(index);
        return;
    case ControlKind::EDIT_FIELD:
        pressEditField(index, p);
        return;
    case ControlKind::SPIN_CHOICE:
        pressSpinChoice(index, p);
        return;
    case ControlKind::ARROW_BUTTON:
        // A button that was released elsewhere did nothing, so it must not end the dialog either.
        if (pressArrowButton(index))
            endIfEndsRun(index);
        return;
    case ControlKind::SCROLL_BAR:
        pressScrollBar(index, p);
        endIfEndsRun(index);
        return;
    case ControlKind::LIST_AREA:
        pressListArea(index, p);
        endIfEndsRun(index);
        return;
    // Check boxes, radio buttons and read-only fields are among those that act on the press
    // itself, with no wait for the release.
    default:
        activate(index);
        return;
    }
}

void Dialog::endIfEndsRun(int index) {
    // An action may already have ended the dialog with an answer of its own, and that answer is
    // kept.
    if ((controls_[index].flags & CONTROL_ENDS_RUN) && ended_ < 0)
        endWith(index);
}

void Dialog::pressPushButton(int index) {
    if (trackButton(index, controls_[index].rect))
        endWith(index);
}

// A press in the focused field puts the caret at the character boundary nearest the click.
void Dialog::pressEditField(int index, Point p) {
    setCurrentField(index);
    // The field being left may have kept the focus; then this one's caret stays where it was.
    if (focus_ != index)
        return;
    DialogControl& c = controls_[index];
    Painter& painter = widgets_.painter();
    widgets_.selectUiFont();
    painter.setFace(TextFace::PROPORTIONAL);
    int caret = c.scroll;
    const int x = p.x - (c.rect.left + 2);
    // Counts the characters that end at or before the click, from the first visible one. With
    // characters of 8 pixels and x at 22 two fit, so the caret goes in front of the third, the one
    // that was clicked.
    while (caret < static_cast<int>(c.editText.size()) &&
           painter.textWidth(std::string_view(c.editText)
                                 .substr(static_cast<std::size_t>(c.scroll),
                                         static_cast<std::size_t>(caret + 1 - c.scroll))) <= x)
        ++caret;
    c.caret = caret;
    drawControlAt(index);
}

// An arrow steps the choice once at the press, then again and again while the button is held.
void Dialog::pressSpinChoice(int index, Point p) {
    setCurrentField(index);
    const DialogControl& c = controls_[index];
    const int step = rectContains(spinLeftArrow(c), p)    ? -1
                     : rectContains(spinRightArrow(c), p) ? 1
                                                          : 0;
    if (step == 0)
        return;
    Toolkit& toolkit = widgets_.toolkit();
    stepSpin(index, step);
    // The longer first wait lets a short click step just once. A button held for 600 ms steps at
    // about 0, 350, 440 and 530 ms.
    std::int64_t next = toolkit.milliseconds() + REPEAT_DELAY_MS;
    for (;;) {
        // Other events that arrive before the release are dropped, and those after it stay queued
        // for the dialog.
        while (auto e = toolkit.remove())
            if (e->isMouse(EVENT_RELEASE))
                return;
        if (toolkit.milliseconds() >= next) {
            stepSpin(index, step);
            next = toolkit.milliseconds() + REPEAT_EVERY_MS;
        }
        trackingPass(toolkit, next);
        selectPort();
    }
}

// Answers whether the button acted: one that acts on its release may be released elsewhere.
bool Dialog::pressArrowButton(int index) {
    DialogControl& c = controls_[index];
    if (c.flags & CONTROL_TRACK_RELEASE) {
        if (!trackButton(index, c.rect))
            return false;
        if (c.action)
            c.action(*this, index);
    } else {
        // The button looks pressed just while its action runs. The release is not waited for; it
        // reaches handle() later, which ignores it.
        drawControlAt(index, true);
        if (c.action)
            c.action(*this, index);
        drawControlAt(index);
    }
    return true;
}

// The thumb is dragged; a press in the trough moves it one thumb length towards the press.
void Dialog::pressScrollBar(int index, Point p) {
    const DialogControl& c = controls_[index];
    const Rect thumb = scrollThumb(c);
    if (rectContains(thumb, p)) {
        dragThumb(index);
        return;
    }
    const bool before = scrollBarVertical(c) ? p.y < thumb.top : p.x < thumb.left;
    const int length = scrollBarVertical(c) ? thumb.height() : thumb.width();
    // A thumb that fills its trough has no travel, and the 1 keeps the division below from being
    // by zero.
    const int travel = std::max(1, scrollTravel(c));
    const int offset = scrollThumbOffset(c) + (before ? -length : length);
    // Pixels become a percentage, rounded down: a thumb 20 long at offset 30 of 80, pressed
    // behind, goes to 50 and gives 62.
    setScrollValue(index, std::clamp(offset, 0, travel) * 100 / travel, true);
    scrollMoved(index);
}

void Dialog::pressListArea(int index, Point p) {
    DialogControl& c = controls_[index];
    if (isTextList(c))
        clickTextList(index, p);
    else if (c.action)
        c.action(*this, index);
}

// Shows a button pressed while the pointer is over it, until the mouse button is released;
// answers whether it was released over it.
bool Dialog::trackButton(int index, const Rect& area) {
    Toolkit& toolkit = widgets_.toolkit();
    bool pressed = true;
    drawControlAt(index, true);
    for (;;) {
        while (auto e = toolkit.remove()) {
            if (e->isMouse(EVENT_RELEASE)) {
                // The release is judged by the position in its own event, because the pointer may
                // have moved on by the time it is read.
                const bool inside = rectContains(area, e->x - origin_.x, e->y - origin_.y);
                drawControlAt(index);
                return inside;
            }
        }
        const bool over = rectContains(area, localPointer());
        // Redraws just when the pointer crosses the edge, not on every pass.
        if (over != pressed) {
            pressed = over;
            drawControlAt(index, pressed);
        }
        trackingPass(toolkit);
        selectPort();
    }
}

void Dialog::stepSpin(int index, int step) {
    // The extra addition serves steps downwards: with 4 choices, one step back from 0 gives 3.
    DialogControl& c = controls_[index];
    const int n = static_cast<int>(c.choices.size());
    if (n == 0)
        return;
    // The ends wrap round: stepping past the last text comes back to the first.
    c.choice = ((c.choice + step) % n + n) % n;
    drawControlAt(index);
}

void Dialog::dragThumb(int index) {
    Toolkit& toolkit = widgets_.toolkit();
    DialogControl& c = controls_[index];
    const bool vertical = scrollBarVertical(c);
    // Each position is worked out from where the drag began and not from the last pass, so
    // rounding to whole percentages doesn't add up.
    const Point start = localPointer();
    const int startOffset = scrollThumbOffset(c);
    const int travel = std::max(1, scrollTravel(c));
    draggingThumb_ = true;
    for (bool done = false; !done;) {
        // Events after the release stay queued for the dialog.
        while (!done)
            if (auto e = toolkit.remove(); !e)
                break;
            else if (e->isMouse(EVENT_RELEASE))
                done = true;
        // Read once more after the release, so the last movement still counts.
        const Point p = localPointer();
        const int offset =
            std::clamp(startOffset + (vertical ? p.y - start.y : p.x - start.x), 0, travel);
        const int value = offset * 100 / travel;
        if (value != c.value) {
            setScrollValue(index, value, true);
            scrollMoved(index);
        }
        if (!done) {
            trackingPass(toolkit);
            selectPort();
        }
    }
    // Cleared before the final call, which is made even when the value has not changed, so the
    // action runs at least once per drag.
    draggingThumb_ = false;
    scrollMoved(index);
}

// A scroll bar the user moved: the text lists linked to it follow, then its action runs.
void Dialog::scrollMoved(int index) {
    Painter& painter = widgets_.painter();
    widgets_.selectUiFont();
    for (int i = 0; i < count(); ++i) {
        DialogControl& list = controls_[i];
        if (!isTextList(list) || list.link != index)
            continue;
        // The highest first row that still fills the list; it is 0 when all the texts fit.
        const int maxTop =
            std::max(0, static_cast<int>(list.choices.size()) - textListRows(list, painter));
        // With 50 texts and 10 rows maxTop is 40, so a thumb offset of 30 in a trough of 60 makes
        // 20 the first row. The chosen text stays the same and may scroll out of view.
        list.top = maxTop * thumbOffset(index) / std::max(1, troughLength(index));
        drawControlAt(i);
    }
    // The action comes last, so it finds the linked lists already moved.
    if (controls_[index].action)
        controls_[index].action(*this, index);
}

void Dialog::clickTextList(int index, Point p) {
    setCurrentField(index);
    DialogControl& c = controls_[index];
    Painter& painter = widgets_.painter();
    widgets_.selectUiFont();
    // With the list's top at 20, rows 16 high and text 5 shown first, a press at 60 gives (60 - 20
    // - 1) / 16 = 2, which is text 7.
    const int row = (p.y - c.rect.top - 1) / textListRowHeight(painter) + c.top;
    // A press below the last text or below the last full row chooses nothing and doesn't count
    // towards a double click.
    if (row < 0 || row >= static_cast<int>(c.choices.size()) ||
        row >= c.top + textListRows(c, painter))
        return;
    const std::int64_t now = widgets_.toolkit().milliseconds();
    const bool twice = row == lastListClickRow_ && now - lastListClickMs_ <= DOUBLE_CLICK_MS;
    lastListClickRow_ = row;
    lastListClickMs_ = now;
    c.choice = row;
    drawControlAt(index);
    if (twice) {
        const int d = flagged(CONTROL_DEFAULT);
        // A double click answers as the default button would, or with the list's own index when no
        // enabled default exists.
        endWith(d >= 0 ? d : index);
    }
}

void Dialog::keyTextList(int index, const Event& event) {
    DialogControl& c = controls_[index];
    Painter& painter = widgets_.painter();
    widgets_.selectUiFont();
    const int rows = textListRows(c, painter);
    const int n = static_cast<int>(c.choices.size());
    int delta = 0;
    switch (event.scanCode()) {
    case scan::UP:
        delta = -1;
        break;
    case scan::DOWN:
        delta = 1;
        break;
    case scan::PAGE_UP:
        // A page is one row less than the list shows, so one row of the old page stays in view.
        delta = 1 - rows;
        break;
    case scan::PAGE_DOWN:
        delta = rows - 1;
        break;
    case scan::HOME:
        // A step of the whole length reaches past the end from anywhere, and the clamp below
        // brings it back to the first or last text.
        delta = -n;
        break;
    case scan::END:
        delta = n;
        break;
    default:
        return;
    }
    // An empty list must leave here, since the clamp below would get an upper limit of -1.
    if (n == 0)
        return;
    c.choice = std::clamp(c.choice + delta, 0, n - 1);
    // Scrolls no further than needed to show the choice: with 10 rows from 0, choice 12 makes 3
    // the first row.
    if (c.choice < c.top)
        c.top = c.choice;
    if (c.choice >= c.top + rows)
        c.top = c.choice - rows + 1;
    drawControlAt(index);
    if (c.link >= 0 && c.link < count()) {
        const int maxTop = std::max(0, n - rows);
        // The bar follows the list without running scrollMoved(), which would work out the top row
        // again from a rounded percentage. With 50 texts, 10 rows and 3 as the first row the value
        // is 7.
        setScrollValue(c.link, maxTop > 0 ? c.top * 100 / maxTop : 0, true);
    }
}

} // namespace zt
