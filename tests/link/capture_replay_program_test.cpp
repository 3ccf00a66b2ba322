// Captures of other receivers replayed through the real program, headless: gpsd's regression
// captures (with the fixes gpsd decoded from them) stepped fix by fix and jumped through, the
// windows read back off the screenshots; and hostile captures, each met with one message.

#include "common/coordinates.h"
#include "platform/toolkit/text/font.h"
#include "tests/support/gpsd_check_file.h"
#include "tests/support/shot_text.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace zt {
namespace {

constexpr int MAGENTA = 5; // the values
constexpr double LINE_HEIGHT = 13.5;
constexpr int CELL_WIDTH = 6;
// The plot's single-step button.
constexpr const char* STEP_CLICK = "click 12 235\nwait 50\n";

struct Corner {
    int x, y;
};
constexpr Corner NAVIGATION{434, 46};
constexpr Corner STATUS{470, 404};

std::string cells(const test::ScreenshotImage& shot, Corner corner, int row, int col, int count) {
    const int top = corner.y + static_cast<int>(LINE_HEIGHT * (row - 1));
    return test::readShotText(shot, Font::builtinDefault(), MAGENTA, corner.x + col * CELL_WIDTH,
                              top, top + static_cast<int>(LINE_HEIGHT) - 1, count);
}

// The Status window's record count. The font's 9 is its g a row higher, and a line of digits
// alone has no other letter to tell its baseline by: a g read there is a 9.
std::string statusCount(const test::ScreenshotImage& shot) {
    std::string count = cells(shot, STATUS, 3, 12, 8);
    std::replace(count.begin(), count.end(), 'g', '9');
    return count.substr(0, count.find(' '));
}

// Half a unit of gpsd's last decimal of degrees.
constexpr double GPSD_ROUNDING = 5e-10;

// What the Navigation window shows of a fix: its date and time, latitude and longitude.
struct ShownFix {
    std::string time, lat, lon;
    bool operator==(const ShownFix&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShownFix& fix) {
    return out << fix.time << " | " << fix.lat << " | " << fix.lon;
}

ShownFix shownFix(const test::ScreenshotImage& shot) {
    return {cells(shot, NAVIGATION, 1, 11, 18), cells(shot, NAVIGATION, 2, 11, 17),
            cells(shot, NAVIGATION, 3, 11, 17)};
}

// gpsd's fix as the Navigation window shows it: 2014-05-26T08:14:11.000Z as 26-May-14 08:14:11.
// gpsd gives degrees to nine decimals, the window truncates to hundredths of a second: a value
// that gpsd rounded up across a hundredth is shown as the capture's own value is.
ShownFix shownFix(const test::GpsdFix& fix, double nudge = 0.0) {
    static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int month = std::stoi(fix.time.substr(5, 2));
    const std::string time = fix.time.substr(8, 2) + "-" + MONTHS[month - 1] + "-" +
                             fix.time.substr(2, 2) + " " + fix.time.substr(11, 8);
    return {time, latitudeText(fix.lat + nudge, CoordLayout::SYMBOLS),
            longitudeText(fix.lon + nudge, CoordLayout::SYMBOLS)};
}

std::string shotName(std::size_t i) {
    return "step" + std::to_string(i) + ".png";
}

class GpsdCaptureReplay : public ::testing::TestWithParam<std::string> {};

// Each single step shows the next of the fixes gpsd decoded, and nothing is left out: after the
// last fix the replay runs on to the capture's end. Named as a phone names its captures.
TEST_P(GpsdCaptureReplay, EachStepShowsTheNextFixGpsdDecoded) {
    const std::string name = GetParam();
    const std::vector<test::GpsdFix> fixes =
        test::gpsdFixesOnePerTime(test::readFile(test::FIXTURES + name + ".log.chk"));
    ASSERT_FALSE(fixes.empty());
    test::ZtProcess zt;
    zt.folder().write("ZT.INI", "CommPort=NO\n");
    zt.folder().write("drive.nmea", test::readFile(test::FIXTURES + name + ".log"));
    std::string script;
    for (std::size_t i = 0; i < fixes.size(); ++i)
        script += std::string(STEP_CLICK) + "shot " + shotName(i) + "\n";
    script += "menu Control/Go\nwait 60000\nkey Enter\nmenu File/Quit\n";
    ASSERT_EQ(zt.run(script, "drive.nmea"), 0) << zt.output() << zt.trace();
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        const auto shot = zt.shot(shotName(i));
        ASSERT_TRUE(shot) << i;
        const ShownFix shown = shownFix(*shot);
        EXPECT_TRUE(shown == shownFix(fixes[i], -GPSD_ROUNDING) ||
                    shown == shownFix(fixes[i], GPSD_ROUNDING))
            << name << " fix " << i + 1 << ": " << shown << " for " << shownFix(fixes[i]);
        EXPECT_EQ(statusCount(*shot), std::to_string(i + 1)) << name << " fix " << i + 1;
    }
    EXPECT_EQ(zt.trace(), "menu \"Control\" \"Go\"\n"
                          "box \"WARNING\" \"EOF reached on replay log file\"\n"
                          "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
}

INSTANTIATE_TEST_SUITE_P(Captures, GpsdCaptureReplay, ::testing::ValuesIn(test::GPSD_CAPTURES),
                         [](const auto& info) { return test::captureTestName(info.param); });

} // namespace
} // namespace zt

