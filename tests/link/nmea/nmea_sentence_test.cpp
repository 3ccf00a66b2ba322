/*
 * Tests the three stages that turn received NMEA bytes into values. The splitter cuts bytes into
 * lines, parseNmeaSentence accepts or refuses a line and divides it into talker, type and fields,
 * and the field parsers convert the text of single fields. Many cases are near misses of valid
 * input.
 */
#include "link/nmea/nmea_fields.h"
#include "link/nmea/nmea_line_splitter.h"
#include "link/nmea/nmea_sentence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt {
namespace {

// Drops the CR LF at the end of what nmeaLine returns, because the parser takes lines as the
// splitter hands them on, without their end.
std::string withoutLineEnd(std::string line) {
    return line.substr(0, line.size() - 2);
}

TEST(NmeaSentence, ChecksAndTakesApart) {
    const std::string good = withoutLineEnd(nmeaLine("GPGGA,081404.000,5541.1939,N"));
    struct Case {
        const char* name;
        std::string line;
        bool taken;
    };
    // A checksum may be missing, but one that is there must have two hex digits and match: *5e
    // passes, *5F, one higher, fails. The NUL case gives its length, 16, because the string would
    // otherwise end at the NUL.
    const Case cases[] = {
        {"checksum right", good, true},
        {"checksum in lower case", "$GPZDA,081403.000,26,05,2014,,*5e", true},
        {"no checksum", "$GPGGA,081404.000,5541.1939,N", true},
        {"checksum wrong", "$GPZDA,081403.000,26,05,2014,,*5F", false},
        {"one hex digit", "$GPZDA,081403.000,26,05,2014,,*5", false},
        {"not hex", "$GPZDA,081403.000,26,05,2014,,*G1", false},
        {"NUL inside", std::string("$GPGGA,0814\0.000", 16), false},
        {"byte above ASCII", "$GPGGA,0814\xB0.000", false},
        {"proprietary", withoutLineEnd(nmeaLine("PGRME,15.0,M,45.0,M,25.0,M")), false},
        {"short address", "$GPGG,1,2", false},
        {"lower-case address", "$gpgga,1,2", false},
        {"no dollar", "GPGGA,1,2", false},
        {"too many fields", "$GPGSV" + std::string(30, ','), false},
    };
    for (const Case& c : cases) {
        NmeaSentence sentence;
        EXPECT_EQ(parseNmeaSentence(c.line, sentence), c.taken) << c.name;
    }

    NmeaSentence sentence;
    ASSERT_TRUE(parseNmeaSentence(good, sentence));
    EXPECT_EQ(sentence.talker, "GP");
    EXPECT_EQ(sentence.type, "GGA");
    // The address is not counted as a field, so field(1) is the time.
    EXPECT_EQ(sentence.fieldCount, 3u);
    EXPECT_EQ(sentence.field(1), "081404.000");
    EXPECT_EQ(sentence.field(3), "N");
    EXPECT_EQ(sentence.field(4), ""); // beyond the end
}

TEST(NmeaFields, TakeOnlyWellFormedValues) {
    double degrees = 7.0;
    EXPECT_TRUE(parseNmeaLatitude("5541.1939", "N", degrees));
    // 5541.1939 is 55 degrees and 41.1939 minutes, about 55.6866 degrees; south and west come out
    // negative.
    EXPECT_NEAR(degrees, 55.0 + 41.1939 / 60.0, 1e-12);
    EXPECT_TRUE(parseNmeaLongitude("00005.4000", "W", degrees));
    EXPECT_NEAR(degrees, -0.09, 1e-12);
    EXPECT_TRUE(parseNmeaLatitude("3330", "S", degrees)); // no fraction
    EXPECT_DOUBLE_EQ(degrees, -33.5);

    const char* badLatitudes[][2] = {{"", "N"},          {"5541.1939", ""},  {"5541.1939", "E"},
                                     {"541.1939", "N"},  {"5561.0000", "N"}, {"9100.0000", "N"},
                                     {"55a1.1939", "N"}, {"5541.19.39", "N"}};
    for (const auto& bad : badLatitudes) {
        // Set again before each try, so that a refused value which still wrote its output would
        // show.
        degrees = 7.0;
        EXPECT_FALSE(parseNmeaLatitude(bad[0], bad[1], degrees)) << bad[0] << " " << bad[1];
        EXPECT_EQ(degrees, 7.0);
    }

    double number = 7.0;
    // strtod would take "inf", "nan", "1e5", "0x10" and " 1"; this parser must not.
    for (const char* bad : {"", "-", ".", "inf", "nan", "1e5", "0x10", "1.2.3", " 1"})
        EXPECT_FALSE(parseNmeaNumber(bad, number)) << bad;
    EXPECT_EQ(number, 7.0);
    EXPECT_TRUE(parseNmeaNumber("-12.5", number));
    EXPECT_EQ(number, -12.5);
    EXPECT_TRUE(parseNmeaNumber("+.5", number));
    EXPECT_EQ(number, 0.5);

    NmeaTime time;
    EXPECT_TRUE(parseNmeaTime("235960.25", time)); // a leap second
    EXPECT_EQ(time.second, 60);
    // 86400 s and 250 ms: in a leap second the count runs past the 86400000 ms of an ordinary day.
    EXPECT_EQ(time.millisecondOfDay, 86400250);
    for (const char* bad : {"", "2400", "240000", "126000", "12a000", "120000,5", "120000.x"})
        EXPECT_FALSE(parseNmeaTime(bad, time)) << bad;

    NmeaDate date;
    EXPECT_TRUE(parseNmeaDate("260514", date));
    EXPECT_EQ(date.year, 2014);
    EXPECT_TRUE(parseNmeaDate("070395", date));
    EXPECT_EQ(date.year, 1995);
    EXPECT_FALSE(parseNmeaDate("261314", date));
    EXPECT_FALSE(parseNmeaDate("26", "05", "14", date)); // ZDA's year has four digits
}

TEST(NmeaLineSplitter, CutsLinesWhateverTheChunks) {
    // The junk has no dollar sign, and $GPC is given up when another dollar sign comes before its
    // line end. The X line, NMEA_LINE_MAX + 1 characters long, is dropped; the Y line, exactly
    // NMEA_LINE_MAX, is kept. $GPE never ends, so it is not reported.
    const std::string input = std::string("\x00\xFF junk,*12\r\n", 13) + "$GPA,1\r\n$GPB,2\n" +
                              "$GPC,3$GPD,4\r\n" + "$" + std::string(NMEA_LINE_MAX, 'X') + "\r\n" +
                              "$" + std::string(NMEA_LINE_MAX - 1, 'Y') + "\r\n$GPE";
    const std::vector<std::string> expected = {"$GPA,1", "$GPB,2", "$GPD,4",
                                               "$" + std::string(NMEA_LINE_MAX - 1, 'Y')};
    // One-byte chunks cut between all bytes, so a partial line must survive from one feed to the
    // next; the whole input at once must yield four lines from a single feed.
    for (std::size_t chunk = 1; chunk <= input.size(); ++chunk) {
        NmeaLineSplitter splitter;
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < input.size(); at += chunk) {
            const std::size_t count = std::min(chunk, input.size() - at);
            splitter.feed(reinterpret_cast<const std::uint8_t*>(input.data() + at), count,
                          [&](std::string_view line) { lines.emplace_back(line); });
        }
        EXPECT_EQ(lines, expected) << "chunks of " << chunk;
    }
}

} // namespace
} // namespace zt
