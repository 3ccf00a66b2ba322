#pragma once

#include "platform/toolkit/drawing/rect.h"
#include "platform/toolkit/input/event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zt {

class Widgets;
class Popup;

// Notices on the desktop that stop nothing: the program runs on while they are shown. Each is
// told under a key of the caller's and stays until the caller withdraws it (what it said is
// no longer true) or the user dismisses them: Enter or Esc, or a mouse press on them, given
// by the program's loop with the events no menu or dialog took. They share one panel in the
// middle of the screen, their texts one after another in the order of their keys, over every
// window and under any menu or dialog, so that they never cover what the user works in.
// Trace: notice "TEXT" when one is told, notice "TEXT" -> withdrawn (or -> dismissed) when it
// goes.
class DesktopNotices {
  public:
    explicit DesktopNotices(Widgets& widgets);
    ~DesktopNotices();
    DesktopNotices(const DesktopNotices&) = delete;
    DesktopNotices& operator=(const DesktopNotices&) = delete;

    // Shows the text under `key`, in place of what the key showed; the same text again changes
    // nothing.
    void tell(int key, std::string_view text);
    // Takes away what `key` shows, if anything.
    void withdraw(int key);
    bool shown() const { return !notices_.empty(); }
    // An event no menu or dialog took: Enter, Esc, or a press on the panel dismisses every
    // notice. Answers whether the event was used so.
    bool takeEvent(const Event& event);
    // Called with the screen area the panel leaves whenever it goes or is shown anew. What lies
    // under it comes back as it was when the panel came; a window drawn on meanwhile (the plot,
    // which draws each new fix once) draws that area again.
    void setWhenUncovered(std::function<void(const Rect& area)> handler) {
        whenUncovered_ = std::move(handler);
    }

  private:
    void end(std::map<int, std::string>::iterator notice, std::string_view how);
    // Shows the panel anew for the notices there are, or takes it away when there are none.
    void showPanel();
    void placePanel();

    Widgets& widgets_;
    std::map<int, std::string> notices_;
    std::unique_ptr<Popup> panel_;
    std::function<void(const Rect&)> whenUncovered_;
};

} // namespace zt
