#include "common/channel_format.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zt {
namespace {

ChannelEntry entry(std::initializer_list<std::uint8_t> bytes) {
    ChannelEntry e;
    std::memcpy(&e, std::data(bytes), sizeof e);
    return e;
}

TEST(ChannelFormat, EntriesAsShown) {
    struct Case {
        ChannelEntry entry;
        const char *sv, *ss, *elev, *stat;
        bool dimmed;
    };
    const Case cases[] = {
        {entry({0x03, 0x2D, 0x00, 0x24, 0x01, 0x08, 0x00}), " 4", "36", "45", "x08", false},
        // An empty channel reads as satellite 0 (0xFF + 1 in 8 bits), dimmed even when the
        // receiver marks it in use.
        {entry({0xFF, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00}), " 0", " 0", " 0", "x00", true},
        {entry({0xFF, 0x10, 0x00, 0x20, 0x00, 0x00, 0x00}), " 0", "32", "16", "x00", true},
        // In use is any non-zero byte; without it the channel is dimmed.
        {entry({0x1E, 0x5A, 0x00, 0xFF, 0x80, 0x0A, 0x00}), "31", "255", "90", "x0a", false},
        {entry({0x1E, 0x5A, 0x00, 0xFF, 0x00, 0xFF, 0x00}), "31", "255", "90", "xff", true},
        // The bytes the window does not show change nothing.
        {entry({0x00, 0x05, 0xEE, 0x07, 0x01, 0x10, 0xEE}), " 1", " 7", " 5", "x10", false},
    };
    for (const Case& c : cases) {
        const ChannelTexts t = formatChannel(c.entry);
        SCOPED_TRACE(c.sv);
        EXPECT_EQ(t.satellite, c.sv);
        EXPECT_EQ(t.signal, c.ss);
        EXPECT_EQ(t.elevation, c.elev);
        EXPECT_EQ(t.status, c.stat);
        EXPECT_EQ(t.dimmed, c.dimmed);
    }
}

TEST(ChannelFormat, TwoGroupsOfFourInTheSameColumns) {
    const ChannelPlace places[CHANNEL_COUNT] = {{1, 8}, {1, 15}, {1, 22}, {1, 29},
                                                {5, 8}, {5, 15}, {5, 22}, {5, 29}};
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        EXPECT_EQ(channelPlace(ch).topRow, places[ch].topRow) << ch;
        EXPECT_EQ(channelPlace(ch).column, places[ch].column) << ch;
    }
}

} // namespace
} // namespace zt