namespace zt {
namespace {

// Jump To counts a capture's fixes: it lands on the fix of that number, goes back to an earlier
// one, and past the last says so with the count at the number of fixes. The capture is named as
// gpsd's suite names it, as the monitor names its own logs.
TEST(CaptureReplayProgram, JumpToGoesToTheFixOfThatNumber) {
    const std::string name = "bu353-glonass";
    const std::vector<test::GpsdFix> fixes =
        test::gpsdFixesOnePerTime(test::readFile(test::FIXTURES + name + ".log.chk"));
    ASSERT_GT(fixes.size(), 5u);
    test::ZtProcess zt;
    zt.folder().write("ZT.INI", "CommPort=NO\n");
    zt.folder().write("GPSD.LOG", test::readFile(test::FIXTURES + name + ".log"));
    const auto jump = [](int fix, const std::string& shot) {
        return "menu Control/Jump To...\ntext " + std::to_string(fix) + "\nkey Enter\nshot " +
               shot + "\n";
    };
    ASSERT_EQ(zt.run(jump(5, "five.png") + jump(2, "two.png") + jump(999, "end.png") +
                         "key Enter\nmenu File/Quit\n",
                     "GPSD.LOG"),
              0)
        << zt.output() << zt.trace();
    // Past the end the count stands at the last fix; the capture ends with the fix lost, so no
    // position is shown there.
    const auto end = zt.shot("end.png");
    ASSERT_TRUE(end);
    EXPECT_EQ(statusCount(*end), std::to_string(fixes.size()));
    for (const auto& [shotFile, fix] : {std::pair{"five.png", 5}, std::pair{"two.png", 2}}) {
        const auto shot = zt.shot(shotFile);
        ASSERT_TRUE(shot) << shotFile;
        const ShownFix shown = shownFix(*shot);
        const test::GpsdFix& want = fixes[static_cast<std::size_t>(fix - 1)];
        EXPECT_TRUE(shown == shownFix(want, -GPSD_ROUNDING) ||
                    shown == shownFix(want, GPSD_ROUNDING))
            << shotFile << ": " << shown << " for " << shownFix(want);
        EXPECT_EQ(statusCount(*shot), std::to_string(fix)) << shotFile;
    }
    const std::string input = "input \"Go To Record Number\" -> ";
    EXPECT_EQ(zt.trace(), "menu \"Control\" \"Jump To...\"\n" + input +
                              "\"5\"\n"
                              "menu \"Control\" \"Jump To...\"\n" +
                              input +
                              "\"2\"\n"
                              "menu \"Control\" \"Jump To...\"\n" +
                              input +
                              "\"999\"\n"
                              "box \"WARNING\" \"EOF reached.\"\n"
                              "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
}

// Hostile captures: what is whole in them is shown, and one that holds nothing readable is told
// so, naming the file, at the Go that would replay it.
TEST(CaptureReplayProgram, HostileCapturesShowWhatIsWholeOrSayTheyHoldNothing) {
    const std::string gga =
        "$GPGGA,081412.000,5541.1956,N,03737.2877,E,1,5,4.87,66.2,M,14.5,M,,*6A";
    const std::string nothing = "\"drive.nmea holds no log record, NMEA sentence or gpsd report.\"";
    const std::string eof = "\"EOF reached on replay log file\"";
    struct Case {
        const char* what;
        std::string content;
        std::string box;   // what Go ends with
        std::string fixes; // the Status count a jump past the end leaves
    };
    const Case cases[] = {
        {"empty", "", "\"WARNING\" " + eof, ""},
        {"only comments", "# Name: nothing\n# $GPGGA,quoted\n", "\"ERROR\" " + nothing, ""},
        {"NUL bytes", std::string(100000, '\0'), "\"ERROR\" " + nothing, ""},
        {"NUL bytes around a sentence",
         std::string(5000, '\0') + gga + "\r\n" + std::string(5000, '\0'), "\"WARNING\" " + eof,
         "1"},
        {"cut mid-sentence", gga + "\r\n" + gga.substr(0, 30), "\"WARNING\" " + eof, "1"},
    };
    for (const Case& c : cases) {
        test::ZtProcess zt;
        zt.folder().write("ZT.INI", "CommPort=NO\n");
        zt.folder().write("drive.nmea", c.content);
        const bool readable = !c.fixes.empty();
        const std::string jump =
            readable ? "menu Control/Jump To...\ntext 99\nkey Enter\nshot end.png\nkey Enter\n"
                     : "";
        ASSERT_EQ(
            zt.run(jump + "menu Control/Go\nwait 5000\nkey Enter\nmenu File/Quit\n", "drive.nmea"),
            0)
            << c.what << zt.output() << zt.trace();
        EXPECT_NE(zt.trace().find("menu \"Control\" \"Go\"\nbox " + c.box + "\n"),
                  std::string::npos)
            << c.what << "\n"
            << zt.trace();
        if (readable) {
            const auto shot = zt.shot("end.png");
            ASSERT_TRUE(shot) << c.what;
            EXPECT_EQ(statusCount(*shot), c.fixes) << c.what;
        }
    }
}

} // namespace
} // namespace zt

namespace zt {
namespace {

std::string ggaAt(int second) {
    const std::string body = "GPGGA,0814" + std::to_string(10 + second) +
                             ".000,5541.1956,N,03737.2877,E,1,5,4.87,66.2,M,,M,,";
    unsigned char sum = 0;
    for (const char c : body)
        sum ^= static_cast<unsigned char>(c);
    char checksum[4];
    std::snprintf(checksum, sizeof checksum, "%02X", sum);
    return "$" + body + "*" + checksum + "\r\n";
}

// Go shows a capture's fixes as far apart as their times are, scaled by the speed: gpsd's capture
// a second apart, 15 ms apart at 6400 %; a capture that gives no date (only GGA) a second apart.
// The first fix comes at once.
TEST(CaptureReplayProgram, GoPacesTheFixesByTheCapturesOwnTimes) {
    std::string undated;
    for (int second = 0; second < 8; ++second)
        undated += ggaAt(second);
    const std::string faster = "click 12 175\nwait 10\n"; // the plot's Faster button
    struct Case {
        const char* what;
        std::string capture;
        std::string speed;
        int waitMs;
        const char* fixes;
    };
    const Case cases[] = {
        {"gpsd's capture at 100 %", test::readFile(test::FIXTURES + "bu353-glonass.log"), "", 3500,
         "4"},
        {"gpsd's capture at 6400 %", test::readFile(test::FIXTURES + "bu353-glonass.log"),
         faster + faster + faster + faster + faster + faster, 50, "4"},
        {"a capture without dates at 100 %", undated, "", 2500, "3"},
    };
    for (const Case& c : cases) {
        test::ZtProcess zt;
        zt.folder().write("ZT.INI", "CommPort=NO\n");
        zt.folder().write("drive.nmea", c.capture);
        ASSERT_EQ(zt.run(c.speed + "menu Control/Go\nwait " + std::to_string(c.waitMs) +
                             "\nshot going.png\nmenu Control/Stop\nmenu File/Quit\n",
                         "drive.nmea"),
                  0)
            << c.what << zt.output() << zt.trace();
        const auto shot = zt.shot("going.png");
        ASSERT_TRUE(shot) << c.what;
        EXPECT_EQ(statusCount(*shot), c.fixes) << c.what;
    }
}

} // namespace
} // namespace zt
