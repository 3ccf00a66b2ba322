/*
 * Builds, stores and draws the controls of a dialog. The making functions fill in plain
 * DialogControl and DialogStatic records; fieldTextOf turns a bound variable into text,
 * fieldAccepts filters typed characters, and commitField carries the edited text back to the
 * variable. drawControl and drawStatic only read a record and paint it, so a change shows after
 * the next drawing. Drawing takes its spin, scroll bar and list measures from the geometry
 * functions here, and code that works out what the mouse hit has to use the same ones to agree
 * with the picture.
 */
#include "platform/toolkit/widgets/dialog_controls.h"

#include "platform/toolkit/drawing/painter.h"
#include "platform/toolkit/input/hot_keys.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zt {
namespace {

// Colour numbers as the painter takes them. A disabled check box, radio button, field or spin
// value is filled with FACE in place of FIELD_BACK, so it takes the colour of the button faces.
constexpr int FACE = 7;
constexpr int DISABLED_TEXT = 8;
constexpr int FIELD_BACK = 15;
constexpr int FOCUS_BACK = 1;

// The common start of the making functions: what is not set here keeps the default of
// DialogControl. A hot key of 0 means none.
DialogControl make(ControlKind kind, const Rect& r, std::string label = {}, char hotKey = 0) {
    DialogControl c;
    c.kind = kind;
    c.rect = r;
    c.label = std::move(label);
    c.hotKey = hotKey;
    return c;
}

// Edit fields get no hot key, as none is passed on to make. The caller still has to set the
// binding of the type that matches the field type, because fieldTextOf and commitField go by the
// binding while fieldAccepts goes by fieldType.
DialogControl field(const Rect& r, int maxChars, FieldType type, std::string label) {
    DialogControl c = make(ControlKind::EDIT_FIELD, r, std::move(label));
    c.maxChars = maxChars;
    c.fieldType = type;
    return c;
}

// An arrow in a control's colour.
void drawArrowGlyph(Painter& painter, const Rect& r, ArrowDirection dir, int colour) {
    StateGuard guard(painter);
    painter.setPenColour(colour);
    drawArrowMark(painter, r, dir, ArrowBar::NONE);
}

// A raised button face over r, pressed (sunken) or not.
void drawButtonFace(Painter& painter, const Rect& r, bool pressed) {
    StateGuard guard(painter);
    painter.setBackColour(FACE);
    painter.eraseRect(r);
    painter.setPenColour(0);
    painter.frameRect(r);
    Rect inner = r;
    rectInset(inner, 1, 1);
    // Both looks share the outer frame and differ inside it: pressed has the shade along the left
    // and top, raised has it along the right and bottom, one pixel further in than the raised
    // edge.
    if (pressed) {
        painter.setPenColour(8);
        painter.moveTo(inner.left, inner.bottom);
        painter.lineTo(inner.left, inner.top);
        painter.lineTo(inner.right, inner.top);
    } else {
        drawRaisedEdge(painter, inner, 1);
        rectInset(inner, 1, 1);
        painter.setPenColour(8);
        painter.moveTo(inner.right, inner.top);
        painter.lineTo(inner.right, inner.bottom);
        painter.lineTo(inner.left, inner.bottom);
    }
}

// Takes y as the text's baseline. A disabled control passes 0 as hot key, so its label marks none.
void drawShownLabel(Painter& painter, int x, int y, const DialogControl& c,
                    const ControlLook& look) {
    StateGuard guard(painter);
    painter.setPenColour(c.enabled ? 0 : DISABLED_TEXT);
    painter.setBackColour(FACE);
    drawLabel(painter, x, y, shownLabel(c.label), c.enabled ? c.hotKey : 0, look.hotKeyColour);
}

// A label right of a box (check boxes, radio buttons).
void drawSideLabel(Painter& painter, const DialogControl& c, const ControlLook& look) {
    if (!c.label.empty())
        drawShownLabel(painter, c.rect.right + 6, painter.centredBaseline(c.rect), c, look);
}

void drawPushButton(Painter& painter, const DialogControl& c, const ControlLook& look) {
    Rect face = c.rect;
    // The default button's extra frame is taken out of its own rectangle, not added around it. The
    // face shrinks by one pixel on each side, and the label is centred on the shrunk face.
    if (look.isDefault) {
        StateGuard guard(painter);
        painter.setPenColour(0);
        painter.frameRect(face);
        rectInset(face, 1, 1);
    }
    drawButtonFace(painter, face, look.pressed);
    const std::string_view text = shownLabel(c.label);
    // A pressed label moves one pixel right and down with the face. On a face 80 wide with a text
    // 30 wide it starts 25 from the left, or 26 when pressed.
    const int shift = look.pressed ? 1 : 0;
    const int x = face.left + (face.width() - painter.textWidth(text)) / 2 + shift;
    drawShownLabel(painter, x, painter.centredBaseline(face) + shift, c, look);
}

void drawCheckBox(Painter& painter, const DialogControl& c, const ControlLook& look) {
    StateGuard guard(painter);
    Rect box = c.rect;
    drawSunkenEdge(painter, box, 1);
    rectInset(box, 1, 1);
    painter.setPenColour(0);
    painter.moveTo(box.left, box.bottom);
    painter.lineTo(box.left, box.top);
    painter.lineTo(box.right, box.top);
    rectInset(box, 1, 1);
    painter.setBackColour(c.enabled ? FIELD_BACK : FACE);
    // The inner line runs along the left and top only, yet the second inset took a pixel off all
    // four sides. The added 1 wins back the right and bottom strips, which would otherwise keep
    // their old pixels.
    painter.eraseRect(rectSet(box.left, box.top, box.right + 1, box.bottom + 1));
    if (c.checked) {
        painter.setPenColour(c.enabled ? 0 : DISABLED_TEXT);
        // The tick is placed as a mark 7 high and drawn twice, the second time one pixel lower, to
        // make the stroke thicker. In an inner box 9 high, y is one pixel below its top.
        const int x = box.left + 1;
        const int y = box.top + (box.height() - 7) / 2;
        for (int i = 0; i < 2; ++i) {
            painter.moveTo(x, y + 3 + i);
            painter.lineTo(x + 2, y + 5 + i);
            painter.lineTo(x + 6, y + 1 + i);
        }
    }
    drawSideLabel(painter, c, look);
}

void drawRadioButton(Painter& painter, const DialogControl& c, const ControlLook& look) {
    StateGuard guard(painter);
    const Rect r = c.rect;
    painter.setPenColour(c.enabled ? FIELD_BACK : FACE);
    // The fill comes first because it covers the whole ellipse and would wipe out the two rings.
    painter.fillEllipse(r);
    painter.setPenColour(8);
    painter.frameEllipse(r);
    Rect inner = r;
    rectInset(inner, 1, 1);
    painter.setPenColour(0);
    painter.frameEllipse(inner);
    if (c.checked) {
        Rect dot = r;
        // The dot is inset by a third of the size but by no less than 3, which keeps it off the
        // two rings in small buttons: a width of 12 gives 4, a width of 8 gives 3 instead of 2.
        rectInset(dot, std::max(3, r.width() / 3), std::max(3, r.height() / 3));
        painter.setPenColour(c.enabled ? 0 : DISABLED_TEXT);
        painter.fillEllipse(dot);
    }
    drawSideLabel(painter, c, look);
}

// A sunken white field of text, the text starting at the field's scroll position.
void drawFieldBox(Painter& painter, const DialogControl& c, const ControlLook& look,
                  bool showCaret) {
    StateGuard guard(painter);
    Rect frame = c.rect;
    // The frame lies outside the control's rectangle, two pixels on each side, so neighbouring
    // controls must leave room for it.
    rectInset(frame, -2, -2);
    drawSunkenEdge(painter, frame, 1);
    rectInset(frame, 1, 1);
    painter.setPenColour(0);
    painter.moveTo(frame.left, frame.bottom);
    painter.lineTo(frame.left, frame.top);
    painter.lineTo(frame.right, frame.top);
    painter.setPenColour(FACE);
    painter.moveTo(frame.left + 1, frame.bottom);
    painter.lineTo(frame.right, frame.bottom);
    painter.lineTo(frame.right, frame.top + 1);
    const int back = c.enabled ? FIELD_BACK : FACE;
    painter.setBackColour(back);
    painter.eraseRect(c.rect);
    Rect textArea = c.rect;
    if (c.kind == ControlKind::READ_ONLY_FIELD) {
        // A drop-down arrow at the right end tells that choosing the field opens a choice.
        const int side = std::min(c.rect.height(), 16);
        const Rect arrow =
            rectSet(c.rect.right - side + 1, c.rect.top, c.rect.right, c.rect.top + side - 1);
        drawButtonFace(painter, arrow, false);
        drawArrowGlyph(painter, arrow, ArrowDirection::DOWN, c.enabled ? 0 : DISABLED_TEXT);
        // Text is clipped short of the arrow, so a long one ends there instead of running over the
        // button.
        textArea.right = clampCoord(arrow.left - 1);
    }
    painter.setClip(textArea);
    painter.setPenColour(c.enabled ? 0 : DISABLED_TEXT);
    // The scroll position counts characters hidden at the left. It is capped at the text's length
    // because substr throws when it starts beyond the end; a text that has become shorter than the
    // scroll position then shows as empty.
    const std::string_view text =
        std::string_view(c.editText).substr(std::min<std::size_t>(c.scroll, c.editText.size()));
    const int x = c.rect.left + 2;
    const int y = painter.centredBaseline(c.rect);
    painter.drawText(x, y, text);
    if (showCaret && look.focused) {
        // The caret stands after the visible characters before it: with scroll 3 and caret 5 it is
        // drawn two characters in. A caret left of the scroll position is drawn at the start of
        // the text.
        const int cx = x + painter.textWidth(text.substr(
                               0, static_cast<std::size_t>(std::max(0, c.caret - c.scroll))));
        painter.setPenColour(0);
        painter.fillRect(rectSet(cx, c.rect.top + 1, cx + 1, c.rect.bottom - 1));
    }
}

// A field's label, left of it, ending 6 pixels before its frame.
void drawLeftLabel(Painter& painter, const DialogControl& c, const ControlLook& look) {
    if (c.label.empty())
        return;
    const std::string_view text = shownLabel(c.label);
    // The label is aligned by its right end, so a longer one starts further left and the layout
    // must keep that space free.
    const int x = c.rect.left - 8 - painter.textWidth(text);
    drawShownLabel(painter, x, painter.centredBaseline(c.rect), c, look);
}

void drawSpinChoice(Painter& painter, const DialogControl& c, const ControlLook& look) {
    StateGuard guard(painter);
    const Rect left = spinLeftArrow(c);
    const Rect right = spinRightArrow(c);
    // The arrows are drawn raised whatever look.pressed says; a spin choice has no pressed look.
    drawButtonFace(painter, left, false);
    drawButtonFace(painter, right, false);
    drawArrowGlyph(painter, left, ArrowDirection::LEFT, c.enabled ? 0 : DISABLED_TEXT);
    drawArrowGlyph(painter, right, ArrowDirection::RIGHT, c.enabled ? 0 : DISABLED_TEXT);
    const Rect box = spinValueBox(c);
    drawSunkenEdge(painter, box, 1);
    Rect inside = box;
    rectInset(inside, 1, 1);
    const bool lit = look.focused && c.enabled;
    painter.setBackColour(lit ? FOCUS_BACK : c.enabled ? FIELD_BACK : FACE);
    painter.eraseRect(inside);
    painter.setClip(inside);
    painter.setPenColour(lit ? 15 : c.enabled ? 0 : DISABLED_TEXT);
    // A choice outside the list, such as -1 or any index into an empty list, leaves the value box
    // blank.
    if (c.choice >= 0 && c.choice < static_cast<int>(c.choices.size())) {
        const std::string& text = c.choices[c.choice];
        painter.drawText(inside.left + (inside.width() - painter.textWidth(text)) / 2,
                         painter.centredBaseline(inside), text);
    }
    // The label stands above the control, outside the value box, so the clip to that box has to go
    // first or the label would be cut away.
    painter.clipToPort();
    if (!c.label.empty())
        drawShownLabel(painter, c.rect.left, c.rect.top - 4, c, look);
}

void drawScrollBar(Painter& painter, const DialogControl& c) {
    StateGuard guard(painter);
    painter.setPenColour(0);
    painter.frameRect(c.rect);
    Rect trough = c.rect;
    rectInset(trough, 1, 1);
    // The trough is a mix of the pen and back colours. The solid pattern is set again before the
    // thumb because drawButtonFace sets no pattern of its own.
    painter.setPattern(PenPattern::HALFTONE);
    painter.setPenColour(FACE);
    painter.setBackColour(FIELD_BACK);
    painter.fillRect(trough);
    painter.setPattern(PenPattern::SOLID);
    drawButtonFace(painter, scrollThumb(c), false);
}

void drawListArea(Painter& painter, const DialogControl& c, const Style& style,
                  const ControlLook& look) {
    StateGuard guard(painter);
    Rect outer = c.rect;
    // The sunken edge lies one pixel outside the control's rectangle; the rows are kept inside the
    // frame drawn on the rectangle itself.
    rectInset(outer, -1, -1);
    drawSunkenEdge(painter, outer, 1);
    painter.setPenColour(0);
    painter.frameRect(c.rect);
    Rect inside = c.rect;
    rectInset(inside, 1, 1);
    painter.setBackColour(style.background);
    painter.eraseRect(inside);
    // Other subkinds get just the frame and a cleared inside; their contents are not drawn here.
    if (c.subkind != LIST_AREA_TEXTS)
        return;
    painter.setClip(inside);
    const int rowHeight = textListRowHeight(painter);
    const int rows = textListRows(c, painter);
    // Starts at c.top, which must not be negative, and stops at the end of the list or of the
    // area. With 10 texts, top 7 and room for 5 rows, rows 7, 8 and 9 are drawn and the rest stays
    // background.
    for (int i = 0; i < rows && c.top + i < static_cast<int>(c.choices.size()); ++i) {
        const int row = c.top + i;
        const Rect cell = rectSet(inside.left, inside.top + i * rowHeight, inside.right,
                                  inside.top + (i + 1) * rowHeight - 1);
        const bool selected = row == c.choice;
        // The chosen row stays marked when the list loses the focus, only in another colour. A
        // choice of -1 marks no row.
        painter.setBackColour(selected ? (look.focused ? FOCUS_BACK : 8) : style.background);
        painter.setPenColour(selected ? 15 : style.foreground);
        painter.eraseRect(cell);
        painter.drawText(cell.left + 3, painter.centredBaseline(cell), c.choices[row]);
    }
}

} // namespace

