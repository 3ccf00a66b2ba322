#include "common/status_format.h"
#include "screen/status_gauge.h"

#include <gtest/gtest.h>

#include <limits>

namespace zt {
namespace {

TEST(StatusFormat, ValueTexts) {
    EXPECT_EQ(statusModeText(false), "LIVE  ");
    EXPECT_EQ(statusModeText(true), "REPLAY");
    EXPECT_EQ(statusModeText(false, {.silent = true}), "NODATA");
    EXPECT_EQ(statusModeText(true, {.silent = true}), "REPLAY");
    // A position no longer current shows in either mode; a silent receiver says more.
    EXPECT_EQ(statusModeText(false, {.noFix = true}), "NO FIX");
    EXPECT_EQ(statusModeText(true, {.noFix = true}), "NO FIX");
    EXPECT_EQ(statusModeText(false, {.silent = true, .noFix = true}), "NODATA");
    EXPECT_EQ(statusNameText("ZT.LOG"), "ZT.LOG        ");
    EXPECT_EQ(statusNameText("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKLMNOP"); // the window cuts it
    EXPECT_EQ(statusCountText(0), "0       ");
    EXPECT_EQ(statusCountText(12345678), "12345678");
    EXPECT_EQ(statusCountText(std::numeric_limits<std::int32_t>::max()), "2147483647");
    EXPECT_EQ(statusSpeedText(12), "12   ");
    EXPECT_EQ(statusSpeedText(6400), "6400 ");
    EXPECT_EQ(std::string(STATUS_SPEED_BLANK).size(), statusSpeedText(6400).size());
}

TEST(StatusGauge, FractionsAndPercentages) {
    struct Case {
        double fraction;
        const char* percent;
    };
    const Case cases[] = {
        // A log of 1,000,000 bytes with 3,000,000 free is a quarter of the room.
        {liveGaugeFraction(1'000'000, 3'000'000), " 25%"},
        // Sizes beyond 32 bits are computed whole.
        {liveGaugeFraction(3'000'000'000, 9'000'000'000), " 25%"},
        {liveGaugeFraction(1, 0), "100%"},
        {liveGaugeFraction(0, 500), "  0%"},
        {liveGaugeFraction(0, 0), "  0%"},               // no room at all
        {liveGaugeFraction(1000, std::nullopt), "  0%"}, // free space unknown
        {liveGaugeFraction(995, 99'005), "  1%"},        // 0.995 % rounds up
        {liveGaugeFraction(994, 99'006), "  1%"},
        {liveGaugeFraction(4'999, 95'001), "  5%"},
        {replayGaugeFraction(4096, 4096), "100%"},
        {replayGaugeFraction(1024, 4096), " 25%"},
        {replayGaugeFraction(0, 4096), "  0%"},
        {replayGaugeFraction(100, 0), "  0%"},  // empty file
        {replayGaugeFraction(100, -1), "  0%"}, // missing file
        {replayGaugeFraction(5000, 4096), "100%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gaugePercentText(c.fraction), c.percent) << c.fraction;
    EXPECT_DOUBLE_EQ(liveGaugeFraction(1'000'000, 3'000'000), 0.25);
}

TEST(StatusGauge, LayoutFollowsTheLabel) {
    // A "Disk Use:" label of 9 cells of 6 pixels from x 12, 12 pixels high.
    const Rect label = rectSet(12, 36, 66, 48);
    struct Case {
        double fraction;
        int barRight;
    };
    // The inner box runs from 75 to 129: 54 pixels from its left to its right edge.
    const Case cases[] = {{0.0, 75}, {0.25, 88}, {0.5, 102}, {1.0, 129}, {2.0, 132}};
    for (const Case& c : cases) {
        const GaugeLayout g = gaugeLayout(label, 6, c.fraction);
        EXPECT_EQ(g.outer, rectSet(72, 36, 132, 48));
        EXPECT_EQ(g.bar, rectSet(75, 39, c.barRight, 45)) << c.fraction;
        EXPECT_EQ(g.percentAt, (Point{133, 45}));
    }
}

TEST(StatusGauge, ScheduleDueAtOnceAfterRestartThenPerInterval) {
    GaugeSchedule s;
    // The first update of a run computes the gauge whatever the clock says.
    EXPECT_TRUE(s.isDue(0, LIVE_GAUGE_MS));
    s.computed(0);
    EXPECT_FALSE(s.isDue(4999, LIVE_GAUGE_MS));
    EXPECT_TRUE(s.isDue(5000, LIVE_GAUGE_MS));
    s.computed(5000);
    EXPECT_FALSE(s.isDue(5999, REPLAY_GAUGE_MS));
    EXPECT_TRUE(s.isDue(6000, REPLAY_GAUGE_MS));
    s.computed(6000);
    // A restart (the window redrawn afresh) makes the next one due at once.
    s.restart();
    EXPECT_TRUE(s.isDue(6001, REPLAY_GAUGE_MS));
    EXPECT_TRUE(s.isDue(6001, LIVE_GAUGE_MS));
    s.computed(6001);
    EXPECT_FALSE(s.isDue(6002, REPLAY_GAUGE_MS));
}

} // namespace
} // namespace zt
