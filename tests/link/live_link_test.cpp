#include "common/geodesy.h"
#include "platform/serial/serial_status.h"
#include "tests/link/link_harness.h"
#include "tests/support/pseudo_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace zt {
namespace {

using test::Bytes;
using test::concat;
using test::plainFrame;
using test::receiverFrame;

const Bytes STREAM_START = {0x10, 0x1C, 0x02, 0x80, 0x00, 0x62, 0x10, 0x03};
const Bytes STREAM_STOP = {0x10, 0x1C, 0x02, 0x00, 0x00, 0xE2, 0x10, 0x03};
const Bytes ASK_DATE_TIME = {0x10, 0x0A, 0x02, 0x05, 0x00, 0xEF, 0x10, 0x03};
const Bytes ASK_POSITION = {0x10, 0x0A, 0x02, 0x02, 0x00, 0xF2, 0x10, 0x03};

// The acknowledgement the program sends (none of these ids is a DLE, so nothing is doubled).
Bytes ackOf(std::uint8_t id) {
    return plainFrame(6, {id, 0});
}

Bytes channelData() {
    Bytes data(56, 0xFF);
    data[1] = 45;
    return data;
}
const Bytes DATE = {0x01, 0x0F, 0xC9, 0x07, 0x0C, 0x00, 0x1E, 0x2D, 0, 0, 0, 0};

// The link on the scripted line: bytes arrive when the test says, on the test's clock.
struct LiveFixture : ::testing::Test {
    test::LinkHarness h{test::Scripted{}};