// ---- making controls ----

DialogControl pushButton(const Rect& r, std::string label, char hotKey) {
    DialogControl c = make(ControlKind::PUSH_BUTTON, r, std::move(label), hotKey);
    c.flags = CONTROL_ENDS_RUN;
    // Reads c.label, since the label parameter has been moved from by now.
    const std::string_view shown = shownLabel(c.label);
    if (shown == "Okay" || shown == "Yes")
        c.flags |= CONTROL_DEFAULT;
    if (shown == "Cancel" || shown == "No")
        c.flags |= CONTROL_CANCEL;
    return c;
}

DialogControl checkBox(const Rect& r, std::string label, char hotKey, int flags) {
    DialogControl c = make(ControlKind::CHECK_BOX, r, std::move(label), hotKey);
    c.flags = flags;
    return c;
}

// The group number ties radio buttons together: checking one through the dialog clears the others
// with the same number.
DialogControl radioButton(const Rect& r, std::string label, char hotKey, int group, int flags) {
    DialogControl c = make(ControlKind::RADIO_BUTTON, r, std::move(label), hotKey);
    c.group = group;
    c.flags = flags;
    return c;
}

// Keeps the pointer, not a copy, so the variable must outlive the control. The same holds for the
// other bound fields. Nothing is read from the variable here; its text comes through fieldTextOf.
DialogControl textField(const Rect& r, int maxChars, std::string* text, std::string label) {
    DialogControl c = field(r, maxChars, FieldType::TEXT, std::move(label));
    c.binding = text;
    return c;
}

