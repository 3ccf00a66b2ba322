// The gpsd client against a real gpsd that gpsfake feeds a receiver's capture at line speed:
// every position it takes is the one gpsd decoded, once per fix.

#include "link/gpsd/gpsd_connection.h"
#include "link/gpsd/gpsd_reports.h"
#include "tests/support/gpsfake_process.h"
#include "tests/support/nmea_recorder.h"

#include <gtest/gtest.h>

#include <chrono>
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
};

// gpsd's decoded fixes of the capture by time of day (hh:mm:ss), from its .chk file.
std::map<std::string, Expected> expectedFixes() {
    std::map<std::string, Expected> fixes;
    std::ifstream in(CAPTURE + ".log.chk");
    for (std::string line; std::getline(in, line);) {
        const std::size_t time = line.find("\"time\":\"");
        const std::size_t lat = line.find("\"lat\":");
        const std::size_t lon = line.find("\"lon\":");
        const std::size_t alt = line.find("\"altMSL\":");
        if (line.rfind("{\"class\":\"TPV\"", 0) != 0 || time == std::string::npos ||
            lat == std::string::npos || lon == std::string::npos)
            continue;
        fixes[line.substr(time + 19, 8)] = {
            std::stod(line.substr(lat + 6)), std::stod(line.substr(lon + 6)),
            alt == std::string::npos ? 0.0 : std::stod(line.substr(alt + 9))};
    }
    return fixes;
}

std::string timeOfDay(const DateTimeRecord& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", unsigned{t.hour}, unsigned{t.minute},
                  unsigned{t.second});
    return text;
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
               reports.takeReport(report);
           })) {
        for (std::size_t i = 0; i < out.fixes.size() && pass == 0; ++i) {
            if (++seen[timeOfDay(out.fixes[i].dateTime)] > 1)
                pass = i;
        }
        seen.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    out.fixes.resize(pass == 0 ? out.fixes.size() : pass);

    const auto expected = expectedFixes();
    ASSERT_GE(out.fixes.size(), 7u) << "reports read: " << classes;
    for (const auto& fix : out.fixes) {
        const std::string time = timeOfDay(fix.dateTime);
        ++seen[time];
        const auto match = expected.find(time);
        ASSERT_NE(match, expected.end()) << "no fix of gpsd's at " << time;
        EXPECT_NEAR(double{fix.position.lat}, match->second.lat, 1e-7) << time;
        EXPECT_NEAR(double{fix.position.lon}, match->second.lon, 1e-7) << time;
        if ((fix.details.present & FIX_HAS_ALTITUDE) != 0 && match->second.altitude != 0.0) {
            EXPECT_NEAR(double{fix.details.altitude}, match->second.altitude, 0.01) << time;
        }
    }
    for (const auto& [time, count] : seen)
        EXPECT_EQ(count, 1) << "one position per fix, at " << time;
    EXPECT_FALSE(out.channels.empty());
}

} // namespace
} // namespace zt
