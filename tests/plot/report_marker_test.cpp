/*
 * Checks with tables of cases how a heading picks one of the fixed arrows drawn for a report, how
 * large an area the arrow and dot markers cover, and when the plot's buttons are enabled.
 */
#include "plot/report_marker.h"

#include "plot/plot_buttons.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(ReportMarker, ArrowsEveryFifteenDegrees) {
    struct Case {
        int heading;
        Point tail, tip, barbStart, barbEnd;
    };
    // Rows grow downwards, so the tip of a north arrow has the smaller y: 97 against 103 at the
    // tail.
    const Point p{100, 100};
    // Arrows change half a step before their own heading, rounded down to whole degrees: 6 is
    // still north and 7 already takes the 15-degree arrow. Headings outside the circle give north
    // and are not wrapped: 32767 modulo 360 is 7, which would have been the next arrow.
    const Case cases[] = {
        {0, {100, 103}, {100, 97}, {97, 100}, {103, 100}},   // north
        {6, {100, 103}, {100, 97}, {97, 100}, {103, 100}},   // still north
        {7, {99, 103}, {101, 97}, {98, 100}, {102, 101}},    // the next arrow
        {90, {97, 100}, {103, 100}, {100, 97}, {100, 103}},  // east
        {180, {100, 97}, {100, 103}, {97, 100}, {103, 100}}, // south
        {351, {101, 103}, {99, 97}, {97, 101}, {103, 99}},   // the last arrow
        {352, {100, 103}, {100, 97}, {97, 100}, {103, 100}}, // round to north again
        {-100, {100, 103}, {100, 97}, {97, 100}, {103, 100}},
        {32767, {100, 103}, {100, 97}, {97, 100}, {103, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        const ArrowLines a = arrowAt(p, static_cast<std::int16_t>(c.heading));
        EXPECT_EQ(a.tail, c.tail);
        EXPECT_EQ(a.tip, c.tip);
        EXPECT_EQ(a.barbStart, c.barbStart);
        EXPECT_EQ(a.barbEnd, c.barbEnd);
    }
    // Both areas are centred on the point: the arrow reaches 3 pixels each way, the dot 2.
    EXPECT_EQ(arrowArea(p), (Rect{97, 97, 103, 103}));
    EXPECT_EQ(dotArea(p), (Rect{98, 98, 102, 102}));
}

TEST(PlotButtons, EnablingFollowsTheRunAndTheMode) {
    struct Case {
        int button;
        bool running, replay, enabled;
    };
    // Slower and faster need a replay, and faster works in a stopped one too. Step needs a replay
    // that is not running. Go and stop depend on running alone in these rows, as opposites.
    const Case cases[] = {
        {BUTTON_SLOWER, false, false, false},  {BUTTON_SLOWER, true, true, true},
        {BUTTON_FASTER, false, false, false},  {BUTTON_FASTER, false, true, true},
        {BUTTON_STEP, false, true, true},      {BUTTON_STEP, true, true, false},
        {BUTTON_STEP, false, false, false},    {BUTTON_GO, false, false, true},
        {BUTTON_GO, true, true, false},        {BUTTON_STOP, true, false, true},
        {BUTTON_STOP, false, true, false},     {BUTTON_ZOOM_OUT, true, false, true},
        {BUTTON_ZOOM_BOX, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "button " << c.button << " running " << c.running
                                          << " replay " << c.replay);
        // The function takes the run state before the replay state; two bools swapped by mistake
        // would still compile.
        EXPECT_EQ(latLonButtonEnabled(c.button, c.running, c.replay), c.enabled);
    }
    EXPECT_TRUE(isToolButton(BUTTON_READOUT));
    EXPECT_TRUE(isToolButton(BUTTON_DISTANCE));
    EXPECT_TRUE(isToolButton(BUTTON_ZOOM_BOX));
    EXPECT_FALSE(isToolButton(BUTTON_FIND));
}

} // namespace
} // namespace zt
