#include "platform/toolkit/backends/screen_changes.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

void put(Framebuffer& screen, int x, int y, std::uint8_t colour) {
    screen.row(y)[x] = colour;
}

// The first frame is the whole screen; after it only what differs from the last frame counts:
// each run of changed rows one rectangle, as wide as its changes reach; nothing when the
// screen is as it was, also when pixels were drawn and drawn back (exclusive-or twice).
TEST(ScreenChanges, OnlyWhatDiffersFromTheLastFrameCounts) {
    Framebuffer screen(ScreenSize::VGA_640x480);
    ScreenChanges changes;
    EXPECT_EQ(changes.take(screen), std::vector<Rect>({rectSet(0, 0, 639, 479)}));
    EXPECT_TRUE(changes.take(screen).empty());

    put(screen, 10, 5, 3);
    put(screen, 600, 6, 4); // the next row: the same run, wider
    put(screen, 0, 479, 1); // a run of its own at the bottom
    EXPECT_EQ(changes.take(screen),
              std::vector<Rect>({rectSet(10, 5, 600, 6), rectSet(0, 479, 0, 479)}));
    EXPECT_TRUE(changes.take(screen).empty());

    put(screen, 639, 200, 15);
    put(screen, 639, 200, 4); // drawn over before the frame
    put(screen, 300, 100, 9);
    put(screen, 300, 100, 0); // and back as it was shown
    EXPECT_EQ(changes.take(screen), std::vector<Rect>({rectSet(639, 200, 639, 200)}));
    EXPECT_TRUE(changes.take(screen).empty());
}

} // namespace
} // namespace zt
