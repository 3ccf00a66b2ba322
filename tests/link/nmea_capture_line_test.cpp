// Each capture of gpsd's regression suite fed to the live link over a pseudo-terminal at line
// speed: every position the link logs is the one gpsd decoded from it.

#include "link/packet_ids.h"
#include "link/replay_reader.h"
#include "tests/link/link_harness.h"
#include "tests/support/gpsd_check_file.h"
#include "tests/support/pseudo_terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace zt {
namespace {

class NmeaCaptureLine : public testing::TestWithParam<std::string> {};

TEST_P(NmeaCaptureLine, EveryPositionLoggedIsTheOneGpsdDecoded) {
    const std::string capture = test::readFile(test::FIXTURES + GetParam() + ".log");
    const std::vector<test::GpsdFix> expected =
        test::gpsdFixes(test::readFile(test::FIXTURES + GetParam() + ".log.chk"));
    test::PseudoTerminal pty;
    test::LinkHarness h(pty.devicePath());
    h.settings.setReceiver({ReceiverKind::nmea});
    h.control.goCommand();
    ASSERT_EQ(h.menu.controlItems(), "-S--") << (h.ui.lines.empty() ? "" : h.ui.lines[0]);

    // 9600 baud: 96 bytes every 100 ms, the link's passes running between.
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

    // The log read back as replay and the dispatch read it.
    ReplayReader log;
    ASSERT_TRUE(log.open(h.folder.file("ZT.LOG")));
    PacketDispatch dispatch([](WindowRecord&) {});
    RxFrame rx{};
    std::uint8_t id = 0;
    std::size_t fix = 0;
    while (log.readReplayPacket(rx, id) == 0) {
        if (!dispatch.dispatchPacket(id, rx) || id != PacketId::position)
            continue;
        ASSERT_LT(fix, expected.size()) << "more positions than gpsd decoded";
        const test::GpsdFix& gpsd = expected[fix++];
        SCOPED_TRACE("fix at " + gpsd.time);
        EXPECT_EQ(test::isoSecond(dispatch.dateTimeRecord()), gpsd.time.substr(0, 19));
        EXPECT_NEAR(double{dispatch.positionRecord().lat}, gpsd.lat, 1e-7);
        EXPECT_NEAR(double{dispatch.positionRecord().lon}, gpsd.lon, 1e-7);
        ASSERT_NE(dispatch.fixDetails(), nullptr);
        if (gpsd.altitude) {
            EXPECT_NEAR(double{dispatch.fixDetails()->altitude}, *gpsd.altitude, 0.01);
        }
    }
    EXPECT_EQ(fix, expected.size());
}

INSTANTIATE_TEST_SUITE_P(GpsdRegressionLogs, NmeaCaptureLine,
                         testing::ValuesIn(test::GPSD_CAPTURES),
                         [](const auto& info) { return test::captureTestName(info.param); });

} // namespace
} // namespace zt
