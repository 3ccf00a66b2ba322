// The link as a client of a real gpsd that gpsfake feeds a receiver's capture: a gpsd not there
// at Go is said so with its host and port (until it is there) and looked for again, the fixes come
// with their altitude, speed and heading, and the reports are kept beside the log. A gpsd of the
// test's own sends reports larger than a receiver with few satellites makes.

#include "link/capture/capture_kind.h"
#include "link/capture/capture_reader.h"
#include "link/replay_reader.h"
#include "tests/link/link_harness.h"
#include "tests/support/fake_gpsd.h"
#include "tests/support/gpsfake_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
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
    EXPECT_EQ(h.folder.read("ZT.json").rfind("{\"class\":", 0), 0u) << "gpsd's reports";
    EXPECT_FALSE(std::filesystem::exists(h.folder.file("ZT.nmea"))) << "no sentences kept";

    // The reports kept, read as a capture, are the records of the log beside them.
    ASSERT_EQ(captureKindOf(h.folder.file("ZT.json")), CaptureKind::gpsdJson);
    CaptureReader kept;
    ASSERT_TRUE(kept.open(h.folder.file("ZT.json"), CaptureKind::gpsdJson));
    std::string converted;
    for (CapturedRecord record; kept.next(record) == CaptureRead::record;)
        converted.append(reinterpret_cast<const char*>(record.record.data()),
                         static_cast<std::size_t>(record.length));
    EXPECT_EQ(converted, h.folder.read("ZT.LOG"));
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
    const std::string reports = h.folder.read("ZT.json");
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

// A fix of gpsd's at 11:00:SS, a little further north each second.
std::string tpvReport(int second) {
    char report[256];
    std::snprintf(report, sizeof report,
                  "{\"class\":\"TPV\",\"device\":\"%s\",\"mode\":3,"
                  "\"time\":\"2027-01-04T11:00:%02d.000Z\",\"lat\":55.%04d,\"lon\":12.5,"
                  "\"altMSL\":66.2,\"speed\":0.5,\"track\":90.0}\r\n",
                  test::FAKE_GPSD_DEVICE.c_str(), second, 6000 + second);
    return report;
}

long positionsOf(const test::LinkHarness& h) {
    return std::count(h.announced.begin(), h.announced.end(), static_cast<int>(PacketId::position));
}

// The link live on the fake gpsd, its reports taken until `fixes` positions came (or a minute
// passed).
struct FakeGpsdLink {
    FakeGpsdLink(const std::string& reports, long fixes) : gpsd(reports) {
        h.settings.setReceiver({ReceiverKind::gpsd, "127.0.0.1", gpsd.port()});
        h.control.goCommand();
        took = runUntil(
            h, [&] { return positionsOf(h) >= fixes; }, 60000);
    }
    test::FakeGpsd gpsd;
    test::LinkHarness h{"/dev/null"};
    bool took = false;
};

// A receiver with many satellites and signals: gpsd's SKY report of them runs to 40 KB. The
// eight used in the fix, with the strongest signals, come last, where a report cut short would
// lose them.
TEST(GpsdLink, TakesASkyReportOfFortyKilobytesWhole) {
    std::string sky = "{\"class\":\"SKY\",\"device\":\"" + test::FAKE_GPSD_DEVICE +
                      "\",\"time\":\"2027-01-04T11:00:01.000Z\",\"hdop\":0.9,\"nSat\":200,"
                      "\"uSat\":8,\"satellites\":[";
    constexpr int SATELLITES = 200;
    for (int prn = 1; prn <= SATELLITES; ++prn) {
        const bool used = prn > SATELLITES - 8;
        char satellite[256];
        std::snprintf(satellite, sizeof satellite,
                      "%s{\"PRN\":%d,\"gnssid\":0,\"svid\":%d,\"sigid\":0,\"freqid\":0,"
                      "\"el\":%d.0,\"az\":%d.0,\"ss\":%d.0,\"used\":%s,\"health\":1,"
                      "\"qual\":7,\"prRes\":-0.4,\"pseudorange\":21456789.123,"
                      "\"doppler\":-1234.567,\"carrierphase\":112756093.456}",
                      prn == 1 ? "" : ",", prn, prn, prn % 90, prn, used ? 40 + prn % 8 : 20,
                      used ? "true" : "false");
        sky += satellite;
    }
    sky += "]}\r\n";
    ASSERT_GT(sky.size(), 40000u);

    FakeGpsdLink link(sky + tpvReport(1), 1);
    ASSERT_TRUE(link.took) << "no fix after the SKY report";
    std::vector<int> inChannels;
    for (const ChannelEntry& channel : link.h.dispatch.channelRecord().channels) {
        EXPECT_NE(channel.status & CHANNEL_USED_IN_FIX, 0) << "satellite " << channel.satellite + 1;
        inChannels.push_back(channel.satellite + 1);
    }
    std::sort(inChannels.begin(), inChannels.end());
    EXPECT_EQ(inChannels, (std::vector<int>{193, 194, 195, 196, 197, 198, 199, 200}));
    ASSERT_NE(link.h.dispatch.fixDetails(), nullptr);
    EXPECT_EQ(link.h.dispatch.fixDetails()->satellitesUsed, 8);
    link.h.control.restartCommand();
    EXPECT_NE(link.h.folder.read("ZT.json").find(sky), std::string::npos)
        << "the report is kept whole beside the log";
}

// A line longer than any report (2 MB) is skipped to its end with one notice; the connection
// stays, and the fixes before and after it are taken.
TEST(GpsdLink, SkipsALineOverAMegabyteWithOneNoticeAndKeepsTheConnection) {
    const std::string huge =
        "{\"class\":\"SKY\",\"tag\":\"" + std::string(2 << 20, 'x') + "\"}\r\n";
    FakeGpsdLink link(tpvReport(1) + huge + tpvReport(2) + tpvReport(3), 3);
    EXPECT_TRUE(link.took) << positionsOf(link.h) << " fixes taken";
    EXPECT_TRUE(link.gpsd.sentAll());
    const std::string notice = "notice \"gpsd at 127.0.0.1:" + std::to_string(link.gpsd.port()) +
                               " sent a report longer than 1 MB.\\nIt was skipped; the reports "
                               "after it are taken.\"";
    EXPECT_EQ(std::count(link.h.ui.lines.begin(), link.h.ui.lines.end(), notice), 1);
    EXPECT_EQ(link.h.ui.lines.size(), 1u) << "nothing but the notice: " << link.h.ui.lines.back();
    link.h.control.restartCommand();
    const std::string kept = link.h.folder.read("ZT.json");
    EXPECT_EQ(kept.find("xxxx"), std::string::npos) << "the skipped line is not kept";
    EXPECT_NE(kept.find(tpvReport(3)), std::string::npos);
}

} // namespace
} // namespace zt
