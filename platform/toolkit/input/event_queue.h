#pragma once

#include "platform/toolkit/input/event.h"

#include <array>
#include <optional>

namespace zt {

// The queue of input events: the 10 latest, oldest first. When it is full a new event pushes
// out the oldest one. `latest` is the event most recently taken out, which the program's layers
// read after the menu bar has passed it on.
class EventQueue {
  public:
    static constexpr int CAPACITY = 10;

    void post(const Event& event);
    bool pending() const { return count_ > 0; }
    int size() const { return count_; }
    // The oldest waiting event, left in the queue.
    std::optional<Event> peek() const;
    // Takes out the oldest waiting event, which becomes the latest.
    std::optional<Event> remove();
    const Event& latest() const { return latest_; }
    void clear() { count_ = 0; }

  private:
    std::array<Event, CAPACITY> ring_{};
    int head_ = 0; // index of the oldest
    int count_ = 0;
    Event latest_{};
};

} // namespace zt