DialogControl doubleField(const Rect& r, int maxChars, double* value, std::string label) {
    DialogControl c = field(r, maxChars, FieldType::DOUBLE, std::move(label));
    c.binding = value;
    return c;
}

DialogControl int16Field(const Rect& r, int maxChars, std::int16_t* value, std::string label) {
    DialogControl c = field(r, maxChars, FieldType::INT16, std::move(label));
    c.binding = value;
    return c;
}

// Carries the flag that ends the run, so the caller learns the field's index, can change the
// string and run the still open dialog again.
DialogControl readOnlyField(const Rect& r, int maxChars, std::string* text, std::string label,
                            char hotKey) {
    DialogControl c = make(ControlKind::READ_ONLY_FIELD, r, std::move(label), hotKey);
    c.maxChars = maxChars;
    c.binding = text;
    c.flags = CONTROL_ENDS_RUN;
    return c;
}

// An empty valueBox is allowed: spinValueBox then works one out from r. The choices are filled in
// later.
DialogControl spinChoice(const Rect& r, const Rect& valueBox, int maxChars, std::string label,
                         char hotKey) {
    DialogControl c = make(ControlKind::SPIN_CHOICE, r, std::move(label), hotKey);
    c.box = valueBox;
    c.maxChars = maxChars;
    return c;
}