    // Bytes on the line, and one pass of the link.
    void deliver(const Bytes& bytes) {
        h.line.arrive(bytes);
        h.ui.idle();
    }
    // What the link has sent until now.
    Bytes sent() { return h.line.written(); }
    void go() {
        h.control.goCommand();
        ASSERT_EQ(sent(), STREAM_START);
    }
};

TEST_F(LiveFixture, GoStartsTheStreamAndEveryAcceptedPacketIsAcknowledged) {
    go();
    EXPECT_EQ(h.menu.controlItems(), "-S--");
    EXPECT_FALSE(h.menu.print);
    EXPECT_FALSE(h.menu.linkItems);
    EXPECT_TRUE(h.link.getRunState() == RUN_RUNNING);

    deliver(concat({receiverFrame(26, channelData()), receiverFrame(14, DATE),
                    receiverFrame(17, test::positionData(0.5, 0.1)), receiverFrame(9, {0x10, 0x00}),
                    receiverFrame(32, {1, 2, 3, 4, 5, 6}), receiverFrame(21, {0x0A, 0x00})}));
    // Go made the request cycle due, so the first channel packet starts one at once.
    EXPECT_EQ(sent(),
              concat({ackOf(26), ackOf(14), ackOf(17), ackOf(9), ackOf(32), ASK_DATE_TIME}));
    EXPECT_EQ(h.link.getPacketCount(), 3);
    EXPECT_EQ(h.announced, std::vector<int>({26, 14, 17}));
    EXPECT_TRUE(h.ui.lines.empty());
}

// A frame is taken the moment its last byte is there, in the same pass, however few bytes wait;
// the link watches the line for the rest of it, and otherwise wakes only for its own work.
TEST_F(LiveFixture, FramesAreTakenAsSoonAsTheyAreWhole) {
    go();
    h.clock.set(1000);
    const Bytes frame = receiverFrame(17, test::positionData(0.5, 0.1));
    deliver(Bytes(frame.begin(), frame.end() - 1));
    EXPECT_EQ(sent(), Bytes());
    EXPECT_EQ(h.ui.watched(), test::ScriptedSerial::DESCRIPTOR);
    EXPECT_EQ(h.ui.nextTimer(), 3000); // the position overdue, three seconds after the Go
    deliver(Bytes(frame.end() - 1, frame.end()));
    EXPECT_EQ(sent(), ackOf(17));
    EXPECT_EQ(h.announced, std::vector<int>({17}));
    EXPECT_EQ(h.ui.nextTimer(),
              4000); // nothing expected: the link wakes only for the position overdue
    EXPECT_EQ(h.line.tickWaits, 0); // no read ever waited for its bytes
}

// The date and time are asked for when the cycle is due (Go makes it due at once), the position
// one second later; each channel-status packet starts the next cycle. An expected frame (a
// request's answer, the next channel status) comes on the watched line like any other: the link
// wakes besides only for its requests, the position overdue and the silence.
TEST_F(LiveFixture, RequestsFollowEachChannelPacketOneSecondApart) {
    go();
    h.clock.set(500);
    deliver(receiverFrame(26, channelData()));
    EXPECT_EQ(sent(), concat({ackOf(26), ASK_DATE_TIME}));
    EXPECT_EQ(h.ui.nextTimer(), 1500); // the answer is expected: the watch runs the link for it
    EXPECT_EQ(h.ui.watched(), test::ScriptedSerial::DESCRIPTOR);
    h.clock.set(700);
    h.ui.idle();
    EXPECT_EQ(h.ui.nextTimer(), 1500); // the position request
    h.clock.set(1470);
    h.ui.idle();
    EXPECT_EQ(h.ui.nextTimer(), 1500); // the toolkit wakes the link for its request
    h.clock.set(1499);
    h.ui.idle();
    EXPECT_EQ(sent(), Bytes());
    h.clock.set(1500);
    h.ui.idle();
    EXPECT_EQ(sent(), ASK_POSITION);
    h.clock.set(1700);
    h.ui.idle();
    EXPECT_EQ(h.ui.nextTimer(), 3000); // only the position overdue
    h.clock.set(4000);
    h.ui.idle();
    EXPECT_EQ(sent(), Bytes()); // no channel packet, no cycle

    deliver(receiverFrame(26, channelData()));
    EXPECT_EQ(sent(), concat({ackOf(26), ASK_DATE_TIME}));
    h.clock.set(4999);
    deliver(receiverFrame(26, channelData())); // another cycle waits for the position's turn
    EXPECT_EQ(sent(), ackOf(26));
    h.clock.set(5000);
    h.ui.idle();
    EXPECT_EQ(sent(), ASK_POSITION);
    // The last two channel packets came 999 ms apart: the next, due at 5998, is waited for on
    // the watched line as any frame.
    h.clock.set(5960);
    h.ui.idle();
    EXPECT_EQ(h.ui.nextTimer(), 9999); // only the silence
    EXPECT_EQ(h.ui.watched(), test::ScriptedSerial::DESCRIPTOR);
}

// Ten seconds of a receiver sending its frames in pieces, run as the toolkit's wait runs the link:
// a pass comes when the line's descriptor becomes readable, or when the link said it is due.
// Every frame is answered in the very pass its last piece arrived, and the passes are hardly more
// than the pieces: nothing looks at the line every few milliseconds in case a frame has come.
TEST_F(LiveFixture, EveryFrameIsAnsweredInThePassItBecameWholeWithoutFastPasses) {
    go();
    struct Sent {
        std::int64_t ms;
        std::uint8_t id;
    };
    std::vector<Sent> frames;
    int pieces = 0;
    constexpr std::int64_t SECONDS = 10;
    for (std::int64_t second = 0; second < SECONDS; ++second) {
        const std::int64_t start = 1000 * second + 100;
        const std::vector<std::pair<std::int64_t, Bytes>> stream = {
            {start, receiverFrame(26, channelData())},
            {start + 330, receiverFrame(17, test::positionData(0.5, 0.1))},
            {start + 610, receiverFrame(32, {1, 2, 3, 4, 5, 6})}};
        for (const auto& [at, frame] : stream) {
            // At 9600 baud a byte takes about a millisecond: the frame comes in three pieces.
            const std::size_t third = frame.size() / 3;
            h.line.arriveAt(at, Bytes(frame.begin(), frame.begin() + third));
            h.line.arriveAt(at + 7, Bytes(frame.begin() + third, frame.begin() + 2 * third));
            h.line.arriveAt(at + 13, Bytes(frame.begin() + 2 * third, frame.end()));
            pieces += 3;
            frames.push_back({at + 13, frame[1]});
        }
    }

    std::map<std::int64_t, Bytes> written;
    int passes = 0;
    while (h.clock.milliseconds() < SECONDS * 1000) {
        std::int64_t next = h.ui.nextTimer() < 0 ? SECONDS * 1000 : h.ui.nextTimer();
        if (h.ui.watched() == test::ScriptedSerial::DESCRIPTOR)
            if (const auto readable = h.line.readableAt())
                next = std::min(next, *readable);
        h.clock.set(std::max(next, h.clock.milliseconds()));
        h.ui.idle();
        ++passes;
        const Bytes out = sent();
        if (!out.empty())
            written[h.clock.milliseconds()] = out;
    }

    for (const Sent& frame : frames) {
        const Bytes ack = ackOf(frame.id);
        ASSERT_TRUE(written.contains(frame.ms)) << "frame " << int(frame.id) << " at " << frame.ms;
        const Bytes& out = written[frame.ms];
        EXPECT_EQ(Bytes(out.begin(), out.begin() + std::min(out.size(), ack.size())), ack)
            << "frame " << int(frame.id) << " at " << frame.ms;
    }
    // Besides the pieces, a pass for each of the two requests a second: the line is not looked
    // at in case a frame has come.
    EXPECT_LE(passes, pieces + SECONDS * 2 + 1);
}

// With NavInt=3 every third data packet is logged, 9 and 32 always, 6 and 21 never; a position
// whose first data byte is 0x10 is logged with its filler byte and replays to the same latitude.
TEST_F(LiveFixture, LogHoldsWhatTheIntervalSaysAndReplaysTheSame) {
    h.settings.setNavInterval(3);
    go();
    Bytes dlePosition = test::positionData(0.5, 0.25);
    dlePosition[0] = 0x10;
    deliver(concat({receiverFrame(26, channelData()), receiverFrame(14, DATE),
                    receiverFrame(17, dlePosition), receiverFrame(9, {0x10, 0x00}),
                    receiverFrame(6, {0x11, 0x00}), receiverFrame(26, channelData()),
                    receiverFrame(21, {0x11, 0x00}), receiverFrame(32, {1, 2, 3, 4, 5, 6}),
                    receiverFrame(14, DATE), receiverFrame(26, channelData())}));
    h.control.restartCommand();
    EXPECT_EQ(sent(), concat({ackOf(26), ackOf(14), ackOf(17), ackOf(9), ackOf(26), ackOf(32),
                              ackOf(14), ackOf(26), ASK_DATE_TIME, STREAM_STOP}));

    // The position with its doubled size and first data byte: two filler bytes.
    Bytes positionRecord = concat({plainFrame(17, dlePosition), {}});
    positionRecord.insert(positionRecord.end() - 2, {dlePosition[15], positionRecord[19]});
    Bytes nineRecord = {0x10, 0x09, 0x02, 0x10, 0x00, 0xE5, 0xE5, 0x10, 0x03};
    EXPECT_EQ(h.logContents(),
              concat({positionRecord, nineRecord, plainFrame(32, {1, 2, 3, 4, 5, 6}),
                      plainFrame(26, channelData())}));

    // Replayed: record 1 is that position, at the latitude it was sent with.
    h.replayMode = true;
    h.ui.inputAnswers = {"1"};
    h.control.jumpToCommand();
    double lat = 0;
    std::memcpy(&lat, dlePosition.data(), 8);
    EXPECT_EQ(double{h.dispatch.positionRecord().lat}, lat * RAD_TO_DEG);
}

TEST_F(LiveFixture, NavIntZeroLogsNoDataPacket) {
    h.settings.setNavInterval(0);
    go();
    deliver(concat({receiverFrame(26, channelData()), receiverFrame(9, {0x01, 0x00}),
                    receiverFrame(17, test::positionData(0.1, 0.1))}));
    h.control.restartCommand();
    EXPECT_EQ(h.logContents(), plainFrame(9, {0x01, 0x00}));
}

// Stopped, the link reads, acknowledges and logs on; only the display halts.
TEST_F(LiveFixture, StopKeepsReadingAcknowledgingAndLogging) {
    go();
    h.control.stopCommand();
    EXPECT_EQ(h.menu.controlItems(), "G--R");
    EXPECT_TRUE(h.menu.print);
    deliver(receiverFrame(17, test::positionData(0.3, 0.3)));
    EXPECT_EQ(sent(), ackOf(17));
    EXPECT_TRUE(h.announced.empty());
    EXPECT_EQ(double{h.dispatch.positionRecord().lat}, 0.0);
    EXPECT_EQ(h.link.getPacketCount(), 1);
    EXPECT_EQ(h.link.state().logBytes, 23); // the size 0x10 went doubled
    // Each record is in the file the moment it is logged, not held back for the close.
    EXPECT_EQ(h.logContents().size(), 23u);

    // Go resumes the display on the open link: no second stream start.
    h.control.goCommand();
    deliver(receiverFrame(14, DATE));
    EXPECT_EQ(sent(), ackOf(14));
    EXPECT_EQ(h.announced, std::vector<int>({14}));
}

// Damaged frames are dropped unseen: not acknowledged, counted, logged or shown; and the reader
// looks for the next frame from the byte after a dropped frame's DLE, so that no sound frame
// behind noise or a damaged frame is lost.
TEST_F(LiveFixture, DamagedFramesAreDroppedAndCostNoSoundFrame) {
    Bytes badChecksum = receiverFrame(17, test::positionData(0.4, 0.4));
    badChecksum[badChecksum.size() - 3] ^= 0x5A;
    const Bytes nine = receiverFrame(9, {0x02, 0x00});
    Bytes cut = receiverFrame(26, channelData());
    cut.resize(30);
    Bytes longer = receiverFrame(9, {0x02, 0x00});
    longer.insert(longer.end() - 2, 0x44); // a byte beyond its size and doubled DLEs
    // A date whose last data byte is 0x10 and whose checksum is 0x03: its doubled tail holds
    // 10 10 03, which does not end the frame.
    Bytes tailDate = DATE;
    tailDate[11] = 0x10;
    tailDate[10] = static_cast<std::uint8_t>(tailDate[10] + test::checksumOf(14, tailDate) - 3);
    ASSERT_EQ(test::checksumOf(14, tailDate), 0x03);
    struct Case {
        const char* what;
        Bytes line;
        Bytes acks;
    };
    const Case cases[] = {
        {"noise", concat({{0x00, 0x7F, 0x03}, nine}), ackOf(9)},
        {"noise holding a DLE and a header", concat({{0x10, 0x1A, 0x38, 0x01}, nine}), ackOf(9)},
        {"a bad checksum", concat({badChecksum, nine}), ackOf(9)},
        {"the wrong size", concat({receiverFrame(14, Bytes(16, 0x01)), nine}), ackOf(9)},
        {"a frame cut short", concat({cut, nine}), ackOf(9)},
        {"a byte beyond the doubled DLEs", concat({longer, nine}), ackOf(9)},
        {"10 03 in a doubled tail", concat({receiverFrame(14, tailDate), nine}),
         concat({ackOf(14), ackOf(9)})},
    };
    for (const Case& c : cases) {
        test::LinkHarness live{test::Scripted{}};
        live.control.goCommand();
        (void)live.line.written();
        live.line.arrive(c.line);
        live.ui.idle();
        EXPECT_EQ(live.line.written(), c.acks) << c.what;
        live.control.restartCommand();
        const Bytes nineRecord = plainFrame(9, {0x02, 0x00});
        const Bytes log = live.logContents();
        EXPECT_EQ(Bytes(log.end() - static_cast<long>(nineRecord.size()), log.end()), nineRecord)
            << c.what;
    }
}

// While a pass's worth waits the link asks for the next pass at once; once the line is read
// down, it waits for its request (or for the watched line).
TEST_F(LiveFixture, ABusyLineIsReadWithoutWaiting) {
    go();
    h.clock.set(100);
    Bytes busy = receiverFrame(26, channelData());
    for (int i = 0; i < 200; ++i)
        busy = concat({busy, receiverFrame(6, {0x0A, 0x00})});
    deliver(busy);
    EXPECT_EQ(h.ui.nextTimer(), 1100);
    h.ui.idle();
    h.clock.set(300); // the date and time came, or will not come now
    h.ui.idle();
    EXPECT_EQ(h.ui.nextTimer(), 1100);
    h.clock.set(1080);
    h.ui.idle();
    EXPECT_EQ(h.ui.nextTimer(), 1100); // the position request, a second after the date and time
    EXPECT_EQ(sent(), concat({ackOf(26), ASK_DATE_TIME}));
}

// After the stream stop the link only listens: what still comes is logged, nothing is
// answered, no request goes out; then the port is released.
TEST_F(LiveFixture, NothingIsSentAfterTheStreamStop) {
    go();
    deliver(receiverFrame(26, channelData()));
    EXPECT_EQ(sent(), concat({ackOf(26), ASK_DATE_TIME}));
    h.clock.set(2000); // the position request is due
    h.line.arrive(receiverFrame(9, {0x03, 0x00}));
    h.line.arriveAt(2000, receiverFrame(14, DATE));
    h.control.restartCommand();
    EXPECT_EQ(sent(), STREAM_STOP);
    EXPECT_FALSE(h.line.isOpen());
    EXPECT_EQ(h.logContents(), concat({plainFrame(26, channelData()), plainFrame(9, {0x03, 0x00}),
                                       plainFrame(14, DATE)}));
    EXPECT_EQ(h.announced, std::vector<int>({26}));
}

// A log of one byte is only overwritten when the user says so; one of no bytes without asking.
TEST_F(LiveFixture, OverwriteQuestion) {
    h.folder.write("ZT.LOG", "x");
    h.ui.confirmAnswers = {false};
    h.control.goCommand();
    ASSERT_EQ(h.ui.lines.size(), 1u);
    EXPECT_EQ(h.ui.lines[0], "confirm \"WARNING\" \"Log file already exists.\\nOverwrite " +
                                 h.folder.file("ZT.LOG") + "?\" -> no");
    EXPECT_EQ(h.menu.controlItems(), "G---"); // nothing changed
    EXPECT_EQ(h.folder.read("ZT.LOG"), "x");
    EXPECT_EQ(sent(), Bytes());

    h.ui.confirmAnswers = {true};
    go();
    EXPECT_EQ(h.folder.read("ZT.LOG"), "");
    h.control.restartCommand();
    EXPECT_EQ(sent(), STREAM_STOP);

    h.ui.lines.clear();
    go(); // the log is empty now: no question
    EXPECT_TRUE(h.ui.lines.empty());
}

// A port that cannot be opened says which device it is and leaves the old log as it was.
TEST_F(LiveFixture, PortThatCannotBeOpenedKeepsTheOldLog) {
    h.folder.write("ZT.LOG", "old");
    h.ui.confirmAnswers = {true};
    h.line.setOpenStatus(SERIAL_PORT_IN_USE);
    h.control.goCommand();
    ASSERT_EQ(h.ui.lines.size(), 2u);
    EXPECT_EQ(h.ui.lines[1],
              "box \"ERROR\" \"Open port error: Port already in use. (/dev/ttySCRIPT)\"");
    EXPECT_EQ(h.folder.read("ZT.LOG"), "old");
    EXPECT_EQ(h.menu.controlItems(), "G---");
}

TEST_F(LiveFixture, LogThatCannotBeCreatedLeavesThePortClosed) {
    h.setLogPath(h.folder.file("no/such/folder/ZT.LOG"));
    h.control.goCommand();
    ASSERT_EQ(h.ui.lines.size(), 1u);
    EXPECT_EQ(h.ui.lines[0], "box \"ERROR\" \"Opening log file: (" +
                                 h.folder.file("no/such/folder/ZT.LOG") +
                                 ") (No such file or directory)\"");
    EXPECT_FALSE(h.line.isOpen());
    EXPECT_EQ(h.menu.controlItems(), "G---");

    h.setLogPath(h.folder.file("ZT.LOG"));
    go(); // the port opens again
    EXPECT_EQ(h.menu.controlItems(), "-S--");
}

// A failed write of the log says why and that logging stopped until the next Go; the link goes
// on. The configured interval is left alone, so Restart and Go log again, and the notice goes.
TEST_F(LiveFixture, FailedLogWriteStopsLoggingUntilTheNextGo) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    std::filesystem::create_symlink("/dev/full", h.folder.file("FULL.LOG"));
    h.setLogPath(h.folder.file("FULL.LOG"));
    h.settings.setNavInterval(2);
    go();
    deliver(concat({receiverFrame(26, channelData()), receiverFrame(9, {0x01, 0x00}),
                    receiverFrame(14, DATE)}));
    EXPECT_EQ(sent(), concat({ackOf(26), ackOf(9), ackOf(14), ASK_DATE_TIME}));
    ASSERT_EQ(h.ui.lines.size(), 1u);
    EXPECT_EQ(h.ui.lines[0], "notice \"Writing to log file: " + h.folder.file("FULL.LOG") +
                                 " (No space left on device)\\nLogging stopped until the next "
                                 "Go.\"");
    EXPECT_EQ(h.settings.getNavInterval(), 2u);
    EXPECT_EQ(h.announced, std::vector<int>({26, 14}));

