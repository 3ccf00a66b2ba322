/*
 * Builds log records from an id and data, compares them byte for byte with expected frames, then
 * sends one through a file and ReplayReader, so that writing and reading are held to one layout.
 */
#include "link/log_record.h"
#include "link/replay_reader.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A record the program makes is the one the live reader makes of the same packet off the wire,
// and the replay reads it back.
TEST(LogRecord, IsTheRecordOfTheSamePacketReceived) {
    struct Case {
        const char* name;
        std::uint8_t id;
        Bytes data;
        Bytes record;
    };
    // The checksum brings the sum of id, size and data to zero modulo 256: 0x09 + 0x02 + 0x01 =
    // 0x0C gives 0xF4, and 0x09 + 0x02 + 0xE5 = 0xF0 gives 0x10.
    const Case cases[] = {
        {"no DLE", 9, {0x01, 0x00}, {0x10, 0x09, 0x02, 0x01, 0x00, 0xF4, 0x10, 0x03}},
        {"a DLE in the data: one filler byte, the checksum again",
         9,
         {0x10, 0x00},
         {0x10, 0x09, 0x02, 0x10, 0x00, 0xE5, 0xE5, 0x10, 0x03}},
        {"the checksum a DLE",
         9,
         {0xE5, 0x00},
         {0x10, 0x09, 0x02, 0xE5, 0x00, 0x10, 0x10, 0x10, 0x03}},
    };
    for (const Case& c : cases) {
        RxFrame record{};
        const int length =
            buildLogRecord(c.id, c.data.data(), static_cast<std::uint8_t>(c.data.size()), record);
        // A negative length compares as an empty record instead of forming an invalid range.
        EXPECT_EQ(Bytes(record.begin(), record.begin() + std::max(length, 0)), c.record) << c.name;
    }

    test::TempFolder tmp;
    RxFrame record{};
    const Bytes data = {0x10, 0x00};
    const int length = buildLogRecord(9, data.data(), 2, record);
    const std::string path =
        tmp.write("ZT.LOG", std::string(record.begin(), record.begin() + length));
    ReplayReader reader;
    ASSERT_TRUE(reader.open(path));
    RxFrame read{};
    std::uint8_t id = 0;
    ASSERT_EQ(reader.readReplayPacket(read, id), 0);
    EXPECT_EQ(id, 9);
    // Data starts at index 3, after the leading 0x10, the id and the size.
    EXPECT_EQ(read[3], 0x10);
    EXPECT_EQ(reader.recordCount(), 1);
}

} // namespace
} // namespace zt
