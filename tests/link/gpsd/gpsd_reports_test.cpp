#include "link/gpsd/gpsd_reports.h"
#include "link/gpsd/json_members.h"
#include "tests/support/nmea_recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zt {
namespace {

using test::NmeaRecorder;

TEST(JsonMembers, ReadsTopLevelMembersAndLists) {
    const std::string sky =
        R"({"class":"SKY","device":"/dev/x","hdop":1.5, "note":"a \"quoted\", }",)"
        R"("satellites":[{"PRN":8,"el":88.0,"used":false},{"PRN":7,"ss":24}],)"
        R"("uSat":9})";
    EXPECT_EQ(jsonMember(sky, "class"), "SKY");
    EXPECT_EQ(jsonNumber(sky, "hdop"), 1.5);
    EXPECT_EQ(jsonNumber(sky, "uSat"), 9);
    EXPECT_FALSE(jsonMember(sky, "PRN")) << "a member of a nested object is not the report's";
    EXPECT_FALSE(jsonNumber(sky, "class")) << "not a number";
    const auto satellites = jsonObjectList(sky, "satellites");
    ASSERT_EQ(satellites.size(), 2u);
    EXPECT_EQ(jsonNumber(satellites[0], "PRN"), 8);
    EXPECT_EQ(jsonMember(satellites[0], "used"), "false");
    EXPECT_EQ(jsonNumber(satellites[1], "ss"), 24);

    for (const char* bad : {"", "not json", "{", R"({"lat":)", R"({"lat":12.5)", R"({"lat" 1})",
                            R"([{"lat":1}])", R"({"lat":"1"x})"})
        EXPECT_FALSE(jsonNumber(bad, "lat")) << bad;
    // A bracket that closes what it did not open ends nothing: the list is not JSON.
    EXPECT_TRUE(
        jsonObjectList(R"({"satellites":[{"PRN":7},{"PRN":13,"ss"]0},{"PRN":9}]})", "satellites")
            .empty());
    EXPECT_FALSE(jsonMember(R"({"devices":[{"path":"/dev/x"]},"class":"DEVICES"})", "class"));
    EXPECT_FALSE(jsonNumber(R"({"lat":NaN})", "lat"));
    EXPECT_FALSE(jsonNumber(R"({"lat":1e999})", "lat"));
}

// gpsd's own reports of a real receiver (the BU-353 capture's decoded output): a position for
// every TPV with a fix, the channels of every SKY with satellites.
TEST(GpsdReports, ReadsGpsdsReportsOfARealReceiver) {
    std::ifstream in(std::string(ZT_SOURCE_DIR) + "/tests/fixtures/nmea/bu353-glonass.log.chk");
    NmeaRecorder out;
    GpsdReports reports(out);
    for (std::string line; std::getline(in, line);)
        reports.takeReport(line); // the NMEA sentences between the reports are not JSON

    ASSERT_EQ(out.fixes.size(), 9u);
    const auto& last = out.fixes[8];
    EXPECT_EQ(double{last.position.lat}, 55.686621667);
    EXPECT_EQ(double{last.position.lon}, 37.621556667);
    EXPECT_EQ(double{last.details.altitude}, 66.2) << "altMSL rather than alt";
    EXPECT_EQ(double{last.details.speed}, 0.206);
    EXPECT_EQ(double{last.details.heading}, 342.94);
    EXPECT_EQ(last.position.heading, 343);
    EXPECT_EQ(last.dateTime.second, 19);
    EXPECT_EQ(double{last.details.hdop}, 2.56) << "from the SKY report before";
    EXPECT_EQ(last.details.satellitesUsed, 6);
    EXPECT_EQ(out.fixes[0].details.present & FIX_HAS_ALTITUDE, 0) << "a TPV without altitude";

    ASSERT_EQ(out.channels.size(), 4u);
    // The second SKY: the six used (GPS and GLONASS) first, by signal, then the strongest.
    const auto& channels = out.channels[1].channels;
    const int sv[8] = {27, 13, 88, 87, 19, 3, 81, 7};
    const int tracked[8] = {1, 1, 1, 1, 1, 1, 0, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(channels[static_cast<std::size_t>(i)].satellite + 1, sv[i]) << i;
        EXPECT_EQ(channels[static_cast<std::size_t>(i)].tracked, tracked[i]) << i;
    }
    EXPECT_EQ(channels[0].signal, 23);
    EXPECT_EQ(channels[0].elevation, 19);
    EXPECT_EQ(channels[0].status, CHANNEL_USED_IN_FIX | CHANNEL_HAS_SIGNAL | CHANNEL_HAS_POSITION);
}

