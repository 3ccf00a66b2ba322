#pragma once

#include <chrono>
#include <cstdint>

namespace zt {

// Timer ticks of the PC clock: 18.2 a second. Short waits and some intervals count them.
constexpr double TICKS_PER_SECOND = 18.2;

// The program clock: milliseconds since the program started. The link and the gauges are
// paced by it; tests step a ManualClock instead of waiting.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t milliseconds() const = 0;
};

// The real clock, on the operating system's monotonic time.
class MonotonicClock final : public Clock {
  public:
    std::int64_t milliseconds() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start_)
            .count();
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
  public:
    std::int64_t milliseconds() const override { return now_; }
    void advance(std::int64_t ms) { now_ += ms; }
    void set(std::int64_t ms) { now_ = ms; }

  private:
    std::int64_t now_ = 0;
};

} // namespace zt
