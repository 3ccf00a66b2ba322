#include "screen/window_geometry.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// The desktop of a 640 x 480 screen below the 24-pixel menu-bar strip, and the cells of the
// toolkit's built-in font, which is current when the data windows are created.
constexpr DesktopEdges DESKTOP{0, 24, 639, 479};
constexpr CellMetrics CELLS{6, 9, 1.5};

struct Placed {
    int left, top, right, bottom;
};

Placed placed(int rows, int cols, int xmode, double xfrac, int ymode, double yfrac) {
    WindowPlacement p = windowPlacement(rows, cols, xmode, xfrac, ymode, yfrac, CELLS, DESKTOP);
    return {p.x, p.y, p.x + p.width - 1, p.y + p.height - 1};
}

bool overlap(const Placed& a, const Placed& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

TEST(WindowGeometry, TheFourDataWindowsFitTheDesktopWithoutOverlapping) {
    const Placed status = placed(5, 28, PLACE_RIGHT, 1.0, PLACE_BOTTOM, 1.0);
    const Placed channel = placed(8, 35, PLACE_RIGHT, 1.0, PLACE_TOP, 0.4);
    const Placed navigation = placed(6, 34, PLACE_RIGHT, 1.0, PLACE_TOP, 0.0);
    const Placed plot = placed(31, 68, PLACE_LEFT, 0.0, PLACE_TOP, 0.0);

    // Sizes: cols x 6 + 4 across; trunc((rows + 0.5) x 13.5) + 8 + 16 down.
    EXPECT_EQ(status.right - status.left + 1, 172);
    EXPECT_EQ(status.bottom - status.top + 1, 98);
    EXPECT_EQ(plot.right - plot.left + 1, 412);
    EXPECT_EQ(plot.bottom - plot.top + 1, 449);

    // Status in the bottom right corner, flush with the desktop's last pixel.
    EXPECT_EQ(status.right, 639);
    EXPECT_EQ(status.bottom, 479);
    // Navigation Data in the top right corner, Channel Data 40 % down (24 + trunc(456 x 0.4)),
    // the plot in the top left corner.
    EXPECT_EQ(navigation.right, 639);
    EXPECT_EQ(navigation.top, 24);
    EXPECT_EQ(channel.top, 24 + 182);
    EXPECT_EQ(channel.right, 639);
    EXPECT_EQ(plot.left, 0);
    EXPECT_EQ(plot.top, 24);

    const Placed all[] = {status, channel, navigation, plot};
    for (const Placed& w : all) {
        EXPECT_GE(w.left, DESKTOP.left);
        EXPECT_LE(w.right, DESKTOP.right);
        EXPECT_GE(w.top, DESKTOP.top);
        EXPECT_LE(w.bottom, DESKTOP.bottom);
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_FALSE(overlap(all[i], all[j])) << i << " and " << j;
}

TEST(WindowGeometry, CentredAndUnknownModes) {
    // Centre at a third of the way: trunc(0 x 2/3 + 640 / 3) - width / 2.
    WindowPlacement p =
        windowPlacement(2, 10, PLACE_CENTRE_X, 1.0 / 3, PLACE_CENTRE_Y, 0.5, CELLS, DESKTOP);
    EXPECT_EQ(p.width, 64);
    EXPECT_EQ(p.height, 57); // trunc(2.5 x 13.5) + 24
    EXPECT_EQ(p.x, 213 - 32);
    EXPECT_EQ(p.y, static_cast<int>(24 * 0.5 + 480 * 0.5) - 28);
    p = windowPlacement(2, 10, 7, 0.5, 9, 0.5, CELLS, DESKTOP);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    // A vertical mode given for x, and the other way round, also count as unknown.
    p = windowPlacement(2, 10, PLACE_TOP, 0.5, PLACE_LEFT, 0.5, CELLS, DESKTOP);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

TEST(WindowGeometry, LineSpacingOfShortScreens) {
    const CellMetrics flat{6, 9, 1.0};
    WindowPlacement p = windowPlacement(5, 28, PLACE_RIGHT, 1.0, PLACE_BOTTOM, 1.0, flat,
                                        DesktopEdges{0, 24, 639, 349});
    EXPECT_EQ(p.height, 49 + 24);
    EXPECT_EQ(p.y + p.height, 350);
    EXPECT_EQ(windowRows(98, CELLS), 7); // 98 / 13.5
    EXPECT_EQ(windowRows(98, flat), 10);
    EXPECT_EQ(windowCols(172, CELLS), 28);
}

TEST(WindowGeometry, ValueTextsAreCutToTheRoomLeftWithTwoFullStops) {
    // 28 columns, column 12: room for 14 characters.
    struct Case {
        const char* text;
        const char* shown;
        int avail;
    };
    const Case cases[] = {
        {"ZT.LOG", "ZT.LOG", 6},
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN", 14},   // exactly the room: whole
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJK.. ", 14},  // one more: 11, ".." and a blank
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJK.. ", 14}, // a 16-character name
        {"", "", 0},
    };
    for (const Case& c : cases) {
        FittedText fit = fitCellText(c.text, 28, 12);
        EXPECT_EQ(fit.text, c.shown) << c.text;
        EXPECT_EQ(fit.avail, c.avail) << c.text;
    }
    // No room at all still gives a short, safe text.
    EXPECT_EQ(fitCellText("value", 10, 9).text, "..");
}

TEST(WindowGeometry, PixelTextsAreCutAtTheWindowEdgeWithAnAsterisk) {
    EXPECT_EQ(fitPixelText("N 37", 10, 100, 5), "N 37");
    EXPECT_EQ(fitPixelText("0123456789", 50, 100, 5), "0123456789"); // ends on the edge
    EXPECT_EQ(fitPixelText("0123456789A", 50, 100, 5), "0123456789*");
    EXPECT_EQ(fitPixelText("abc", 120, 100, 5), "*");
    EXPECT_EQ(fitPixelText(std::string(200, 'x'), 0, 10000, 5).size(), 119u);
}

} // namespace
} // namespace zt
