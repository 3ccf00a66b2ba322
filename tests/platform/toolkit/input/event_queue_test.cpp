/*
 * Checks that a full event queue makes room by dropping its oldest entries, and that an empty one
 * hands out nothing.
 */
#include "platform/toolkit/input/event_queue.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

Event key(int n) {
    return keyEvent(0x1E, static_cast<std::uint8_t>('a' + n), 0, false);
}

TEST(EventQueue, KeepsTheTenLatestInOrder) {
    EventQueue q;
    EXPECT_FALSE(q.pending());
    EXPECT_FALSE(q.remove());
    for (int n = 0; n < 13; ++n)
        q.post(key(n));
    EXPECT_EQ(q.size(), EventQueue::CAPACITY);
    EXPECT_EQ(q.peek(), key(3)); // the three oldest were pushed out
    EXPECT_EQ(q.size(), 10);
    for (int n = 3; n < 13; ++n) {
        EXPECT_EQ(q.remove(), key(n));
        // The latest event is the one last removed, not the last posted, and it outlives the
        // emptied queue.
        EXPECT_EQ(q.latest(), key(n));
    }
    EXPECT_FALSE(q.pending());
    EXPECT_EQ(q.latest(), key(12));
}

} // namespace
} // namespace zt
