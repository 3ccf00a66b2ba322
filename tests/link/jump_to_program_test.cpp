// Jump To through the real program, headless, on a log the simulator wrote: where the jump lands,
// the windows show the last date, position and channels read on the way, the plot that
// position, and the Status window where the file stands. Read back off the screenshot.

#include "platform/toolkit/drawing/framebuffer.h"
#include "platform/toolkit/drawing/rect.h"
#include "platform/toolkit/text/font.h"
#include "tests/support/shot_text.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace zt {
namespace {

constexpr int MAGENTA = 5; // the values
constexpr double LINE_HEIGHT = 13.5;
constexpr int CELL_WIDTH = 6;

// A data window's content corner at start-up, and a line of its values: `count` cells from
// column `col` of row `row`.
struct Corner {
    int x, y;
};
constexpr Corner NAVIGATION{434, 46};
constexpr Corner CHANNELS{428, 228};
constexpr Corner STATUS{470, 404};

std::string cells(const test::ScreenshotImage& shot, Corner corner, int row, int col, int count) {
    const int top = corner.y + static_cast<int>(LINE_HEIGHT * (row - 1));
    return test::readShotText(shot, Font::builtinDefault(), MAGENTA, corner.x + col * CELL_WIDTH,
                              top, top + static_cast<int>(LINE_HEIGHT) - 1, count);
}

// The Status window's gauge percentage, which stands right of the gauge's frame.
std::string gaugePercent(const test::ScreenshotImage& shot) {
    return test::readShotText(shot, Font::builtinDefault(), MAGENTA, 603, 444, 457, 4);
}

// How many pixels of a rectangle of the screen show the colour.
int pixelsOf(const test::ScreenshotImage& shot, const Rect& r, int colour) {
    const Framebuffer colours = test::shotColours(shot);
    int count = 0;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            count += colours.at(x, y) == colour;
    return count;
}
// The Lat-Lon plot and the altitude plot, and the colour of the newest report's marker.
constexpr Rect LAT_LON_PLOT{26, 46, 388, 344};
constexpr Rect ALTITUDE_PLOT{26, 356, 388, 448};
constexpr int YELLOW = 14;

// A jump to the last of 20,000 records: a date and time, the last position two
// records before it. With CommPort=NO the program replays without being told.
TEST(JumpToProgram, TheWindowsShowTheLastOfEachKindAndTheFileWhereItStands) {
    test::ZtProcess zt;
    const std::string makeLog = std::string(ZT_BIN_DIR) +
                                "/zt-sim --write-log=" + zt.folder().file("ZT.LOG") +
                                " --records=20000 --start=1700000000 >/dev/null";
    ASSERT_EQ(std::system(makeLog.c_str()), 0);
    zt.folder().write("ZT.INI", "CommPort=NO\n");
    ASSERT_EQ(zt.run("shot start.png\nmenu Control/Jump To...\ntext 20000\nkey Enter\n"
                     "shot jumped.png\nmenu File/Quit\n"),
              0)
        << zt.output() << zt.trace();
    const auto start = zt.shot("start.png");
    const auto shot = zt.shot("jumped.png");
    ASSERT_TRUE(start && shot);
    // Record 20000, the date; 19999, the channels; 19998, the position.
    EXPECT_EQ(cells(*shot, NAVIGATION, 1, 11, 18), "14-Nov-23 23:57:53");
    EXPECT_EQ(cells(*shot, NAVIGATION, 2, 11, 17), "N  51\xF8 28' 40.04\"");
    EXPECT_EQ(cells(*shot, NAVIGATION, 3, 11, 17), "W   0\xF8 00' 05.19\"");
    EXPECT_EQ(cells(*shot, CHANNELS, 1, 4, 27), "     1      2      8     15");
    // The position's marker in both plots, where there was none.
    for (const Rect& plot : {LAT_LON_PLOT, ALTITUDE_PLOT}) {
        EXPECT_EQ(pixelsOf(*start, plot, YELLOW), 0);
        EXPECT_GT(pixelsOf(*shot, plot, YELLOW), 0);
    }
    EXPECT_EQ(cells(*shot, STATUS, 3, 12, 8), "20000   ");
    EXPECT_EQ(gaugePercent(*shot), "100%");
}

} // namespace
} // namespace zt
