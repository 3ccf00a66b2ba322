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
    // One reader takes the whole capture, so that what a SKY says is still there when the next TPV
    // arrives.
    GpsdReports reports(out);
    for (std::string line; std::getline(in, line);)
        reports.takeReport(line); // the NMEA sentences between the reports are not JSON

    ASSERT_EQ(out.fixes.size(), 9u);
    const auto& last = out.fixes[8];
    // Compared exactly, not nearly: a value narrowed to float on its way through would fail here.
    EXPECT_EQ(double{last.position.lat}, 55.686621667);
    EXPECT_EQ(double{last.position.lon}, 37.621556667);
    EXPECT_EQ(double{last.details.altitude}, 66.2) << "altMSL rather than alt";
    EXPECT_EQ(double{last.details.speed}, 0.206);
    EXPECT_EQ(double{last.details.heading}, 342.94);
    // The position record holds whole degrees, so 342.94 becomes 343, while the details keep the
    // fraction.
    EXPECT_EQ(last.position.heading, 343);
    EXPECT_EQ(last.dateTime.second, 19);
    EXPECT_EQ(double{last.details.hdop}, 2.56) << "from the SKY report before";
    EXPECT_EQ(last.details.satellitesUsed, 6);
    // A missing altitude shows in the `present` bits.
    EXPECT_EQ(out.fixes[0].details.present & FIX_HAS_ALTITUDE, 0) << "a TPV without altitude";

    ASSERT_EQ(out.channels.size(), 4u);
    // The second SKY: the six used (GPS and GLONASS) first, by signal, then the strongest.
    const auto& channels = out.channels[1].channels;
    const int sv[8] = {27, 13, 88, 87, 19, 3, 81, 7};
    // Marks the satellites used in the fix; the last two of the eight places go to satellites that
    // are not used.
    const int tracked[8] = {1, 1, 1, 1, 1, 1, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // The record counts satellites from 0 and gpsd from 1, so 27 is held as 26.
        EXPECT_EQ(channels[static_cast<std::size_t>(i)].satellite + 1, sv[i]) << i;
        EXPECT_EQ(channels[static_cast<std::size_t>(i)].tracked, tracked[i]) << i;
    }
    EXPECT_EQ(channels[0].signal, 23);
    EXPECT_EQ(channels[0].elevation, 19);
    // Equality on the whole status also proves that no other flag is set.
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
        reports.flush();
        EXPECT_EQ(out.fixes.size(), c.position ? 1u : 0u) << c.report;
        EXPECT_EQ(out.lostFixes, c.lost) << c.report;
    }
    NmeaRecorder out;
    GpsdReports reports(out);
    reports.takeReport(R"({"class":"TPV","mode":3,"lat":1,"lon":2,"alt":80.5,"status":2})");
    reports.flush();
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
        GpsdReports reports(out);
        reports.takeReport(c.report);
        reports.flush();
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
        reports.flush();
        EXPECT_EQ(out.fixes.size(), c.positions) << c.what;
    }
}

// gpsd reports a fix again for each sentence that adds to it: the GGA's report with the
// altitude (and, before gpsd knows the date, no time), the RMC's with the track and the speed the
// receiver gave. Every report of one fix that comes within 0.6 s of its first is merged into it,
// each value from the latest report that gives one, and the fix is handed on once, after the date
// and time record of its own time: when another fix's report comes, or once the 0.6 s have
// passed without one.
TEST(GpsdReports, MergesEveryReportOfOneFixBeforeHandingItOn) {
    const std::string ggaUntimed =
        R"({"class":"TPV","mode":3,"lat":55.6865933,"lon":37.6214616,"altMSL":66.2,"speed":0.556})";
    const std::string gga =
        R"({"class":"TPV","mode":3,"time":"2014-05-26T08:14:12.000Z","lat":55.6865933,)"
        R"("lon":37.6214616,"altMSL":66.2,"speed":0.556})";
    const std::string rmc =
        R"({"class":"TPV","mode":3,"time":"2014-05-26T08:14:12.000Z","lat":55.6865933,)"
        R"("lon":37.6214616,"altMSL":66.2,"track":301.26,"speed":0.268})";
    const std::string next =
        R"({"class":"TPV","mode":3,"time":"2014-05-26T08:14:13.000Z","lat":55.6865983,)"
        R"("lon":37.62149,"speed":0.237})";
    struct Report {
        std::string json;
        std::int64_t atMs;
    };
    struct Case {
        const char* what;
        std::vector<Report> reports;
        std::size_t fixes;             // handed on before the input ends
        std::size_t afterFlush;        // with the one the end hands on
        std::vector<int> seconds = {}; // of each fix's date and time record
    };
    const Case cases[] = {
        {"GGA's report, then RMC's", {{gga, 0}, {rmc, 150}, {next, 1000}}, 1, 2, {12, 13}},
        {"before the date, GGA's report untimed",
         {{ggaUntimed, 0}, {rmc, 150}, {next, 1000}},
         1,
         2,
         {12, 13}},
        {"the window passing hands it on", {{gga, 0}, {rmc, 150}, {gga, 700}}, 1, 1, {12}},
        {"an untimed report at the place after the window is a fix of its own",
         {{ggaUntimed, 0}, {ggaUntimed, 1000}},
         1,
         2},
    };
    for (const Case& c : cases) {
        NmeaRecorder out;
        GpsdReports reports(out);
        for (const Report& report : c.reports) {
            reports.handOnDue(report.atMs);
            reports.takeReport(report.json, report.atMs);
        }
        EXPECT_EQ(out.fixes.size(), c.fixes) << c.what;
        reports.handOnDue(c.reports.back().atMs + 599);
        EXPECT_EQ(out.fixes.size(), c.fixes) << c.what << ": handed on before its window passed";
        reports.handOnDue(c.reports.back().atMs + 600);
        reports.flush();
        ASSERT_EQ(out.fixes.size(), c.afterFlush) << c.what;
        const auto& first = out.fixes[0];
        EXPECT_EQ(double{first.details.altitude}, 66.2) << c.what;
        if (c.seconds.empty())
            continue;
        EXPECT_EQ(first.details.present & (FIX_HAS_ALTITUDE | FIX_HAS_SPEED | FIX_HAS_HEADING),
                  FIX_HAS_ALTITUDE | FIX_HAS_SPEED | FIX_HAS_HEADING)
            << c.what;
        EXPECT_EQ(double{first.details.heading}, 301.26) << c.what;
        EXPECT_EQ(double{first.details.speed}, 0.268) << c.what << ": the latest report's";
        for (std::size_t i = 0; i < c.seconds.size(); ++i)
            EXPECT_EQ(out.fixes[i].dateTime.second, c.seconds[i]) << c.what << ", fix " << i;
        EXPECT_EQ(out.dateTimes.size(), out.fixes.size()) << c.what;
    }
}

} // namespace
} // namespace zt
