// The headless display's wait: with no input of its own, it ends when a descriptor it is told to
// watch has something to read.

#include "platform/toolkit/backends/display.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace zt {
namespace {

// Asked to wait without limit, it returns at once whichever wake descriptor holds a byte; the
// byte stays for its reader.
TEST(HeadlessDisplay, AReadableWakeDescriptorEndsTheWaitAndKeepsItsInput) {
    for (const bool endSignal : {true, false}) {
        SCOPED_TRACE(endSignal ? "end signal" : "a watched input");
        int readable[2], silent[2];
        ASSERT_EQ(::pipe(readable), 0);
        ASSERT_EQ(::pipe(silent), 0);
        const char byte = 'x';
        ASSERT_EQ(::write(readable[1], &byte, 1), 1);
        const WakeDescriptors wake = endSignal ? WakeDescriptors{readable[0], {silent[0]}}
                                               : WakeDescriptors{-1, {silent[0], readable[0]}};
        auto display = makeHeadlessDisplay();
        std::vector<DisplayInput> inputs;
        display->poll(-1, wake, inputs);
        EXPECT_TRUE(inputs.empty());
        char got = 0;
        EXPECT_EQ(::read(readable[0], &got, 1), 1);
        EXPECT_EQ(got, byte);
        for (int fd : {readable[0], readable[1], silent[0], silent[1]})
            ::close(fd);
    }
}

} // namespace
} // namespace zt
