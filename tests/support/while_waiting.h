#pragma once

// Work a test wants done while a loop of the toolkit waits (an open menu, a dialog, a drag, a
// box): a timer of the toolkit's, first due at once and then every `everyMs` of the program
// clock, given the pointer's screen position, until the helper goes. As every timer, it is run
// by the passes of a wait, never inside its own call.

#include "platform/toolkit/toolkit.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace zt::test {

class WhileWaiting {
  public:
    WhileWaiting(Toolkit& toolkit, std::function<void(Point pointer)> work,
                 std::int64_t everyMs = 1)
        : toolkit_(toolkit), work_(std::move(work)), everyMs_(everyMs) {
        start(toolkit_.milliseconds());
    }
    ~WhileWaiting() { toolkit_.cancelTimer(timer_); }
    WhileWaiting(const WhileWaiting&) = delete;
    WhileWaiting& operator=(const WhileWaiting&) = delete;

  private:
    void start(std::int64_t dueMs) {
        timer_ = toolkit_.startTimer(dueMs, [this] {
            timer_ = 0;
            work_(toolkit_.pointer());
            start(toolkit_.milliseconds() + everyMs_);
        });
    }

    Toolkit& toolkit_;
    std::function<void(Point pointer)> work_;
    std::int64_t everyMs_;
    TimerId timer_ = 0;
};

} // namespace zt::test