// Any style other than STYLE_UP_ARROW is drawn as a down arrow.
DialogControl arrowButton(const Rect& r, int style, ControlAction action, int flags) {
    DialogControl c = make(ControlKind::ARROW_BUTTON, r);
    c.style = style;
    c.action = std::move(action);
    c.flags = flags;
    return c;
}

DialogControl listArea(const Rect& r, int subkind, int style, ControlAction action) {
    DialogControl c = make(ControlKind::LIST_AREA, r);
    c.subkind = subkind;
    c.style = style;
    c.action = std::move(action);
    return c;
}

// The bar's direction is not given but follows from the shape of r, see scrollBarVertical.
DialogControl scrollBarControl(const Rect& r, ControlAction action) {
    DialogControl c = make(ControlKind::SCROLL_BAR, r);
    c.action = std::move(action);
    return c;
}

// The rectangle is a single point that serves as the text's starting point, with y as its
// baseline.
DialogStatic staticLabel(int x, int y, std::string text) {
    return {DialogStatic::Kind::LABEL, rectSet(x, y, x, y), std::move(text)};
}

// The rectangle holds the line's two ends, not an area.
DialogStatic staticLine(int x0, int y0, int x1, int y1) {
    return {DialogStatic::Kind::LINE, rectSet(x0, y0, x1, y1), {}};
}