    h.control.restartCommand();
    EXPECT_EQ(sent(), STREAM_STOP);
    std::filesystem::remove(h.folder.file("FULL.LOG"));
    go();
    EXPECT_EQ(h.ui.lines.back(), h.ui.lines[0] + " -> withdrawn");
    deliver(concat({receiverFrame(26, channelData()), receiverFrame(14, DATE)}));
    h.control.restartCommand();
    EXPECT_EQ(h.folder.read("FULL.LOG"), [] {
        Bytes record = plainFrame(14, DATE);
        return std::string(record.begin(), record.end());
    }());
}

// A disk that fills in the middle of a record (here a file size limit, as real as a full disk to
// the writer): the part written is taken back, so the log ends with its last whole record, and
// the message says why.
TEST_F(LiveFixture, ARecordIsWrittenWholeOrNotAtAll) {
    go();
    const Bytes channels = plainFrame(26, channelData());
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = channels.size() + 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    deliver(concat({receiverFrame(26, channelData()), receiverFrame(26, channelData())}));
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(h.logContents(), channels);
    EXPECT_EQ(h.link.state().logBytes, static_cast<std::int64_t>(channels.size()));
    ASSERT_EQ(h.ui.lines.size(), 1u);
    EXPECT_EQ(h.ui.lines[0], "notice \"Writing to log file: " + h.folder.file("ZT.LOG") +
                                 " (File too large)\\nLogging stopped until the next Go.\"");
    EXPECT_EQ(sent(), concat({ackOf(26), ackOf(26), ASK_DATE_TIME})); // the link goes on
}

