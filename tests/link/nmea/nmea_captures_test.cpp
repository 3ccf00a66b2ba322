// Captures from gpsd's regression suite (tests/fixtures/nmea/PROVENANCE.txt), of real receivers
// and of sentences made to be hostile: every position the program logs from a capture, decoded
// from its record as replay decodes it, is the one gpsd decoded from the capture.

#include "link/fix_values.h"
#include "link/log_record.h"
#include "link/nmea/nmea_reader.h"
#include "link/packet_dispatch.h"
#include "link/packet_ids.h"
#include "link/replay_reader.h"
#include "tests/support/gpsd_check_file.h"
#include "tests/support/nmea_recorder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zt {
namespace {

using test::FIXTURES;
using test::GpsdFix;
using test::isoSecond;
using test::readFile;

// A fix as the log holds it: the date and time record, the fix details record, the position
// record.
struct LoggedFix {
    PositionRecord position;
    FixDetailsRecord details;
    DateTimeRecord dateTime;
};

std::vector<LoggedFix> loggedFixes(const std::string& capture) {
    test::TempFolder folder;
    LogWriter log;
    EXPECT_TRUE(log.create(folder.file("ZT.LOG")));
    FixValues values(
        [&](const ReceivedRecord& record) { EXPECT_TRUE(writeLogRecords(log, record)); });
    NmeaReader reader(values);
    test::feedText(reader, capture, 64);
    log.close();

    std::vector<LoggedFix> fixes;
    ReplayReader replay;
    EXPECT_TRUE(replay.open(folder.file("ZT.LOG")));
    PacketDispatch dispatch;
    RxFrame rx{};
    std::uint8_t id = 0;
    while (replay.readReplayPacket(rx, id) == 0) {
        if (!dispatch.dispatchPacket(id, rx) || id != PacketId::position)
            continue;
        EXPECT_NE(dispatch.fixDetails(), nullptr) << "the details right before their position";
        fixes.push_back({dispatch.positionRecord(),
                         dispatch.fixDetails() ? *dispatch.fixDetails() : FixDetailsRecord{},
                         dispatch.dateTimeRecord()});
    }
    return fixes;
}

class NmeaCapture : public testing::TestWithParam<std::string> {};

TEST_P(NmeaCapture, EveryPositionIsTheOneGpsdDecoded) {
    const std::string name = GetParam();
    const std::vector<GpsdFix> expected = test::expectedFixes(name);
    ASSERT_FALSE(expected.empty());

    const std::vector<LoggedFix> fixes = loggedFixes(readFile(FIXTURES + name + ".log"));

    ASSERT_EQ(fixes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const LoggedFix& fix = fixes[i];
        const GpsdFix& gpsd = expected[i];
        SCOPED_TRACE(name + " fix at " + gpsd.time);
        EXPECT_EQ(isoSecond(fix.dateTime), test::loggedSecondOf(name, gpsd.time));
        EXPECT_NEAR(double{fix.position.lat}, gpsd.lat, 1e-7);
        EXPECT_NEAR(double{fix.position.lon}, gpsd.lon, 1e-7);
        EXPECT_EQ((fix.details.present & FIX_HAS_ALTITUDE) != 0, gpsd.altitude.has_value());
        if (gpsd.altitude) {
            EXPECT_NEAR(double{fix.details.altitude}, *gpsd.altitude, 0.01);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GpsdRegressionLogs, NmeaCapture, testing::ValuesIn(test::NMEA_CAPTURES),
                         [](const auto& info) { return test::captureTestName(info.param); });

} // namespace
} // namespace zt
