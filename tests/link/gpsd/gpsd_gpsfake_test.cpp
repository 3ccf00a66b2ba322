// The gpsd client against a real gpsd that gpsfake feeds a receiver's capture: every position it
// takes is the one gpsd decoded, once per fix, with the time, altitude, speed and track of all
// gpsd's reports of that fix.

#include "link/gpsd/gpsd_connection.h"
#include "link/gpsd/gpsd_reports.h"
#include "tests/support/gpsfake_process.h"
#include "tests/support/moving_receiver.h"
#include "tests/support/nmea_recorder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace zt {
namespace {

const std::string CAPTURE = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/nmea/bu353-glonass";

struct Expected {
    double lat;
    double lon;
    double altitude;
    double speed;
    double track;
};

double member(const std::string& line, const std::string& name) {
    const std::size_t at = line.find("\"" + name + "\":");
    return at == std::string::npos ? 0.0 : std::stod(line.substr(at + name.size() + 3));
}

std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// gpsd's decoded fixes of the capture by time of day (hh:mm:ss), from its .chk file: the last
// report of each time, which holds what the reports before it said.
std::map<std::string, Expected> expectedFixes() {
    std::map<std::string, Expected> fixes;
    std::ifstream in(CAPTURE + ".log.chk");
    for (std::string line; std::getline(in, line);) {
        const std::size_t time = line.find("\"time\":\"");
        if (line.rfind("{\"class\":\"TPV\"", 0) != 0 || time == std::string::npos ||
            line.find("\"lat\":") == std::string::npos)
            continue;
        fixes[line.substr(time + 19, 8)] = {member(line, "lat"), member(line, "lon"),
                                            member(line, "altMSL"), member(line, "speed"),
                                            member(line, "track")};
    }
    return fixes;
}

std::string timeOfDay(const DateTimeRecord& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", unsigned{t.hour}, unsigned{t.minute},
                  unsigned{t.second});
    return text;
}

// The fix's time of day; for a fix gpsd gave before it knew the date, so without a time, the
// time of gpsd's fix at the same position.
std::string fixTime(const test::NmeaRecorder::Fix& fix,
                    const std::map<std::string, Expected>& expected) {
    if (fix.dateTime.year != 0)
        return timeOfDay(fix.dateTime);
    for (const auto& [time, decoded] : expected)
        if (std::fabs(decoded.lat - fix.position.lat) < 1e-7 &&
            std::fabs(decoded.lon - fix.position.lon) < 1e-7)
            return time;
    return "(no time, at no position of gpsd's)";
}