// No whole frame for five seconds while live: the Status window hears of it (the every-packet
// listener, with no packet) and the link says it is silent until data come back.
TEST_F(LiveFixture, ASilentReceiverIsShownUntilDataComeBack) {
    go();
    deliver(receiverFrame(26, channelData()));
    h.clock.set(SILENCE_MS - 1);
    h.ui.idle();
    EXPECT_FALSE(h.link.state().silent);
    h.announced.clear(); // the position overdue by now has been told
    h.clock.set(SILENCE_MS);
    deliver({0x00, 0x10, 0x0E}); // noise, and the start of something: no whole frame
    EXPECT_TRUE(h.link.state().silent);
    EXPECT_EQ(h.announced.size(), 1u);
    h.clock.set(9000);
    h.ui.idle();
    EXPECT_EQ(h.announced.size(), 1u); // said once, and it stays
    deliver(receiverFrame(26, channelData()));
    EXPECT_FALSE(h.link.state().silent);
    EXPECT_EQ(h.announced.size(), 3u); // the end of the silence, then the packet
}

// Live, a position that has not come for three seconds is no longer current, whatever the
// receiver: the dispatch says so (and the Status window hears of it) until the next position.
// Closing the link ends it.
TEST_F(LiveFixture, APositionThatHasNotComeForThreeSecondsIsNoLongerCurrent) {
    go();
    const Bytes position = receiverFrame(17, test::positionData(0.5, 0.1));
    h.clock.set(1000);
    deliver(position);
    h.announced.clear();
    h.clock.set(1000 + POSITION_OVERDUE_MS - 1);
    deliver(receiverFrame(26, channelData())); // other packets keep nothing current
    EXPECT_FALSE(h.dispatch.positionLost());
    h.clock.set(1000 + POSITION_OVERDUE_MS);
    h.ui.idle();
    EXPECT_TRUE(h.dispatch.positionLost());
    // The packet, then the loss, told as a change of the position's details.
    EXPECT_EQ(h.announced, std::vector<int>({26, 113}));
    h.clock.set(9000);
    deliver(position);
    EXPECT_FALSE(h.dispatch.positionLost());
    h.clock.set(9000 + POSITION_OVERDUE_MS);
    h.ui.idle();
    EXPECT_TRUE(h.dispatch.positionLost());
    h.control.restartCommand();
    EXPECT_FALSE(h.dispatch.positionLost());
}

