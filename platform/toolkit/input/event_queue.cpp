/*
 * A ring of fixed size holds the waiting events: head_ is the oldest and count_ says how many
 * follow it, wrapping at the end.
 */
#include "platform/toolkit/input/event_queue.h"

namespace zt {

void EventQueue::post(const Event& event) {
    if (count_ == CAPACITY) {
        // Dropping the oldest here frees the slot that the write below fills, so count_ stays at
        // most CAPACITY.
        head_ = (head_ + 1) % CAPACITY;
        --count_;
    }
    ring_[(head_ + count_) % CAPACITY] = event;
    ++count_;
}

std::optional<Event> EventQueue::peek() const {
    if (count_ == 0)
        return std::nullopt;
    return ring_[head_];
}

std::optional<Event> EventQueue::remove() {
    if (count_ == 0)
        return std::nullopt;
    latest_ = ring_[head_];
    head_ = (head_ + 1) % CAPACITY;
    --count_;
    return latest_;
}

} // namespace zt
