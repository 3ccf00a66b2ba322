#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zt {

// Names a timer or a watch, for cancelling it; 0 names none.
using TimerId = std::uint64_t;
using WatchId = std::uint64_t;

// The work a wait loop does besides taking input: timers, each a callback run once at or after
// its due time of the program clock, and watches, each a callback run whenever its descriptor
// has something to read. The toolkit's wait passes sleep until the earliest due time or until a
// watched descriptor is readable, so that a program with nothing due costs nothing.
class EventLoop {
  public:
    // A callback run once, by the first pass at or after `dueMs`.
    TimerId startTimer(std::int64_t dueMs, std::function<void()> callback);
    void cancelTimer(TimerId id);
    // A callback run by every pass that finds `fd` readable; what is there is the callback's to
    // read.
    WatchId watchReadable(int fd, std::function<void()> callback);
    void cancelWatch(WatchId id);

    // The earliest due time of a timer; nothing without one.
    std::optional<std::int64_t> nextDue() const;
    // The descriptors whose input ends a wait.
    std::vector<int> descriptors() const;

    // Runs the timers due at `nowMs` (in the order of their due times) and the watches whose
    // descriptor is readable now. A callback may start and cancel timers and watches, and wait
    // in a loop of its own: the passes of that wait run the others, never itself again.
    void runDue(std::int64_t nowMs);
    void runReadable();

  private:
    struct Timer {
        std::int64_t dueMs;
        std::function<void()> callback;
    };
    struct Watch {
        int fd;
        std::function<void()> callback;
        bool running = false;
    };

    std::uint64_t lastId_ = 0;
    std::map<TimerId, Timer> timers_;
    std::map<WatchId, Watch> watches_;
};

} // namespace zt
