// zt-log run as users run it: the built tool as a child process on small logs made here, its
// lines, messages and exit statuses; its exports read back by gpsbabel.

#include "link/frame.h"
#include "link/live_reader.h"
#include "link/log_record.h"
#include "link/nmea/nmea_sentence.h"
#include "link/packet_dispatch.h"
#include "plot/plot_settings.h"
#include "plot/position_statistics.h"
#include "tests/support/receiver_frames.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace zt {
namespace {

using test::Bytes;
using test::concat;

using test::ToolRun;
constexpr auto run = test::runTool;
constexpr auto ztLog = test::runZtLog;
constexpr auto lines = test::textLines;

// A log record exactly as the live link logs it: the receiver's frame (every 0x10 doubled,
// the size of a position included) completed by the program's own live reader.
Bytes logRecord(std::uint8_t id, const Bytes& data) {
    // receiverFrame gives the bytes as they travel on the wire; the reader turns them into the
    // form kept in a log, which can differ in length because of the doubling and the filler byte.
    const Bytes wire = test::receiverFrame(id, data);
    LiveReader live;
    RxFrame rx{};
    Bytes record;
    // The bytes are copied inside the callback, where frame.length tells how much of the larger rx
    // buffer belongs to this frame.
    live.take(wire.data(), static_cast<int>(wire.size()), rx, [&](const LiveFrame& frame) {
        record.assign(rx.begin(), rx.begin() + frame.length);
    });
    // An empty record would silently shift the offsets of those after it, so it is reported here,
    // at its cause.
    if (record.empty())
        ADD_FAILURE() << "the live reader took no frame of id " << int{id};
    return record;
}

// Twelve data bytes that dump shows as 1993-01-15 12:30:45 for month 1 and second 45: 0x0F is day
// 15, C9 07 is the year 0x07C9 = 1993 with its low byte first, 0x0C is hour 12 and 0x1E minute 30.
// The month is not checked, which lets exportLog ask for month 13.
Bytes dateData(int month, int second) {
    return {static_cast<std::uint8_t>(month),  0x0F, 0xC9, 0x07, 0x0C, 0x00, 0x1E,
            static_cast<std::uint8_t>(second), 0,    0,    0,    0};
}

// Latitude and longitude in degrees, sent in radians as the receiver sends them.
Bytes positionRecord(double lat, double lon) {
    // The division turns degrees into radians: 60 degrees becomes about 1.0472.
    return logRecord(17, test::positionData(lat / RAD_TO_DEG, lon / RAD_TO_DEG));
}

// Eight channels of seven bytes make the 56 data bytes of packet 26. The first byte is the
// satellite number less one: 0x03 is shown as 4 and 0x0B as 12, while 0xFF wraps round to 0. The
// elevation and signal bytes are shown as they are, so 0x2D is 45 and 0x24 is 36.
Bytes channelData() {
    Bytes data;
    const Bytes tracked = {0x03, 0x2D, 0x00, 0x24, 0x01, 0x08, 0x00};
    const Bytes idle = {0x0B, 0x1E, 0x00, 0x28, 0x00, 0x00, 0x00};
    const Bytes empty = {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    data = concat({tracked, idle});
    // Channels 3 to 8 have no satellite; the two before them are the tracked and the idle one.
    for (int i = 2; i < 8; ++i)
        data = concat({data, empty});
    return data;
}

// Packet 9 with the data 10 00: logged with one filler byte.
const Bytes NINE_WITH_FILLER = {0x10, 0x09, 0x02, 0x10, 0x00, 0xE5, 0xE5, 0x10, 0x03};

// The clean log: records at offsets 0, 18, 41, 103, 112, 135, 147, 165; 188 bytes. Positions
// take 23 bytes: their size, 16, is doubled on the wire and leaves a filler byte.
std::vector<Bytes> cleanRecords() {
    // A record takes six bytes more than its data: 0x10, id and size before it, checksum, 0x10 and
    // 0x03 after it. A date of 12 bytes thus takes 18, and the channels' 56 take 62. Expected
    // offsets and sizes further down rest on this order and these lengths, so a change here must
    // be carried through to them.
    return {logRecord(14, dateData(1, 45)),
            logRecord(17, test::positionData(0.5, -0.1)),
            logRecord(26, channelData()),
            logRecord(9, {0x10, 0x00}),
            logRecord(17, test::positionData(-0.6, 2.0)),
            logRecord(32, {1, 2, 3, 4, 5, 6}),
            logRecord(14, dateData(1, 46)),
            logRecord(17, test::positionData(0.0, 0.0))};
}

// Nothing is put between the records, so a record's offset is the sum of the lengths before it.
Bytes joined(const std::vector<Bytes>& records) {
    Bytes out;
    for (const Bytes& r : records)
        out = concat({out, r});
    return out;
}

// The clean log with two records damaged in the middle: the channel record's id (a bad
// header, skipped as replay skips it, without a number) and a data byte of the second position
// (a bad checksum: it keeps its number).
Bytes damagedLog() {
    std::vector<Bytes> records = cleanRecords();
    // Byte 0 of a record is 0x10 and byte 1 its id. The reader finds no valid header here and goes
    // on to the next record, 62 bytes further.
    records[2][1] = 0x63;
    // Data starts at byte 3, so byte 7 is the fifth byte of the latitude. Its lowest bit is worth
    // 2^-21 radians, about 0.000027 degrees, which is the small change the dump shows. The
    // checksum is left as it was and no longer fits.
    records[4][7] ^= 0x01;
    return joined(records);
}

// The clean log cut off ten bytes into its last record.
Bytes cutLog() {
    Bytes log = joined(cleanRecords());
    // The last record starts at 165, so 175 leaves ten of its 23 bytes.
    log.resize(175);
    return log;
}

// The string is built from a pair of iterators and so keeps zero bytes, which are common in a log.
// The answer is the full path, for use as an argument.
std::string writeLog(const test::TempFolder& dir, const std::string& name, const Bytes& log) {
    return dir.write(name, std::string(log.begin(), log.end()));
}

const std::string HEADER = " record    offset  id  size  checksum  values";
// These are the values of channelData() as the tool prints them, "off" standing after the channels
// whose fifth byte is 0.
const std::string CHANNELS =
    "ch1 sat 4 elev 45 ss 36 stat x08; ch2 sat 12 elev 30 ss 40 stat x00 off; "
    "ch3 sat 0 elev 0 ss 0 stat x00 off; ch4 sat 0 elev 0 ss 0 stat x00 off; "
    "ch5 sat 0 elev 0 ss 0 stat x00 off; ch6 sat 0 elev 0 ss 0 stat x00 off; "
    "ch7 sat 0 elev 0 ss 0 stat x00 off; ch8 sat 0 elev 0 ss 0 stat x00 off";
// 0.5 and -0.1 radians in both forms the tool prints. For the first, 0.647889757 of a degree is
// 38.873385 minutes, and 0.873385 of a minute is 52.40 seconds. The decimal form keeps its sign
// and the other does not, so there the letter alone tells the hemisphere.
const std::string POSITION_1 = "lat 28.647889757 N  28\u00B0 38' 52.40\"  lon -5.729577951 W   "
                               "5\u00B0 43' 46.48\"";
const std::string POSITION_2 = "lat -34.377467708 S  34\u00B0 22' 38.88\"  lon 114.591559026 E "
                               "114\u00B0 35' 29.61\"";
const std::string POSITION_3 = "lat 0.000000000 N   0\u00B0 00' 00.00\"  lon 0.000000000 E   "
                               "0\u00B0 00' 00.00\"";

TEST(ZtLog, DumpListsEveryRecordWithItsDecodedValues) {
    test::TempFolder dir;
    // The expected size column counts data bytes and not the record's length: the position at
    // offset 18 has size 16, yet the next record starts 23 bytes on, at 41.
    const std::string log = writeLog(dir, "CLEAN.LOG", joined(cleanRecords()));
    const ToolRun r = ztLog(dir, {"dump", log});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> expected = {
        HEADER,
        "      1         0  14    12  ok        1993-01-15 12:30:45",
        "      2        18  17    16  ok        " + POSITION_1,
        "      3        41  26    56  ok        " + CHANNELS,
        "      4       103   9     2  ok        data 10 00",
        "      5       112  17    16  ok        " + POSITION_2,
        "      6       135  32     6  ok        data 01 02 03 04 05 06",
        "      7       147  14    12  ok        1993-01-15 12:30:46",
        "      8       165  17    16  ok        " + POSITION_3,
    };
    EXPECT_EQ(lines(r.out), expected);
    // The live link logs packet 9 with the data 10 00 as this record of nine bytes.
    EXPECT_EQ(cleanRecords()[3], NINE_WITH_FILLER);
}

// A log past 2 GiB (here sparse: its records, then a hole) is read like any other: offsets and
// counts are 64-bit, so nothing refuses its size.
TEST(ZtLog, ALogOfMoreThanTwoGibibytesIsRead) {
    test::TempFolder dir;
    const std::string log = writeLog(dir, "BIG.LOG", joined(cleanRecords()));
    // 2^31 + 4096 bytes is past the largest signed 32-bit number, 2147483647. The file grows by
    // zero bytes at its end, behind the records.
    std::filesystem::resize_file(log, (std::uintmax_t{1} << 31) + 4096);
    // With --count 2 the listing ends after the second record, so the zeros at the end do not
    // appear in it.
    const ToolRun r = ztLog(dir, {"dump", log, "--count", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> expected = {
        HEADER,
        "      1         0  14    12  ok        1993-01-15 12:30:45",
        "      2        18  17    16  ok        " + POSITION_1,
    };
    EXPECT_EQ(lines(r.out), expected);
}

// A hole of zero bytes before the records (a sparse file) is one stretch of stray bytes, told
// once; the records after it keep their numbers and offsets.
TEST(ZtLog, AHoleBeforeTheRecordsIsOneStretchOfStrayBytes) {
    // 300 * 2^20 = 314572800 bytes. With the 188 of the records the file has 314572988, and the
    // second record moves from offset 18 to 314572818.
    constexpr std::int64_t HOLE = std::int64_t{300} << 20;
    test::TempFolder dir;
    const Bytes records = joined(cleanRecords());
    const std::string log =
        dir.writeWithHole("HOLE.LOG", "", HOLE, std::string(records.begin(), records.end()));
    const std::string stray = "offset 0 before the first record: stray 314572800 bytes skipped";
    ToolRun r = ztLog(dir, {"check", log});
    // The same stray bytes make check fail with status 1, while dump below shows them and ends
    // with 0.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines(r.err), std::vector<std::string>({"zt-log: " + log + ": " + stray}));
    EXPECT_EQ(lines(r.out).front(), log + ": 8 records in 314572988 bytes, 8 sound");
    // The summary counts stretches and not bytes, hence the 1.
    EXPECT_EQ(lines(r.out).back(), "  stray bytes                               1");

    // --count counts numbered records, so the line for the stray bytes comes on top of the two
    // asked for.
    r = ztLog(dir, {"dump", log, "--count", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> expected = {
        HEADER,
        "      -         0   -     -  damaged   stray 314572800 bytes skipped",
        "      1 314572800  14    12  ok        1993-01-15 12:30:45",
        "      2 314572818  17    16  ok        " + POSITION_1,
    };
    EXPECT_EQ(lines(r.out), expected);
}

// Record numbers are replay's: a bad header takes none (Jump To counts records the same way),
// a bad checksum keeps its own; --from and --count select by those numbers.
TEST(ZtLog, DumpShowsDamageWhereReplaySkipsIt) {
    test::TempFolder dir;
    const std::string damaged = writeLog(dir, "DAMAGED.LOG", damagedLog());
    ToolRun r = ztLog(dir, {"dump", damaged});
    EXPECT_EQ(r.status, 0);
    // The lost channel record was number 3 in the clean log. Without it packet 9 becomes record 3,
    // and those after it each move down by one, while their offsets stay the same.
    const std::vector<std::string> expected = {
        HEADER,
        "      1         0  14    12  ok        1993-01-15 12:30:45",
        "      2        18  17    16  ok        " + POSITION_1,
        "      -        41   -     -  damaged   bad header, 62 bytes skipped",
        "      3       103   9     2  ok        data 10 00",
        // What the damaged bytes decode to: one bit of the latitude flipped.
        "      4       112  17    16  bad       lat -34.377440387 S  34\u00B0 22' 38.78\"  lon "
        "114.591559026 E 114\u00B0 35' 29.61\"",
        "      5       135  32     6  ok        data 01 02 03 04 05 06",
        "      6       147  14    12  ok        1993-01-15 12:30:46",
        "      7       165  17    16  ok        " + POSITION_3,
    };
    EXPECT_EQ(lines(r.out), expected);

    // One option has its value as the next argument and the other after '=', so both forms are
    // tried.
    r = ztLog(dir, {"dump", damaged, "--from", "3", "--count=2"});
    EXPECT_EQ(r.status, 0);
    // The skipped header lies after record 2 and before record 3, and a listing from 3 shows it as
    // well. Indexes 3 to 5 are that line and records 3 and 4.
    EXPECT_EQ(lines(r.out),
              std::vector<std::string>({HEADER, expected[3], expected[4], expected[5]}));

    const std::string cut = writeLog(dir, "CUT.LOG", cutLog());
    // Record 7 is the last whole one. The cut-off rest behind it has no number but is still
    // listed, as it follows the first record asked for.
    r = ztLog(dir, {"dump", cut, "--from", "7"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(lines(r.out),
              std::vector<std::string>(
                  {HEADER, "      7       147  14    12  ok        1993-01-15 12:30:46",
                   "      -       165   -     -  damaged   last record cut off by the end of the "
                   "file after 10 bytes"}));

    r = ztLog(dir, {"dump", cut, "--from", "9"});
    // A starting number past the end is a failure with a message, not an empty listing.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zt-log: " + cut + ": no record 9: the log holds 7 records\n");
}

TEST(ZtLog, CheckReportsEachDamagedRecordAndCountsPerId) {
    // One log with what check must answer: the lines on standard output, and those on standard
    // error without their common beginning, which the loop adds.
    struct Case {
        const char* name;
        Bytes log;
        int status;
        std::vector<std::string> out;
        std::vector<std::string> err; // after "zt-log: FILE: "
    };
    // The lines per id count sound records alone. In DAMAGED.LOG three positions are present but
    // one has a bad checksum, so id 17 shows 2, and the counts add up to 1 + 2 + 2 + 1 = 6 sound
    // of 7 numbered. CUT.LOG shows that a log can have 7 sound records of 7 and still end with
    // status 1. STRAY.LOG has two bytes in front and one behind: 2 + 188 + 1 = 191, with the last
    // at offset 190.
    const Case cases[] = {
        {"CLEAN.LOG",
         joined(cleanRecords()),
         0,
         {"CLEAN.LOG: 8 records in 188 bytes, 8 sound",
          "  id   9  not decoded                       1",
          "  id  14  date and time                     2",
          "  id  17  position                          3",
          "  id  26  channel status                    1",
          "  id  32  not decoded                       1", "CLEAN.LOG: sound"},
         {}},
        {"DAMAGED.LOG",
         damagedLog(),
         1,
         {"DAMAGED.LOG: 7 records in 188 bytes, 6 sound",
          "  id   9  not decoded                       1",
          "  id  14  date and time                     2",
          "  id  17  position                          2",
          "  id  32  not decoded                       1", "DAMAGED.LOG: 2 damaged",
          "  bad checksum                              1",
          "  bad header                                1"},
         {"offset 41 after record 2: bad header, 62 bytes skipped",
          "record 4 at offset 112: bad checksum"}},
        {"CUT.LOG",
         cutLog(),
         1,
         {"CUT.LOG: 7 records in 175 bytes, 7 sound",
          "  id   9  not decoded                       1",
          "  id  14  date and time                     2",
          "  id  17  position                          2",
          "  id  26  channel status                    1",
          "  id  32  not decoded                       1", "CUT.LOG: 1 damaged",
          "  cut-off last record                       1"},
         {"offset 165 after record 7: last record cut off by the end of the file after 10 "
          "bytes"}},
        {"STRAY.LOG",
         concat({{0x55, 0x66}, joined(cleanRecords()), {0x10}}),
         1,
         {"STRAY.LOG: 8 records in 191 bytes, 8 sound",
          "  id   9  not decoded                       1",
          "  id  14  date and time                     2",
          "  id  17  position                          3",
          "  id  26  channel status                    1",
          "  id  32  not decoded                       1", "STRAY.LOG: 2 damaged",
          "  stray bytes                               1",
          "  cut-off last record                       1"},
         {"offset 0 before the first record: stray 2 bytes skipped",
          "offset 190 after record 8: last record cut off by the end of the file after 1 "
          "byte"}},
    };
    for (const Case& c : cases) {
        test::TempFolder dir;
        writeLog(dir, c.name, c.log);
        // The tool repeats the file name as it was given, so a bare name in the current directory
        // keeps the expected texts free of the folder's random path. The guard is declared after
        // dir and so is destroyed first: the old directory is back before the folder is removed.
        test::InFolder here(dir.path());
        const ToolRun r = ztLog(dir, {"check", c.name});
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(lines(r.out), c.out) << c.name;
        std::vector<std::string> err;
        // Messages name the program and the file first, in the order in which the damage stands in
        // the log.
        for (const std::string& e : c.err)
            err.push_back("zt-log: " + std::string(c.name) + ": " + e);
        EXPECT_EQ(lines(r.err), err) << c.name;
    }
}

// A receiver other than the native one logs each position after a record of its details
// (id 113): dump decodes it, and check counts it by the same name.
TEST(ZtLog, CheckNamesTheFixDetailsThatDumpDecodes) {
    FixDetailsRecord details;
    details.altitude = 45.25;
    details.speed = 5;
    details.heading = 123.4;
    details.hdop = 1.3;
    details.fixQuality = 1;
    details.satellitesUsed = 7;
    details.present =
        FIX_HAS_ALTITUDE | FIX_HAS_SPEED | FIX_HAS_HEADING | FIX_HAS_HDOP | FIX_HAS_SATELLITES;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&details);
    test::TempFolder dir;
    writeLog(dir, "NMEA.LOG",
             concat({test::plainFrame(FIX_DETAILS_ID, Bytes(bytes, bytes + sizeof details)),
                     logRecord(17, test::positionData(0.5, -0.1))}));
    test::InFolder here(dir.path());

    const ToolRun dump = ztLog(dir, {"dump", "NMEA.LOG"});
    EXPECT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(lines(dump.out),
              (std::vector<std::string>{
                  HEADER,
                  "      1         0 113    35  ok        alt 45.250 m  speed 5.000 m/s  "
                  "heading 123.40  hdop 1.30  sats 7  quality 1",
                  "      2        41  17    16  ok        " + POSITION_1}));
    const ToolRun check = ztLog(dir, {"check", "NMEA.LOG"});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(lines(check.out),
              (std::vector<std::string>{"NMEA.LOG: 2 records in 64 bytes, 2 sound",
                                        "  id  17  position                          1",
                                        "  id 113  fix details                       1",
                                        "NMEA.LOG: sound"}));
}

// An NMEA receiver's raw input, kept beside its log, is checked as the live link reads the line:
// its sentences counted, those refused for a bad checksum or a checksum cut off by line noise
// told, alone (status 1 when any was refused) and after the log beside it (whose own status
// stands). A receiver that never sends checksums has nothing refused.
TEST(ZtLog, CheckCountsTheSentencesARawInputRefused) {
    const std::string gga = "GPGGA,120001,5128.6740,N,00005.4000,W,1,05,1.3,45.0,M,47.0,M,,";
    std::string cutByNoise = nmeaLine(gga);
    cutByNoise[cutByNoise.find(",45.0") + 2] = '\n';
    std::string wrongChecksum = nmeaLine(gga);
    wrongChecksum[wrongChecksum.size() - 3] ^= 1;
    test::TempFolder dir;
    dir.write("ZT.nmea",
              nmeaLine("GPRMC,120000,A,5128.6740,N,00005.4000,W,1.5,90.0,070395,,,A") +
                  nmeaLine("GPGGA,120000,5128.6740,N,00005.4000,W,1,05,1.3,45.0,M,47.0,M,,") +
                  cutByNoise + wrongChecksum + nmeaLine("PGRMZ,246,f,3"));
    writeLog(dir, "ZT.LOG", joined(cleanRecords()));
    dir.write("PLAIN.nmea", "$" + gga + "\r\n$" + gga + "\r\n");
    test::InFolder here(dir.path());
    const std::vector<std::string> rawInput = {
        "ZT.nmea: 5 NMEA lines, 2 sentences taken",
        "  bad checksum                              1",
        "  checksum cut off                          1",
        "  not a sentence                            1",
        "  lines skipped                             1", // the tail the noise cut off
        "ZT.nmea: 2 sentences refused",
    };

    ToolRun r = ztLog(dir, {"check", "ZT.nmea"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(lines(r.out), rawInput);

    r = ztLog(dir, {"check", "ZT.LOG"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = lines(r.out);
    ASSERT_GT(out.size(), rawInput.size());
    EXPECT_EQ(out[out.size() - rawInput.size() - 1], "ZT.LOG: sound");
    EXPECT_EQ(std::vector<std::string>(out.end() - static_cast<long>(rawInput.size()), out.end()),
              rawInput);

    r = ztLog(dir, {"check", "PLAIN.nmea"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{"PLAIN.nmea: 2 NMEA lines, 2 sentences taken",
                                                      "PLAIN.nmea: sound"}));
}

// Four fixes about 60 N 10 E: 10 m north, 10 m south, 20 m east and 30 m west on the ground
// (records 2, 3, 5, 6); record 4, a position far away with a bad checksum, is left out.
std::vector<Bytes> statsRecords() {
    // A degree of longitude shrinks with the cosine of the latitude. At 60 degrees the cosine is
    // 0.5, so the same distance on the ground takes twice as many degrees as it does along a
    // meridian.
    const double east = METRES_PER_DEGREE * std::cos(60 * DEG_TO_RAD);
    Bytes far = positionRecord(10, 20);
    // Byte 5 is a data byte, and the checksum is not corrected. If this position at 10 N 20 E were
    // counted, the mean would move by many degrees, so its loss cannot go unnoticed.
    far[5] ^= 0x01;
    return {logRecord(14, dateData(1, 45)),
            positionRecord(60 + 10 / METRES_PER_DEGREE, 10),
            positionRecord(60 - 10 / METRES_PER_DEGREE, 10),
            far,
            positionRecord(60, 10 + 20 / east),
            positionRecord(60, 10 - 30 / east)};
}

TEST(ZtLog, StatsGiveTheStripsStandardDeviationsAndAccuracy) {
    test::TempFolder dir;
    const std::string log = writeLog(dir, "STATS.LOG", joined(statsRecords()));
    const std::vector<std::string> common = {
        "positions           4",
        "mean latitude       60.000000000  N  60\u00B0 00' 00.00\"",
        "mean longitude      9.999955084  E   9\u00B0 59' 59.83\"",
        "mean altitude       0.00 m",
        "sd latitude         7.07 m",
        "sd longitude        17.85 m", // on the ground: 60 degrees north halves it
        "sd altitude         0.00 m",
    };
    // About the mean (2.5 m west of 10 E): 10.31 m twice, 22.5 m and 27.5 m; the median is
    // halfway between the middle two, the 95th percentile 0.85 of the way from the third to the
    // fourth, and 2DRMS twice the root of (2 x 106.25 + 506.25 + 756.25) / 4.
    const std::vector<std::string> spread = {
        "deviations from     mean, on the ground", "CEP 50%             16.40 m",
        "CEP 95%             26.75 m", "2DRMS               38.41 m",
        "largest deviation   27.50 m at record 6"};
    std::vector<std::string> fromMean = common;
    fromMean.insert(fromMean.end(), spread.begin(), spread.end());
    std::vector<std::string> fromTruth = common;
    for (const char* line : {"truth latitude      60.000000000  N  60\u00B0 00' 00.00\"",
                             "truth longitude     10.000000000  E  10\u00B0 00' 00.00\"",
                             "truth altitude      100.00 m",
                             "mean from truth     -2.50 m east, 0.00 m north, -100.00 m up"})
        fromTruth.push_back(line);
    fromTruth.insert(fromTruth.end(), spread.begin(), spread.end());
    const std::string warning = "zt-log: " + log +
                                ": 1 damaged records left out, as replay leaves them out (zt-log "
                                "check lists them)\n";

    ToolRun r = ztLog(dir, {"stats", log});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(lines(r.out), fromMean);
    EXPECT_EQ(r.err, warning);
    for (const std::vector<std::string>& truth :
         {std::vector<std::string>{"60", "10", "100"},
          std::vector<std::string>{"N60 00 00", "e10", "100.0"}}) {
        std::vector<std::string> args = {"stats", log, "--truth"};
        args.insert(args.end(), truth.begin(), truth.end());
        r = ztLog(dir, args);
        EXPECT_EQ(r.status, 0) << truth[0];
        EXPECT_EQ(lines(r.out), fromTruth) << truth[0];
    }

    // The standard deviations are the strip's own, to the hundredth it shows.
    PositionStatistics strip;
    strip.statMode = STAT_STD_DEVS;
    PacketDispatch dispatch;
    RxFrame frame{};
    const std::vector<Bytes> records = statsRecords();
    for (int fix : {1, 2, 4, 5}) {
        std::copy(records[fix].begin(), records[fix].end(), frame.begin());
        dispatch.dispatchPacket(17, frame);
        const PositionRecord& p = dispatch.positionRecord();
        accumulate(strip, p.lat, p.lon, p.alt);
    }
    const auto texts = refreshStatistics(strip, 5, 100);
    auto shown = [](const std::string& text) { return text.substr(text.find_first_not_of(' ')); };
    EXPECT_EQ(fromMean[4], "sd latitude         " + shown(texts[STAT_LAT].text) + " m");
    EXPECT_EQ(fromMean[5], "sd longitude        " + shown(texts[STAT_LON].text) + " m");
}

// A fix details record as an NMEA receiver's session logs it before its position.
Bytes detailsRecord(std::uint8_t present, double altitude = 0.0) {
    FixDetailsRecord details;
    details.present = present;
    details.altitude = altitude;
    RxFrame rx{};
    const int length = buildLogRecord(
        FIX_DETAILS_ID, reinterpret_cast<const std::uint8_t*>(&details), sizeof details, rx);
    return Bytes(rx.begin(), rx.begin() + length);
}

// An NMEA session whose first epoch had no GGA: that position counts for the latitude and
// longitude, not for the altitudes, which keep a count of their own; the word of a lost fix
// is no position, and the dump says what it is.
TEST(ZtLog, StatsLeaveAPositionWithoutAnAltitudeOutOfTheAltitudes) {
    test::TempFolder dir;
    const std::string log = writeLog(
        dir, "NMEA.LOG",
        joined({detailsRecord(FIX_HAS_SPEED), positionRecord(60.0, 10.0), detailsRecord(FIX_NONE),
                detailsRecord(FIX_HAS_ALTITUDE, 45.04), positionRecord(60.0, 10.0),
                detailsRecord(FIX_HAS_ALTITUDE, 44.96), positionRecord(60.0, 10.0)}));
    const ToolRun r = ztLog(dir, {"stats", log});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = lines(r.out);
    ASSERT_GE(out.size(), 8u);
    EXPECT_EQ(out[0], "positions           3");
    EXPECT_EQ(out[1], "altitudes           2");
    EXPECT_EQ(out[4], "mean altitude       45.00 m");
    EXPECT_EQ(out[7], "sd altitude         0.04 m");
    const ToolRun dump = ztLog(dir, {"dump", log});
    EXPECT_NE(dump.out.find("no fix  quality 0"), std::string::npos) << dump.out;
}

TEST(ZtLog, StatsWithoutPositionsIsAProblem) {
    test::TempFolder dir;
    const std::string log = writeLog(dir, "NONE.LOG", logRecord(14, dateData(1, 45)));
    const ToolRun r = ztLog(dir, {"stats", log});
    // With no fix there is no mean to give, so the status is 1 and standard output stays empty.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zt-log: " + log + ": no position records\n");
}

// A position off the globe (a latitude doubled by one exponent bit) is left out as replay
// leaves it out, and the dump says why.
TEST(ZtLog, PositionsOffTheGlobeAreLeftOut) {
    test::TempFolder dir;
    // These records are whole and have correct checksums; just their values are out of range, a
    // latitude above 90 in the second and a longitude above 180 in the third.
    const std::string log =
        writeLog(dir, "OFF.LOG",
                 joined({positionRecord(51.5, -0.1), positionRecord(102.955, -0.1),
                         positionRecord(51.5, 200.0)}));
    const ToolRun stats = ztLog(dir, {"stats", log});
    EXPECT_EQ(stats.status, 0);
    EXPECT_EQ(lines(stats.out)[0], "positions           1");
    // One fix is left, and its deviation from its own mean is zero.
    EXPECT_EQ(lines(stats.out)[4], "sd latitude         0.00 m");
    const ToolRun dump = ztLog(dir, {"dump", log});
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(lines(dump.out).size(), 4U); // a heading and three records
    for (int record : {2, 3})
        EXPECT_NE(lines(dump.out)[record].find("position off the globe, not shown"),
                  std::string::npos)
            << lines(dump.out)[record];
}

// Two positions before any date and time, two after one, one after a record that holds no
// real date (month 13), one after a second date and time: 6 points, 3 with times.
struct ExpectedPoint {
    double lat;
    double lon;
    std::string date; // gpsbabel's "1993/01/15", or empty
    std::string time; // "12:30:45"
};

// Degrees, in the order in which exportLog() writes them. The last longitude is a ten-millionth of
// a degree short of -180: six decimals round it to -180.000000, and nine keep it apart.
const std::vector<std::pair<double, double>> TRACK = {{51.4779, -0.0015},   {51.47791, -0.00151},
                                                      {51.478, -0.0016},    {51.4781, -0.0017},
                                                      {-33.8568, 151.2153}, {0.5, -179.9999999}};

Bytes exportLog() {
    std::vector<Bytes> records;
    // Takes an index into TRACK and appends that point, so the calls below show the order of
    // positions and dates in the log.
    auto position = [&](int i) {
        records.push_back(logRecord(
            17, test::positionData(TRACK[i].first / RAD_TO_DEG, TRACK[i].second / RAD_TO_DEG)));
    };
    position(0);
    position(1);
    records.push_back(logRecord(14, dateData(1, 45)));
    position(2);
    position(3);
    // A date that cannot be real also ends the validity of the one before it: point 4 gets no time
    // instead of 12:30:45.
    records.push_back(logRecord(14, dateData(13, 50)));
    position(4);
    records.push_back(logRecord(14, dateData(1, 46)));
    position(5);
    return joined(records);
}

// The points as the log holds them: the radians converted as the program converts them.
std::vector<ExpectedPoint> expectedPoints() {
    // One entry for each point of TRACK, in step with the dates that exportLog() puts between
    // them.
    const char* times[] = {"", "", "12:30:45", "12:30:45", "", "12:30:46"};
    std::vector<ExpectedPoint> points;
    for (int i = 0; i < 6; ++i) {
        // The two operations do not cancel out exactly in floating point. Doing both gives the
        // double that the program gets from the radians in the log.
        const double lat = TRACK[i].first / RAD_TO_DEG * RAD_TO_DEG;
        const double lon = TRACK[i].second / RAD_TO_DEG * RAD_TO_DEG;
        // The first character of an empty string is its terminating zero, so a point without a
        // time gets no date either.
        points.push_back({lat, lon, *times[i] ? "1993/01/15" : "", times[i]});
    }
    return points;
}

// gpsbabel's unicsv output: "No,Latitude,Longitude[,Altitude],Date,Time", six decimals.
std::vector<ExpectedPoint> readUnicsv(const std::string& text) {
    std::vector<std::string> rows = lines(text);
    std::vector<ExpectedPoint> points;
    if (rows.empty())
        return points;
    // Values are looked up by column name, because gpsbabel leaves out columns that it has no data
    // for and the positions of the others then change.
    std::vector<std::string> header;
    std::istringstream names(rows[0]);
    for (std::string name; std::getline(names, name, ',');)
        header.push_back(name);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        std::map<std::string, std::string> field;
        // getline drops an empty field after the last comma. The added comma keeps it: "1,2," is
        // read as 1, 2 and an empty value.
        std::istringstream values(rows[i] + ",");
        std::size_t k = 0;
        // The second condition ends the row at the last named column, so header[k] stays within
        // its bounds.
        for (std::string value; std::getline(values, value, ',') && k < header.size(); ++k)
            field[header[k]] = value;
        // A column that is absent reads as an empty string through operator[], which is what a
        // point without a time expects. An absent or empty coordinate makes stod throw, and the
        // test fails.
        points.push_back({std::stod(field["Latitude"]), std::stod(field["Longitude"]),
                          field["Date"], field["Time"]});
    }
    return points;
}

// The lat and lon attributes of every trkpt of a GPX file, as written.
std::vector<std::pair<double, double>> readGpxPoints(const std::string& text) {
    std::vector<std::pair<double, double>> points;
    // The pattern itself contains )" and would end a plain raw string there, so the literal has
    // the delimiter re.
    const std::regex point(R"re(<trkpt lat="([-0-9.]+)" lon="([-0-9.]+)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), point);
         it != std::sregex_iterator(); ++it)
        points.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    return points;
}

void expectPoints(const std::vector<ExpectedPoint>& got, const std::vector<ExpectedPoint>& want,
                  double precision, const std::string& what) {
    // A fatal assertion leaves this function at once, so the loop does not index past the shorter
    // vector. The calling test goes on; what tells its several comparisons apart.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].lat, want[i].lat, precision) << what << " point " << i;
        EXPECT_NEAR(got[i].lon, want[i].lon, precision) << what << " point " << i;
        EXPECT_EQ(got[i].date, want[i].date) << what << " point " << i;
        EXPECT_EQ(got[i].time, want[i].time) << what << " point " << i;
    }
}

// Half the last decimal written, and a little for the conversions to and from text.
constexpr double SIX_DECIMALS = 0.5e-6 + 1e-12;
// For gpsbabel's GPX output, which is read back more finely than unicsv's.
constexpr double NINE_DECIMALS = 0.5e-9 + 1e-12;

TEST(ZtLog, ExportsAreReadBackByGpsbabel) {
    test::TempFolder dir;
    const std::string log = writeLog(dir, "TRACK.LOG", exportLog());
    const std::vector<ExpectedPoint> all = expectedPoints();
    // Asked first, so that a machine without gpsbabel gets one clear message and not a row of
    // failed conversions.
    ASSERT_EQ(run(dir, {"gpsbabel", "-V"}).status, 0)
        << "gpsbabel is missing: tools/install-deps.sh --tests installs it";

    // GPX: one track of every point, times where the log gives them.
    const std::string gpx = dir.file("track.gpx");
    ToolRun r = ztLog(dir, {"export", log, "--format", "gpx", "-o", gpx});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // -t asks for tracks, and "-F -" sends the result to standard output, where run() collects it.
    r = run(dir, {"gpsbabel", "-t", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    expectPoints(readUnicsv(r.out), all, SIX_DECIMALS, "GPX via unicsv");
    // unicsv carries the times but few decimals. A second pass, from GPX to GPX, checks the
    // coordinates closely.
    r = run(dir, {"gpsbabel", "-t", "-i", "gpx", "-f", gpx, "-o", "gpx", "-F", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto precise = readGpxPoints(r.out);
    ASSERT_EQ(precise.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_NEAR(precise[i].first, all[i].lat, NINE_DECIMALS) << i;
        EXPECT_NEAR(precise[i].second, all[i].lon, NINE_DECIMALS) << i;
    }

    // KML: the points with times as tracks, the two before the first time as a line, the lone
    // point after the bad date as a point of its own.
    const std::string kml = dir.file("track.kml");
    r = ztLog(dir, {"export", log, "--format=kml", "--output", kml});
    ASSERT_EQ(r.status, 0) << r.err;
    r = run(dir, {"gpsbabel", "-t", "-i", "kml", "-f", kml, "-o", "unicsv", "-F", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Point 4 is absent from the tracks and is looked for among the waypoints (-w) below.
    expectPoints(readUnicsv(r.out), {all[0], all[1], all[2], all[3], all[5]}, SIX_DECIMALS,
                 "KML tracks via unicsv");
    r = run(dir, {"gpsbabel", "-w", "-i", "kml", "-f", kml, "-o", "unicsv", "-F", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    expectPoints(readUnicsv(r.out), {all[4]}, SIX_DECIMALS, "KML points via unicsv");
    r = run(dir, {"gpsbabel", "-t", "-i", "kml", "-f", kml, "-o", "gpx", "-F", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto preciseKml = readGpxPoints(r.out);
    ASSERT_EQ(preciseKml.size(), 5u);
    // Index 4 in the tracks is point 5 of the log, since point 4 is not among them. It is the one
    // next to -180 degrees.
    EXPECT_NEAR(preciseKml[4].first, all[5].lat, NINE_DECIMALS);
    EXPECT_NEAR(preciseKml[4].second, all[5].lon, NINE_DECIMALS);

    // CSV, to standard output.
    r = ztLog(dir, {"export", log, "--format", "csv"});
    EXPECT_EQ(r.status, 0);
    // The first column holds the record numbers of the log. 3, 6 and 8 are missing because those
    // are the date records, and the time column stays empty where no valid date came before.
    EXPECT_EQ(lines(r.out), std::vector<std::string>({
                                "record,time,latitude,longitude",
                                "1,,51.477900000,-0.001500000",
                                "2,,51.477910000,-0.001510000",
                                "4,1993-01-15T12:30:45Z,51.478000000,-0.001600000",
                                "5,1993-01-15T12:30:45Z,51.478100000,-0.001700000",
                                "7,,-33.856800000,151.215300000",
                                "9,1993-01-15T12:30:46Z,0.500000000,-179.999999900",
                            }));
}

// A simulator log: every sound position becomes a point, each with the time before it.
TEST(ZtLog, SimulatorLogChecksSoundAndExportsEveryPosition) {
    test::TempFolder dir;
    const std::string log = dir.file("SIM.LOG");
    // --start is in seconds since 1970, and a fixed value makes the times in the log the same on
    // each run.
    ASSERT_EQ(
        run(dir, {ZT_BIN_DIR "/zt-sim", "--write-log=" + log, "--records=600", "--start=725000000"})
            .status,
        0);
    ToolRun r = ztLog(dir, {"check", log});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string out = r.out;
    std::smatch positions;
    // The number of positions is taken from check's own summary, and stats and the export must
    // then agree with it.
    ASSERT_TRUE(std::regex_search(out, positions, std::regex(R"(id  17  position +(\d+))")));
    const int count = std::stoi(positions[1]);
    // Guards against a log with hardly a position in it, for which the comparisons below would
    // prove little.
    EXPECT_GT(count, 150);

    r = ztLog(dir, {"stats", log});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(lines(r.out)[0], "positions           " + std::to_string(count));

    const std::string gpx = dir.file("sim.gpx");
    ASSERT_EQ(ztLog(dir, {"export", log, "--format", "gpx", "-o", gpx}).status, 0);
    r = run(dir, {"gpsbabel", "-t", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "-"});
    const std::vector<ExpectedPoint> points = readUnicsv(r.out);
    ASSERT_EQ(points.size(), static_cast<std::size_t>(count));
    // 725000000 seconds are 8391 days and 17600 seconds, which is 1992-12-22 at 04:53:20. The
    // first position therefore already has a date before it.
    EXPECT_EQ(points.front().date + " " + points.front().time, "1992/12/22 04:53:20");
    for (const ExpectedPoint& p : points) {
        // A thousandth of a degree of latitude is about 111 m, enough for the simulated scatter
        // round the fixed point.
        EXPECT_NEAR(p.lat, 51.4779, 0.001);
        EXPECT_NEAR(p.lon, -0.0015, 0.001);
    }
}

TEST(ZtLog, AnExportNeverReplacesTheLogOrLeavesHalfAFile) {
    test::TempFolder dir;
    const std::string log = writeLog(dir, "KEEP.LOG", joined(cleanRecords()));
    // The output path is the log's own. The refusal has to come before the file is opened for
    // writing, since that would already empty it.
    ToolRun r = ztLog(dir, {"export", log, "--format", "gpx", "-o", log});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zt-log: " + log + ": the export would overwrite the log itself\n");
    const Bytes kept = joined(cleanRecords());
    EXPECT_EQ(dir.read("KEEP.LOG"), std::string(kept.begin(), kept.end()));

    // file() just puts the path together and creates no folder, so the export has nowhere to go.
    const std::string nowhere = dir.file("no/such/folder/track.gpx");
    r = ztLog(dir, {"export", log, "--format", "gpx", "-o", nowhere});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zt-log: " + nowhere + ": cannot create: No such file or directory\n");

    // A file that cannot be read, and a folder that opens but cannot be read.
    const std::string missing = dir.file("MISSING.LOG");
    r = ztLog(dir, {"check", missing});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zt-log: " + missing + ": cannot open: No such file or directory\n");
    // On Linux a folder can be opened for reading and fails at the first read, so the message
    // differs from that of a missing file and gives an offset.
    r = ztLog(dir, {"dump", dir.path().string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "zt-log: " + dir.path().string() + ": cannot read at offset 0: Is a directory\n");

    // Only the completed export appears, as an ordinary file.
    const std::string good = dir.file("track.gpx");
    ASSERT_EQ(ztLog(dir, {"export", log, "--format", "gpx", "-o", good}).status, 0);
    // A working file left by this export or by the refused ones above would raise the count. The
    // entries of the top level alone are counted.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              4); // KEEP.LOG, track.gpx, stdout.txt, stderr.txt
}

TEST(ZtLog, BadCommandLinesExitWithStatusTwoAndHelpWithZero) {
    test::TempFolder dir;
    const std::string log = writeLog(dir, "CLEAN.LOG", joined(cleanRecords()));
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The log named in these lines exists and is sound, so the status of 2 comes from the
    // arguments and not from the file. An empty message stands for the call without arguments,
    // which prints the usage text instead. "N10" is well formed but names a latitude where a
    // longitude belongs, and 0 is refused because record numbers start at 1.
    const Case cases[] = {
        {{}, ""},
        {{"frobnicate", log}, "zt-log: no command \"frobnicate\" (try zt-log --help)\n"},
        {{"dump"}, "zt-log dump: no log file named (try zt-log dump --help)\n"},
        {{"dump", log, log},
         "zt-log dump: one log file at a time, not \"" + log + "\" (try zt-log dump --help)\n"},
        {{"dump", log, "--from", "0"},
         "zt-log dump: --from needs a record number of 1 or more (try zt-log dump --help)\n"},
        {{"dump", log, "--count", "x"},
         "zt-log dump: --count needs a number of 1 or more (try zt-log dump --help)\n"},
        {{"dump", log, "--from"}, "zt-log dump: --from needs 1 value (try zt-log dump --help)\n"},
        {{"check", log, "--verbose"},
         "zt-log check: unknown option --verbose (try zt-log check --help)\n"},
        {{"stats", log, "--truth", "60", "10"},
         "zt-log stats: --truth needs 3 values (try zt-log stats --help)\n"},
        {{"stats", log, "--truth", "91", "10", "0"},
         "zt-log stats: --truth: \"91\" is no latitude (-90 to 90, or N/S DMS) (try zt-log "
         "stats --help)\n"},
        {{"stats", log, "--truth", "60", "N10", "0"},
         "zt-log stats: --truth: \"N10\" is no longitude (-180 to 180, or E/W DMS) (try zt-log "
         "stats --help)\n"},
        {{"export", log},
         "zt-log export: --format gpx, csv or kml is needed (try zt-log export "
         "--help)\n"},
        {{"export", log, "--format", "shp"},
         "zt-log export: no format \"shp\": gpx, csv or kml (try zt-log export --help)\n"},
        {{"export", log, "--format", "gpx", "--format", "kml"},
         "zt-log export: --format given twice (try zt-log export --help)\n"},
    };
    for (const Case& c : cases) {
        const ToolRun r = ztLog(dir, c.args);
        const std::string what = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(r.status, 2) << what;
        // Mistakes are told on standard error alone, so a command whose output goes to a file or a
        // pipe puts nothing into it.
        EXPECT_EQ(r.out, "") << what;
        if (!c.err.empty())
            EXPECT_EQ(r.err, c.err) << what;
        else
            EXPECT_EQ(r.err.rfind("Usage: zt-log COMMAND", 0), 0u) << r.err;
    }
    // Help that was asked for goes to standard output with status 0, unlike the usage text after a
    // mistake. rfind with position 0 compares the beginning of the text and nothing further.
    for (const char* command : {"dump", "check", "stats", "export"}) {
        const ToolRun r = ztLog(dir, {command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_EQ(r.out.rfind("Usage: zt-log " + std::string(command) + " FILE", 0), 0u) << r.out;
    }
    const ToolRun r = ztLog(dir, {"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: zt-log COMMAND", 0), 0u);
}

} // namespace
} // namespace zt
