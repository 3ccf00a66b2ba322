#pragma once

#include "platform/toolkit/drawing/borders.h"
#include "platform/toolkit/drawing/rect.h"
#include "platform/toolkit/drawing/styles.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zt {

class Dialog;
class Painter;

// Kinds of dialog controls. The numbers of the arrow button, the list area and the scroll bar
// are the ones a scrolling list looks for in a dialog's controls.
enum class ControlKind : int {
    PUSH_BUTTON = 11,
    CHECK_BOX = 12,
    RADIO_BUTTON = 13,
    ARROW_BUTTON = 21,
    EDIT_FIELD = 31,
    READ_ONLY_FIELD = 32,
    SPIN_CHOICE = 41,
    LIST_AREA = 51,
    SCROLL_BAR = 101,
};

// Subkinds of a list area: drawn by its owner through the control's action (a scrolling
// list), or a list of texts the toolkit draws and scrolls itself.
constexpr int LIST_AREA_OWNER_DRAWN = 12;
constexpr int LIST_AREA_TEXTS = 1;

// What an edit field holds.
enum class FieldType { TEXT, DOUBLE, INT16 };

// Control flags.
// Choosing the control ends the dialog's run (push buttons and read-only fields always do).
constexpr int CONTROL_ENDS_RUN = 0x0001;
// Enter chooses this push button; Esc chooses the CONTROL_CANCEL one.
constexpr int CONTROL_DEFAULT = 0x0002;
constexpr int CONTROL_CANCEL = 0x0004;
// The button acts when the press is released over it. Without it, its action runs at the
// press, while the button is held (press-and-hold scrolling tracks the button itself).
constexpr int CONTROL_TRACK_RELEASE = 0x0400;

// The answers of the program's hooks: the event was used (the toolkit does nothing more with
// it), or not (the toolkit goes on as usual).
constexpr int HOOK_USED = -8;
constexpr int HOOK_NOT_USED = -9;

// A control's action, run when the user works it (given the dialog and the control's index);
// answers HOOK_USED or HOOK_NOT_USED.
using ControlAction = std::function<int(Dialog& dialog, int index)>;

// One control of a dialog, with its rectangle relative to the dialog's top-left corner. The
// program describes its dialogs as static lists of these (the helpers below make each kind);
// the index in the list is the number a run answers.
struct DialogControl {
    ControlKind kind = ControlKind::PUSH_BUTTON;
    Rect rect;
    std::string label; // "~ Okay": the leading "~ " marks a label with a hot key
    char hotKey = 0;
    int flags = 0;
    int subkind = 0; // list areas: LIST_AREA_OWNER_DRAWN or LIST_AREA_TEXTS
    int style = STYLE_WINDOW;
    int group = 0;    // radio buttons with the same group exclude each other
    int maxChars = 0; // edit and read-only fields
    Rect box;         // a spin choice's value box, between its two arrows
    FieldType fieldType = FieldType::TEXT;
    std::variant<std::monostate, std::string*, double*, std::int16_t*> binding;
    std::vector<std::string> choices; // spin choices and text lists
    int choice = 0;                   // the spin choice's index; the text list's selection
    int top = 0;                      // the text list's first visible row
    int value = 0;                    // scroll bars: 0-100
    int link = -1;                    // a text list's scroll bar (its index), kept in step with it
    bool checked = false;
    bool enabled = true;
    int tag = 0; // the program's own mark, for its hooks
    ControlAction action;

    // The toolkit's working state of an edit field.
    std::string editText;
    int caret = 0;
    int scroll = 0;
};

// A fixed decoration of a dialog: a label (text with its bottom-left pixel at rect's left and
// bottom), a line (from rect's left, top to right, bottom), or a framed group (rect, with its
// top edge left open from gapLeft to gapRight for a control or label standing in it).
struct DialogStatic {
    enum class Kind { LABEL, LINE, GROUP };
    Kind kind = Kind::LABEL;
    Rect rect;
    std::string text;
    int gapLeft = 0;
    int gapRight = -1;
};

DialogControl pushButton(const Rect& r, std::string label, char hotKey);
DialogControl checkBox(const Rect& r, std::string label, char hotKey, int flags = 0);
DialogControl radioButton(const Rect& r, std::string label, char hotKey, int group, int flags = 0);
DialogControl textField(const Rect& r, int maxChars, std::string* text, std::string label = {});
DialogControl doubleField(const Rect& r, int maxChars, double* value, std::string label = {});
DialogControl int16Field(const Rect& r, int maxChars, std::int16_t* value, std::string label = {});
DialogControl readOnlyField(const Rect& r, int maxChars, std::string* text, std::string label,
                            char hotKey);
DialogControl spinChoice(const Rect& r, const Rect& valueBox, int maxChars, std::string label,
                         char hotKey);
DialogControl arrowButton(const Rect& r, int style, ControlAction action = {},
                          int flags = CONTROL_TRACK_RELEASE);
DialogControl listArea(const Rect& r, int subkind, int style, ControlAction action = {});
DialogControl scrollBarControl(const Rect& r, ControlAction action = {});

DialogStatic staticLabel(int x, int y, std::string text);
DialogStatic staticLine(int x0, int y0, int x1, int y1);
DialogStatic framedGroup(const Rect& r, int gapLeft, int gapRight);

// The style of list areas made by the helpers: black text on white.
constexpr int STYLE_LIST = 7;

// ---- pieces of the controls' working, shared by the dialog and its tests ----

// The text an edit field shows for its bound value ("%lg" for doubles, "%d" for integers).
std::string fieldTextOf(const DialogControl& c);
// Whether a typed character may go into the field (numeric fields take only the characters
// of a number).
bool fieldAccepts(const DialogControl& c, unsigned char ch);
// Stores the field's text in its bound variable. A numeric text that does not read whole as a
// number (or an integer outside 16 bits) is refused: the variable keeps its value, the text
// shows it again, and the answer is false.
bool commitField(DialogControl& c);

// Geometry of the parts of a control.
Rect spinLeftArrow(const DialogControl& c);
Rect spinRightArrow(const DialogControl& c);
Rect spinValueBox(const DialogControl& c);
bool scrollBarVertical(const DialogControl& c);
Rect scrollThumb(const DialogControl& c);
// How far the thumb of a scroll bar can travel, and where along that it stands (pixels).
int scrollTravel(const DialogControl& c);
int scrollThumbOffset(const DialogControl& c);
// The height of a text list's rows and how many it shows.
int textListRowHeight(const Painter& painter);
int textListRows(const DialogControl& c, const Painter& painter);

// Draws a control as it stands (in the painter's port, the dialog's).
struct ControlLook {
    bool focused = false;
    bool pressed = false;
    bool isDefault = false;
    int hotKeyColour = 4;
};
void drawControl(Painter& painter, const DialogControl& c, const ControlLook& look,
                 const Style& style);
void drawStatic(Painter& painter, const DialogStatic& s);

} // namespace zt
