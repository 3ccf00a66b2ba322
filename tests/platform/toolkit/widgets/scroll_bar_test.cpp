// Window scroll bars: their parts, tested in order, and the thumb the program places.

#include "platform/toolkit/widgets/scroll_bar.h"

#include "platform/toolkit/drawing/painter.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(ScrollBar, PartsLieAlongTheBarAndAreTestedInOrder) {
    // A vertical bar 20 broad from y 0 to 199: end box, arrow, trough, arrow, end box.
    ScrollBar bar(rectSet(300, 0, 319, 199), 20, ScrollBar::Orientation::VERTICAL);
    EXPECT_EQ(bar.part(ScrollBarPart::FIRST_END), rectSet(300, 0, 319, 19));
    EXPECT_EQ(bar.part(ScrollBarPart::FIRST_ARROW), rectSet(300, 20, 319, 39));
    EXPECT_EQ(bar.trough(), rectSet(300, 40, 319, 159));
    EXPECT_EQ(bar.part(ScrollBarPart::SECOND_ARROW), rectSet(300, 160, 319, 179));
    EXPECT_EQ(bar.part(ScrollBarPart::SECOND_END), rectSet(300, 180, 319, 199));
    bar.setThumb(rectSet(300, 90, 319, 120));
    struct Case {
        int y;
        ScrollBarPart part;
    };
    for (const Case c : {Case{5, ScrollBarPart::FIRST_END}, Case{25, ScrollBarPart::FIRST_ARROW},
                         Case{40, ScrollBarPart::TROUGH}, Case{90, ScrollBarPart::THUMB},
                         Case{120, ScrollBarPart::THUMB}, Case{121, ScrollBarPart::TROUGH},
                         Case{170, ScrollBarPart::SECOND_ARROW},
                         Case{199, ScrollBarPart::SECOND_END}, Case{200, ScrollBarPart::NONE}})
        EXPECT_EQ(bar.hit(Point{310, static_cast<std::int16_t>(c.y)}), c.part) << c.y;
    EXPECT_EQ(bar.hit(Point{299, 100}), ScrollBarPart::NONE);
    // The thumb stays inside the trough whatever the program asks.
    bar.setThumb(rectSet(300, 10, 319, 60));
    EXPECT_EQ(bar.thumb(), rectSet(300, 40, 319, 60));
}

TEST(ScrollBar, AHorizontalBarRunsLeftToRightAndDrawsWithinItsRectangle) {
    ScrollBar bar(rectSet(10, 100, 209, 119), 20, ScrollBar::Orientation::HORIZONTAL);
    EXPECT_EQ(bar.part(ScrollBarPart::FIRST_END), rectSet(10, 100, 29, 119));
    EXPECT_EQ(bar.trough(), rectSet(50, 100, 169, 119));
    EXPECT_EQ(bar.part(ScrollBarPart::SECOND_END), rectSet(190, 100, 209, 119));
    EXPECT_EQ(bar.hit(Point{60, 110}), ScrollBarPart::THUMB); // placed at the start
    Framebuffer fb(240, 140);
    Painter painter(fb);
    bar.draw(painter);
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 240; ++x)
            if (!rectContains(bar.rect(), x, y)) {
                ASSERT_EQ(fb.at(x, y), 0) << x << "," << y;
            }
    const auto drawn = fb.pixels();
    bar.invert(painter, ScrollBarPart::SECOND_ARROW);
    EXPECT_NE(fb.pixels(), drawn);
    bar.invert(painter, ScrollBarPart::SECOND_ARROW);
    EXPECT_EQ(fb.pixels(), drawn);
}

// A bar too short for full boxes shrinks them (the plot's longitude bar gets 8-pixel boxes):
// the end boxes' marks, wider than such a box, stay inside the bar in either orientation.
TEST(ScrollBar, MarksOfShrunkenBoxesStayInsideTheBar) {
    const ScrollBar bars[] = {
        ScrollBar(rectSet(40, 60, 74, 80), 8, ScrollBar::Orientation::HORIZONTAL),
        ScrollBar(rectSet(100, 20, 120, 54), 8, ScrollBar::Orientation::VERTICAL)};
    for (const ScrollBar& bar : bars) {
        Framebuffer fb(160, 100);
        Painter painter(fb);
        // White around the bar, so that a black mark outside it shows.
        painter.setBackColour(15);
        painter.eraseRect(rectSet(0, 0, 159, 99));
        bar.draw(painter);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 160; ++x)
                if (!rectContains(bar.rect(), x, y)) {
                    ASSERT_EQ(fb.at(x, y), 15) << x << "," << y;
                }
    }
}

} // namespace
} // namespace zt