TEST(GpsdClient, TakesEveryFixOfARealGpsdFedByGpsfake) {
    const std::uint16_t port = test::freePort();
    test::GpsfakeProcess gpsfake(CAPTURE + ".log", port);
    ASSERT_TRUE(gpsfake.ready()) << "gpsfake did not start a gpsd on port " << port;

    GpsdConnection gpsd;
    std::string reason;
    ASSERT_TRUE(gpsd.open("localhost", port, reason)) << reason;
    test::NmeaRecorder out;
    GpsdReports reports(out);
    const auto expected = expectedFixes();
    // gpsfake plays the capture over and over: read until a fix time comes again, and check
    // one pass of it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::map<std::string, int> seen;
    std::size_t pass = 0; // the fixes of the first pass
    std::string classes;  // of the reports read, said when too few fixes came
    while (std::chrono::steady_clock::now() < end && pass == 0 &&
           gpsd.poll([&](std::string_view report) {
               if (classes.size() < 2000)
                   classes += std::string(report.substr(0, report.find(',')).substr(0, 40)) + " ";
               reports.takeReport(report, steadyMs());
           })) {
        reports.handOnDue(steadyMs());
        for (std::size_t i = 0; i < out.fixes.size() && pass == 0; ++i) {
            if (++seen[fixTime(out.fixes[i], expected)] > 1)
                pass = i;
        }
        seen.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    out.fixes.resize(pass == 0 ? out.fixes.size() : pass);

    ASSERT_GE(out.fixes.size(), 7u) << "reports read: " << classes;
    for (const auto& fix : out.fixes) {
        const std::string time = fixTime(fix, expected);
        ++seen[time];
        const auto match = expected.find(time);
        ASSERT_NE(match, expected.end()) << "no fix of gpsd's at " << time;
        EXPECT_NEAR(double{fix.position.lat}, match->second.lat, 1e-7) << time;
        EXPECT_NEAR(double{fix.position.lon}, match->second.lon, 1e-7) << time;
        if ((fix.details.present & FIX_HAS_ALTITUDE) != 0 && match->second.altitude != 0.0) {
            EXPECT_NEAR(double{fix.details.altitude}, match->second.altitude, 0.01) << time;
        }
        EXPECT_NEAR(double{fix.details.speed}, match->second.speed, 1e-6) << time;
        EXPECT_NEAR(double{fix.details.heading}, match->second.track, 1e-6) << time;
        EXPECT_TRUE(fix.details.present & FIX_HAS_HEADING) << time;
    }
    for (const auto& [time, count] : seen)
        EXPECT_EQ(count, 1) << "one position per fix, at " << time;
    EXPECT_FALSE(out.channels.empty());
}

// A receiver whose GGA comes before its RMC, played once from its first sentence: gpsd reports the
// first fix before it knows the date, without a time, and each fix again with the RMC's track
// and speed. Every fix is taken once, after its own date and time, with its altitude, speed and
// track.
TEST(GpsdClient, EveryFixCarriesTheTimeAltitudeSpeedAndTrackOfAllItsReports) {
    constexpr int EPOCHS = 6;
    test::TempFolder folder;
    std::string warmUp; // sentences gpsd takes to know the device and reports nothing of
    for (int i = 0; i < 20; ++i)
        warmUp += nmeaLine("GPTXT,01,01,02,warming up");
    const std::string capture =
        folder.write("moving.log", warmUp + test::movingReceiverCapture(EPOCHS));
    const std::uint16_t port = test::freePort();
    test::GpsfakeProcess gpsfake(capture, port, test::GpsfakeProcess::Feed::STEPPED);
    ASSERT_TRUE(gpsfake.ready()) << "gpsfake did not start a gpsd on port " << port;

    GpsdConnection gpsd;
    std::string reason;
    ASSERT_TRUE(gpsd.open("localhost", port, reason)) << reason;
    test::NmeaRecorder out;
    GpsdReports reports(out);
    std::atomic<bool> activated = false;
    std::atomic<bool> named = false;
    std::atomic<bool> played = false;
    std::thread feeder([&] {
        for (int i = 0; i < 600 && !activated; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // gpsd loses what comes while it still looks for the device's kind: the warm-up goes
        // slowly until it has named the driver, the fixes at a receiver's pace.
        played = activated &&
                 gpsfake.playOnce([&] { return std::chrono::milliseconds(named ? 60 : 100); });
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < end && out.fixes.size() < EPOCHS &&
           gpsd.poll([&](std::string_view report) {
               activated = activated || report.find("\"activated\":\"") != report.npos;
               named = named || report.find("\"driver\":") != report.npos;
               reports.takeReport(report, steadyMs());
           })) {
        reports.handOnDue(steadyMs());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    feeder.join();
    reports.flush();
    EXPECT_TRUE(played) << "gpsfake did not play the capture to its end";

    ASSERT_EQ(out.fixes.size(), std::size_t{EPOCHS});
    EXPECT_EQ(out.dateTimes.size(), std::size_t{EPOCHS}) << "one date and time per fix";
    for (int i = 0; i < EPOCHS; ++i) {
        const auto& fix = out.fixes[static_cast<std::size_t>(i)];
        SCOPED_TRACE("fix " + std::to_string(i));
        EXPECT_EQ(timeOfDay(fix.dateTime), "12:00:0" + std::to_string(i));
        EXPECT_EQ(fix.details.present & (FIX_HAS_ALTITUDE | FIX_HAS_SPEED | FIX_HAS_HEADING),
                  FIX_HAS_ALTITUDE | FIX_HAS_SPEED | FIX_HAS_HEADING);
        EXPECT_NEAR(double{fix.details.altitude}, 45.0 + i * 0.5, 1e-6);
        EXPECT_NEAR(double{fix.details.speed}, 9.72 * 1852 / 3600, 1e-3) << "the RMC's speed";
        EXPECT_NEAR(double{fix.details.heading}, 45.0, 1e-6);
    }
}

// A gpsd started through gpsfake takes its device by a socket named after gpsfake's process id;
// one left behind would leave a later gpsfake under the same id without a device, so none is.
TEST(GpsdClient, AGpsfakeSessionLeavesNoControlSocketBehind) {
    std::string socket;
    {
        const std::uint16_t port = test::freePort();
        test::GpsfakeProcess gpsfake(CAPTURE + ".log", port);
        ASSERT_TRUE(gpsfake.ready()) << "gpsfake did not start a gpsd on port " << port;
        socket = gpsfake.controlSocket();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(socket) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(std::filesystem::exists(socket)) << socket;
    }
    EXPECT_FALSE(std::filesystem::exists(socket)) << socket;
}

} // namespace
} // namespace zt
