// zt-log on captures nobody here wrote (gpsd's regression captures, with the reports gpsd decoded
// from them) and on hostile ones: the kind found from the content, never from the name; the track
// the one gpsd and GPSBabel decode; a capture converted to a log read as that log.

#include "tests/support/gpsd_check_file.h"
#include "tests/support/gpx_track.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tool_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace zt {
namespace {

using test::runTool;
using test::runZtLog;
using test::textLines;
using test::ToolRun;

using test::gpxTrack;
using test::TrackPoint;

constexpr double SEVEN_DECIMALS = 1e-7;

void expectSameTrack(const std::vector<TrackPoint>& got, const std::vector<TrackPoint>& want,
                     const std::string& what, bool timesWhereBothHave = false) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].lat, want[i].lat, SEVEN_DECIMALS) << what << " point " << i;
        EXPECT_NEAR(got[i].lon, want[i].lon, SEVEN_DECIMALS) << what << " point " << i;
        if (!timesWhereBothHave || (!got[i].time.empty() && !want[i].time.empty())) {
            EXPECT_EQ(got[i].time, want[i].time) << what << " point " << i;
        }
        ASSERT_EQ(got[i].ele.has_value(), want[i].ele.has_value()) << what << " point " << i;
        if (got[i].ele) {
            EXPECT_NEAR(*got[i].ele, *want[i].ele, 0.0005) << what << " point " << i;
        }
    }
}

std::vector<TrackPoint> exportedTrack(const test::TempFolder& dir, const std::string& file) {
    const ToolRun r = runZtLog(dir, {"export", file, "--format", "gpx"});
    EXPECT_EQ(r.status, 0) << file << ": " << r.err;
    EXPECT_EQ(r.err, "") << file;
    return gpxTrack(r.out);
}

// gpsd's fixes as a track: one point per fix time, the first gpsd reported for it.
std::vector<TrackPoint> gpsdTrack(const std::string& chk) {
    std::vector<TrackPoint> points;
    for (const test::GpsdFix& fix : test::gpsdFixesOnePerTime(chk))
        points.push_back({fix.lat, fix.lon, fix.altitude, fix.time.substr(0, 19) + "Z"});
    return points;
}

// Only the lines of a text that start with `start`.
std::string linesStartingWith(const std::string& text, char start) {
    std::string kept;
    for (const std::string& line : textLines(text)) {
        if (!line.empty() && line[0] == start)
            kept += line + "\n";
    }
    return kept;
}

class GpsdCapture : public ::testing::TestWithParam<std::string> {};

