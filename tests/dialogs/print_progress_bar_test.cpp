/*
 * Draws the print progress bar into an in-memory 640 x 480 framebuffer and checks single pixels
 * for its frame, ticks, label, fill and erasure. A fixture first clears the screen to colour 7 and
 * then shows the bar, so a pixel of another colour must come from the bar; the tests go on to fill
 * and erase it.
 */
#include "dialogs/print_progress_bar.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// The bar on a screen of colour 7, in the built-in font, at the right of the menu-bar strip.
struct BarOnScreen {
    // The declaration order matters, because members are initialised in it: the painter needs the
    // screen, and the bar and cw need the painter.
    Framebuffer screen{640, 480};
    Painter painter{screen};
    PrintProgressBar bar{painter};
    int cw = painter.cellWidth();
    double unit = 0;

    BarOnScreen() {
        painter.setPenColour(7);
        painter.fillRect(screen.bounds());
        unit = bar.show(rectSet(0, 0, 639, 23), 7);
    }
    int at(int x, int y) const { return screen.at(x, y); }
};

TEST(PrintProgressBar, IsAFramedGaugeWithTicksAndALabel) {
    BarOnScreen s;
    EXPECT_EQ(s.unit, 10.0 * s.cw);
    // The frame ends 2 pixels inside the strip's right edge at 639. With a cell 8 pixels wide,
    // left would be 557.
    const int left = 637 - 10 * s.cw, right = 637, top = 2, bottom = 21;
    EXPECT_EQ(s.bar.inside(), rectSet(left + 1, top + 1, right - 1, bottom - 1));
    for (int x = left; x <= right; ++x) {
        EXPECT_EQ(s.at(x, top), 4);
        EXPECT_EQ(s.at(x, bottom), 4);
    }
    for (int y = top; y <= bottom; ++y) {
        EXPECT_EQ(s.at(left, y), 4);
        EXPECT_EQ(s.at(right, y), 4);
        EXPECT_EQ(s.at(right + 1, y), 7) << "inside the strip's edge";
    }
    // Ticks 2 pixels long from each edge, the middle one 4.
    const int tick = left + s.cw, middle = (left + right) / 2;
    EXPECT_EQ(s.at(tick, top + 1), 4);
    EXPECT_EQ(s.at(tick, top + 2), 7);
    EXPECT_EQ(s.at(tick, bottom - 1), 4);
    EXPECT_EQ(s.at(tick, bottom - 2), 7);
    EXPECT_EQ(s.at(middle, top + 3), 4);
    EXPECT_EQ(s.at(middle, top + 4), 7);
    EXPECT_EQ(s.at(middle, bottom - 3), 4);
    EXPECT_EQ(s.at(middle + 1, top + 1), 7);

    // The label ends a character before the bar and is drawn in the frame's colour.
    int labelInk = 0, strayInk = 0;
    // Twelve cells may hold ink; anything else left of the frame counts as stray.
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < left; ++x) {
            bool inLabel = x >= left + 1 - 13 * s.cw && x < left + 1 - s.cw;
            (inLabel ? labelInk : strayInk) += s.at(x, y) != 7;
        }
    }
    EXPECT_GT(labelInk, 20);
    EXPECT_EQ(strayInk, 0);
}

TEST(PrintProgressBar, FillsInYellowUpToTheShareDoneAndErasesToTheStrip) {
    BarOnScreen s;
    const Rect in = s.bar.inside();
    s.bar.fill(0.5);
    // The end column is itself filled: with 8-pixel cells it is 558 + 40 = 598.
    const int end = in.left + static_cast<int>(0.5 * s.unit);
    for (int y = in.top; y <= in.bottom; ++y) {
        EXPECT_EQ(s.at(in.left, y), 14);
        EXPECT_EQ(s.at(end, y), 14);
        EXPECT_NE(s.at(end + 1, y), 14);
    }
    // A share above 1 is clamped, and column in.right stays background even when the bar is full.
    s.bar.fill(3.0);
    EXPECT_EQ(s.at(in.right - 1, in.top), 14) << "full, short of the frame";
    EXPECT_EQ(s.at(in.right, in.top), 7);
    EXPECT_EQ(s.at(in.right + 1, in.top), 4);

    s.bar.erase(7);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(s.at(x, y), 7) << x << "," << y;
    }
}

} // namespace
} // namespace zt
