#include "link/nmea/nmea_reader.h"
#include "tests/support/nmea_recorder.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

using test::feedText;
using test::NmeaRecorder;

// One epoch of a receiver that sends the whole set, GPS and GLONASS satellites in view.
std::string fullEpoch(const std::string& time, const std::string& lat = "5128.6740") {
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

    ASSERT_EQ(out.fixes.size(), 1u);
    const PositionRecord& position = out.fixes[0].position;
    EXPECT_EQ(position.valid, 1);
    EXPECT_NEAR(double{position.lat}, 51.0 + 28.674 / 60.0, 1e-12);
    EXPECT_NEAR(double{position.lon}, -0.09, 1e-12);
    EXPECT_EQ(double{position.alt}, 45.25);
    EXPECT_EQ(position.speed, 5); // 18 km/h from VTG, the last word of the epoch
    EXPECT_EQ(position.heading, 123);

    const FixDetailsRecord& details = out.fixes[0].details;
    EXPECT_EQ(double{details.altitude}, 45.25);
    EXPECT_DOUBLE_EQ(double{details.speed}, 5.0);
    EXPECT_DOUBLE_EQ(double{details.heading}, 123.4);
    EXPECT_DOUBLE_EQ(double{details.hdop}, 1.3);
    EXPECT_EQ(details.fixQuality, 1);
    EXPECT_EQ(details.satellitesUsed, 5);
    EXPECT_EQ(details.present, FIX_HAS_ALTITUDE | FIX_HAS_SPEED | FIX_HAS_HEADING | FIX_HAS_HDOP |
                                   FIX_HAS_SATELLITES);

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
    const Expected expected[8] = {
        {88, 26, 24, 1, 0x07}, {27, 22, 19, 1, 0x07}, {19, 18, 24, 1, 0x07}, {3, 16, 27, 1, 0x07},
        {87, 14, 19, 1, 0x07}, {7, 44, 59, 0, 0x06},  {10, 30, 19, 0, 0x06}, {8, 0, 88, 0, 0x04},
    };
    for (int i = 0; i < 8; ++i) {
        const ChannelEntry& entry = out.channels[0].channels[static_cast<std::size_t>(i)];
        EXPECT_EQ(entry.satellite + 1, expected[i].sv) << "channel " << i;
        EXPECT_EQ(entry.signal, expected[i].signal) << "channel " << i;
        EXPECT_EQ(entry.elevation, expected[i].elevation) << "channel " << i;
        EXPECT_EQ(entry.tracked, expected[i].tracked) << "channel " << i;
        EXPECT_EQ(entry.status, expected[i].status) << "channel " << i;
    }

    // Fewer satellites than channels: the rest stand empty.
    NmeaRecorder few;
    NmeaReader fewReader(few);
    feedText(fewReader,
             nmeaLine("GAGSV,1,1,01,05,40,260,33") + nmeaLine("GAGGA,120000,,,,,0,,,,,,,,"));
    ASSERT_EQ(few.channels.size(), 1u);
    EXPECT_EQ(few.channels[0].channels[0].satellite, 4);
    EXPECT_EQ(few.channels[0].channels[1].satellite, NO_SATELLITE);
}

// One position per epoch, handed on as soon as the epoch holds every kind of sentence the one
// before held, without waiting for the next epoch to begin.
TEST(NmeaReader, OnePositionPerEpochAndNoneLate) {
    NmeaRecorder out;
    NmeaReader reader(out);
    const std::string first = fullEpoch("140509.00");
    const std::string second = fullEpoch("140510.00", "5128.6750");
    reader.feed(reinterpret_cast<const std::uint8_t*>(first.data()), first.size());
    reader.feed(reinterpret_cast<const std::uint8_t*>(second.data()), second.size());
    ASSERT_EQ(out.fixes.size(), 2u);
    EXPECT_NEAR(double{out.fixes[1].position.lat}, 51.0 + 28.675 / 60.0, 1e-12);
    EXPECT_EQ(out.fixes[1].dateTime.second, 10);
    reader.flush();
    EXPECT_EQ(out.fixes.size(), 2u);
    EXPECT_EQ(out.dateTimes.size(), 2u);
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
// an altitude, which the statistics must leave out, not count as 0 m. (The reader, taught by
// that epoch, hands the next one on at its RMC too; the one after that holds its GGA again.)
TEST(NmeaReader, AnEpochWithoutItsGgaHasNoAltitude) {
    NmeaRecorder out;
    NmeaReader reader(out);
    feedText(reader, nmeaLine("GPRMC,120000,A,5128.6740,N,00005.4000,W,9.72,123.4,070395,,,A") +
                         fullEpoch("120001.00") + fullEpoch("120002.00"));
    ASSERT_EQ(out.fixes.size(), 3u);
    EXPECT_EQ(out.fixes[0].details.present & FIX_HAS_ALTITUDE, 0);
    EXPECT_NE(out.fixes[2].details.present & FIX_HAS_ALTITUDE, 0);
    EXPECT_EQ(double{out.fixes[2].details.altitude}, 45.25);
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
        // The epoch after the one without a GGA is handed on at its RMC (as after a port opened
        // in mid-epoch), the one after that whole again.
        {"GGA cut in its altitude",
         checked("120000") + cut(gga("120001"), ",4") + nmeaLine(rmc("120001")) +
             checked("120002") + checked("120003"),
         4, 2, 1},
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
