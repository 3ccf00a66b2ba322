#include "platform/toolkit/backends/screen_placement.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

struct Case {
    const char* what;
    Extent screen, pixels, units;
    int scale, left, top;
};

const Case CASES[] = {
    {"the screen's own size", {640, 480}, {640, 480}, {640, 480}, 1, 0, 0},
    {"scale 2", {640, 480}, {1280, 960}, {1280, 960}, 2, 0, 0},
    {"scale 3", {640, 480}, {1920, 1440}, {1920, 1440}, 3, 0, 0},
    {"letterboxed", {640, 480}, {1500, 1000}, {1500, 1000}, 2, 110, 20},
    {"the short screen", {640, 350}, {1280, 960}, {1280, 960}, 2, 0, 130},
    {"narrower than the screen", {640, 480}, {600, 1000}, {600, 1000}, 1, -20, 260},
    {"pointer units half the pixels", {640, 480}, {1500, 1000}, {750, 500}, 2, 110, 20},
    {"pointer units twice the pixels", {640, 480}, {1500, 1000}, {3000, 2000}, 2, 110, 20},
    {"a window shrunk to nothing", {640, 480}, {0, 0}, {0, 0}, 1, -320, -240},
};

TEST(ScreenPlacement, ScaleAndCentringOfThePicture) {
    for (const Case& c : CASES) {
        const ScreenPlacement place(c.screen, c.pixels, c.units);
        EXPECT_EQ(place.scale(), c.scale) << c.what;
        EXPECT_EQ(place.left(), c.left) << c.what;
        EXPECT_EQ(place.top(), c.top) << c.what;
    }
}

// The pointer put on a screen pixel is over that pixel as drawn, and read back as that pixel,
// at every corner of the screen and between.
TEST(ScreenPlacement, PointerPutOnAPixelIsReadBackAsThatPixel) {
    for (const Case& c : CASES) {
        const ScreenPlacement place(c.screen, c.pixels, c.units);
        for (Point p : {Point{0, 0}, Point{25, 12}, pointSet(c.screen.width - 1, 0),
                        pointSet(c.screen.width - 1, c.screen.height - 1)}) {
            const Point at = place.pointerPosition(p);
            EXPECT_EQ(place.screenPoint(at.x, at.y), p) << c.what << " at " << p.x << ", " << p.y;
        }
    }
}

// Every window pixel of a screen pixel's square reads as that screen pixel: the square's first
// and last ones, in window pixels and in the pointer's units.
TEST(ScreenPlacement, EveryPixelOfAScaledPixelReadsAsIt) {
    const ScreenPlacement place({640, 480}, {1500, 1000}, {1500, 1000});
    EXPECT_EQ(place.screenPoint(110 + 25 * 2, 20 + 12 * 2), (Point{25, 12}));
    EXPECT_EQ(place.screenPoint(110 + 25 * 2 + 1, 20 + 12 * 2 + 1), (Point{25, 12}));
    EXPECT_EQ(place.screenPoint(110 + 26 * 2, 20 + 13 * 2), (Point{26, 13}));
    const ScreenPlacement halfUnits({640, 480}, {1500, 1000}, {750, 500});
    EXPECT_EQ(halfUnits.screenPoint(55 + 25, 10 + 6), (Point{25, 6}));
    EXPECT_EQ(halfUnits.pointerPosition({25, 6}), (Point{80, 16}));
}

// A position in the margins, or off the window while a button is held, is on the screen's
// nearest edge.
TEST(ScreenPlacement, PositionsOutsideThePictureAreOnItsNearestEdge) {
    const ScreenPlacement place({640, 480}, {1500, 1000}, {1500, 1000});
    struct Outside {
        int x, y;
        Point screen;
    };
    const Outside cases[] = {
        {0, 0, {0, 0}},           {109, 500, {0, 240}},   {1499, 999, {639, 479}},
        {1390, 19, {639, 0}},     {800, 980, {345, 479}}, {-300, -300, {0, 0}},
        {5000, 5000, {639, 479}}, {700, -40, {295, 0}},
    };
    for (const Outside& o : cases)
        EXPECT_EQ(place.screenPoint(o.x, o.y), o.screen) << o.x << ", " << o.y;
}

} // namespace
} // namespace zt
