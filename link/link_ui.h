#pragma once

// What the receiver link needs of the screen: the toolkit's idle hook slot, its boxes and notices,
// the busy pointer and a wait. The program implements it on the real toolkit; tests record it.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

// The routine every wait loop of the toolkit calls on each pass, with the pointer position.
using LinkIdleHook = std::function<void(int x, int y)>;

// What a notice about the link is about: each topic shows one text at a time.
enum class LinkNotice {
    receiver, // it cannot be reached: a device gone, no gpsd, a gpsd that lost its receiver
    sending,  // a packet to the receiver could not be sent
    log,      // the log could not be written
    rawInput, // the raw input beside the log could not be written
    report,   // a report from gpsd was too long to take
};

// What a hook tells setIdleHookDue when nothing of its own falls due (only input can change it).
constexpr std::int64_t NOTHING_DUE = std::numeric_limits<std::int64_t>::max();

class LinkUi {
  public:
    virtual ~LinkUi() = default;

    virtual void setIdleHook(LinkIdleHook hook) = 0;
    virtual void clearIdleHook() = 0;
    // Said by the hook on each call: it has nothing to do before `ms` of the program clock, so
    // the wait loops may wait for input until then (an idle link costs next to nothing) and
    // wake on time for it (a replay at its fastest keeps its spacing).
    virtual void setIdleHookDue(std::int64_t ms) = 0;
    // Also said by the hook on each call: until its next call the wait loops wake as soon as
    // `fd` has something to read (-1: none), so that input is taken the moment it comes
    // without a pass every few milliseconds to look for it.
    virtual void setIdleHookWake(int fd) = 0;

    // A modal message box with one button.
    virtual void messageBox(std::string_view title, std::string_view text) = 0;
    // A yes/no box; true when confirmed.
    virtual bool confirmBox(std::string_view title, std::string_view text) = 0;
    // A notice about the link that stops nothing: the link goes on reading, logging and
    // retrying while it is shown. It stays until it is withdrawn (what it says is no longer
    // true) or the user dismisses it; telling its topic again replaces its text.
    virtual void tellNotice(LinkNotice topic, std::string_view text) = 0;
    virtual void withdrawNotice(LinkNotice topic) = 0;
    // A text input box `width` characters wide taking at most maxChars; nothing when cancelled.
    virtual std::optional<std::string> inputBox(std::string_view title, int width,
                                                int maxChars) = 0;
    // The busy pointer while a long operation runs; false restores the pointer it replaced.
    virtual void showBusyPointer(bool busy) = 0;
    // Called between the steps of a long operation: shows the screen and takes in what input
    // waits. True when the user asks to stop it: a key or a mouse button (used up by the stop)
    // or a request to end the program (left queued, so that the program then ends).
    virtual bool stopRequested() = 0;
    // Waits `ticks` timer ticks (the idle hook keeps running).
    virtual void waitTicks(int ticks) = 0;
};

} // namespace zt
