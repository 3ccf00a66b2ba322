#pragma once

#include "platform/toolkit/input/event.h"
#include "platform/toolkit/widgets/dialog_controls.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zt {

class Widgets;
class Popup;

// The style of dialog title bars: white text on blue.
constexpr int STYLE_DIALOG_TITLE = 6;

// A modal dialog built from a static list of controls (and fixed labels, lines and groups),
// each placed relative to the dialog's top-left corner. Opened, it lies over everything with
// what lies under it kept; run, it takes the user's input until a control ends the run and
// answers that control's index; it can be run again while open, and closing puts the screen
// back as it was.
//
// Keyboard: Tab and Shift+Tab move between the fields (edit fields, spin choices, text
// lists); Enter chooses the default push button (Okay), Esc the cancel one; Alt with a hot
// key works that control. Mouse: everywhere, each control as its kind works. The timers and
// watches keep running while it waits. While a hook or action runs, the dialog is the drawing
// port.
class Dialog {
  public:
    Dialog(Widgets& widgets, std::string title, int width, int height,
           std::vector<DialogControl> controls, std::vector<DialogStatic> statics = {});
    ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& title() const { return title_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Shows the dialog centred on the screen, or with its top-left corner at (x, y) (kept on
    // the screen). Opening an open dialog moves nothing and draws it again.
    void open();
    void openAt(int x, int y);
    void close();
    bool isOpen() const { return popup_ != nullptr; }
    // Runs the dialog (opening it centred when it is not open) until a control ends the run;
    // answers that control's index. The fields' texts are stored in their variables.
    int run();

    int count() const { return static_cast<int>(controls_.size()); }
    DialogControl& control(int index) { return controls_.at(index); }
    // Reloads a control from its bound variable and draws it; all of them.
    void redraw(int index);
    void redrawAll();
    void setEnabled(int index, bool enabled);
    bool checked(int index) const { return controls_.at(index).checked; }
    // Checks or clears a check box or radio button (checking a radio button clears the others
    // of its group) and draws it.
    void setChecked(int index, bool checked);
    // The field with the input focus (-1 for none), and moving it there.
    int currentField() const { return focus_; }
    void setCurrentField(int index);
    // Sets a field's text (and its bound text) and draws it; the field's text as edited.
    void setFieldText(int index, std::string_view text);
    std::string fieldText(int index) const { return controls_.at(index).editText; }
    // Spin choices and text lists: their texts and the chosen one.
    void setChoices(int index, std::vector<std::string> choices);
    int choiceIndex(int index) const { return controls_.at(index).choice; }
    void setChoiceIndex(int index, int choice);
    // Scroll bars: the position 0-100, set with or without drawing; the thumb's offset from
    // the trough's start and how far it can travel, in pixels.
    void setScrollValue(int index, int value, bool draw);
    int scrollValue(int index) const { return controls_.at(index).value; }
    int thumbOffset(int index) const { return scrollThumbOffset(controls_.at(index)); }
    int troughLength(int index) const { return scrollTravel(controls_.at(index)); }
    // Whether a scroll bar's thumb is being dragged (its action runs as the thumb moves).
    bool draggingThumb() const { return draggingThumb_; }

    // Called when the user leaves an edit field (given its index), after its text is stored;
    // HOOK_USED keeps the focus where it was.
    void setFieldExitHook(std::function<int(Dialog&, int field)> hook) {
        fieldExitHook_ = std::move(hook);
    }
    // Called with every key before the dialog works it; HOOK_USED takes the key.
    void setKeyHook(std::function<int(Dialog&, const Event&)> hook) { keyHook_ = std::move(hook); }
    // Hot keys work as plain letters in this dialog (its own, besides the toolkit option).
    void setPlainHotKeys(bool on) { plainHotKeys_ = on; }
    // Whether a run writes its "dialog" trace line (boxes built on a dialog write their own).
    void setTraced(bool on) { traced_ = on; }

    // The dialog's rectangle on the screen, and a control's.
    Rect screenRect() const;
    Rect controlScreenRect(int index) const;
    // Makes the dialog the drawing port (its coordinates count from its top-left corner).
    void selectPort();

  private:
    void drawAll();
    void drawFrame();
    void drawControlAt(int index, bool pressed = false);
    void handle(const Event& event);
    void handleKey(const Event& event);
    // A mouse press goes to the handler of the kind of control under it.
    void handlePress(const Event& event);
    void pressPushButton(int index);
    void pressEditField(int index, Point p);
    void pressSpinChoice(int index, Point p);
    bool pressArrowButton(int index);
    void pressScrollBar(int index, Point p);
    void pressListArea(int index, Point p);
    void endIfEndsRun(int index);
    bool editKey(DialogControl& c, const Event& event);
    void activate(int index);
    void endWith(int index) { ended_ = index; }
    bool leaveField();
    void moveFocus(int step);
    bool focusable(int index) const;
    int controlAt(Point p) const;
    int flagged(int flag) const;
    bool trackButton(int index, const Rect& area);
    void stepSpin(int index, int step);
    void dragThumb(int index);
    void clickTextList(int index, Point p);
    void keyTextList(int index, const Event& event);
    void scrollMoved(int index);
    void reload(DialogControl& c);
    Point localPointer() const;

    Widgets& widgets_;
    std::string title_;
    int width_;
    int height_;
    std::vector<DialogControl> controls_;
    std::vector<DialogStatic> statics_;
    std::unique_ptr<Popup> popup_;
    Point origin_;
    int focus_ = -1;
    int ended_ = -1;
    bool draggingThumb_ = false;
    bool plainHotKeys_ = false;
    bool traced_ = true;
    std::int64_t lastListClickMs_ = -1000;
    int lastListClickRow_ = -1;
    std::function<int(Dialog&, int)> fieldExitHook_;
    std::function<int(Dialog&, const Event&)> keyHook_;
};

} // namespace zt
