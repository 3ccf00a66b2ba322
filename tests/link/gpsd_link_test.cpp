// The link as a client of a real gpsd that gpsfake feeds a receiver's capture: a gpsd not there
// at Go is said so with its host and port (until it is there) and looked for again, the fixes come
// with their altitude, speed and heading, and the reports are kept beside the log.

#include "link/replay_reader.h"
#include "tests/link/link_harness.h"
#include "tests/support/gpsfake_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace zt {
namespace {

// Runs the harness's idle passes in real time, the link's clock following, until `done` holds
// or `ms` passed.
bool runUntil(test::LinkHarness& h, const std::function<bool()>& done, long ms) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
        if (done())
            return true;
        if (elapsed > ms)
            return false;
        h.clock.set(elapsed);
        h.ui.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST(GpsdLink, LooksForGpsdUntilItIsThereThenTakesItsFixes) {
    const std::uint16_t port = test::freePort();
    test::LinkHarness h("/dev/null");
    h.settings.setReceiver({ReceiverKind::gpsd, "localhost", port});
    h.control.goCommand();
    const std::string where = "gpsd at localhost:" + std::to_string(port);
    ASSERT_FALSE(h.ui.lines.empty());
    EXPECT_EQ(h.ui.lines[0].find("notice \"No " + where + " ("), 0u) << h.ui.lines[0];
    EXPECT_EQ(h.menu.controlItems(), "-S--") << "the link runs, looking for gpsd";

    auto positions = [&]() -> long {
        return std::count(h.announced.begin(), h.announced.end(),
                          static_cast<int>(PacketId::position));
    };
    runUntil(
        h, [] { return false; }, 300);
    EXPECT_EQ(positions(), 0);

    test::GpsfakeProcess gpsfake(
        std::string(ZT_SOURCE_DIR) + "/tests/fixtures/nmea/bu353-glonass.log", port);
    ASSERT_TRUE(gpsfake.ready());
    EXPECT_TRUE(runUntil(
        h, [&] { return positions() >= 5; }, 60000));
    EXPECT_EQ(h.ui.lines.back(), h.ui.lines[0] + " -> withdrawn") << "gpsd is there";
    ASSERT_NE(h.dispatch.fixDetails(), nullptr);
    EXPECT_EQ(double{h.dispatch.positionRecord().alt}, 66.2);
    EXPECT_NEAR(double{h.dispatch.positionRecord().lat}, 55.6866, 1e-3);
    h.control.restartCommand();

    ReplayReader log;
    ASSERT_TRUE(log.open(h.folder.file("ZT.LOG")));
    RxFrame rx{};
    std::uint8_t id = 0;
    std::uint8_t before = 0;
    int logged = 0;
    while (log.readReplayPacket(rx, id) == 0) {
        if (id == PacketId::position) {
            EXPECT_EQ(before, PacketId::fixDetails);
            ++logged;
        }
        before = id;
    }
    EXPECT_EQ(logged, positions());
    EXPECT_EQ(h.folder.read("ZT.nmea").rfind("{\"class\":", 0), 0u) << "gpsd's reports";
}

// gpsd is reached over the network: a configuration without a serial port (CommPort=NO) still
// goes live to it, in Live mode, and replays only in Replay mode.
TEST(GpsdLink, NeedsNoSerialPort) {
    const std::uint16_t port = test::freePort();
    for (const bool replayMode : {false, true}) {
        test::LinkHarness h("/dev/null", replayMode);
        PortSettings serial = h.settings.getPortSettings();
        serial.portEnabled = false;
        h.settings.setPortSettings(serial);
        h.settings.setReceiver({ReceiverKind::gpsd, "localhost", port});
        EXPECT_EQ(h.link.runsReplay(), replayMode);
        h.control.goCommand();
        ASSERT_FALSE(h.ui.lines.empty());
        const std::string expected =
            replayMode ? "box \"ERROR\" \"Opening log file: ("
                       : "notice \"No gpsd at localhost:" + std::to_string(port) + " (";
        EXPECT_EQ(h.ui.lines[0].find(expected), 0u) << h.ui.lines[0];
        EXPECT_EQ(h.link.state().live, !replayMode);
    }
}

// gpsd's receiver unplugged and plugged in again, gpsd staying: the link says gpsd lost it,
// naming the device as gpsd does, until gpsd has it again. (Whether gpsfake feeds the device
// again once gpsd has reopened it is gpsfake's affair: the fixes after it are not waited for.)
TEST(GpsdLink, AReceiverGpsdLosesIsSaidUntilGpsdHasItAgain) {
    const std::uint16_t port = test::freePort();
    test::GpsfakeProcess gpsfake(
        std::string(ZT_SOURCE_DIR) + "/tests/fixtures/nmea/bu353-glonass.log", port);
    ASSERT_TRUE(gpsfake.ready());
    test::LinkHarness h("/dev/null");
    h.settings.setReceiver({ReceiverKind::gpsd, "localhost", port});
    h.control.goCommand();
    auto positions = [&]() -> long {
        return std::count(h.announced.begin(), h.announced.end(),
                          static_cast<int>(PacketId::position));
    };
    ASSERT_TRUE(runUntil(
        h, [&] { return positions() >= 2; }, 60000));

    // The device as gpsd's DEVICES report names it.
    const std::string reports = h.folder.read("ZT.nmea");
    const std::string key = "\"path\":\"";
    const std::size_t at = reports.find(key);
    ASSERT_NE(at, std::string::npos) << reports.substr(0, 500);
    const std::string device =
        reports.substr(at + key.size(), reports.find('"', at + key.size()) - at - key.size());
    const std::string lost = "notice \"gpsd lost its receiver (" + device +
                             ").\\nIts fixes go on once gpsd has it back.\"";
    ASSERT_TRUE(gpsfake.gpsdctl("remove", device));
    ASSERT_TRUE(runUntil(
        h, [&] { return !h.ui.lines.empty() && h.ui.lines.back() == lost; }, 30000))
        << (h.ui.lines.empty() ? "nothing said" : h.ui.lines.back());

    ASSERT_TRUE(gpsfake.gpsdctl("add", device));
    EXPECT_TRUE(runUntil(
        h, [&] { return h.ui.lines.back() == lost + " -> withdrawn"; }, 30000))
        << h.ui.lines.back();
    EXPECT_EQ(std::count(h.ui.lines.begin(), h.ui.lines.end(), lost), 1);
    h.control.restartCommand();
}

} // namespace
} // namespace zt
