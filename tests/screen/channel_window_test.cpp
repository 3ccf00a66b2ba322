/*
 * Feeds channel packets to the channel window and reads the text and colours back from the rig's
 * screen. The eight channels appear as two groups of four columns, rows 1 to 4 and rows 5 to 8,
 * each with satellite, signal, elevation and status from top to bottom. The window keeps the
 * latest packet even while closed, and each packet must overwrite the previous values completely.
 */
#include "screen/channel_window.h"

#include "tests/screen/data_window_rig.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::DataWindowRig;

// Eight entries of seven bytes, flattened into the 56-byte packet body. Arrays of bytes have no
// padding, so the rows can be copied as one run.
std::vector<std::uint8_t> channelData() {
    const std::uint8_t entries[8][7] = {
        {0x03, 0x2D, 0x00, 0x24, 0x01, 0x08, 0x00}, // satellite 4
        {0xFF, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00}, // no satellite, though marked in use
        {0x0B, 0x1E, 0x00, 0x2A, 0x01, 0x0A, 0x00},
        {0x1E, 0x5A, 0x00, 0xFF, 0x01, 0x0C, 0x00}, // signal 255 in the last column
        {0x06, 0x0F, 0x00, 0x14, 0x00, 0x00, 0x00}, // not in use
        {0x11, 0x41, 0x00, 0x2F, 0x01, 0x08, 0x00},
        {0x15, 0x07, 0x00, 0x19, 0x01, 0x04, 0x00},
        {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    };
    return std::vector<std::uint8_t>(&entries[0][0], &entries[0][0] + sizeof entries);
}

TEST(ChannelWindow, EightChannelsInTwoGroupsNormalAndDimmed) {
    DataWindowRig rig;
    // Declared after the rig, so it is destroyed before the windows and the dispatcher it was
    // built on.
    ChannelWindow channels(rig.windows(), rig.dispatch());
    channels.open(rig.viewItem());
    WindowRecord& win = *channels.record();
    const int dim = rig.colours().plotgridcolor;
    const int label = rig.colours().statcolor;
    EXPECT_EQ(rig.text(win, 3, 1, 5, label), "Elev:");
    EXPECT_EQ(rig.text(win, 8, 1, 5, label), "Stat:");
    EXPECT_EQ(rig.value(win, 1, 8, 2), "  "); // nothing before the first packet

    rig.packet(26, channelData());
    struct Case {
        int row, col;
        const char* text;
        bool dimmed;
    };
    // Columns are 7 cells apart, starting at 8. The status begins one cell further left because it
    // has three characters. A channel is dimmed if it isn't in use or if its satellite number is
    // 0.
    const Case cases[] = {
        {1, 8, " 4", false},
        {2, 8, "36", false},
        {3, 8, "45", false},
        {4, 7, "x08", false},
        {1, 15, " 0", true},
        {2, 15, " 0", true},
        {4, 14, "x00", true},
        {1, 22, "12", false},
        {4, 21, "x0a", false},
        {1, 29, "31", false},
        {2, 29, "255", false},
        {3, 29, "90", false},
        {1, 8 + 0, " 4", false},
        {5, 8, " 7", true},
        {6, 8, "20", true}, // the lower group:
                            // channel 5, not in use
        {5, 15, "18", false},
        {7, 15, "65", false},
        {8, 14, "x08", false},
        {5, 22, "22", false},
        {5, 29, " 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
        const int n = static_cast<int>(std::string(c.text).size());
        EXPECT_EQ(rig.text(win, c.row, c.col, n, c.dimmed ? dim : rig.colours().dyncolor), c.text);
        // Reading the same cells in the other colour must give blanks, which proves that the value
        // is drawn in one colour only.
        EXPECT_EQ(rig.text(win, c.row, c.col, n, c.dimmed ? rig.colours().dyncolor : dim),
                  std::string(n, ' '));
    }
}

// A damaged packet can carry three-digit values where two digits are usual: the next packet's
// values clear their whole fields, in every column of both groups.
TEST(ChannelWindow, AShorterValueLeavesNothingOfALongerOne) {
    DataWindowRig rig;
    ChannelWindow channels(rig.windows(), rig.dispatch());
    channels.open(rig.viewItem());
    WindowRecord& win = *channels.record();
    std::vector<std::uint8_t> wide = channelData();
    for (int channel = 0; channel < 8; ++channel) {
        std::uint8_t* entry = &wide[channel * 7];
        // The window shows this byte plus one, within eight bits: 0xFE gives the widest value,
        // 255, while 0xFF would wrap to 0.
        entry[0] = 0xFE; // satellite 255
        entry[1] = 200;  // elevation
        entry[3] = 255;  // signal
        entry[4] = 1;
    }
    rig.packet(26, wide);
    // Makes sure the three-digit value really was on screen. Otherwise the blanks checked below
    // would prove nothing.
    EXPECT_EQ(rig.value(win, 2, 8, 3), "255");
    rig.packet(26, channelData());
    struct Case {
        int row, col;
        const char* shown; // the value and the blanks after it, as far as the window has room
    };
    // A field is checked up to the cell before the next column's status: from column 8 that is six
    // cells, 8 to 13. The last column has only four.
    const Case cases[] = {
        {1, 8, " 4    "}, {2, 8, "36    "}, {3, 8, "45    "},  {2, 22, "42    "},
        {1, 29, "31  "},  {3, 29, "90  "},  {6, 15, "47    "}, {7, 22, " 7    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
        const int n = static_cast<int>(std::string(c.shown).size());
        EXPECT_EQ(rig.value(win, c.row, c.col, n), c.shown);
    }
}

TEST(ChannelWindow, ReopenedItShowsTheLatestChannels) {
    DataWindowRig rig;
    ChannelWindow channels(rig.windows(), rig.dispatch());
    channels.open(rig.viewItem());
    WindowRecord& win = *channels.record();
    channels.close();
    // Arrives while the window is closed, so it can only be stored. Opening must then draw from
    // the stored channels without waiting for another packet.
    rig.packet(26, channelData());
    channels.open(rig.viewItem());
    // win was taken before the close, so this relies on the reopened window using the same record.
    EXPECT_EQ(rig.value(win, 1, 8, 2), " 4");
    EXPECT_EQ(rig.value(win, 2, 29, 3), "255");
}

} // namespace
} // namespace zt
