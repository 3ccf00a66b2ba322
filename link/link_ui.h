#pragma once

// What the receiver link needs of the screen: the toolkit's timers and descriptor watches, its
// boxes and notices, and a wait. The program implements it on the real toolkit; tests record it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zt {

// What a notice about the link is about: each topic shows one text at a time.
enum class LinkNotice {
    receiver, // it cannot be reached: a device gone, no gpsd, a gpsd that lost its receiver
    sending,  // a packet to the receiver could not be sent
    log,      // the log could not be written
    rawInput, // the raw input beside the log could not be written
    report,   // a report from gpsd was too long to take
};

// Names a timer or a watch of the toolkit's wait loops; 0 names none.
using LinkTimer = std::uint64_t;
using LinkWatch = std::uint64_t;

class LinkUi {
  public:
    virtual ~LinkUi() = default;

    // A callback the wait loops run once, at or after `dueMs` of the program clock.
    virtual LinkTimer startTimer(std::int64_t dueMs, std::function<void()> callback) = 0;
    virtual void cancelTimer(LinkTimer timer) = 0;
    // A callback the wait loops run whenever `fd` has something to read.
    virtual LinkWatch watchReadable(int fd, std::function<void()> callback) = 0;
    virtual void cancelWatch(LinkWatch watch) = 0;

    // A modal message box with one button.
    virtual void messageBox(std::string_view title, std::string_view text) = 0;
    // A yes/no box; true when confirmed.
    virtual bool confirmBox(std::string_view title, std::string_view text) = 0;
    // A notice about the link that stops nothing: the link goes on reading, logging and
    // retrying while it is shown. It stays until it is withdrawn (what it says is no longer
    // true) or the user dismisses it; telling its topic again replaces its text.
    virtual void tellNotice(LinkNotice topic, std::string_view text) = 0;
    virtual void withdrawNotice(LinkNotice topic) = 0;
    // Waits `ticks` timer ticks (the timers and watches keep running).
    virtual void waitTicks(int ticks) = 0;
};

} // namespace zt