// The gap is the stretch of the top line left open, as for a title, in the same coordinates as r.
// Pass a gapRight smaller than gapLeft for an unbroken line.
DialogStatic framedGroup(const Rect& r, int gapLeft, int gapRight) {
    return {DialogStatic::Kind::GROUP, r, {}, gapLeft, gapRight};
}

// ---- fields ----

std::string fieldTextOf(const DialogControl& c) {
    char text[64];
    if (auto p = std::get_if<double*>(&c.binding)) {
        std::snprintf(text, sizeof text, "%g", **p);
        return text;
    }
    if (auto p = std::get_if<std::int16_t*>(&c.binding)) {
        std::snprintf(text, sizeof text, "%d", int{**p});
        return text;
    }
    if (auto p = std::get_if<std::string*>(&c.binding))
        return **p;
    return c.editText;
}

// Judges one character by itself, not its place in the text: "1-2" can be typed into a number
// field and is turned down by commitField.
bool fieldAccepts(const DialogControl& c, unsigned char ch) {
    // Control characters go first. This also stops a 0 character, which strchr would find as the
    // end of its string.
    if (ch < 0x20 || ch == 0x7F)
        return false;
    switch (c.fieldType) {
    case FieldType::DOUBLE:
        return std::strchr("0123456789+-.eE", ch) != nullptr;
    case FieldType::INT16:
        return std::strchr("0123456789+-", ch) != nullptr;
    case FieldType::TEXT:
        return true;
    }
    return false;
}

