/*
 * Checks the framing of packets in both directions, byte for byte. The sending half gives data to
 * buildWireFrame and compares both the wire bytes and the plain frame left in the send buffer. The
 * receiving half pushes streams through LiveReader in pieces, collects what its callback reports,
 * and compares that with frames built by the test helpers. Reader and receive buffer must stay the
 * same objects from one piece to the next, because a frame may be spread over several calls.
 */
#include "link/frame.h"
#include "link/live_reader.h"
#include "tests/support/receiver_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zt {
namespace {

using test::Bytes;
using test::concat;
using test::plainFrame;
using test::receiverFrame;

TEST(FrameChecksum, CoversCountModulo256) {
    // The four bytes add up to 0x11, and the checksum is what brings that sum to 0 modulo 256:
    // 0x100 - 0x11 = 0xEF.
    const std::uint8_t bytes[] = {0x0A, 0x02, 0x05, 0x00};
    EXPECT_EQ(frameChecksum(bytes, 4), 0xEF);
    // A count of 258 must wrap to 2. Taken literally it would read far past this four-byte array.
    EXPECT_EQ(frameChecksum(bytes, 256 + 2), frameChecksum(bytes, 2));
    EXPECT_EQ(frameChecksum(bytes, 0), 0x00);
}

// Frames as the program sends them: data 0x10 doubled, size and checksum never.
TEST(SendFrame, WireBytes) {
    struct Case {
        const char* name;
        std::uint8_t id;
        Bytes data;
        // The checksum counts a doubled data byte once: for the ack of 16, 0x06 + 0x02 + 0x10 =
        // 0x18, which gives 0xE8.
        Bytes wire;
    };
    const Case cases[] = {
        {"request date and time",
         10,
         {0x05, 0x00},
         {0x10, 0x0A, 0x02, 0x05, 0x00, 0xEF, 0x10, 0x03}},
        {"ack of 26", 6, {0x1A, 0x00}, {0x10, 0x06, 0x02, 0x1A, 0x00, 0xDE, 0x10, 0x03}},
        {"stream start", 28, {0x80, 0x00}, {0x10, 0x1C, 0x02, 0x80, 0x00, 0x62, 0x10, 0x03}},
        {"stream stop", 28, {0x00, 0x00}, {0x10, 0x1C, 0x02, 0x00, 0x00, 0xE2, 0x10, 0x03}},
        {"ack of 16: data DLE doubled",
         6,
         {0x10, 0x00},
         {0x10, 0x06, 0x02, 0x10, 0x10, 0x00, 0xE8, 0x10, 0x03}},
        {"checksum 0x10 single",
         10,
         {0xE4, 0x00},
         {0x10, 0x0A, 0x02, 0xE4, 0x00, 0x10, 0x10, 0x03}},
    };
    for (const Case& c : cases) {
        TxFrame tx{};
        TxWire wire{};
        // Data starts at index 3, behind the places of DLE, id and size, which buildWireFrame
        // fills in itself.
        std::copy(c.data.begin(), c.data.end(), tx.begin() + 3);
        int length = buildWireFrame(tx, c.id, static_cast<std::uint8_t>(c.data.size()), wire);
        EXPECT_EQ(Bytes(wire.begin(), wire.begin() + length), c.wire) << c.name;
        // The plain frame is the data plus six bytes: DLE, id, size, checksum, DLE, ETX. It keeps
        // a data DLE single, so for the ack of 16 it has 8 bytes where the wire has 9.
        EXPECT_EQ(Bytes(tx.begin(), tx.begin() + 8 + (c.data.size() - 2)), plainFrame(c.id, c.data))
            << c.name;
    }
}

TEST(KnownPacketSizes, Table) {
    const std::pair<int, int> known[] = {{6, 2},  {9, 2},   {14, 12}, {17, 16},
                                         {21, 2}, {26, 56}, {32, 6}};
    for (auto [id, size] : known) {
        ASSERT_NE(lookupPacketSize(id), nullptr) << id;
        EXPECT_EQ(lookupPacketSize(id)->size, size);
    }
    // Ids 10 and 28 are sent by the program in the cases above, yet the table has no size for
    // them: a null answer means no known size, not an unused id.
    for (int id : {0, 10, 16, 28, 255})
        EXPECT_EQ(lookupPacketSize(id), nullptr) << id;
}

struct ReadFrame {
    int id;
    Bytes plain; // DLE, id, size, data, checksum
    // How many second halves of doubled DLEs the reader dropped from the frame; they are not in
    // `plain`.
    int extraCount;
};

// Runs the live reader over a stream that arrives `chunk` bytes at a time.
std::vector<ReadFrame> readLive(const Bytes& stream, std::size_t chunk) {
    LiveReader reader;
    RxFrame rx{};
    std::vector<ReadFrame> frames;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
        // The last piece is cut to what is left, so the reader is not handed bytes beyond the
        // stream.
        const std::size_t count = std::min(chunk, stream.size() - at);
        reader.take(stream.data() + at, static_cast<int>(count), rx, [&](const LiveFrame& frame) {
            int size = rx[2];
            // The bytes are copied out inside the callback because the next frame is written into
            // the same rx. Size + 4 takes in DLE, id, size, data and checksum.
            frames.push_back(
                {frame.id, Bytes(rx.begin(), rx.begin() + size + 4), frame.extraCount});
            // The trailer is looked up from frame.length rather than from the size byte, so this
            // checks the length the reader reports.
            EXPECT_EQ(rx[frame.length - 2], DLE);
            EXPECT_EQ(rx[frame.length - 1], ETX);
        });
    }
    return frames;
}

