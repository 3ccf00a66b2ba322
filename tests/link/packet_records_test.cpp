/*
 * Copies raw packet bytes over the records and reads the fields back, which pins the order, width
 * and padding of the fields and the low-byte-first numbers. Reordering or widening a field breaks
 * these tests.
 */
#include "common/packet_records.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zt {
namespace {

// The records are filled by copying packet data byte for byte, so their layout is the packet's.
TEST(PacketRecords, DatePacketBytesReadAsDateAndTime) {
    const unsigned char data[12] = {0x01, 0x0F, 0xC9, 0x07, 0x0C, 0x00,
                                    0x1E, 0x2D, 0xAA, 0xBB, 0xCC, 0xDD};
    DateTimeRecord rec;
    // Copies as many bytes as the record has, so it must not grow beyond the 12 of the packet.
    std::memcpy(&rec, data, sizeof rec);
    EXPECT_EQ(rec.day, 15);
    EXPECT_EQ(rec.month, 1);
    EXPECT_EQ(rec.year, 1993);
    EXPECT_EQ(rec.hour, 12);
    EXPECT_EQ(rec.minute, 30);
    EXPECT_EQ(rec.second, 45);
}

TEST(PacketRecords, ChannelEntryBytesReadAsFields) {
    const unsigned char entry[7] = {0x03, 0x2D, 0x00, 0x24, 0x01, 0x08, 0x00};
    ChannelRecord rec;
    std::memcpy(&rec.channels[2], entry, sizeof entry);
    EXPECT_EQ(rec.channels[2].satellite + 1, 4);
    EXPECT_EQ(rec.channels[2].elevation, 45);
    EXPECT_EQ(rec.channels[2].signal, 36);
    EXPECT_NE(rec.channels[2].tracked, 0);
    EXPECT_EQ(rec.channels[2].status, 0x08);
    // Only entry 2 was written; the others keep the zeros of a new record.
    EXPECT_EQ(rec.channels[0].satellite, 0);
}

} // namespace
} // namespace zt
