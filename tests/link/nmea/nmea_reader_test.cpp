#include "link/nmea/nmea_reader.h"
#include "tests/support/nmea_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace zt {
namespace {

using test::feedText;
using test::NmeaRecorder;

// One epoch of a receiver that sends the whole set, GPS and GLONASS satellites in view.
std::string fullEpoch(const std::string& time, const std::string& lat = "5128.6740") {
    // The sentences overlap on purpose: RMC and GGA both give the position, RMC and VTG the speed,
    // RMC and ZDA the date. Nine satellites are in view, one more than there are channels, and two
    // of them (08 and 79) have an empty signal field.
    return nmeaLine("GPRMC," + time + ",A," + lat + ",N,00005.4000,W,9.72,123.4,070395,,,A") +
           nmeaLine("GPGGA," + time + "," + lat + ",N,00005.4000,W,1,05,1.3,45.25,M,47.0,M,,") +
           nmeaLine("GNGSA,A,3,03,19,27,,,,,,,,,,2.1,1.3,1.6") +
           nmeaLine("GNGSA,A,3,88,87,,,,,,,,,,,2.1,1.3,1.6") +
           nmeaLine("GPGSV,2,1,06,03,27,059,16,19,24,074,18,27,19,040,22,07,59,081,44") +
           nmeaLine("GPGSV,2,2,06,08,88,068,,10,19,202,30") +
           nmeaLine("GLGSV,1,1,03,88,24,068,26,87,19,015,14,79,81,336,") +
           nmeaLine("GPVTG,123.4,T,,M,9.72,N,18.0,K,A") +
           nmeaLine("GPZDA," + time + ",07,03,1995,,");
}

TEST(NmeaReader, MapsAnEpochIntoTheRecords) {
    NmeaRecorder out;
    NmeaReader reader(out);
    feedText(reader, fullEpoch("140509.00"));

    // ASSERT rather than EXPECT, since the lines below index the first fix.
    ASSERT_EQ(out.fixes.size(), 1u);
    const PositionRecord& position = out.fixes[0].position;
    EXPECT_EQ(position.valid, 1);
    // The field is degrees and minutes run together: 5128.6740 is 51 degrees and 28.674 minutes.
    // West longitudes are negative, so 00005.4000,W is -(5.4 / 60) = -0.09.
    EXPECT_NEAR(double{position.lat}, 51.0 + 28.674 / 60.0, 1e-12);
    EXPECT_NEAR(double{position.lon}, -0.09, 1e-12);
    // GGA's altitude is taken as it stands; the 47.0 that follows it in the sentence is not added.
    EXPECT_EQ(double{position.alt}, 45.25);
    EXPECT_EQ(position.speed, 5); // 18 km/h from VTG, the last word of the epoch
    EXPECT_EQ(position.heading, 123);

    const FixDetailsRecord& details = out.fixes[0].details;
    EXPECT_EQ(double{details.altitude}, 45.25);
    // 18.0 km/h / 3.6 is exactly 5, while the 9.72 knots of RMC would give about 5.0004 and fail
    // here. The details keep the fraction of speed and heading that the position record drops, as
    // with 123.4 against 123.
    EXPECT_DOUBLE_EQ(double{details.speed}, 5.0);
    EXPECT_DOUBLE_EQ(double{details.heading}, 123.4);
    EXPECT_DOUBLE_EQ(double{details.hdop}, 1.3);
    EXPECT_EQ(details.fixQuality, 1);
    EXPECT_EQ(details.satellitesUsed, 5);
    // Compared whole, so a flag set for a value the epoch did not give fails too.
    EXPECT_EQ(details.present, FIX_HAS_ALTITUDE | FIX_HAS_SPEED | FIX_HAS_HEADING | FIX_HAS_HDOP |
                                   FIX_HAS_SATELLITES);

    // RMC and ZDA both carry the date, yet the epoch makes a single record.
    ASSERT_EQ(out.dateTimes.size(), 1u);
    const DateTimeRecord& dateTime = out.dateTimes[0];
    EXPECT_EQ(dateTime.year, 1995);
    EXPECT_EQ(dateTime.month, 3);
    EXPECT_EQ(dateTime.day, 7);
    EXPECT_EQ(dateTime.hour, 14);
    EXPECT_EQ(dateTime.minute, 5);
    EXPECT_EQ(dateTime.second, 9);
}

// The eight channels: the five used in the fix (GPS and GLONASS alike, named by a GN talker's
// GSA without a system id) first, by signal, then the strongest of the rest; unused ones dimmed.
TEST(NmeaReader, ChannelsShowTheUsedSatellitesFirstThenTheStrongest) {
    NmeaRecorder out;
    NmeaReader reader(out);
    feedText(reader, fullEpoch("140509.00"));

    ASSERT_EQ(out.channels.size(), 1u);
    struct Expected {
        int sv;
        int signal;
        int elevation;
        int tracked;
        int status;
    };
    // Used satellites rank by signal as 88 (26), 27 (22), 19 (18), 3 (16), 87 (14). The unused
    // follow as 7 (44), 10 (30) and 8, so a strong unused satellite still stands below a weak used
    // one. An empty signal reads as 0, and 79, also without a signal, is the ninth and gets no
    // channel.
    const Expected expected[8] = {
        {88, 26, 24, 1, 0x07}, {27, 22, 19, 1, 0x07}, {19, 18, 24, 1, 0x07}, {3, 16, 27, 1, 0x07},
        {87, 14, 19, 1, 0x07}, {7, 44, 59, 0, 0x06},  {10, 30, 19, 0, 0x06}, {8, 0, 88, 0, 0x04},
    };
    for (int i = 0; i < 8; ++i) {
        const ChannelEntry& entry = out.channels[0].channels[static_cast<std::size_t>(i)];
        // The entry holds the satellite number less one, so 88 is stored as 87.
        EXPECT_EQ(entry.satellite + 1, expected[i].sv) << "channel " << i;
        EXPECT_EQ(entry.signal, expected[i].signal) << "channel " << i;
        EXPECT_EQ(entry.elevation, expected[i].elevation) << "channel " << i;
        EXPECT_EQ(entry.tracked, expected[i].tracked) << "channel " << i;
        EXPECT_EQ(entry.status, expected[i].status) << "channel " << i;
    }

    // Fewer satellites than channels: the rest stand empty.
    NmeaRecorder few;
    NmeaReader fewReader(few);
    // Quality 0 gives no fix, but the channels are reported all the same.
    feedText(fewReader,
             nmeaLine("GAGSV,1,1,01,05,40,260,33") + nmeaLine("GAGGA,120000,,,,,0,,,,,,,,"));
    ASSERT_EQ(few.channels.size(), 1u);
    EXPECT_EQ(few.channels[0].channels[0].satellite, 4);
    EXPECT_EQ(few.channels[0].channels[1].satellite, NO_SATELLITE);
}

// One position per epoch, handed on as soon as the epoch holds every kind of sentence due at its
// time, without waiting for the next epoch to begin, once the reader knows the receiver's
// rhythm (the first epoch may be only the end of a burst, and teaches nothing).
TEST(NmeaReader, OnePositionPerEpochAndNoneLate) {
    NmeaRecorder out;
    NmeaReader reader(out);
    for (const char* time : {"140509.00", "140510.00", "140511.00"}) {
        const std::string epoch = fullEpoch(time, "5128.6750");
        reader.feed(reinterpret_cast<const std::uint8_t*>(epoch.data()), epoch.size());
    }
    ASSERT_EQ(out.fixes.size(), 3u);
    EXPECT_NEAR(double{out.fixes[2].position.lat}, 51.0 + 28.675 / 60.0, 1e-12);
    EXPECT_EQ(out.fixes[2].dateTime.second, 11);
    reader.flush();
    EXPECT_EQ(out.fixes.size(), 3u);
    EXPECT_EQ(out.dateTimes.size(), 3u);
}

// A receiver that sends GGA ten times a second and RMC once, before or after the GGA of its
// time, across midnight: every epoch gives its fix with its altitude, every RMC's speed and
// heading reach the fix of its time, and the date turns with the time, from the RMC of the
// new day and, before it comes, from the time passing midnight.
TEST(NmeaReader, EachEpochTakesTheSentencesOfItsTimeWhateverTheirRates) {
    const auto time = [](int tenths) {
        const int second = (23 * 3600 + 59 * 60 + 58 + tenths / 10) % 86400;
        char text[16];
        std::snprintf(text, sizeof text, "%02d%02d%02d.%d", second / 3600, second / 60 % 60,
                      second % 60, tenths % 10);
        return std::string(text);
    };
    const auto gga = [&](int tenths) {
        return nmeaLine("GPGGA," + time(tenths) +
                        ",5128.6740,N,00005.4000,W,1,08,0.9,45.5,M,47.0,M,,");
    };
    const auto rmc = [&](int tenths) {
        const std::string date = tenths < 20 ? "311226" : "010127";
        return nmeaLine("GPRMC," + time(tenths) + ",A,5128.6740,N,00005.4000,W," +
                        std::to_string(tenths / 10 + 1) + ".0," + std::to_string(tenths) + ".0," +
                        date + ",,,A");
    };
    for (const bool rmcFirst : {false, true}) {
        std::string text;
        for (int tenths = 0; tenths < 40; ++tenths) {
            const bool whole = tenths % 10 == 0;
            text += whole && rmcFirst ? rmc(tenths) + gga(tenths)
                                      : gga(tenths) + (whole ? rmc(tenths) : "");
        }
        NmeaRecorder out;
        NmeaReader reader(out);
        feedText(reader, text, 100);
        SCOPED_TRACE(rmcFirst ? "RMC first" : "GGA first");
        ASSERT_EQ(out.fixes.size(), 40u);
        for (int tenths = 0; tenths < 40; ++tenths) {
            const auto& fix = out.fixes[static_cast<std::size_t>(tenths)];
            SCOPED_TRACE(time(tenths));
            EXPECT_NE(fix.details.present & FIX_HAS_ALTITUDE, 0);
            EXPECT_EQ(fix.dateTime.day, tenths < 20 ? 31 : 1);
            EXPECT_EQ(unsigned{fix.dateTime.year}, tenths < 20 ? 2026 : 2027);
            const bool whole = tenths % 10 == 0;
            EXPECT_EQ((fix.details.present & FIX_HAS_SPEED) != 0, whole);
            if (whole) {
                EXPECT_NEAR(double{fix.details.speed}, (tenths / 10 + 1) * 1852.0 / 3600, 1e-9);
                EXPECT_EQ(double{fix.details.heading}, tenths);
            }
        }
    }
}

// A receiver that gives the date only now and then (one ZDA): the date of its fixes moves on a
// day as their time passes midnight, over the end of a month, a leap February and a year.
TEST(NmeaReader, TheDateFollowsTheTimeOverMidnight) {
    struct Case {
        const char* zdaDate;
        DateTimeRecord next;
    };
    const Case cases[] = {
        {"31,12,2026", {.month = 1, .day = 1, .year = 2027}},
        {"28,02,2028", {.month = 2, .day = 29, .year = 2028}},
        {"28,02,2027", {.month = 3, .day = 1, .year = 2027}},
        {"30,04,2027", {.month = 5, .day = 1, .year = 2027}},
        {"14,07,2027", {.month = 7, .day = 15, .year = 2027}},
    };
    for (const Case& c : cases) {
        std::string text = nmeaLine(std::string("GPZDA,235958.00,") + c.zdaDate + ",00,00");
        for (const char* time : {"235958.00", "235959.00", "000000.00", "000001.00"})
            text += nmeaLine(std::string("GPGGA,") + time +
                             ",5128.6740,N,00005.4000,W,1,08,0.9,45.5,M,47.0,M,,");
        NmeaRecorder out;
        NmeaReader reader(out);
        feedText(reader, text);
        ASSERT_EQ(out.fixes.size(), 4u) << c.zdaDate;
        for (std::size_t i : {2u, 3u}) {
            const DateTimeRecord& date = out.fixes[i].dateTime;
            EXPECT_EQ(unsigned{date.year}, unsigned{c.next.year}) << c.zdaDate;
            EXPECT_EQ(date.month, c.next.month) << c.zdaDate;
            EXPECT_EQ(date.day, c.next.day) << c.zdaDate;
        }
        EXPECT_EQ(out.fixes[1].dateTime.hour, 23) << c.zdaDate;
        EXPECT_EQ(out.fixes[2].dateTime.hour, 0) << c.zdaDate;
    }
}

// A GSV series of `count` satellites numbered from 1, four a message, each with `signal` (a
// field of its own, or nothing) after its satellites.
std::string gsvSeries(const std::string& talker, int count, const std::string& signal) {
    const int messages = (count + 3) / 4;
    std::string text;
    for (int message = 1; message <= messages; ++message) {
        std::string body = talker + "GSV," + std::to_string(messages) + "," +
                           std::to_string(message) + "," + std::to_string(count);
        for (int n = (message - 1) * 4 + 1; n <= std::min(count, message * 4); ++n)
            body += "," + std::to_string(n) + ",45," + std::to_string(n * 3 % 360) + ",40";
        text += nmeaLine(body + signal);
    }
    return text;
}

// Input a real line can bring: each case's text holds one epoch whose position must come through
// (or must not), whatever stands around it.
TEST(NmeaReader, HostileInput) {
    const std::string rmc = nmeaLine("GPRMC,120000,A,5128.6740,N,00005.4000,W,0.0,0.0,070395,,");
    const std::string gga = nmeaLine("GPGGA,120000,5128.6740,N,00005.4000,W,1,05,1.3,45.0,M,,,,");
    const std::string next = nmeaLine("GPGGA,120001,5128.6740,N,00005.4000,W,1,05,1.3,45.0,M,,,,");
    std::string wrongChecksum = gga;
    wrongChecksum[wrongChecksum.size() - 3] ^= 1;
    std::string withNul = gga;
    withNul[20] = '\0';
    struct Case {
        const char* name;
        std::string text;
        std::size_t fixes;
    };
    const Case cases[] = {
        {"plain", rmc + gga, 1},
        {"binary junk and a partial line before", "\x7F\x10\x03,N,1*7A\r\n\xFE" + rmc + gga, 1},
        {"a 200-character line before", "$GPGGA," + std::string(193, '1') + "\r\n" + gga, 1},
        {"a 200-character line alone", "$GPRMC," + std::string(193, '1') + "\r\n", 0},
        {"a sentence cut by the next", rmc.substr(0, 30) + gga, 1},
        {"wrong checksums", wrongChecksum, 0},
        {"a NUL byte", withNul, 0},
        {"fix flag V", nmeaLine("GPRMC,120000,V,5128.6740,N,00005.4000,W,,,070395,,"), 0},
        {"fix flag V beside a GGA with a fix", nmeaLine("GPRMC,120000,V,,,,,,,070395,,") + gga, 0},
        {"mode indicator N", nmeaLine("GPRMC,120000,A,5128.6740,N,00005.4000,W,,,070395,,,N"), 0},
        {"quality 0", nmeaLine("GPGGA,120000,5128.6740,N,00005.4000,W,0,00,,,M,,,,"), 0},
        {"latitude missing", nmeaLine("GPGGA,120000,,N,00005.4000,W,1,05,1.3,45.0,M,,,,"), 0},
        {"hemisphere missing", nmeaLine("GPRMC,120000,A,5128.6740,,00005.4000,W,,,070395,,"), 0},
        {"time missing", nmeaLine("GPGGA,,5128.6740,N,00005.4000,W,1,05,1.3,45.0,M,,,,"), 0},
        {"fields cut off after the position", nmeaLine("GPGGA,120000,5128.6740,N,00005.4000,W,1"),
         1},
        {"no line end at all", gga.substr(0, gga.size() - 2), 0},
        {"another talker", nmeaLine("BDGGA,120000,5128.6740,N,00005.4000,W,1,05,1.3,45.0,M,,,,"),
         1},
        {"no checksum", "$GPGGA,120000,5128.6740,N,00005.4000,W,1,05,1.3,45.0,M,,,,\r\n", 1},
        {"unknown and proprietary sentences around",
         nmeaLine("GPXTE,A,A,0.67,L,N") + nmeaLine("PGRMZ,246,f,3") + gga + nmeaLine("GPTXT,01"),
         1},
        {"GNS", nmeaLine("GNGNS,120000,5128.6740,N,00005.4000,W,AN,05,1.3,45.0,47.0,,,V"), 1},
        {"GNS without a fix", nmeaLine("GNGNS,120000,5128.6740,N,00005.4000,W,NN,05,,,,,,V"), 0},
        {"two epochs", rmc + gga + next, 2},
        {"GLL", nmeaLine("GPGLL,5128.6740,N,00005.4000,W,120000.00,A,A"), 1},
        {"GLL of NMEA 2.0, no mode", nmeaLine("GPGLL,5128.6740,N,00005.4000,W,120000,A"), 1},
        {"GLL void", nmeaLine("GPGLL,5128.6740,N,00005.4000,W,120000,V,N"), 0},
        {"GLL mode N", nmeaLine("GPGLL,5128.6740,N,00005.4000,W,120000,A,N"), 0},
        {"GLL without a time", nmeaLine("GPGLL,5128.6740,N,00005.4000,W"), 0},
        {"GLL beside a void RMC",
         nmeaLine("GPRMC,120000,V,,,,,,,070395,,") +
             nmeaLine("GPGLL,5128.6740,N,00005.4000,W,120000,A,A"),
         0},
        {"GST with nan", nmeaLine("GPGST,120000.00,nan,nan,nan,nan,nan,nan,nan") + gga, 1},
        {"GST with nan for its time", nmeaLine("GPGST,nan,1.0,,,,0.5,0.5,1.0") + gga, 1},
        {"GSV of 99 satellites", gsvSeries("GP", 99, "") + gga, 1},
        {"GSV with a signal id out of range", gsvSeries("GA", 4, ",G") + gga, 1},
        {"GSA of 16 satellites",
         nmeaLine("GNGSA,A,3,01,02,03,04,05,06,07,08,09,10,11,12,13,14,"
                  "15,16,1.9,0.9,1.6,1") +
             gga,
         1},
    };
    for (const Case& c : cases) {
        for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
            NmeaRecorder out;
            NmeaReader reader(out);
            feedText(reader, c.text, chunk);
            EXPECT_EQ(out.fixes.size(), c.fixes) << c.name << ", chunks of " << chunk;
            if (c.fixes > 0 && !out.fixes.empty()) {
                EXPECT_NEAR(double{out.fixes[0].position.lat}, 51.4779, 1e-9) << c.name;
            }
        }
    }
}

