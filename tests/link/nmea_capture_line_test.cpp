// Each capture of gpsd's regression suite fed to the live link over a pseudo-terminal at line
// speed: every position the link logs is the one gpsd decoded from it, and stays so when line
// noise cuts sentences short.

#include "link/packet_ids.h"
#include "link/replay_reader.h"
#include "tests/link/link_harness.h"
#include "tests/support/gpsd_check_file.h"
#include "tests/support/pseudo_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

namespace zt {
namespace {

struct LoggedFix {
    std::string second; // the date and time logged before it, to the second
    double lat = 0.0;
    double lon = 0.0;
    FixDetailsRecord details;
};

// Sends the capture to the live link at 9600 baud (96 bytes every 100 ms, the link's passes
// running between) and answers the positions its log holds, read back as replay and the
// dispatch read it.
std::vector<LoggedFix> logOverTheLine(const std::string& capture) {
    test::PseudoTerminal pty;
    test::LinkHarness h(pty.devicePath());
    h.settings.setReceiver({ReceiverKind::nmea});
    h.control.goCommand();
    EXPECT_EQ(h.menu.controlItems(), "-S--") << (h.ui.lines.empty() ? "" : h.ui.lines[0]);

    constexpr std::size_t BYTES_PER_TICK = 96;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t sent = 0; sent < capture.size();) {
        const std::size_t count = std::min(BYTES_PER_TICK, capture.size() - sent);
        pty.send(std::vector<std::uint8_t>(capture.begin() + static_cast<long>(sent),
                                           capture.begin() + static_cast<long>(sent + count)));
        sent += count;
        const auto next = start + std::chrono::milliseconds(100 * (sent / BYTES_PER_TICK));
        while (std::chrono::steady_clock::now() < next) {
            h.clock.set(h.clock.milliseconds() + 1);
            h.ui.idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // What is still on its way, and a quiet line after it that ends the last burst.
    for (int i = 0; i < 800; ++i) {
        h.clock.set(h.clock.milliseconds() + 1);
        h.ui.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    h.control.restartCommand();

    std::vector<LoggedFix> fixes;
    ReplayReader log;
    EXPECT_TRUE(log.open(h.folder.file("ZT.LOG")));
    PacketDispatch dispatch;
    RxFrame rx{};
    std::uint8_t id = 0;
    while (log.readReplayPacket(rx, id) == 0) {
        if (!dispatch.dispatchPacket(id, rx) || id != PacketId::position)
            continue;
        EXPECT_NE(dispatch.fixDetails(), nullptr);
        fixes.push_back({test::isoSecond(dispatch.dateTimeRecord()), dispatch.positionRecord().lat,
                         dispatch.positionRecord().lon,
                         dispatch.fixDetails() ? *dispatch.fixDetails() : FixDetailsRecord{}});
    }
    return fixes;
}

// Line noise turning one byte into a line end in every fifth GGA and RMC (from the second on):
// the second character of GGA's altitude, of RMC's course (45.0 cut to 4, 90.0 to 9), where the
// sentence has one.
std::string cutByNoise(const std::string& capture, std::size_t& cuts) {
    std::istringstream in(capture);
    std::string out;
    std::size_t fixSentences = 0;
    for (std::string line; std::getline(in, line);) {
        const bool sentence = line.size() > 6 && line[0] == '$';
        const bool gga = sentence && line.compare(3, 3, "GGA") == 0;
        const bool rmc = sentence && line.compare(3, 3, "RMC") == 0;
        if ((gga || rmc) && ++fixSentences % 5 == 2) {
            std::size_t at = 0;
            for (int field = gga ? 9 : 8; field > 0 && at != std::string::npos; --field)
                at = line.find(',', at + 1);
            if (at != std::string::npos && at + 2 < line.size() && line[at + 2] != ',') {
                line[at + 2] = '\n';
                ++cuts;
            }
        }
        out += line + '\n';
    }
    return out;
}

class NmeaCaptureLine : public testing::TestWithParam<std::string> {};

TEST_P(NmeaCaptureLine, EveryPositionLoggedIsTheOneGpsdDecoded) {
    const std::vector<test::GpsdFix> expected = test::expectedFixes(GetParam());
    const std::vector<LoggedFix> logged =
        logOverTheLine(test::readFile(test::FIXTURES + GetParam() + ".log"));
    ASSERT_EQ(logged.size(), expected.size());
    for (std::size_t fix = 0; fix < logged.size(); ++fix) {
        const test::GpsdFix& gpsd = expected[fix];
        SCOPED_TRACE("fix at " + gpsd.time);
        EXPECT_EQ(logged[fix].second, test::loggedSecondOf(GetParam(), gpsd.time));
        EXPECT_NEAR(logged[fix].lat, gpsd.lat, 1e-7);
        EXPECT_NEAR(logged[fix].lon, gpsd.lon, 1e-7);
        if (gpsd.altitude) {
            EXPECT_NEAR(double{logged[fix].details.altitude}, *gpsd.altitude, 0.01);
        }
    }
}

// A sentence cut by noise lost its checksum with its end: on a line whose sentences carry
// checksums it is refused, so every value logged is one gpsd decoded from the sound capture
// (an epoch whose GGA was cut has its position without an altitude).
TEST_P(NmeaCaptureLine, NoiseThatCutsSentencesForgesNoValue) {
    const std::vector<test::GpsdFix> expected = test::expectedFixes(GetParam());
    std::size_t cuts = 0;
    const std::vector<LoggedFix> logged =
        logOverTheLine(cutByNoise(test::readFile(test::FIXTURES + GetParam() + ".log"), cuts));
    ASSERT_GT(cuts, 0u);
    EXPECT_GT(logged.size(), 0u);
    for (const LoggedFix& fix : logged) {
        SCOPED_TRACE("fix at " + fix.second);
        // The fix gpsd decoded at that place (the time may be unknown yet: the first RMC, which
        // brings the date, can be one the noise cut).
        const auto gpsd = std::find_if(expected.begin(), expected.end(), [&](const auto& g) {
            return std::fabs(g.lat - fix.lat) < 1e-7 && std::fabs(g.lon - fix.lon) < 1e-7;
        });
        ASSERT_NE(gpsd, expected.end()) << "a fix gpsd did not decode";
        if (fix.details.present & FIX_HAS_ALTITUDE) {
            ASSERT_TRUE(gpsd->altitude);
            EXPECT_NEAR(double{fix.details.altitude}, *gpsd->altitude, 0.01);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GpsdRegressionLogs, NmeaCaptureLine,
                         testing::ValuesIn(test::NMEA_CAPTURES),
                         [](const auto& info) { return test::captureTestName(info.param); });

} // namespace
} // namespace zt
