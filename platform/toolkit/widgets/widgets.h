#pragma once

#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widgets/toolkit_window.h"

namespace zt {

// The dialog input options. The program's own dialogs switch ENTER_NEXT_FIELD off around
// every run, so that Enter always chooses Okay; the Print dialog, which has no field to type
// in, switches PLAIN_HOT_KEYS on, so that its hot keys work without Alt.
enum class DialogOption {
    // Enter in an edit field moves to the next field; in the last one it chooses Okay. Off:
    // Enter chooses Okay from anywhere. On at the start.
    ENTER_NEXT_FIELD,
    // Hot keys work as plain letters too, while no edit field has the input focus. Off at the
    // start: hot keys need Alt.
    PLAIN_HOT_KEYS,
};

// The toolkit's border width of icon buttons, which the program may change: buttons built
// afterwards use it.
struct IconButtonRecord {
    int borderWidth = 2;
};

// The toolkit's windows, menus, boxes and dialogs, built on its core: the window stack, the
// look shared by menus and dialogs and the settings the program switches. Menu bars, dialogs
// and boxes take it by reference.
class Widgets {
  public:
    // Sets up the styles of the dialogs' title bars and list areas.
    explicit Widgets(Toolkit& toolkit);

    Toolkit& toolkit() { return toolkit_; }
    Windows& windows() { return windows_; }
    Painter& painter() { return toolkit_.painter(); }

    // Selects the font of menus and dialogs: the standard font (the first installed), or the
    // built-in one when none is installed.
    void selectUiFont() {
        if (!toolkit_.painter().selectFont(1))
            toolkit_.painter().selectFont(0);
    }
    // The colour of hot-key letters (the colour preferences set it).
    int hotKeyColour() const { return toolkit_.styles().style(STYLE_HOTKEY).foreground; }
    void setHotKeyColour(int colour) {
        Style s = toolkit_.styles().style(STYLE_HOTKEY);
        s.foreground = colour & 15;
        toolkit_.styles().setStyle(STYLE_HOTKEY, s);
    }

    bool dialogOption(DialogOption option) const {
        return option == DialogOption::ENTER_NEXT_FIELD ? enterNextField_ : plainHotKeys_;
    }
    void setDialogOption(DialogOption option, bool on) {
        (option == DialogOption::ENTER_NEXT_FIELD ? enterNextField_ : plainHotKeys_) = on;
    }

    IconButtonRecord& iconButtonRecord() { return iconButtons_; }

  private:
    Toolkit& toolkit_;
    Windows windows_;
    bool enterNextField_ = true;
    bool plainHotKeys_ = false;
    IconButtonRecord iconButtons_;
};

} // namespace zt
