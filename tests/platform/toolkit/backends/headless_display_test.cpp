// The headless display's wait: with no input of its own, it ends when the descriptor it is told
// to watch has something to read.

#include "platform/toolkit/backends/display.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace zt {
namespace {

// Asked to wait ten minutes, far past the test's time limit, it returns at once; the byte stays
// for its reader.
TEST(HeadlessDisplay, AReadableWatchedDescriptorEndsTheWaitAndKeepsItsInput) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const char byte = 'x';
    ASSERT_EQ(::write(pipeEnds[1], &byte, 1), 1);
    auto display = makeHeadlessDisplay();
    std::vector<DisplayInput> inputs;
    display->poll(600000, pipeEnds[0], inputs);
    EXPECT_TRUE(inputs.empty());
    char got = 0;
    EXPECT_EQ(::read(pipeEnds[0], &got, 1), 1);
    EXPECT_EQ(got, byte);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

} // namespace
} // namespace zt