// Every way a receiver says it has no fix makes its epoch say the fix is lost, once, and
// before the epoch's date and time (a window redrawn for the time then already knows); the
// next epoch with a fix gives its position again.
TEST(NmeaReader, AnEpochWithoutAFixSaysTheFixIsLost) {
    const std::string zda = nmeaLine("GPZDA,120000,07,03,1995,,");
    const std::string fix = fullEpoch("120001.00");
    const std::pair<const char*, std::string> cases[] = {
        {"status V", nmeaLine("GPRMC,120000,V,,,,,,,070395,,") + zda},
        {"status V beside a GGA with a fix",
         nmeaLine("GPRMC,120000,V,,,,,,,070395,,") +
             nmeaLine("GPGGA,120000,5128.6740,N,00005.4000,W,1,05,1.3,45.0,M,,,,") + zda},
        {"quality 0", nmeaLine("GPGGA,120000,,,,,0,00,,,M,,M,,") + zda},
        {"mode indicator N",
         nmeaLine("GPRMC,120000,A,5128.6740,N,00005.4000,W,,,070395,,,N") + zda},
        {"GNS without a fix", nmeaLine("GNGNS,120000,,,,,NN,00,,,,,,V") + zda},
    };
    for (const auto& [name, lost] : cases) {
        NmeaRecorder out;
        NmeaReader reader(out);
        feedText(reader, lost + fix);
        EXPECT_EQ(out.lostFixes, std::vector<std::size_t>{0}) << name;
        ASSERT_EQ(out.fixes.size(), 1u) << name;
        EXPECT_EQ(out.fixes[0].dateTime.second, 1) << name;
    }
    NmeaRecorder out;
    NmeaReader reader(out);
    feedText(reader, fix + fullEpoch("120002.00"));
    EXPECT_TRUE(out.lostFixes.empty());
}