// Stores the edited text in the bound variable and answers whether it was valid. On failure the
// variable keeps its value and the field goes back to showing it. A text binding, or none, does
// not fail.
bool commitField(DialogControl& c) {
    const std::string& text = c.editText;
    const char* begin = text.c_str();
    char* end = nullptr;
    bool ok = true;
    if (auto p = std::get_if<double*>(&c.binding)) {
        errno = 0;
        const double v = std::strtod(begin, &end);
        // Text with no number at its start, the empty one included, leaves end at begin and fails.
        // The finite test turns down a number too large for a double as well as "inf" and "nan".
        ok = end != begin && std::isfinite(v);
        while (ok && *end == ' ')
            ++end;
        if (ok && *end == '\0')
            **p = v;
        else
            ok = false;
    } else if (auto p = std::get_if<std::int16_t*>(&c.binding)) {
        // strtol reports overflow through errno but does not clear it on success, so an old error
        // would otherwise turn down a good number.
        errno = 0;
        const long v = std::strtol(begin, &end, 10);
        while (end != begin && *end == ' ')
            ++end;
        // The whole text must be one number that fits 16 bits, spaces after it allowed: "12 "
        // stores 12, while "12x" and "70000" fail.
        ok = end != begin && *end == '\0' && errno == 0 && v >= INT16_MIN && v <= INT16_MAX;
        if (ok)
            **p = static_cast<std::int16_t>(v);
    } else if (auto p = std::get_if<std::string*>(&c.binding)) {
        **p = text.substr(0, c.maxChars > 0 ? static_cast<std::size_t>(c.maxChars) : text.size());
    }
    if (!ok) {
        c.editText = fieldTextOf(c);
        // The caret and scroll position belonged to the rejected text and could lie beyond the end
        // of the restored one.
        c.caret = static_cast<int>(c.editText.size());
        c.scroll = 0;
    }
    return ok;
}

// ---- geometry ----

Rect spinValueBox(const DialogControl& c) {
    if (!c.box.empty() && !(c.box == Rect{}))
        return c.box;
    Rect box = c.rect;
    rectInset(box, c.rect.height() + 2, 0);
    return box;
}

Rect spinLeftArrow(const DialogControl& c) {
    return rectSet(c.rect.left, c.rect.top, spinValueBox(c).left - 2, c.rect.bottom);
}

Rect spinRightArrow(const DialogControl& c) {
    return rectSet(spinValueBox(c).right + 2, c.rect.top, c.rect.right, c.rect.bottom);
}

// A square bar counts as vertical.
bool scrollBarVertical(const DialogControl& c) {
    return c.rect.height() >= c.rect.width();
}

namespace {
// The thumb is as long as the bar is wide inside its one-pixel frame, which makes it square.
int thumbLength(const DialogControl& c) {
    return scrollBarVertical(c) ? c.rect.width() - 2 : c.rect.height() - 2;
}
int troughLength(const DialogControl& c) {
    return (scrollBarVertical(c) ? c.rect.height() : c.rect.width()) - 2;
}
} // namespace

// How far the thumb can move, in pixels. A bar 16 wide and 100 high has a trough of 98 and a thumb
// of 14, so a travel of 84; a square bar has none.
int scrollTravel(const DialogControl& c) {
    return std::max(0, troughLength(c) - thumbLength(c));
}

// Positions outside 0-100 count as the nearest end. Multiplying before dividing keeps the
// precision: with a travel of 84, position 50 gives 42 and position 33 gives 27, rounded down.
int scrollThumbOffset(const DialogControl& c) {
    return scrollTravel(c) * std::clamp(c.value, 0, 100) / 100;
}

