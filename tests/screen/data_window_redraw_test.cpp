#include "common/navigation_format.h"
#include "screen/navigation_window.h"
#include "tests/screen/data_window_rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace zt {
namespace {

using test::DataWindowRig;

constexpr int COL = NAVIGATION_VALUE_COLUMN;
constexpr std::uint8_t MARK = 13; // a colour no data window uses

// A pixel in the middle of a text cell of a window, in screen coordinates.
struct CellPixel {
    int x;
    int y;
};

CellPixel cellPixel(DataWindowRig& rig, const WindowRecord& win, int row, int col) {
    const CellMetrics& m = rig.windows().metrics();
    return {win.x + win.content.left + col * m.charW + m.charW / 2,
            win.y + win.content.top + static_cast<int>(m.lineH() * (row - 1) + m.lineH() / 2)};
}

void mark(DataWindowRig& rig, CellPixel at) {
    rig.toolkit().screen().row(at.y)[at.x] = MARK;
}

bool marked(DataWindowRig& rig, CellPixel at) {
    return rig.toolkit().screen().at(at.x, at.y) == MARK;
}

std::vector<std::uint8_t> fixDetails(const FixDetailsRecord& details) {
    std::vector<std::uint8_t> data(sizeof details);
    std::memcpy(data.data(), &details, sizeof details);
    return data;
}

std::vector<std::uint8_t> noFix() {
    FixDetailsRecord none;
    none.present = FIX_NONE;
    return fixDetails(none);
}

// A packet draws the cells whose text it changed and leaves the others as they are; a value
// shown in another colour (the position dimmed on losing the fix) is drawn again though its
// text is the same, and a redraw of the whole window draws every value.
TEST(DataWindowRedraw, APacketDrawsOnlyTheCellsItChanged) {
    DataWindowRig rig;
    NavigationWindow nav(rig.windows(), rig.dispatch());
    nav.open(rig.viewItem());
    WindowRecord& win = *nav.record();
    rig.packet(14, test::dateAndTime(7, 3, 1995, 14, 5, 9));
    rig.packet(17, test::positionDegrees(-33.5, 151.25));

    // Cells of the date, of the blanks after the time and of the latitude: none of them
    // changes with the next second.
    const CellPixel date = cellPixel(rig, win, 1, COL + 1);
    const CellPixel afterTime = cellPixel(rig, win, 1, COL + 20);
    const CellPixel latitude = cellPixel(rig, win, 2, COL + 3);
    for (CellPixel at : {date, afterTime, latitude})
        mark(rig, at);
    rig.packet(14, test::dateAndTime(7, 3, 1995, 14, 5, 10));
    EXPECT_EQ(rig.text(win, 1, COL + 10, 8, rig.colours().dyncolor), "14:05:10");
    EXPECT_TRUE(marked(rig, date));
    EXPECT_TRUE(marked(rig, afterTime));
    EXPECT_TRUE(marked(rig, latitude));

    rig.packet(FIX_DETAILS_ID, noFix());
    EXPECT_FALSE(marked(rig, latitude)) << "the dimmed latitude is drawn anew";
    EXPECT_EQ(rig.text(win, 2, COL, 17, rig.colours().plotgridcolor), "S  33\xF8 30' 00.00\"");
    EXPECT_TRUE(marked(rig, date)) << "the time keeps its colour";

    // Uncovered, the window draws every value again, whatever its fields showed.
    win.window->redraw(win.content);
    EXPECT_FALSE(marked(rig, date));
    EXPECT_FALSE(marked(rig, afterTime));
    EXPECT_EQ(rig.value(win, 1, COL, 18), "07-Mar-95 14:05:10");
}

// Whatever erases the window's content or may have painted it afresh makes the next packet
// draw every value: a Restart's redraw, a new frame.
TEST(DataWindowRedraw, AfterTheContentMayHaveBeenLostEveryValueIsDrawn) {
    struct Case {
        const char* what;
        void (*lose)(WindowRecord& win);
    };
    const Case cases[] = {
        {"redraw", [](WindowRecord& win) { win.window->restart(); }},
        {"frame", [](WindowRecord& win) { win.window->frame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataWindowRig rig;
        NavigationWindow nav(rig.windows(), rig.dispatch());
        nav.open(rig.viewItem());
        WindowRecord& win = *nav.record();
        rig.packet(14, test::dateAndTime(7, 3, 1995, 14, 5, 9));
        rig.packet(17, test::positionDegrees(-33.5, 151.25));
        c.lose(win);
        const CellPixel latitude = cellPixel(rig, win, 2, COL + 3);
        mark(rig, latitude);
        rig.packet(14, test::dateAndTime(7, 3, 1995, 14, 5, 10));
        EXPECT_FALSE(marked(rig, latitude));
        EXPECT_EQ(rig.value(win, 2, COL, 17), "S  33\xF8 30' 00.00\"");
        EXPECT_EQ(rig.value(win, 1, COL, 18), "07-Mar-95 14:05:10");
    }
}

// A value is formatted again whenever its record changes in a way its text can show: an
// altitude of -0.0 after one of 0.0 (equal as numbers) reads "-0.00".
TEST(DataWindowRedraw, AValueIsShownAsItsRecordNowReads) {
    DataWindowRig rig;
    NavigationWindow nav(rig.windows(), rig.dispatch());
    nav.open(rig.viewItem());
    WindowRecord& win = *nav.record();
    FixDetailsRecord details;
    details.present = FIX_HAS_ALTITUDE;
    for (double altitude : {0.0, -0.0, 12.5, 0.0}) {
        details.altitude = altitude;
        rig.packet(FIX_DETAILS_ID, fixDetails(details));
        rig.packet(17, test::positionDegrees(-33.5, 151.25));
        EXPECT_EQ(rig.value(win, 4, COL, 11), formatAltitude(altitude)) << altitude;
    }
}

} // namespace
} // namespace zt