// An epoch the port opened in the middle of (its RMC, not its GGA) gives its position without
// an altitude, which the statistics must leave out, not count as 0 m; it teaches the reader
// nothing of what an epoch holds, so the next one keeps its GGA.
TEST(NmeaReader, AnEpochWithoutItsGgaHasNoAltitude) {
    NmeaRecorder out;
    NmeaReader reader(out);
    feedText(reader, nmeaLine("GPRMC,120000,A,5128.6740,N,00005.4000,W,9.72,123.4,070395,,,A") +
                         fullEpoch("120001.00") + fullEpoch("120002.00"));
    ASSERT_EQ(out.fixes.size(), 3u);
    EXPECT_EQ(out.fixes[0].details.present & FIX_HAS_ALTITUDE, 0);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_NE(out.fixes[i].details.present & FIX_HAS_ALTITUDE, 0) << i;
        EXPECT_EQ(double{out.fixes[i].details.altitude}, 45.25) << i;
    }
}

// Line noise that turns a byte into a line end leaves the first piece of a sentence without its
// checksum and its last field cut (an altitude of 4 m for 45). Once the talker has sent
// checksums such a piece is refused and counted, and nothing it carried is taken; a receiver
// that never sends checksums is read whole.
TEST(NmeaReader, CutChecksumsAreRefusedOnALineThatHadThem) {
    const auto rmc = [](const char* time) {
        return std::string("GPRMC,") + time + ",A,5128.6740,N,00005.4000,W,1.5,90.0,070395,,,A";
    };
    const auto gga = [](const char* time) {
        return std::string("GPGGA,") + time + ",5128.6740,N,00005.4000,W,1,05,1.3,45.0,M,47.0,M,,";
    };
    const auto checked = [&](const char* time) {
        return nmeaLine(rmc(time)) + nmeaLine(gga(time));
    };
    const auto unchecked = [](const std::string& body) { return "$" + body + "\r\n"; };
    // The sentence with a line end for the character after the first `after` in it.
    const auto cut = [](const std::string& body, const char* after) {
        std::string line = nmeaLine(body);
        line[line.find(after) + std::string_view(after).size()] = '\n';
        return line;
    };
    struct Case {
        const char* name;
        std::string text;
        std::size_t fixes;
        std::size_t withAltitude;
        std::uint64_t cutChecksum;
    };
    const Case cases[] = {
        // The epochs after the one without a GGA wait for theirs: one lost sentence is not taken
        // for a receiver that has stopped sending it.
        {"GGA cut in its altitude",
         checked("120000") + cut(gga("120001"), ",4") + nmeaLine(rmc("120001")) +
             checked("120002") + checked("120003"),
         4, 3, 1},
        {"RMC cut in its course",
         checked("120000") + cut(rmc("120001"), ",9") + nmeaLine(gga("120001")) + checked("120002"),
         3, 3, 1},
        {"RMC cut in its speed",
         checked("120000") + cut(rmc("120001"), ",1") + nmeaLine(gga("120001")), 2, 2, 1},
        {"a receiver that never sends checksums",
         unchecked(rmc("120000")) + unchecked(gga("120000")) + unchecked(rmc("120001")) +
             unchecked(gga("120001")),
         2, 2, 0},
        {"another talker's checksums",
         nmeaLine("GNGSA,A,3,03,19,27,,,,,,,,,,2.1,1.3,1.6") + unchecked(rmc("120000")) +
             unchecked(gga("120000")),
         1, 1, 0},
    };
    for (const Case& c : cases) {
        NmeaRecorder out;
        NmeaReader reader(out);
        feedText(reader, c.text);
        ASSERT_EQ(out.fixes.size(), c.fixes) << c.name;
        std::size_t withAltitude = 0;
        for (const auto& fix : out.fixes) {
            const FixDetailsRecord& details = fix.details;
            if (details.present & FIX_HAS_ALTITUDE) {
                EXPECT_EQ(double{details.altitude}, 45.0) << c.name;
                ++withAltitude;
            }
            if (details.present & FIX_HAS_HEADING) {
                EXPECT_EQ(double{details.heading}, 90.0) << c.name;
            }
            if (details.present & FIX_HAS_SPEED) {
                EXPECT_NEAR(double{details.speed}, 1.5 * 1852 / 3600, 1e-9) << c.name;
            }
        }
        EXPECT_EQ(withAltitude, c.withAltitude) << c.name;
        EXPECT_EQ(reader.counts().cutChecksum, c.cutChecksum) << c.name;
    }

    // The counts of a line's statistics, each line counted once.
    NmeaRecorder out;
    NmeaReader reader(out);
    std::string wrong = nmeaLine(gga("120001"));
    wrong[wrong.size() - 3] ^= 1;
    feedText(reader, checked("120000") + wrong + cut(gga("120002"), ",4") + "$GPXX\r\n" +
                         nmeaLine("PGRMZ,246,f,3"));
    const NmeaInputCounts& counts = reader.counts();
    EXPECT_EQ(counts.lines, 6u);
    EXPECT_EQ(counts.sentences, 2u);
    EXPECT_EQ(counts.badChecksum, 1u);
    EXPECT_EQ(counts.cutChecksum, 1u);
    EXPECT_EQ(counts.notSentences(), 2u);
}

} // namespace
} // namespace zt