// The capture is named NAME.log as in gpsd's suite, the name of the monitor's own logs: its
// content says what it is. Its track is the one GPSBabel reads from it and the one gpsd decoded
// (positions to 1e-7 degrees, times to the second, elevations to the millimetre); gpsd's own
// reports of it (gpspipe -w's form), and the .chk that mixes them with the sentences, give
// the same positions; converted to a log it exports the same.
TEST_P(GpsdCapture, ExportsTheTrackGpsdAndGpsbabelDecode) {
    test::TempFolder dir;
    const std::string name = GetParam();
    const std::string chk = test::readFile(test::FIXTURES + name + ".log.chk");
    const std::string capture =
        dir.write(name + ".log", test::readFile(test::FIXTURES + name + ".log"));
    const std::vector<TrackPoint> track = exportedTrack(dir, capture);
    ASSERT_FALSE(track.empty());

    const std::string babel = dir.file("gpsbabel.gpx");
    const ToolRun r =
        runTool(dir, {"gpsbabel", "-i", "nmea", "-f", capture, "-o", "gpx", "-F", babel});
    ASSERT_EQ(r.status, 0) << "gpsbabel (tools/install-deps.sh --tests installs it): " << r.err;
    expectSameTrack(track, gpxTrack(dir.read("gpsbabel.gpx")), "GPSBabel's");

    std::vector<TrackPoint> gpsd = gpsdTrack(chk);
    ASSERT_EQ(gpsd.size(), track.size());
    for (std::size_t i = 0; i < gpsd.size(); ++i)
        gpsd[i].ele = track[i].ele; // gpsd keeps the altitude of an epoch without GGA
    expectSameTrack(track, gpsd, "gpsd's decode");

    const std::string reports = dir.write("reports.txt", linesStartingWith(chk, '{'));
    std::vector<TrackPoint> fromReports = exportedTrack(dir, reports);
    expectSameTrack(fromReports, track, "gpsd's reports", true);
    const std::string mixed = dir.write("mixed.chk", chk);
    expectSameTrack(exportedTrack(dir, mixed), track, "sentences and reports mixed");
    const ToolRun check = runZtLog(dir, {"check", mixed});
    EXPECT_EQ(check.status, 0) << check.err;
    const std::size_t reportLines = textLines(linesStartingWith(chk, '{')).size();
    EXPECT_NE(check.out.find("lines skipped " +
                             std::string(29 - std::to_string(reportLines).size(), ' ') +
                             std::to_string(reportLines)),
              std::string::npos)
        << check.out;

    const std::string log = dir.file("CONVERTED.LOG");
    const ToolRun converted = runZtLog(dir, {"convert", capture, log});
    ASSERT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(converted.err, "");
    expectSameTrack(exportedTrack(dir, log), track, "converted");
    EXPECT_EQ(runZtLog(dir, {"check", log}).status, 0) << "a sound log";
    const auto csv = [&](const std::string& file) {
        return runZtLog(dir, {"export", file, "--format", "csv"}).out;
    };
    EXPECT_EQ(csv(log), csv(capture)) << "the same records, numbered alike";
    const std::string convertedReports = dir.file("REPORTS.LOG");
    ASSERT_EQ(runZtLog(dir, {"convert", reports, convertedReports}).status, 0);
    expectSameTrack(exportedTrack(dir, convertedReports), fromReports, "converted reports");
}

INSTANTIATE_TEST_SUITE_P(GpsdRegressionLogs, GpsdCapture, ::testing::ValuesIn(test::GPSD_CAPTURES),
                         [](const auto& info) { return test::captureTestName(info.param); });