// Both edges belong to the thumb, hence no extra 1 at the far end. With offset 42 and length 14 a
// vertical thumb runs from top + 43 to top + 56.
Rect scrollThumb(const DialogControl& c) {
    const int offset = scrollThumbOffset(c);
    const int length = thumbLength(c);
    if (scrollBarVertical(c))
        return rectSet(c.rect.left + 1, c.rect.top + 1 + offset, c.rect.right - 1,
                       c.rect.top + offset + length);
    return rectSet(c.rect.left + 1 + offset, c.rect.top + 1, c.rect.left + offset + length,
                   c.rect.bottom - 1);
}

int textListRowHeight(const Painter& painter) {
    return painter.cellHeight() + 3;
}

// Counts whole rows inside the one-pixel frame, and at least one even in an area too low for it. A
// height of 100 with rows of 16 gives 98 / 16 = 6 rows.
int textListRows(const DialogControl& c, const Painter& painter) {
    return std::max(1, (c.rect.height() - 2) / textListRowHeight(painter));
}

// ---- drawing ----

void drawControl(Painter& painter, const DialogControl& c, const ControlLook& look,
                 const Style& style) {
    StateGuard guard(painter);
    // A known starting state for the drawing functions below, which mostly set just colours and
    // clip and would otherwise draw with whatever dash, pattern or raster operation came before.
    painter.setRasterOp(RasterOp::REPLACE);
    painter.setDash(DashStyle::SOLID);
    painter.setPattern(PenPattern::SOLID);
    switch (c.kind) {
    case ControlKind::PUSH_BUTTON:
        drawPushButton(painter, c, look);
        break;
    case ControlKind::CHECK_BOX:
        drawCheckBox(painter, c, look);
        break;
    case ControlKind::RADIO_BUTTON:
        drawRadioButton(painter, c, look);
        break;
    // Unlike a push button's label, the arrow does not shift when the button is pressed; only the
    // face changes.
    case ControlKind::ARROW_BUTTON:
        drawButtonFace(painter, c.rect, look.pressed);
        drawArrowGlyph(painter, c.rect,
                       c.style == STYLE_UP_ARROW ? ArrowDirection::UP : ArrowDirection::DOWN,
                       c.enabled ? 0 : DISABLED_TEXT);
        break;
    case ControlKind::EDIT_FIELD:
        drawFieldBox(painter, c, look, true);
        drawLeftLabel(painter, c, look);
        break;
    case ControlKind::READ_ONLY_FIELD:
        drawFieldBox(painter, c, look, false);
        drawLeftLabel(painter, c, look);
        break;
    case ControlKind::SPIN_CHOICE:
        drawSpinChoice(painter, c, look);
        break;
    case ControlKind::LIST_AREA:
        drawListArea(painter, c, style, look);
        break;
    case ControlKind::SCROLL_BAR:
        drawScrollBar(painter, c);
        break;
    }
}

void drawStatic(Painter& painter, const DialogStatic& s) {
    StateGuard guard(painter);
    painter.setRasterOp(RasterOp::REPLACE);
    const Rect& r = s.rect;
    switch (s.kind) {
    case DialogStatic::Kind::LABEL:
        painter.setPenColour(0);
        painter.setBackColour(FACE);
        painter.drawText(r.left, r.bottom, s.text);
        break;
    case DialogStatic::Kind::LINE:
        drawEtchedLine(painter, r.left, r.top, r.right, r.bottom);
        break;
    case DialogStatic::Kind::GROUP:
        // The top line is drawn in two pieces around the gap. For a group from 10 to 200 with a
        // gap from 20 to 60 they run from 10 to 19 and from 61 to 200.
        if (s.gapRight < s.gapLeft) {
            drawEtchedLine(painter, r.left, r.top, r.right, r.top);
        } else {
            drawEtchedLine(painter, r.left, r.top, s.gapLeft - 1, r.top);
            drawEtchedLine(painter, s.gapRight + 1, r.top, r.right, r.top);
        }
        drawEtchedLine(painter, r.left, r.top, r.left, r.bottom);
        drawEtchedLine(painter, r.right - 1, r.top, r.right - 1, r.bottom);
        drawEtchedLine(painter, r.left, r.bottom - 1, r.right, r.bottom - 1);
        break;
    }
}

} // namespace zt
