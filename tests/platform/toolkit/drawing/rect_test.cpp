/*
 * Checks that a rectangle's right and bottom edges belong to it, and that moving, insetting,
 * intersecting and joining keep to that.
 */
#include "platform/toolkit/drawing/rect.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(Rect, EdgesAreInclusive) {
    Rect r = rectSet(10, 20, 19, 24);
    // Both end columns count: 19 - 10 + 1 = 10 wide, 24 - 20 + 1 = 5 high.
    EXPECT_EQ(r.width(), 10);
    EXPECT_EQ(r.height(), 5);
    EXPECT_TRUE(rectContains(r, 19, 24));
    EXPECT_FALSE(rectContains(r, 20, 24));
    EXPECT_FALSE(rectContains(r, Point{10, 19}));
    rectOffset(r, -10, 5);
    EXPECT_EQ(r, rectSet(0, 25, 9, 29));
    rectInset(r, 2, -1);
    EXPECT_EQ(r, rectSet(2, 24, 7, 30));
    // Taking 4 off each side of columns 2..7 gives left 6 and right 3; crossed edges mean empty.
    rectInset(r, 4, 0);
    EXPECT_TRUE(r.empty());
    // Coordinates stay in 16 bits, clamped, never wrapped.
    Rect far = rectSet(32000, 0, 32760, 10);
    // 32760 + 1000 = 33760 is past 32767, so the right edge stops there.
    rectOffset(far, 1000, 0);
    EXPECT_EQ(far.right, INT16_MAX);
}

TEST(Rect, IntersectionAndUnion) {
    const Rect a = rectSet(0, 0, 9, 9);
    const Rect b = rectSet(5, 8, 20, 30);
    Rect common;
    EXPECT_TRUE(rectIntersect(a, b, common));
    EXPECT_EQ(common, rectSet(5, 8, 9, 9));
    EXPECT_FALSE(rectIntersect(a, rectSet(10, 0, 12, 9), common)); // touching is not meeting
    EXPECT_TRUE(rectsMeet(a, rectSet(9, 9, 12, 12)));
    EXPECT_EQ(rectUnion(a, b), rectSet(0, 0, 20, 30));
    EXPECT_EQ(rectUnion(rectSet(5, 5, 4, 4), b), b); // an empty one adds nothing
    EXPECT_TRUE(rectEqual(rectUnion(a, a), a));
}

} // namespace
} // namespace zt