Bytes plainPart(std::uint8_t id, const Bytes& data) {
    Bytes f = plainFrame(id, data);
    return Bytes(f.begin(), f.end() - 2);
}

// Hostile and awkward input for the live reader, each under several ways of arriving.
TEST(LiveReader, FramesFromHostileStreams) {
    Bytes channels(56, 0x00);
    channels[0] = 0x03;
    Bytes date = {0x01, 0x0F, 0xC9, 0x07, 0x0C, 0x00, 0x1E, 0x2D, 0, 0, 0, 0};
    Bytes dlePosition = test::positionData(0.5, 0.25);
    // Id 17 carries 16 data bytes, so its size byte is 0x10 as well. The receiver doubles both,
    // unlike the program, which leaves the size single when it sends.
    dlePosition[0] = 0x10;            // the first data byte is a DLE
    Bytes dleChecksum = {0xE5, 0x00}; // 0x09 + 0x02 + 0xE5 = 0xF0: checksum 0x10
    // Without a checksum of exactly 0x10 the doubled checksum case would pass through the reader
    // as an ordinary frame and prove nothing.
    ASSERT_EQ(test::checksumOf(9, dleChecksum), 0x10);
    Bytes badChecksum = receiverFrame(14, date);
    // Third from the end, before DLE and ETX, is the checksum. This holds because the checksum of
    // this date is not 0x10 and so is not doubled.
    badChecksum[badChecksum.size() - 3] ^= 0x01;
    Bytes wrongSize = plainFrame(14, Bytes(16, 0x01)); // id 14 must have size 12
    Bytes unknownId = plainFrame(99, {1, 2, 3});
    // The header promises 0x38 = 56 data bytes, but 300 follow without a DLE among them, so no
    // trailer ends the frame.
    Bytes overlong = concat({{0x10, 0x1A, 0x38}, Bytes(300, 0x55)});

    struct Case {
        const char* name;
        Bytes stream;
        std::vector<ReadFrame> frames;
    };
    const Case cases[] = {
        {"one channel frame", receiverFrame(26, channels), {{26, plainPart(26, channels), 0}}},
        {"noise before a DLE",
         concat({{0x01, 0xFF, 0x03, 0x7E}, receiverFrame(14, date)}),
         {{14, plainPart(14, date), 0}}},
        {"data DLE doubled",
         receiverFrame(17, dlePosition),
         {{17, plainPart(17, dlePosition), 2}}}, // the size and the first data byte
        {"checksum DLE doubled",
         receiverFrame(9, dleChecksum),
         {{9, plainPart(9, dleChecksum), 1}}},
        {"bad checksum dropped, next read",
         concat({badChecksum, receiverFrame(9, {0x01, 0x00})}),
         {{9, plainPart(9, {0x01, 0x00}), 0}}},
        {"id 14 with size 16 dropped, next read",
         concat({wrongSize, receiverFrame(32, {1, 2, 3, 4, 5, 6})}),
         {{32, plainPart(32, {1, 2, 3, 4, 5, 6}), 0}}},
        {"unknown id dropped, next read",
         concat({unknownId, receiverFrame(21, {0x0A, 0x00})}),
         {{21, plainPart(21, {0x0A, 0x00}), 0}}},
        {"back to back",
         concat({receiverFrame(6, {0x1C, 0x00}), receiverFrame(14, date),
                 receiverFrame(26, channels)}),
         {{6, plainPart(6, {0x1C, 0x00}), 0},
          {14, plainPart(14, date), 0},
          {26, plainPart(26, channels), 0}}},
        // The overlong frame is abandoned; the frame behind it is read.
        {"overlong frame abandoned",
         concat({overlong, receiverFrame(14, date), receiverFrame(9, {0x02, 0x00})}),
         {{14, plainPart(14, date), 0}, {9, plainPart(9, {0x02, 0x00}), 0}}},
    };
    for (const Case& c : cases) {
        // Single bytes part every DLE from its partner; 7 and 64 cut frames at changing places;
        // the last size exceeds the stream and delivers it in one call.
        for (std::size_t chunk :
             {std::size_t{1}, std::size_t{7}, std::size_t{64}, c.stream.size() + 251}) {
            auto frames = readLive(c.stream, chunk);
            // Stops here on a wrong count, since the loop below indexes both lists by the same
            // number.
            ASSERT_EQ(frames.size(), c.frames.size()) << c.name << ", chunk " << chunk;
            for (std::size_t i = 0; i < frames.size(); ++i) {
                EXPECT_EQ(frames[i].id, c.frames[i].id) << c.name << " #" << i;
                EXPECT_EQ(frames[i].plain, c.frames[i].plain) << c.name << " #" << i;
                EXPECT_EQ(frames[i].extraCount, c.frames[i].extraCount) << c.name << " #" << i;
            }
        }
    }
}

// A frame is complete with its last byte, not before, whatever came before it.
TEST(LiveReader, AFrameIsCompleteWithItsLastByte) {
    const Bytes frame = receiverFrame(14, Bytes(12, 0x01));
    LiveReader reader;
    RxFrame rx{};
    int frames = 0;
    auto count = [&](const LiveFrame&) { ++frames; };
    // Everything but the closing ETX. The second call passes that one byte alone, so the reader
    // has to remember the DLE before it.
    reader.take(frame.data(), static_cast<int>(frame.size()) - 1, rx, count);
    EXPECT_EQ(frames, 0);
    reader.take(&frame.back(), 1, rx, count);
    EXPECT_EQ(frames, 1);
}

} // namespace
} // namespace zt
