#include "screen/navigation_window.h"

#include "common/navigation_format.h"
#include "platform/toolkit/widgets/toolkit_window.h"
#include "screen/channel_window.h"
#include "tests/screen/data_window_rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace zt {
namespace {

using test::DataWindowRig;

constexpr int COL = NAVIGATION_VALUE_COLUMN;

TEST(NavigationWindow, ValuesComeWithThePacketsNotWithTheFirstOpening) {
    DataWindowRig rig;
    NavigationWindow nav(rig.windows(), rig.dispatch());
    nav.open(rig.viewItem());
    WindowRecord& win = *nav.record();
    EXPECT_FALSE(rig.viewItem().enabled);
    EXPECT_EQ(rig.text(win, 1, 6, 4, rig.colours().statcolor), "UTC:");
    EXPECT_EQ(rig.text(win, 6, 2, 8, rig.colours().statcolor), "Heading:");
    EXPECT_EQ(rig.text(win, 5, 23, 5, rig.colours().statcolor), "m/sec");
    EXPECT_EQ(rig.value(win, 1, COL, 18), std::string(18, ' '));

    rig.packet(14, test::dateAndTime(7, 3, 1995, 14, 5, 9));
    EXPECT_EQ(rig.value(win, 1, COL, 18), "07-Mar-95 14:05:09");
    // Every value is drawn with every packet: the position rows show the record's start.
    EXPECT_EQ(rig.value(win, 2, COL, 17), "N   0\xF8 00' 00.00\"");
    EXPECT_EQ(rig.value(win, 4, COL, 11), "0.00       ");

    rig.packet(17, test::positionDegrees(-33.5, 151.25));
    EXPECT_EQ(rig.value(win, 2, COL, 17), "S  33\xF8 30' 00.00\"");
    EXPECT_EQ(rig.value(win, 3, COL, 17), "E 151\xF8 15' 00.00\"");
    EXPECT_EQ(rig.value(win, 5, COL, 6), "0     ");
    EXPECT_EQ(rig.value(win, 6, COL, 6), "0     ");
    // Other packets are not for this window.
    const auto before = rig.pixels();
    rig.packet(26, std::vector<std::uint8_t>(56, 0));
    EXPECT_EQ(rig.pixels(), before);
}

// The receiver's word that the fix is lost dims the position rows at once, in the colour of an
// unused channel, while the time stays the receiver's own; the next position is shown current
// again, and a position overdue on the link dims the rows as well.
TEST(NavigationWindow, APositionNoLongerCurrentIsDimmedUntilTheNext) {
    DataWindowRig rig;
    NavigationWindow nav(rig.windows(), rig.dispatch());
    nav.open(rig.viewItem());
    WindowRecord& win = *nav.record();
    rig.packet(14, test::dateAndTime(7, 3, 1995, 14, 5, 9));
    rig.packet(17, test::positionDegrees(-33.5, 151.25));
    const int dim = rig.colours().plotgridcolor;
    const auto rowsIn = [&](int colour) {
        return std::vector<std::string>{
            rig.text(win, 1, COL, 18, colour), rig.text(win, 2, COL, 17, colour),
            rig.text(win, 3, COL, 17, colour), rig.text(win, 4, COL, 5, colour),
            rig.text(win, 5, COL, 1, colour),  rig.text(win, 6, COL, 1, colour)};
    };
    const std::vector<std::string> rows = {
        "07-Mar-95 14:05:09", "S  33\xF8 30' 00.00\"", "E 151\xF8 15' 00.00\"", "0.00 ", "0", "0"};
    const std::vector<std::string> blank = {std::string(18, ' '),
                                            std::string(17, ' '),
                                            std::string(17, ' '),
                                            std::string(5, ' '),
                                            " ",
                                            " "};
    EXPECT_EQ(rowsIn(rig.colours().dyncolor), rows);

    FixDetailsRecord none;
    none.present = FIX_NONE;
    std::vector<std::uint8_t> data(sizeof none);
    std::memcpy(data.data(), &none, sizeof none);
    rig.packet(FIX_DETAILS_ID, data);
    std::vector<std::string> dimmed = rows;
    dimmed[0] = std::string(18, ' ');
    EXPECT_EQ(rowsIn(dim), dimmed);
    EXPECT_EQ(rowsIn(rig.colours().dyncolor)[0], rows[0]);
    rig.packet(14, test::dateAndTime(7, 3, 1995, 14, 5, 10));
    EXPECT_EQ(rowsIn(dim)[1], rows[1]) << "still lost with the next time";

    rig.packet(17, test::positionDegrees(-33.5, 151.25));
    EXPECT_EQ(rowsIn(dim), blank);
    rig.dispatch().setPositionOverdue(true);
    EXPECT_EQ(rowsIn(dim), dimmed);
}

TEST(NavigationWindow, ClosedItChangesNothingReopenedItShowsTheLatest) {
    DataWindowRig rig;
    NavigationWindow nav(rig.windows(), rig.dispatch());
    nav.open(rig.viewItem());
    WindowRecord& win = *nav.record();
    rig.packet(14, test::dateAndTime(7, 3, 1995, 14, 5, 9));
    win.window->close();
    EXPECT_TRUE(rig.viewItem().enabled);
    const auto closed = rig.pixels();
    rig.packet(14, test::dateAndTime(31, 12, 1999, 23, 59, 59));
    rig.packet(17, test::positionDegrees(-33.5, 0.0));
    EXPECT_EQ(rig.pixels(), closed);

    nav.open(rig.viewItem());
    EXPECT_EQ(rig.value(win, 1, COL, 18), "31-Dec-99 23:59:59");
    EXPECT_EQ(rig.value(win, 2, COL, 17), "S  33\xF8 30' 00.00\"");
}

TEST(NavigationWindow, ValueUnderAnOpenMenuWaitsForTheNextPacket) {
    DataWindowRig rig;
    NavigationWindow nav(rig.windows(), rig.dispatch());
    nav.open(rig.viewItem());
    WindowRecord& win = *nav.record();
    rig.packet(14, test::dateAndTime(7, 3, 1995, 14, 5, 9));
    {
        // A pull-down over the latitude row's value, as an open menu lies.
        const int rowTop =
            win.y + win.content.top + static_cast<int>(rig.windows().metrics().lineH());
        Popup menu(rig.widgets().windows(),
                   rectSet(win.x + 100, rowTop + 2, win.x + 150, rowTop + 6));
        rig.packet(17, test::positionDegrees(-33.5, 151.25));
        EXPECT_EQ(rig.value(win, 3, COL, 17), "E 151\xF8 15' 00.00\"");
    }
    // The pull-down put back what it covered: the old latitude, until the next packet.
    EXPECT_EQ(rig.value(win, 2, COL, 17), "N   0\xF8 00' 00.00\"");
    rig.packet(14, test::dateAndTime(8, 3, 1995, 0, 0, 0));
    EXPECT_EQ(rig.value(win, 2, COL, 17), "S  33\xF8 30' 00.00\"");
}

// A box waiting for its answer (the about box, say) keeps the dialog font and face selected
// while packets arrive from the link's timers and watches; the window's values are drawn in its own
// font.
TEST(NavigationWindow, ValuesArrivingWhileABoxIsUpAreDrawnInTheWindowsOwnFont) {
    DataWindowRig rig;
    NavigationWindow nav(rig.windows(), rig.dispatch());
    nav.open(rig.viewItem());
    WindowRecord& win = *nav.record();
    Painter& painter = rig.widgets().painter();
    {
        StateGuard box(painter);
        painter.setPort(painter.screenPort());
        rig.widgets().selectUiFont();
        ASSERT_NE(painter.cellHeight(), Font::builtinDefault().cellHeight());
        painter.setFace(TextFace::PROPORTIONAL);
        Popup about(rig.widgets().windows(), rectSet(100, 300, 300, 400));
        rig.packet(14, test::dateAndTime(7, 3, 1995, 14, 5, 9));
        rig.packet(17, test::positionDegrees(-33.5, 151.25));
        EXPECT_EQ(rig.value(win, 1, COL, 18), "07-Mar-95 14:05:09");
        EXPECT_EQ(rig.value(win, 3, COL, 17), "E 151\xF8 15' 00.00\"");
        // The box's own drawing goes on in the font it chose.
        EXPECT_NE(painter.cellHeight(), Font::builtinDefault().cellHeight());
    }
}

TEST(NavigationWindow, ValueUnderAnotherWindowIsDrawnOnceItComesIntoView) {
    DataWindowRig rig;
    NavigationWindow nav(rig.windows(), rig.dispatch());
    ChannelWindow channels(rig.windows(), rig.dispatch());
    nav.open(rig.viewItem());
    WindowRecord& win = *nav.record();
    rig.packet(17, test::positionDegrees(0.0, -33.5));
    MenuItem channelItem;
    channels.open(channelItem);
    // The user drags Channel Data over all but the first row of Navigation Data.
    WindowRecord& over = *channels.record();
    const int lineH = static_cast<int>(rig.windows().metrics().lineH());
    over.x = win.x - 40;
    over.y = win.y + win.content.top + lineH + 2;
    rig.widgets().windows().move(over.id, over.x, over.y);
    rig.windows().windowDeriveGeometry(over);
    rig.windows().windowsComputeCovered();
    const auto coveredScreen = rig.pixels();

    rig.packet(14, test::dateAndTime(7, 3, 1995, 14, 5, 9));
    rig.packet(17, test::positionDegrees(-33.5, 151.25));
    EXPECT_EQ(rig.value(win, 1, COL, 18), "07-Mar-95 14:05:09");
    // Nothing was drawn over the window on top.
    const Framebuffer& screen = rig.toolkit().screen();
    for (int y = over.frame.top; y <= over.frame.bottom; ++y)
        for (int x = over.frame.left; x <= over.frame.right; ++x)
            ASSERT_EQ(screen.at(x, y), coveredScreen[y * screen.width() + x]) << x << "," << y;

    over.window->close();
    rig.windows().windowsComputeCovered();
    // What lay under the window shows the values of the latest packets at once, not those of
    // the moment it was covered.
    EXPECT_EQ(rig.value(win, 2, COL, 17), "S  33\xF8 30' 00.00\"");
    EXPECT_EQ(rig.value(win, 3, COL, 17), "E 151\xF8 15' 00.00\"");
}

} // namespace
} // namespace zt
