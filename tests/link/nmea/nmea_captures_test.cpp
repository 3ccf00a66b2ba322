// Captures from gpsd's regression suite (tests/fixtures/nmea/PROVENANCE.txt), of real receivers
// and of sentences made to be hostile: every position the program logs from a capture, decoded
// from its record as replay decodes it, is the one gpsd decoded from the capture.

#include "link/fix_records.h"
#include "link/nmea/nmea_reader.h"
#include "link/packet_dispatch.h"
#include "link/packet_ids.h"
#include "tests/support/gpsd_check_file.h"
#include "tests/support/nmea_recorder.h"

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
    std::vector<LoggedFix> fixes;
    DateTimeRecord dateTime;
    std::optional<FixDetailsRecord> details;
    FixRecords packets([&](std::uint8_t id, const RxFrame& record, int) {
        const std::uint8_t* data = &record[3];
        if (id == PacketId::dateTime) {
            decodeDateTime(data, dateTime);
        } else if (id == FIX_DETAILS_ID) {
            details.emplace();
            std::memcpy(&*details, data, sizeof(FixDetailsRecord));
        } else if (id == PacketId::position) {
            LoggedFix fix;
            EXPECT_TRUE(decodePosition(data, fix.position));
            EXPECT_TRUE(details) << "the details right before their position";
            fix.details = details.value_or(FixDetailsRecord{});
            details.reset();
            fix.dateTime = dateTime;
            fixes.push_back(fix);
        }
    });
    NmeaReader reader(packets);
    test::feedText(reader, capture, 64);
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

INSTANTIATE_TEST_SUITE_P(GpsdRegressionLogs, NmeaCapture, testing::ValuesIn(test::GPSD_CAPTURES),
                         [](const auto& info) { return test::captureTestName(info.param); });

} // namespace
} // namespace zt
