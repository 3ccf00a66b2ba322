#include "link/replay_pacer.h"

namespace zt {
namespace {

// How far behind its due times a replay may fall and still catch up; held up for longer (a box,
// a drag of a window), it goes on at its pace from the moment it runs again.
constexpr std::int64_t MAX_CATCH_UP_MS = 50;

} // namespace

std::int64_t nextShownDue(std::int64_t due, std::int64_t now, std::int64_t spacing) {
    const std::int64_t next = due + spacing;
    return now - next > MAX_CATCH_UP_MS ? now + spacing : next;
}

void ReplayPacer::start() {
    nextDue_ = clock_.milliseconds();
    schedule();
}

void ReplayPacer::stop() {
    ui_.cancelTimer(timer_);
    timer_ = 0;
}

void ReplayPacer::afterShown(std::int64_t spacing) {
    nextDue_ = nextShownDue(nextDue_, clock_.milliseconds(), spacing);
    schedule();
}

void ReplayPacer::schedule() {
    ui_.cancelTimer(timer_);
    timer_ = ui_.startTimer(nextDue_, [this] {
        timer_ = 0;
        step_();
    });
}

} // namespace zt
