#include "common/geodesy.h"
#include "platform/serial/serial_status.h"
#include "tests/link/link_harness.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zt {
namespace {

using test::Bytes;
using test::concat;
using test::plainFrame;

const Bytes DATE = {0x01, 0x0F, 0xC9, 0x07, 0x0C, 0x00, 0x1E, 0x2D, 0, 0, 0, 0};

Bytes channels(std::uint8_t fill) {
    return Bytes(56, fill);
}

// A replay on a log file in the harness's folder, with the link's clock in the test's hand.
struct ReplayFixture : ::testing::Test {
    test::LinkHarness h{"/nonexistent/tty", true};

    void writeLog(const Bytes& bytes) {
        h.folder.write("ZT.LOG", std::string(bytes.begin(), bytes.end()));
    }
    // The records, a hole of zero bytes (a sparse stretch of the file), then DLE ETX, which ends
    // the damaged header the zeros make, and the records after it.
    void writeLogWithHole(const Bytes& before, std::int64_t hole, const Bytes& after) {
        const Bytes end = concat({{DLE, ETX}, after});
        h.folder.writeWithHole("ZT.LOG", {before.begin(), before.end()},
                               static_cast<std::uintmax_t>(hole), {end.begin(), end.end()});
    }
    void idleAt(std::int64_t ms, int passes = 1) {
        h.clock.set(ms);
        for (int i = 0; i < passes; ++i)
            h.ui.idle();
    }
};

// The first channel packet shows at once after Go, the next 333 ms later at the default speed.
TEST_F(ReplayFixture, GoShowsTheFirstRecordAtOnceThenPacesByTheThrottle) {
    writeLog(
        concat({plainFrame(26, channels(1)), plainFrame(14, DATE), plainFrame(26, channels(2))}));
    h.control.goCommand();
    EXPECT_EQ(h.menu.controlItems(), "-S--");
    idleAt(0);
    EXPECT_EQ(h.announced, std::vector<int>({26}));
    EXPECT_EQ(h.ui.nextTimer(), 333); // the toolkit may wait for input until the next record is due
    idleAt(332, 5);
    EXPECT_EQ(h.announced.size(), 1u);
    idleAt(333);
    EXPECT_EQ(h.announced, std::vector<int>({26, 14}));
    EXPECT_EQ(h.dispatch.dateTimeRecord().year, 1993);
    EXPECT_EQ(h.control.getThrottlePercent(), 100);

    // Stopped, the replay has nothing to do until the user acts.
    h.control.stopCommand();
    idleAt(400);
    EXPECT_EQ(h.ui.nextTimer(), -1);
}

// Records of ids 6, 9, 21 and 32 are read on at once and not shown, but count as records.
TEST_F(ReplayFixture, UndisplayedRecordsAreReadWithoutDelay) {
    writeLog(concat({plainFrame(26, channels(1)), plainFrame(9, {1, 0}), plainFrame(6, {26, 0}),
                     plainFrame(21, {26, 0}), plainFrame(32, {1, 2, 3, 4, 5, 6}),
                     plainFrame(14, DATE)}));
    h.control.goCommand();
    idleAt(0);
    idleAt(333, 5);
    EXPECT_EQ(h.announced, std::vector<int>({26, 14}));
    EXPECT_EQ(h.link.getPacketCount(), 6);

    // After a record that is not shown the next one is due at once.
    writeLog(concat({plainFrame(26, channels(1)), plainFrame(9, {1, 0}), plainFrame(14, DATE)}));
    h.control.restartCommand();
    h.control.goCommand();
    idleAt(1000);
    idleAt(1333);
    EXPECT_EQ(h.link.getPacketCount(), 2);
    EXPECT_EQ(h.ui.nextTimer(), 1333);
}

// At 6400 % the shown records keep their 5 ms spacing on average however late each pass comes
// (the next is due 5 ms after the last one was due, not 5 ms after it was shown); after the
// replay was held up for longer than it may catch up, it goes on at its pace instead of showing
// the missed records at once.
TEST_F(ReplayFixture, FastReplayKeepsItsPaceOnDueTimesAndDoesNotRaceAfterAHoldUp) {
    Bytes log;
    for (int i = 0; i < 300; ++i)
        log = concat({log, plainFrame(26, channels(static_cast<std::uint8_t>(i)))});
    writeLog(log);
    ASSERT_EQ(h.control.setThrottleIndex(9), 1);
    h.control.goCommand();
    idleAt(1000);
    ASSERT_EQ(h.announced.size(), 1u);
    // Every pass comes 0 to 4 ms after the record it shows was due.
    const int lateness[] = {0, 4, 1, 3, 2};
    for (int i = 1; i < 200; ++i) {
        idleAt(h.ui.nextTimer() + lateness[i % 5]);
        ASSERT_EQ(h.announced.size(), static_cast<std::size_t>(i + 1)) << "at record " << i;
    }
    EXPECT_EQ(h.ui.nextTimer(), 1000 + 200 * 5);

    // Held up for a second: one record now, the next 5 ms later, however many passes come.
    const std::int64_t resumed = h.ui.nextTimer() + 1000;
    idleAt(resumed, 5);
    EXPECT_EQ(h.announced.size(), 201u);
    EXPECT_EQ(h.ui.nextTimer(), resumed + 5);
    idleAt(resumed + 4, 5);
    EXPECT_EQ(h.announced.size(), 201u);
}

// The end of the file while running ends the run; Go then reads nothing until Restart.
TEST_F(ReplayFixture, EndOfFileEndsTheRunUntilRestart) {
    writeLog(plainFrame(26, channels(1)));
    h.control.goCommand();
    EXPECT_FALSE(h.menu.linkItems);
    idleAt(0);
    idleAt(333);
    EXPECT_EQ(h.ui.lines,
              std::vector<std::string>({"box \"WARNING\" \"EOF reached on replay log file\""}));
    EXPECT_EQ(h.menu.controlItems(), "G-JR");
    EXPECT_TRUE(h.menu.linkItems);
    EXPECT_TRUE(h.menu.print);
    EXPECT_FALSE(h.control.isRunning());
    EXPECT_FALSE(h.ui.scheduled());

    h.control.goCommand(); // the menus change, but no link opens
    EXPECT_EQ(h.menu.controlItems(), "-S--");
    idleAt(1000, 10);
    EXPECT_EQ(h.announced.size(), 1u);

    h.control.restartCommand();
    EXPECT_EQ(h.menu.windowRedraws, 1);
    h.control.goCommand();
    idleAt(2000);
    EXPECT_EQ(h.announced.size(), 2u);
}

TEST_F(ReplayFixture, JumpToRecordNumbers) {
    Bytes log;
    for (std::uint8_t i = 1; i <= 7; ++i)
        log = concat({log, i == 4 ? plainFrame(9, {i, 0}) : plainFrame(26, channels(i))});
    writeLog(log);

    // Jump To 5 reads records 1 to 5 and shows only record 5.
    h.ui.inputAnswers = {"5"};
    h.control.jumpToCommand();
    EXPECT_EQ(h.link.getPacketCount(), 5);
    EXPECT_EQ(h.announced, std::vector<int>({26}));
    EXPECT_EQ(h.dispatch.channelRecord().channels[0].satellite, 5);
    EXPECT_EQ(h.ui.lines,
              std::vector<std::string>({"input \"Go To Record Number\" 10 9", "busy", "pointer"}));
    EXPECT_EQ(h.menu.controlItems(), "G-J-"); // Jump To leaves the menus alone
    EXPECT_EQ(h.link.getRunState(), RUN_STOPPED);

    // Jump To 3 rewinds and reads 1 to 3; a plus sign is part of a decimal number.
    h.ui.inputAnswers = {"+3"};
    h.control.jumpToCommand();
    EXPECT_EQ(h.link.getPacketCount(), 3);
    EXPECT_EQ(h.dispatch.channelRecord().channels[0].satellite, 3);

    // Record 4 is a packet 9: announced (to the every-packet subscriber), not decoded.
    h.ui.inputAnswers = {" 4 "};
    h.control.jumpToCommand();
    EXPECT_EQ(h.announced.back(), 9);
    EXPECT_EQ(h.dispatch.channelRecord().channels[0].satellite, 3);

    // Past the end: "EOF reached.", the link stays open with the count at the records read,
    // and the windows show the last channels read on the way there, record 7's.
    h.ui.lines.clear();
    h.announced.clear();
    h.ui.inputAnswers = {"100"};
    h.control.jumpToCommand();
    EXPECT_EQ(h.ui.lines.back(), "box \"WARNING\" \"EOF reached.\"");
    EXPECT_EQ(h.link.getPacketCount(), 7);
    EXPECT_EQ(h.announced, std::vector<int>({26}));
    EXPECT_EQ(h.dispatch.channelRecord().channels[0].satellite, 7);
    EXPECT_TRUE(h.link.state().open);
}

// Wherever a jump lands, even on a record that is not shown, the windows show the last date,
// position and channels it read on the way, each once, in the order of the log; the Status
// window is redrawn, so that its gauge shows at once where the file stands.
TEST_F(ReplayFixture, JumpToShowsTheLastOfEachKindReadOnTheWay) {
    Bytes laterDate = DATE;
    laterDate[7] = 50; // the seconds
    writeLog(
        concat({plainFrame(17, test::positionData(0.1, 0.2)), plainFrame(14, DATE),
                plainFrame(26, channels(1)), plainFrame(17, test::positionData(0.3, 0.4)),
                plainFrame(26, channels(2)), plainFrame(14, laterDate), plainFrame(32, {0, 0})}));
    h.ui.inputAnswers = {"7"};
    h.control.jumpToCommand();
    EXPECT_EQ(h.announced, std::vector<int>({17, 26, 14}));
    EXPECT_NEAR(h.dispatch.positionRecord().lat, 0.3 * RAD_TO_DEG, 1e-9);
    EXPECT_EQ(h.dispatch.channelRecord().channels[0].satellite, 2);
    EXPECT_EQ(h.dispatch.dateTimeRecord().second, 50);
    EXPECT_EQ(h.menu.statusRedraws, 1);

    // Back to record 2: the log is read again from its start, and the windows show records 1
    // and 2.
    h.announced.clear();
    h.ui.inputAnswers = {"2"};
    h.control.jumpToCommand();
    EXPECT_EQ(h.announced, std::vector<int>({17, 14}));
    EXPECT_NEAR(h.dispatch.positionRecord().lat, 0.1 * RAD_TO_DEG, 1e-9);
    EXPECT_EQ(h.dispatch.dateTimeRecord().second, 45);
    EXPECT_EQ(h.menu.statusRedraws, 2);
}

// A hole in the log is crossed in passes of at most PASS_SEARCH_MAX bytes, each due again at
// once and each told to the Status window, so that its gauge follows; the record after the hole
// is shown in its turn.
TEST_F(ReplayFixture, GoCrossesAHoleInTheLogInBoundedPasses) {
    constexpr std::int64_t HOLE = 5 * PASS_SEARCH_MAX / 2;
    writeLogWithHole(plainFrame(26, channels(1)), HOLE, plainFrame(26, channels(2)));
    h.control.goCommand();
    idleAt(0);
    ASSERT_EQ(h.link.getPacketCount(), 1);
    h.clock.set(333);
    std::vector<std::int64_t> passes; // the bytes each pass read
    std::vector<std::int64_t> dues;   // when each said the next one is due
    while (h.link.getPacketCount() < 2 && passes.size() < 10) {
        const std::int64_t from = h.link.state().logBytes;
        h.ui.idle();
        passes.push_back(h.link.state().logBytes - from);
        dues.push_back(h.ui.nextTimer());
    }
    // Two passes met only zeros; the third found the DLE ETX that ends them; the fourth showed
    // the record after them.
    EXPECT_EQ(passes, std::vector<std::int64_t>(
                          {PASS_SEARCH_MAX, PASS_SEARCH_MAX, HOLE - 2 * PASS_SEARCH_MAX + 2, 62}));
    EXPECT_EQ(dues, std::vector<std::int64_t>({333, 333, 333, 666}));
    EXPECT_EQ(h.announced.size(), 1u + 2u + 1u);
    EXPECT_EQ(h.dispatch.channelRecord().channels[0].satellite, 2);
}

// Jump To crosses a hole in steps of PASS_SEARCH_MAX bytes, telling the Status window and looking
// for the user's stop between them. Stopped, it stays where it got, shows what it read and says
// nothing; the next jump goes on from there.
TEST_F(ReplayFixture, JumpToCrossesAHoleInStepsTheUserMayStop) {
    constexpr std::int64_t HOLE = 5 * PASS_SEARCH_MAX / 2;
    writeLogWithHole(plainFrame(26, channels(1)), HOLE,
                     concat({plainFrame(26, channels(2)), plainFrame(26, channels(3))}));
    const std::vector<std::string> quiet = {"input \"Go To Record Number\" 10 9", "busy",
                                            "pointer"};
    h.ui.inputAnswers = {"3"};
    h.control.jumpToCommand();
    EXPECT_EQ(h.link.getPacketCount(), 3);
    EXPECT_EQ(h.dispatch.channelRecord().channels[0].satellite, 3);
    EXPECT_EQ(h.ui.stopLooks, 2);
    EXPECT_EQ(h.ui.lines, quiet);

    h.ui.lines.clear();
    h.announced.clear();
    h.ui.stopAtLook = h.ui.stopLooks + 1;
    h.ui.inputAnswers = {"2"};
    h.control.jumpToCommand();
    EXPECT_EQ(h.link.getPacketCount(), 1);
    EXPECT_EQ(h.link.state().logBytes, PASS_SEARCH_MAX);
    // The Status window after the step, then record 1, the one record read again.
    EXPECT_EQ(h.announced, std::vector<int>({0, 26}));
    EXPECT_EQ(h.dispatch.channelRecord().channels[0].satellite, 1);
    EXPECT_EQ(h.ui.lines, quiet);

    h.ui.inputAnswers = {"2"};
    h.control.jumpToCommand();
    EXPECT_EQ(h.link.getPacketCount(), 2);
    EXPECT_EQ(h.dispatch.channelRecord().channels[0].satellite, 2);
    EXPECT_EQ(h.ui.stopLooks, 4);
}

TEST_F(ReplayFixture, JumpToRefusesWhatIsNotARecordNumber) {
    writeLog(plainFrame(26, channels(1)));
    h.ui.inputAnswers = {"0", "-3", "abc", "5x", "+", "++2", "+ 2", std::nullopt};
    h.control.jumpToCommand();
    std::vector<std::string> expected;
    for (int i = 0; i < 7; ++i) {
        expected.push_back("input \"Go To Record Number\" 10 9");
        expected.push_back("box \"ERROR\" \"Invalid record number.\"");
    }
    expected.push_back("input \"Go To Record Number\" 10 9");
    EXPECT_EQ(h.ui.lines, expected);
    EXPECT_FALSE(h.ui.scheduled()); // cancelled: nothing opened
}

// The mode is the mode: a replay opened by a step or a jump is closed when the Options menu
// changes to Live, so that Go opens the port, or says why it cannot.
TEST(ModeChange, ReplayStepThenLiveGoOpensThePort) {
    for (const bool portThere : {true, false}) {
        test::LinkHarness h(test::Scripted{}, true);
        const Bytes log = plainFrame(26, channels(1));
        h.folder.write("ZT.LOG", std::string(log.begin(), log.end()));
        h.control.stepCommand();
        h.ui.idle();
        ASSERT_EQ(h.announced, std::vector<int>({26})) << portThere;

        if (!portThere)
            h.line.setOpenStatus(SERIAL_INVALID_PORT);
        h.replayMode = false;
        h.control.modeChanged();
        EXPECT_FALSE(h.link.state().open);
        h.ui.lines.clear();
        h.ui.confirmAnswers = {true};
        h.control.goCommand();
        if (portThere) {
            EXPECT_TRUE(h.link.state().live);
            EXPECT_EQ(h.line.written(), Bytes({0x10, 0x1C, 0x02, 0x80, 0x00, 0x62, 0x10, 0x03}));
            EXPECT_EQ(h.menu.controlItems(), "-S--");
        } else {
            EXPECT_EQ(h.ui.lines.back(),
                      "box \"ERROR\" \"Open port error: Invalid port. (/dev/ttySCRIPT)\"");
            EXPECT_FALSE(h.link.state().open);
            // The old log is untouched while no port is open.
            EXPECT_EQ(h.folder.read("ZT.LOG"), std::string(log.begin(), log.end()));
        }
    }
}

// Without a configured port the link replays whatever the menu says, and says so.
TEST(ModeChange, WithoutAPortTheLinkRunsAsAReplay) {
    test::LinkHarness h(test::Scripted{}, false);
    PortSettings port = h.settings.getPortSettings();
    port.portEnabled = false;
    h.settings.setPortSettings(port);
    EXPECT_TRUE(h.link.runsReplay());
    h.folder.write("ZT.LOG", [] {
        Bytes log = plainFrame(26, channels(1));
        return std::string(log.begin(), log.end());
    }());
    h.control.goCommand();
    EXPECT_TRUE(h.link.state().open);
    EXPECT_FALSE(h.link.state().live);
    EXPECT_EQ(h.line.opens(), 0);
}

TEST_F(ReplayFixture, ThrottleStopsAtItsEndsAndNotInLiveMode) {
    EXPECT_EQ(h.control.getThrottleIndex(), 3);
    for (int i = 3; i > 0; --i)
        EXPECT_EQ(h.control.setThrottleIndex(i - 1), 1);
    EXPECT_EQ(h.control.setThrottleIndex(-1), 0);
    EXPECT_EQ(h.control.getThrottlePercent(), 12);
    EXPECT_EQ(h.control.setThrottleIndex(9), 1);
    EXPECT_EQ(h.control.setThrottleIndex(10), 0);
    EXPECT_EQ(h.control.getThrottlePercent(), 6400);
    h.replayMode = false;
    EXPECT_EQ(h.control.setThrottleIndex(5), 0);
    EXPECT_EQ(h.control.getThrottleIndex(), 9);
}

TEST_F(ReplayFixture, ThrottleTable) {
    const int spacing[] = {2666, 1333, 666, 333, 166, 83, 41, 20, 10, 5};
    const int percent[] = {12, 25, 50, 100, 200, 400, 800, 1600, 3200, 6400};
    for (int i = 0; i < THROTTLE_COUNT; ++i) {
        EXPECT_EQ(THROTTLE_TABLE[i].interval / 3, spacing[i]) << i;
        EXPECT_EQ(THROTTLE_TABLE[i].percent, percent[i]) << i;
    }
}

// A single step shows one packet and stops; the plot's step leaves Jump To on in either mode.
TEST_F(ReplayFixture, StepShowsOnePacket) {
    writeLog(concat({plainFrame(9, {1, 0}), plainFrame(26, channels(1)), plainFrame(14, DATE)}));
    h.control.stepCommand();
    EXPECT_EQ(h.menu.controlItems(), "G-JR");
    EXPECT_TRUE(h.menu.linkItems);
    idleAt(0, 3);
    idleAt(5000, 3);
    EXPECT_EQ(h.announced, std::vector<int>({26}));
    EXPECT_EQ(h.link.getRunState(), RUN_STOPPED);
    h.control.stepCommand();
    idleAt(5000);
    EXPECT_EQ(h.announced, std::vector<int>({26, 14}));
}

// A record with a wrong checksum counts but is not shown; one of id 14 with size 16 is damaged
// (its checksum holds only at the wrong size) and skipped; the date after it is shown.
TEST_F(ReplayFixture, DamagedRecordsInReplay) {
    Bytes bad = plainFrame(17, test::positionData(0.1, 0.1));
    bad[10] ^= 0x01;
    writeLog(concat({bad, plainFrame(14, concat({DATE, {1, 2, 3, 4}})), plainFrame(14, DATE),
                     plainFrame(9, {1, 0})}));
    h.control.goCommand();
    idleAt(0, 5);
    EXPECT_EQ(h.announced, std::vector<int>({14}));
    EXPECT_EQ(h.link.getPacketCount(), 2);
    EXPECT_EQ(h.dispatch.positionRecord().valid, 0);
    EXPECT_EQ(h.dispatch.dateTimeRecord().second, 45);
}

TEST_F(ReplayFixture, ReadFailureEndsTheRun) {
    h.setLogPath(h.folder.path().string()); // a folder: it opens, but cannot be read
    h.control.goCommand();
    idleAt(0);
    EXPECT_EQ(h.ui.lines,
              std::vector<std::string>({"box \"ERROR\" \"Reading from replay log file\""}));
    EXPECT_EQ(h.menu.controlItems(), "G-JR");
}

// A log that cannot be replayed is named with the reason: one that is not there, and a FIFO,
// which could not be positioned.
TEST_F(ReplayFixture, LogThatCannotBeOpenedIsNamedWithTheReason) {
    const std::pair<const char*, const char*> cases[] = {{"ZT.LOG", "No such file or directory"},
                                                         {"FIFO.LOG", "Illegal seek"}};
    ASSERT_EQ(::mkfifo(h.folder.file("FIFO.LOG").c_str(), 0600), 0);
    for (const auto& [name, reason] : cases) {
        h.ui.lines.clear();
        h.setLogPath(h.folder.file(name));
        h.control.goCommand();
        EXPECT_EQ(h.ui.lines,
                  std::vector<std::string>({"box \"ERROR\" \"Opening log file: (" +
                                            h.folder.file(name) + ") (" + reason + ")\""}))
            << name;
        EXPECT_EQ(h.menu.controlItems(), "G-J-");
        EXPECT_FALSE(h.control.isRunning());
    }
}

// A running replay keeps one timer, for its next record; stopped or closed, it leaves the wait
// loops nothing to do.
TEST_F(ReplayFixture, OnlyARunningReplayKeepsATimer) {
    writeLog(concat({plainFrame(26, channels(1)), plainFrame(26, channels(2))}));
    h.control.goCommand();
    EXPECT_EQ(h.ui.nextTimer(), 0);
    h.ui.idle();
    EXPECT_EQ(h.announced.size(), 1u);
    EXPECT_EQ(h.ui.nextTimer(), 333);
    h.control.stopCommand();
    EXPECT_FALSE(h.ui.scheduled());
    h.control.goCommand();
    EXPECT_EQ(h.ui.nextTimer(), 0);
    h.control.restartCommand();
    EXPECT_FALSE(h.ui.scheduled());
    EXPECT_EQ(h.link.getReceiverCapabilities()->almanacSupport, 0);
}

} // namespace
} // namespace zt