std::string sentence(const std::string& body) {
    unsigned sum = 0;
    for (const char c : body)
        sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

std::string epoch(int second) {
    const std::string time = "1200" + std::string(second < 10 ? "0" : "") + std::to_string(second);
    return sentence("GPRMC," + time + ",A,5128.6740,N,00005.4000,W,0.0,90.0,070395,,,A") +
           sentence("GPGGA," + time + ",5128.6740,N,00005.4000,W,1,05,1.3,45.0,M,47.0,M,,");
}

struct HostileCase {
    const char* name;
    std::string bytes;
    int points;            // the track's points; -1: nothing read, told in one message
    int checkStatus;       // zt-log check's exit status
    const char* checkSays; // a line check prints, or ""
};

// Captures that try the reader: each gives the points its sentences hold, or one message naming
// the file.
TEST(ZtLogCapture, HostileCapturesGiveTheirSentencesOrOneMessage) {
    const std::string nul(64, '\0');
    const std::vector<HostileCase> cases = {
        {"only comments", "# gpsd test log\n# nothing else\n", -1, 1, ""},
        {"only NUL bytes", nul + nul, -1, 1, ""},
        {"NUL bytes between sentences", nul + epoch(0) + nul + epoch(1) + nul, 2, 0,
         "CAPTURE: 4 NMEA lines, 4 sentences taken"},
        {"cut in mid-sentence", epoch(0) + epoch(1) + epoch(2).substr(0, 30), 2, 1,
         "  checksum cut off                          1"},
        {"only a sentence the monitor does not read", sentence("PGRMZ,246,f,3"), -1, 1, ""},
        {"comments quoting a sentence",
         "#" + sentence("GPRMC,120000,A,5128.6740,N,00005.4000,W,0.0,90.0,070395,,,A") + "# " +
             sentence("GPGGA,120000,5128.6740,N,00005.4000,W,1,05,1.3,45.0,M,47.0,M,,"),
         -1, 1, ""},
        {"junk lines and comments around sentences",
         "# header\n\x01\x02\xff junk\n" + epoch(0) + "{\"class\":\"TPV\"}\n" + epoch(1), 2, 0,
         "  lines skipped                             2"},
        {"reports then sentences",
         "{\"class\":\"TPV\",\"mode\":3,\"time\":\"1995-03-07T12:00:00.000Z\",\"lat\":51.5,"
         "\"lon\":-0.1}\n" +
             epoch(1),
         1, 0, "  lines skipped                             2"},
    };
    for (const HostileCase& c : cases) {
        test::TempFolder dir;
        const std::string file = dir.write("CAPTURE", c.bytes);
        const test::InFolder here(dir.path());
        const ToolRun exported = runZtLog(dir, {"export", "CAPTURE", "--format", "gpx"});
        const ToolRun checked = runZtLog(dir, {"check", "CAPTURE"});
        if (c.points < 0) {
            const std::string message =
                "zt-log: CAPTURE: holds no NMEA sentence, gpsd report or log record the "
                "monitor reads\n";
            for (const std::string command : {"dump", "stats", "export", "check", "convert"}) {
                std::vector<std::string> args = {command, "CAPTURE"};
                if (command == "export")
                    args.insert(args.end(), {"--format", "gpx"});
                if (command == "convert")
                    args.push_back("OUT.LOG");
                const ToolRun r = runZtLog(dir, args);
                EXPECT_EQ(r.status, 1) << c.name << ": " << command;
                EXPECT_EQ(r.err, message) << c.name << ": " << command;
            }
            EXPECT_FALSE(std::filesystem::exists(dir.file("OUT.LOG"))) << c.name;
            continue;
        }
        EXPECT_EQ(exported.status, 0) << c.name << ": " << exported.err;
        EXPECT_EQ(gpxTrack(exported.out).size(), static_cast<std::size_t>(c.points)) << c.name;
        EXPECT_EQ(checked.status, c.checkStatus) << c.name << ": " << checked.out;
        const std::vector<std::string> said = textLines(checked.out);
        EXPECT_NE(std::find(said.begin(), said.end(), c.checkSays), said.end()) << c.name << ":\n"
                                                                                << checked.out;
    }
}

// An empty file is the log of a session that logged nothing, as before.
TEST(ZtLogCapture, AnEmptyFileIsAnEmptyLog) {
    test::TempFolder dir;
    const std::string file = dir.write("EMPTY", "");
    const ToolRun r = runZtLog(dir, {"check", file});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(textLines(r.out).back(), file + ": sound");
}

// A line of 100 MB without a line end, in sentences and in gpsd's reports: skipped, the fixes
// around it taken.
TEST(ZtLogCapture, AHundredMegabyteLineIsSkipped) {
    constexpr std::size_t HUGE_LINE = 100u << 20;
    const std::string report =
        "{\"class\":\"TPV\",\"mode\":2,\"time\":\"1995-03-07T12:00:0%dZ\",\"lat\":51.5,"
        "\"lon\":-0.1}\n";
    const auto tpv = [&](int second) {
        char text[160];
        std::snprintf(text, sizeof text, report.c_str(), second);
        return std::string(text);
    };
    struct Case {
        const char* name;
        std::string before;
        char filler;
        std::string after;
        std::size_t points;
    };
    const std::vector<Case> cases = {
        {"sentences, the long line last", epoch(0) + epoch(1) + "$GPGGA,", 'A', "", 2},
        {"reports, the long line between", tpv(0) + "{\"class\":\"SKY\",\"x\":\"", 'x',
         "\"}\n" + tpv(1), 2},
    };
    for (const Case& c : cases) {
        test::TempFolder dir;
        const std::string file = dir.file("HUGE.txt");
        {
            std::ofstream out(file, std::ios::binary);
            out << c.before;
            const std::string block(1 << 20, c.filler);
            for (std::size_t written = 0; written < HUGE_LINE; written += block.size())
                out << block;
            out << c.after;
        }
        const ToolRun r = runZtLog(dir, {"export", file, "--format", "gpx"});
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(gpxTrack(r.out).size(), c.points) << c.name;
        const ToolRun check = runZtLog(dir, {"check", file});
        EXPECT_EQ(check.status, 0) << c.name << ": " << check.out;
    }
}

} // namespace
} // namespace zt
