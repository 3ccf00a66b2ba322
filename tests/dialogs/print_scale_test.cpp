#include "dialogs/print_scale.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(PrintScale, FitsTheDesktopToThePrintableArea) {
    const Rect desktop = rectSet(0, 24, 639, 479);
    struct Case {
        int margin, rotation, width, depth, factorX, factorY;
        PrintScale expected;
    } cases[] = {
        // Turned a quarter: the picture's width runs down the sheet.
        {3, 1, 2400, 3300, 100, 100, {645, 461, 511, 520}},
        {3, 3, 2400, 3300, 100, 100, {645, 461, 511, 520}},
        // Upright: the whole width, half the depth (halved in whole dots first).
        {3, 0, 2400, 3301, 100, 100, {645, 461, 372, 357}},
        {2, 1, 2400, 3300, 50, 200, {643, 459, 256, 1045}},
        // A printable area far smaller than the picture.
        {3, 1, 3, 3, 100, 100, {645, 461, 0, 0}},
    };
    for (const auto& c : cases) {
        PrintScale s = computePrintScale(desktop, c.margin, c.rotation, c.width, c.depth, c.factorX,
                                         c.factorY);
        EXPECT_EQ(s.imageWidth, c.expected.imageWidth);
        EXPECT_EQ(s.imageHeight, c.expected.imageHeight);
        EXPECT_EQ(s.scaleX, c.expected.scaleX)
            << "rotation " << c.rotation << ", area " << c.width << " x " << c.depth;
        EXPECT_EQ(s.scaleY, c.expected.scaleY)
            << "rotation " << c.rotation << ", area " << c.width << " x " << c.depth;
    }
}

} // namespace
} // namespace zt
