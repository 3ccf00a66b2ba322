#include "link/replay_reader.h"
#include "tests/support/receiver_frames.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zt {
namespace {

using test::Bytes;
using test::concat;
using test::plainFrame;

// One call of readReplayPacket as a tool that reports on a log sees it.
struct Step {
    int result;
    int id;
    ReplaySkip skip;
    std::int64_t recordOffset;
    std::int64_t offset; // where reading has got after the call
};

bool operator==(const Step& a, const Step& b) {
    return a.result == b.result && a.id == b.id && a.skip == b.skip &&
           a.recordOffset == b.recordOffset && a.offset == b.offset;
}

std::ostream& operator<<(std::ostream& out, const Step& s) {
    return out << "{result " << s.result << ", id " << s.id << ", skip " << int(s.skip)
               << ", record at " << s.recordOffset << ", read to " << s.offset << "}";
}

// Reads the log to its end, each call passing over at most `limit` bytes of junk (0: as many
// as there are). The calls that paused are left out, once it is checked that each kept to its
// limit (a damaged header's three bytes are read before its search) and read nothing.
std::vector<Step> readAll(const Bytes& log, std::int64_t limit = 0) {
    test::TempFolder dir;
    const std::string path = dir.write("T.LOG", std::string(log.begin(), log.end()));
    ReplayReader reader;
    EXPECT_TRUE(reader.open(path));
    RxFrame rx{};
    std::vector<Step> steps;
    for (int call = 0; call < 20 + static_cast<int>(log.size()); ++call) {
        std::uint8_t id = 0xEE;
        const std::int64_t from = reader.offset();
        const int result =
            limit > 0 ? reader.readReplayPacket(rx, id, limit) : reader.readReplayPacket(rx, id);
        if (result == READ_PAUSED) {
            EXPECT_LE(reader.offset() - from, std::max<std::int64_t>(limit, 3));
            EXPECT_EQ(id, 0);
            continue;
        }
        steps.push_back({result, id, reader.lastSkip(), reader.recordOffset(), reader.offset()});
        if (result != 0)
            break;
    }
    return steps;
}

const Bytes NINE = plainFrame(9, {0x05, 0x00});                       // 8 bytes
const Bytes POSITION = plainFrame(17, test::positionData(0.5, -0.1)); // 22 bytes

Bytes withBadChecksum(Bytes record) {
    *(record.end() - 3) ^= 0x40; // the checksum
    return record;
}

using S = ReplaySkip;

struct Case {
    const char* name;
    Bytes log;
    std::vector<Step> steps;
};
const Case CASES[] = {
    {"sound records, then the end",
     concat({NINE, POSITION}),
     {{0, 9, S::none, 0, 8}, {0, 17, S::none, 8, 30}, {-1, 0, S::none, 30, 30}}},
    {"a bad checksum counts as a record",
     concat({withBadChecksum(NINE), NINE}),
     {{0, 0, S::badChecksum, 0, 8}, {0, 9, S::none, 8, 16}, {-1, 0, S::none, 16, 16}}},
    {"a bad header is skipped to its DLE ETX; the next DLE is searched for",
     concat({plainFrame(99, {1, 2, 3}), {0x33, 0x44}, NINE}),
     {{0, 0, S::badHeader, 0, 9}, {0, 9, S::none, 11, 19}, {-1, 0, S::none, 19, 19}}},
    {"bytes without a DLE after a skip are passed over to the end",
     concat({plainFrame(99, {1}), {0x01, 0x02}}),
     {{0, 0, S::badHeader, 0, 7}, {-1, 0, S::none, -1, 9}}},
    {"bytes after a sound record are the start of a record",
     concat({{0x33}, NINE, {0x01, 0x02}}),
     {{0, 9, S::none, 1, 9}, {-1, 0, S::cutOff, 9, 11}}},
    {"cut off in the body",
     concat({NINE, Bytes(POSITION.begin(), POSITION.begin() + 10)}),
     {{0, 9, S::none, 0, 8}, {-1, 0, S::cutOff, 8, 18}}},
    {"cut off in the header",
     concat({NINE, {0x10, 0x11}}),
     {{0, 9, S::none, 0, 8}, {-1, 0, S::cutOff, 8, 10}}},
    {"a lone DLE at the end after a skip",
     concat({plainFrame(99, {1}), {0x10}}),
     {{0, 0, S::badHeader, 0, 7}, {-1, 0, S::cutOff, 7, 8}}},
    {"no DLE ETX within a frame's length",
     concat({{0x10, 0x09, 0x02}, Bytes(300, 0x00), NINE}),
     {{0, 0, S::frameTooLong, 0, 251}, {0, 9, S::none, 303, 311}, {-1, 0, S::none, 311, 311}}},
    {"a skipped record ends at the second DLE of DLE DLE ETX",
     concat({{0x10, 0x63, 0x01, 0x10, 0x10, 0x03}, NINE}),
     {{0, 0, S::badHeader, 0, 6}, {0, 9, S::none, 6, 14}, {-1, 0, S::none, 14, 14}}},
    {"a run of DLEs and a DLE before another byte do not end a skipped record",
     concat({{0x10, 0x63, 0x01}, Bytes(40, 0x10), {0x22, 0x10, 0x44, 0x10, 0x03}, NINE}),
     {{0, 0, S::badHeader, 0, 48}, {0, 9, S::none, 48, 56}, {-1, 0, S::none, 56, 56}}},
};

// The reader's account of each record: why it was skipped and where it stood, the stretches
// the DLE search passed over included, while its answers stay those replay acts on.
TEST(ReplayReaderSkip, TellsWhyAndWhereEachRecordWasSkipped) {
    for (const Case& c : CASES)
        EXPECT_EQ(readAll(c.log), c.steps) << c.name;
}

// A read that may pass over only so many bytes of junk stops in them and carries on where it
// stopped: whatever the limit, the records, their numbers and places are the same.
TEST(ReplayReaderSkip, ABoundedReadMeetsTheSameRecordsWhateverItsLimit) {
    for (const Case& c : CASES) {
        for (std::int64_t limit = 1; limit <= static_cast<std::int64_t>(c.log.size()); ++limit)
            EXPECT_EQ(readAll(c.log, limit), c.steps) << c.name << ", limit " << limit;
    }
}

} // namespace
} // namespace zt
