#include "common/geodesy.h"
#include "link/live_reader.h"
#include "link/log_file.h"
#include "link/packet_dispatch.h"
#include "link/replay_reader.h"
#include "tests/support/receiver_frames.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace zt {
namespace {

using test::Bytes;
using test::concat;
using test::plainFrame;
using test::receiverFrame;

struct Replay {
    explicit Replay(const std::string& path) { EXPECT_TRUE(reader.open(path)); }
    // Reads one record: the result, and its id.
    std::pair<int, int> next() {
        std::uint8_t id = 0xEE;
        int result = reader.readReplayPacket(rx, id);
        return {result, id};
    }
    Bytes data() const { return Bytes(rx.begin() + 3, rx.begin() + 3 + rx[2]); }

    ReplayReader reader;
    RxFrame rx{};
};

std::string writeLog(const test::TempFolder& dir, const Bytes& bytes) {
    return dir.write("T.LOG", std::string(bytes.begin(), bytes.end()));
}

// The record of packet 9 with data 10 00: one filler byte, a second copy of the checksum.
TEST(ReplayReader, NineByteRecordOfPacket9) {
    test::TempFolder dir;
    Replay r(writeLog(dir, {0x10, 0x09, 0x02, 0x10, 0x00, 0xE5, 0xE5, 0x10, 0x03}));
    EXPECT_EQ(r.next(), std::make_pair(0, 9));
    EXPECT_EQ(r.data(), Bytes({0x10, 0x00}));
    EXPECT_EQ(r.reader.recordCount(), 1);
    EXPECT_EQ(r.reader.bytesRead(), 9);
    EXPECT_EQ(r.next().first, -1);
}

// What the live reader completes and the link logs, the replay reader reads back plain.
TEST(ReplayReader, LiveFramesLoggedReadBackPlain) {
    Bytes dlePosition = test::positionData(0.5, -0.1);
    dlePosition[0] = 0x10;
    Bytes dleDouble = test::positionData(0.2, 0.3);
    dleDouble[7] = dleDouble[8] = 0x10; // two DLEs in a row in the plain data
    const std::pair<std::uint8_t, Bytes> packets[] = {
        {17, dlePosition},
        {9, {0x10, 0x00}},
        {26, Bytes(56, 0x10)},
        {17, dleDouble},
        {14, {0x01, 0x0F, 0xC9, 0x07, 0x0C, 0x00, 0x1E, 0x2D, 0x10, 0x10, 0x10, 0x00}},
        {32, {0x10, 0x10, 0x10, 0x10, 0x00, 0x05}},
    };
    Bytes wire;
    for (const auto& [id, data] : packets)
        wire = concat({wire, receiverFrame(id, data)});

    // Live: read and log each frame as it completes.
    test::TempFolder dir;
    LogWriter log;
    ASSERT_TRUE(log.create(dir.file("T.LOG")));
    LiveReader live;
    RxFrame rx{};
    int logged = 0;
    live.take(wire.data(), static_cast<int>(wire.size()), rx, [&](const LiveFrame& frame) {
        EXPECT_TRUE(log.writeRecord(rx.data(), frame.length));
        ++logged;
    });
    log.close();
    ASSERT_EQ(logged, 6);

    Replay r(dir.file("T.LOG"));
    PacketDispatch dispatch;
    for (const auto& [id, data] : packets) {
        ASSERT_EQ(r.next(), std::make_pair(0, static_cast<int>(id)));
        EXPECT_EQ(r.data(), data) << int(id);
    }
    EXPECT_EQ(r.next().first, -1);
    EXPECT_EQ(r.reader.recordCount(), 6);
    EXPECT_EQ(r.reader.bytesRead(),
              static_cast<std::int64_t>(std::filesystem::file_size(dir.file("T.LOG"))));

    // The position with a DLE first replays to the latitude it was sent with.
    ASSERT_TRUE(r.reader.rewind());
    ASSERT_EQ(r.next(), std::make_pair(0, 17));
    dispatch.dispatchPacket(17, r.rx);
    double lat = 0;
    std::memcpy(&lat, dlePosition.data(), 8);
    EXPECT_EQ(double{dispatch.positionRecord().lat}, lat * RAD_TO_DEG);
}

TEST(ReplayReader, DamagedRecords) {
    Bytes date = {0x01, 0x0F, 0xC9, 0x07, 0x0C, 0x00, 0x1E, 0x2D, 0x00, 0x00, 0x00, 0x00};
    Bytes badChecksum = plainFrame(14, date);
    badChecksum[15] ^= 0x40;
    Bytes wide = plainFrame(14, concat({date, {0xAA, 0xBB, 0xCC, 0xDD}})); // size 16
    Bytes unknown = plainFrame(99, {1, 2, 3});
    test::TempFolder dir;
    Replay r(writeLog(
        dir, concat({badChecksum, wide, {0x33, 0x44}, unknown, plainFrame(9, {0x05, 0x00})})));

    // A wrong checksum still counts as a record but shows nothing.
    EXPECT_EQ(r.next(), std::make_pair(0, 0));
    EXPECT_EQ(r.reader.recordCount(), 1);
    // A record whose size byte disagrees with the table's is damaged, whatever its checksum
    // says at its own size: skipped to its DLE ETX, not counted.
    EXPECT_EQ(r.next(), std::make_pair(0, 0));
    EXPECT_EQ(r.reader.lastSkip(), ReplaySkip::badHeader);
    EXPECT_EQ(r.reader.recordCount(), 1);
    // Noise, then a damaged header: skipped to the next DLE ETX, not counted.
    EXPECT_EQ(r.next(), std::make_pair(0, 0));
    EXPECT_EQ(r.reader.recordCount(), 1);
    EXPECT_EQ(r.next(), std::make_pair(0, 9));
    EXPECT_EQ(r.reader.recordCount(), 2);
    EXPECT_EQ(r.next().first, -1);
}

// The record the live link makes of a date whose last data byte is 0x10 and whose checksum is
// 0x03 holds 10 03 in its filler: replay reads it whole, and the sound record after it too.
TEST(ReplayReader, ADleEtxInsideTheFillerDoesNotEndTheRecord) {
    Bytes date = {0x01, 0x0F, 0xC9, 0x07, 0x0C, 0x00, 0x1E, 0x2D, 0x00, 0x10, 0x00, 0x10};
    date[10] = static_cast<std::uint8_t>(date[10] + test::checksumOf(14, date) - 3);
    ASSERT_EQ(test::checksumOf(14, date), 0x03);
    const Bytes wire = concat({receiverFrame(14, date), receiverFrame(9, {0x05, 0x00})});
    LiveReader live;
    RxFrame rx{};
    Bytes log;
    live.take(wire.data(), static_cast<int>(wire.size()), rx, [&](const LiveFrame& frame) {
        log.insert(log.end(), rx.begin(), rx.begin() + frame.length);
    });
    ASSERT_EQ(log.size(), 20u + 8u); // two filler bytes: 10 03
    test::TempFolder dir;
    Replay r(writeLog(dir, log));
    EXPECT_EQ(r.next(), std::make_pair(0, 14));
    EXPECT_EQ(r.data(), date);
    EXPECT_EQ(r.next(), std::make_pair(0, 9));
    EXPECT_EQ(r.next().first, -1);
    EXPECT_EQ(r.reader.recordCount(), 2);
}

// A hole of zero bytes in a log (a sparse stretch of the file) is junk passed over in passes of
// at most PASS_SEARCH_MAX bytes that deliver nothing; the records after it keep their numbers
// and places, at the log's start as after a record, where the zeros make a damaged header that
// reaches to the next DLE ETX.
TEST(ReplayReader, AHoleOfZeroBytesIsPassedOverInBoundedPasses) {
    constexpr std::int64_t HOLE = 300 * 1024 * 1024 + 5;
    const Bytes nine = plainFrame(9, {0x05, 0x00});
    const Bytes position = plainFrame(17, test::positionData(0.5, -0.1));
    struct Delivery {
        int id;
        std::int32_t record;
        std::int64_t recordOffset;
        bool operator==(const Delivery&) const = default;
    };
    struct Case {
        const char* name;
        Bytes before;
        Bytes after;
        std::vector<Delivery> deliveries;
    };
    const Case cases[] = {
        {"at the start", {}, concat({nine, position}), {{9, 1, HOLE}, {17, 2, HOLE + 8}}},
        {"after a record",
         nine,
         concat({{0x10, 0x03}, position}),
         {{9, 1, 0}, {0, 1, 8}, {17, 2, 8 + HOLE + 2}}},
    };
    for (const Case& c : cases) {
        test::TempFolder dir;
        ReplayReader reader;
        ASSERT_TRUE(reader.open(dir.writeWithHole("T.LOG", {c.before.begin(), c.before.end()}, HOLE,
                                                  {c.after.begin(), c.after.end()})));
        RxFrame rx{};
        std::vector<Delivery> deliveries;
        int emptyPasses = 0;
        for (SourcePass pass = SourcePass::more; pass == SourcePass::more;) {
            const std::int64_t from = reader.offset();
            const std::size_t delivered = deliveries.size();
            pass = reader.poll(rx, [&](const ReceivedRecord& record) {
                deliveries.push_back(
                    {recordId(record), reader.recordCount(), reader.recordOffset()});
            });
            ASSERT_LE(reader.offset() - from, PASS_SEARCH_MAX + RX_FRAME_SIZE) << c.name;
            emptyPasses += pass == SourcePass::more && deliveries.size() == delivered;
        }
        EXPECT_EQ(deliveries, c.deliveries) << c.name;
        EXPECT_EQ(emptyPasses, HOLE / PASS_SEARCH_MAX) << c.name;
        EXPECT_EQ(reader.bytesRead(),
                  static_cast<std::int64_t>(c.before.size() + c.after.size()) + HOLE);
    }
}

// A log cut short ends at its last whole record: the part record is the end of the file.
TEST(ReplayReader, CutShortLogEndsAtLastWholeRecord) {
    Bytes whole = plainFrame(26, Bytes(56, 0x07));
    Bytes cut = plainFrame(26, Bytes(56, 0x08));
    cut.resize(30);
    test::TempFolder dir;
    Replay r(writeLog(dir, concat({whole, cut})));
    EXPECT_EQ(r.next(), std::make_pair(0, 26));
    EXPECT_EQ(r.next().first, -1);
    EXPECT_EQ(r.reader.recordCount(), 1);
}

TEST(ReplayReader, UnreadableFileIsAFailureNotTheEnd) {
    test::TempFolder dir;
    Replay r(dir.path().string()); // a folder opens but cannot be read
    auto [result, id] = r.next();
    EXPECT_GT(result, 0);
    EXPECT_EQ(id, 0);

    ReplayReader closed;
    RxFrame rx{};
    std::uint8_t closedId = 0;
    EXPECT_EQ(closed.readReplayPacket(rx, closedId), 1);
}

TEST(ReplayReader, RewindReadsFromTheFirstRecordAgain) {
    test::TempFolder dir;
    Replay r(writeLog(dir, concat({plainFrame(9, {1, 0}), plainFrame(9, {2, 0})})));
    EXPECT_EQ(r.next().second, 9);
    EXPECT_EQ(r.next().second, 9);
    EXPECT_EQ(r.data(), Bytes({2, 0}));
    ASSERT_TRUE(r.reader.rewind());
    EXPECT_EQ(r.next().second, 9);
    EXPECT_EQ(r.data(), Bytes({1, 0}));
}

} // namespace
} // namespace zt