// A position only with a 2D or 3D fix; mode 1, gpsd's word that the receiver has no fix, says
// the fix is lost (before the report's time, as an NMEA receiver's epoch does).
TEST(GpsdReports, TakesAPositionOnlyWithA2DOr3DFix) {
    struct Case {
        const char* report;
        bool position;
        std::vector<std::size_t> lost = {};
    };
    const Case cases[] = {
        {R"({"class":"TPV","mode":3,"lat":51.5,"lon":-0.1,"alt":80})", true},
        {R"({"class":"TPV","mode":2,"lat":51.5,"lon":-0.1})", true},
        {R"({"class":"TPV","mode":1,"lat":51.5,"lon":-0.1})", false, {0}},
        {R"({"class":"TPV","mode":1,"time":"2026-12-25T12:00:07.000Z"})", false, {0}},
        {R"({"class":"TPV","mode":0,"lat":51.5,"lon":-0.1})", false},
        {R"({"class":"TPV","lat":51.5,"lon":-0.1})", false},
        {R"({"class":"TPV","mode":3,"lon":-0.1})", false},
        {R"({"class":"TPV","mode":3,"lat":91,"lon":-0.1})", false},
        {R"({"class":"TPV","mode":3,"lat":51.5,"lon":-180.5})", false},
        {R"({"class":"TPV","mode":3,"lat":"51.5","lon":-0.1})", false},
        {R"({"class":"GST","mode":3,"lat":51.5,"lon":-0.1})", false},
        {R"({"class":"TPV","mode":3,"lat":51.5,"lon":-0.1)", false},
        {"$GPGGA,120000,5128.6740,N,00005.4000,W,1,05,1.3,45.0,M,,,,*5C", false},
    };
    for (const Case& c : cases) {
        NmeaRecorder out;
        GpsdReports reports(out);
        reports.takeReport(c.report);
        EXPECT_EQ(out.fixes.size(), c.position ? 1u : 0u) << c.report;
        EXPECT_EQ(out.lostFixes, c.lost) << c.report;
    }
    NmeaRecorder out;
    GpsdReports(out).takeReport(
        R"({"class":"TPV","mode":3,"lat":1,"lon":2,"alt":80.5,"status":2})");
    ASSERT_EQ(out.fixes.size(), 1u);
    EXPECT_EQ(double{out.fixes[0].details.altitude}, 80.5) << "alt when there is no altMSL";
    EXPECT_EQ(out.fixes[0].details.fixQuality, 2) << "differential";
}

// Numbers far out of every range (a hostile or broken gpsd) are never converted to the integers
// the records hold: the fix is taken without what cannot be, the satellite left out.
TEST(GpsdReports, TakesNumbersOutOfRangeWithoutConvertingThem) {
    struct Case {
        const char* report;
        std::size_t positions;
        std::uint8_t fixQuality = 1;
    };
    const Case cases[] = {
        {R"({"class":"TPV","mode":3,"lat":1,"lon":2,"status":1e300})", 1},
        {R"({"class":"TPV","mode":3,"lat":1,"lon":2,"status":-1e300})", 1},
        {R"({"class":"TPV","mode":3,"lat":1,"lon":2,"status":2147483648})", 1},
        {R"({"class":"TPV","mode":3,"lat":1,"lon":2,"status":2.0})", 1, 2},
        {R"({"class":"TPV","mode":1e300,"lat":1,"lon":2})", 0},
        {R"({"class":"TPV","mode":3,"lat":1e300,"lon":2})", 0},
    };
    for (const Case& c : cases) {
        NmeaRecorder out;
        GpsdReports(out).takeReport(c.report);
        ASSERT_EQ(out.fixes.size(), c.positions) << c.report;
        if (c.positions != 0) {
            EXPECT_EQ(out.fixes[0].details.fixQuality, c.fixQuality) << c.report;
        }
    }

    NmeaRecorder out;
    GpsdReports(out).takeReport(
        R"({"class":"SKY","uSat":1e300,"satellites":[{"PRN":1e300,"el":10,"ss":30},)"
        R"({"PRN":7,"el":1e300,"ss":1e300,"used":true},{"PRN":-1e300}]})");
    ASSERT_EQ(out.channels.size(), 1u);
    const ChannelEntry& seven = out.channels[0].channels[0];
    EXPECT_EQ(seven.satellite + 1, 7);
    EXPECT_EQ(seven.status, CHANNEL_USED_IN_FIX | CHANNEL_HAS_SIGNAL) << "no elevation";
    EXPECT_EQ(seven.signal, 255);
    EXPECT_EQ(out.channels[0].channels[1].satellite, NO_SATELLITE) << "the others left out";
}

// gpsd reports a fix once for each sentence that adds to it, and before it knows the date with
// no time: each fix gives one position, whichever way it came.
TEST(GpsdReports, GivesEachFixOnceWithOrWithoutItsTime) {
    const std::string untimedA = R"({"class":"TPV","mode":3,"lat":51.4779,"lon":-0.0015})";
    const std::string untimedB = R"({"class":"TPV","mode":3,"lat":51.4780,"lon":-0.0014})";
    auto timed = [](const char* second, const char* lat) {
        return std::string(R"({"class":"TPV","mode":3,"time":"2026-12-25T12:00:)") + second +
               R"(.000Z","lat":)" + lat + R"(,"lon":-0.0015,"speed":5.0})";
    };
    struct Case {
        const char* what;
        std::vector<std::string> reports;
        std::size_t positions;
    };
    const Case cases[] = {
        {"an untimed fix, again, then with its time",
         {untimedA, untimedA, timed("00", "51.4779")},
         1},
        {"untimed fixes that move", {untimedA, untimedB, untimedA}, 3},
        {"a timed fix twice, then the next",
         {timed("00", "51.4779"), timed("00", "51.4779"), timed("01", "51.4779")},
         2},
        {"a timed fix, then the next at another place",
         {untimedA, timed("00", "51.4779"), timed("01", "51.4780")},
         2},
        {"a time lost: the same place untimed is the same fix",
         {timed("00", "51.4779"), untimedA, timed("01", "51.4779")},
         2},
    };
    for (const Case& c : cases) {
        NmeaRecorder out;
        GpsdReports reports(out);
        for (const std::string& report : c.reports)
            reports.takeReport(report);
        EXPECT_EQ(out.fixes.size(), c.positions) << c.what;
    }
}

} // namespace
} // namespace zt
