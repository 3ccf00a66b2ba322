#pragma once

// The pace of a replay: when its next record falls due, and the timer of the toolkit's wait loops
// that runs the replay's step then.

#include "link/link_ui.h"
#include "platform/clock/clock.h"

#include <cstdint>
#include <functional>

namespace zt {

class ReplayPacer {
  public:
    // `step` reads and shows the next record; it tells the pacer what came of it.
    ReplayPacer(LinkUi& ui, Clock& clock, std::function<void()> step)
        : ui_(ui), clock_(clock), step_(std::move(step)) {}
    // A pacer that goes leaves no timer behind to call into it.
    ~ReplayPacer() { stop(); }
    ReplayPacer(const ReplayPacer&) = delete;
    ReplayPacer& operator=(const ReplayPacer&) = delete;

    // The next record is due now.
    void start();
    // No record is due until the next start.
    void stop();
    // After a shown record: the next one is due `spacing` after this one was (nextShownDue).
    void afterShown(std::int64_t spacing);
    // After a record not shown: the next one is due at once.
    void afterNotShown() { schedule(); }

  private:
    void schedule();

    LinkUi& ui_;
    Clock& clock_;
    std::function<void()> step_;
    std::int64_t nextDue_ = 0;
    LinkTimer timer_ = 0;
};

// When the shown record after one shown at `now`, which was due at `due`, falls due: `spacing`
// after that due time, so that a pass that comes a little late does not slow the replay down;
// but a replay held up for longer than a short catch-up goes on from `now` instead of showing the
// records it missed all at once.
std::int64_t nextShownDue(std::int64_t due, std::int64_t now, std::int64_t spacing);

} // namespace zt