// A device that goes away is reported once with its path, in a notice that stops nothing: the
// link looks for it every few seconds, and once it is back starts the stream again, logs on to
// the same file and withdraws the notice.
TEST_F(LiveFixture, AVanishedDeviceIsReportedOnceAndOpenedAgain) {
    go();
    deliver(receiverFrame(9, {0x01, 0x00}));
    EXPECT_EQ(sent(), ackOf(9));
    h.line.unplug();
    h.clock.set(1000);
    h.ui.idle();
    const std::string gone = "notice \"Receiver gone from /dev/ttySCRIPT.\\nThe link opens it "
                             "again once it is back.\"";
    EXPECT_EQ(h.ui.lines, std::vector<std::string>({gone}));
    EXPECT_TRUE(h.link.state().silent);
    EXPECT_FALSE(h.line.isOpen());
    const int opens = h.line.opens();
    for (std::int64_t ms = 1000; ms <= 9000; ms += 100) {
        h.clock.set(ms);
        h.ui.idle();
    }
    EXPECT_EQ(h.ui.lines.size(), 1u);
    EXPECT_EQ(h.line.opens() - opens, 4); // at 3, 5, 7 and 9 s
    EXPECT_EQ(h.ui.nextTimer(), 11000);   // the toolkit wakes the link for the next try

    h.line.plugIn();
    h.clock.set(11000);
    h.ui.idle();
    EXPECT_TRUE(h.line.isOpen());
    EXPECT_EQ(sent(), STREAM_START);
    EXPECT_EQ(h.ui.lines, std::vector<std::string>({gone, gone + " -> withdrawn"}));
    deliver(receiverFrame(32, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(sent(), ackOf(32));
    EXPECT_FALSE(h.link.state().silent);
    h.control.restartCommand();
    EXPECT_EQ(h.logContents(),
              concat({plainFrame(9, {0x01, 0x00}), plainFrame(32, {1, 2, 3, 4, 5, 6})}));
}

// Sending without a port: "Port not set up." and failure, as every operation without one.
TEST(LiveLink, SendWithoutAPort) {
    test::LinkHarness h(test::Scripted{});
    EXPECT_EQ(h.link.nativeCommands().sendAck(26), 1);
    EXPECT_EQ(h.ui.lines, std::vector<std::string>({"box \"ERROR\" \"Port not set up.\""}));
}

// The real driver on a pseudo-terminal, end to end.
struct PseudoTerminalFixture : ::testing::Test {
    test::PseudoTerminal pty;
    test::LinkHarness h{pty.devicePath()};

    void go() {
        h.control.goCommand();
        ASSERT_EQ(pty.receive(STREAM_START.size()), STREAM_START);
    }
    // Runs idle passes until `done` holds or a generous time passed (the line is asynchronous).
    template <typename Done> bool pumpUntil(Done done, int timeoutMs = 10000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            h.ui.idle();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
};

TEST_F(PseudoTerminalFixture, FramesAreAcknowledgedAndTheStreamStopIsTheLastFrame) {
    go();
    Bytes answers;
    auto answered = [&](std::size_t frames) {
        return pumpUntil([&] {
            const Bytes more = pty.receiveAvailable();
            answers.insert(answers.end(), more.begin(), more.end());
            return answers.size() >= frames * 8;
        });
    };
    pty.send(receiverFrame(26, channelData()));
    ASSERT_TRUE(answered(2));
    pty.send(receiverFrame(14, DATE));
    ASSERT_TRUE(answered(3));
    EXPECT_EQ(answers, concat({ackOf(26), ASK_DATE_TIME, ackOf(14)}));
    EXPECT_EQ(h.announced, std::vector<int>({26, 14}));
    pty.send(receiverFrame(17, test::positionData(0.1, 0.1)));
    h.link.closeLink(); // the orderly end's close
    EXPECT_EQ(pty.receiveWritten(), STREAM_STOP);
    EXPECT_FALSE(h.link.state().open);
    EXPECT_FALSE(h.ui.scheduled());
    EXPECT_EQ(h.ticks, 0); // the stop's wait is the toolkit's, not the driver's
}

// The descriptor the link has the wait watch is the device's own: it becomes readable when the
// receiver sends, and the single pass that wakes once the frame is there answers it.
TEST_F(PseudoTerminalFixture, TheWatchedDescriptorWakesThePassThatAnswersTheFrame) {
    go();
    h.ui.idle();
    ASSERT_GE(h.ui.watched(), 0);
    const Bytes frame = receiverFrame(26, channelData());
    pty.send(frame);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int waiting = 0;
    while (waiting < static_cast<int>(frame.size()) && std::chrono::steady_clock::now() < end) {
        pollfd readable{h.ui.watched(), POLLIN, 0};
        ASSERT_EQ(::poll(&readable, 1, 10000), 1);
        ASSERT_EQ(::ioctl(h.ui.watched(), FIONREAD, &waiting), 0);
    }
    h.ui.idle();
    EXPECT_EQ(pty.receive(16), concat({ackOf(26), ASK_DATE_TIME}));
}

// A line that takes nothing fills the transmit buffer: the send fails with a notice, the input
// is discarded, and the link goes on.
TEST_F(PseudoTerminalFixture, SendFailureShowsANotice) {
    go();
    int result = 0;
    for (int i = 0; i < 10000 && result == 0; ++i)
        result = h.link.nativeCommands().sendAck(26);
    EXPECT_EQ(result, 9);
    ASSERT_EQ(h.ui.lines.size(), 1u);
    EXPECT_EQ(h.ui.lines[0], "notice \"ERROR \\nBuffer filled upon xmit. \\n\"");
}

// A stream start that cannot be sent closes the port and the log again: the next Go starts clean.
TEST_F(PseudoTerminalFixture, FailedStreamStartClosesTheLinkAgain) {
    // A line that takes nothing (its output held, as a receiver's flow control holds it), and a
    // transmit buffer too small to queue a frame.
    int line = ::open(pty.devicePath().c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(line, 0);
    ASSERT_EQ(::tcflow(line, TCOOFF), 0);
    PortSettings port = h.settings.getPortSettings();
    port.txBufferSize = 4;
    h.settings.setPortSettings(port);

    h.control.goCommand();
    const std::string notice = "notice \"ERROR \\nBuffer filled upon xmit. \\n\"";
    EXPECT_EQ(h.ui.lines, std::vector<std::string>({notice, notice + " -> withdrawn"}))
        << "nothing is sent to a link closed again";
    EXPECT_FALSE(h.link.line().isOpen());
    EXPECT_FALSE(h.link.state().open);
    EXPECT_FALSE(h.ui.scheduled());
    EXPECT_EQ(h.menu.controlItems(), "G---");

    ASSERT_EQ(::tcflow(line, TCOON), 0); // the line takes bytes again
    ::close(line);
    port.txBufferSize = 680;
    h.settings.setPortSettings(port);
    h.control.goCommand();
    EXPECT_EQ(h.menu.controlItems(), "-S--");
    EXPECT_EQ(pty.receive(STREAM_START.size()), STREAM_START);
}

TEST(LiveLink, PortThatDoesNotExist) {
    test::LinkHarness h("/nonexistent/ttyZ9");
    h.control.goCommand();
    ASSERT_EQ(h.ui.lines.size(), 1u);
    EXPECT_EQ(h.ui.lines[0],
              "box \"ERROR\" \"Open port error: Invalid port. (/nonexistent/ttyZ9)\"");
    EXPECT_EQ(h.menu.controlItems(), "G---");
    EXPECT_FALSE(std::filesystem::exists(h.folder.file("ZT.LOG")));
}

} // namespace
} // namespace zt
