#include "common/geodesy.h"
#include "tests/link/link_harness.h"
#include "tests/support/pseudo_terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include <fcntl.h>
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

// Acknowledgements from the receiver: ignored by the link, so they make good filler to push
// the frames before them past the link's full-frame threshold.
Bytes filler() {
    Bytes out;
    for (int i = 0; i < 32; ++i)
        out = concat({out, receiverFrame(6, {0x0A, 0x00})});
    return out;
}

Bytes channelData() {
    Bytes data(56, 0xFF);
    data[1] = 45;
    return data;
}
const Bytes DATE = {0x01, 0x0F, 0xC9, 0x07, 0x0C, 0x00, 0x1E, 0x2D, 0, 0, 0, 0};

struct LiveFixture : ::testing::Test {
    test::PseudoTerminal pty;
    test::LinkHarness h{pty.devicePath()};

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
    // Sends frames with filler behind them and runs the link until it has taken them in: the
    // link reads a header only while a full frame's bytes wait, so once they have all come and
    // fewer than that are left, everything in front of the filler has been read.
    void deliver(const Bytes& frames) {
        pty.send(concat({frames, filler()}));
        auto waiting = [&] {
            return h.driver.portBytesWaiting(h.settings.livePortSettings().portHandle);
        };
        EXPECT_TRUE(pumpUntil([&] { return waiting() >= 251; }));
        EXPECT_TRUE(pumpUntil([&] { return waiting() < 251; }));
        for (int i = 0; i < 10; ++i)
            h.ui.idle();
    }
    // What the link has sent until now.
    Bytes sent() { return pty.receiveWritten(); }
    void go() {
        h.control.goCommand();
        ASSERT_EQ(pty.receive(STREAM_START.size()), STREAM_START);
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
              concat({ackOf(26), ASK_DATE_TIME, ackOf(14), ackOf(17), ackOf(9), ackOf(32)}));
    EXPECT_EQ(h.link.getPacketCount(), 3);
    EXPECT_EQ(h.announced, std::vector<int>({26, 14, 17}));
    EXPECT_TRUE(h.ui.lines.empty());
}

// The date and time are asked for when the cycle is due (Go makes it due at once), the position
// one second later; each channel-status packet starts the next cycle.
TEST_F(LiveFixture, RequestsFollowEachChannelPacketOneSecondApart) {
    go();
    h.clock.set(500);
    deliver(receiverFrame(26, channelData()));
    EXPECT_EQ(sent(), concat({ackOf(26), ASK_DATE_TIME}));
    // The toolkit wakes the link to look at the line again 50 ms later, and at 1500 for its
    // request.
    EXPECT_EQ(h.ui.due, 550);
    h.clock.set(1470);
    h.ui.idle();
    EXPECT_EQ(h.ui.due, 1500);
    h.clock.set(1499);
    h.ui.idle();
    EXPECT_EQ(sent(), Bytes());
    h.clock.set(1500);
    h.ui.idle();
    EXPECT_EQ(sent(), ASK_POSITION);
    EXPECT_EQ(h.ui.due, 1550); // only the line
    h.clock.set(5000);
    h.ui.idle();
    EXPECT_EQ(sent(), Bytes()); // no channel packet, no cycle

    deliver(receiverFrame(26, channelData()));
    EXPECT_EQ(sent(), concat({ackOf(26), ASK_DATE_TIME}));
    h.clock.set(5999);
    deliver(receiverFrame(26, channelData())); // another cycle waits for the position's turn
    EXPECT_EQ(sent(), ackOf(26));
    h.clock.set(6000);
    h.ui.idle();
    EXPECT_EQ(sent(), ASK_POSITION);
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
    EXPECT_EQ(sent(), concat({ackOf(26), ASK_DATE_TIME, ackOf(14), ackOf(17), ackOf(9), ackOf(26),
                              ackOf(32), ackOf(14), ackOf(26), STREAM_STOP}));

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
    EXPECT_EQ(h.settings.getPortSettings().logBytes, 23); // the size 0x10 went doubled
    // Each record is in the file the moment it is logged, not held back for the close.
    EXPECT_EQ(h.logContents().size(), 23u);

    // Go resumes the display on the open link: no second stream start.
    h.control.goCommand();
    deliver(receiverFrame(14, DATE));
    EXPECT_EQ(sent(), ackOf(14));
    EXPECT_EQ(h.announced, std::vector<int>({14}));
}

// Damaged frames are dropped unseen: not acknowledged, counted, logged or shown.
TEST_F(LiveFixture, DamagedFramesAreDropped) {
    go();
    Bytes badChecksum = receiverFrame(17, test::positionData(0.4, 0.4));
    badChecksum[badChecksum.size() - 3] ^= 0x5A;
    Bytes wide = receiverFrame(14, Bytes(16, 0x01));
    deliver(concat({{0x00, 0x7F, 0x03}, badChecksum, wide, receiverFrame(9, {0x02, 0x00})}));
    EXPECT_EQ(sent(), ackOf(9));
    EXPECT_EQ(h.link.getPacketCount(), 0);
    EXPECT_TRUE(h.announced.empty());
    h.control.restartCommand();
    EXPECT_EQ(h.logContents(), plainFrame(9, {0x02, 0x00}));
}

// While a frame's worth waits the link asks for the next pass at once; once the line is read
// down, it looks at the line again 50 ms later (or at its request, when that comes first).
TEST_F(LiveFixture, ABusyLineIsReadWithoutWaiting) {
    go();
    h.clock.set(100);
    pty.send(concat({receiverFrame(26, channelData()), filler(), filler()}));
    auto port = h.settings.livePortSettings().portHandle;
    ASSERT_TRUE(pumpUntil([&] { return h.driver.portBytesWaiting(port) >= 2 * 251; }));
    h.ui.idle();
    EXPECT_EQ(h.ui.due, 100);
    ASSERT_TRUE(pumpUntil([&] { return h.driver.portBytesWaiting(port) < 251; }));
    h.ui.idle();
    EXPECT_EQ(h.ui.due, 150); // the line again; the position request comes at 1100
    h.clock.set(1080);
    h.ui.idle();
    EXPECT_EQ(h.ui.due, 1100);
    EXPECT_EQ(sent(), concat({ackOf(26), ASK_DATE_TIME}));
}

TEST_F(LiveFixture, NothingIsReadWhileLessThanAFrameWaits) {
    go();
    pty.send(receiverFrame(26, channelData()));
    for (int i = 0; i < 200; ++i)
        h.ui.idle();
    EXPECT_EQ(sent(), Bytes());
    EXPECT_EQ(h.link.getPacketCount(), 0);
}

TEST_F(LiveFixture, QuitClosingSendsTheStreamStop) {
    go();
    h.link.closeLink(); // the orderly end's close
    EXPECT_EQ(pty.receive(STREAM_STOP.size()), STREAM_STOP);
    EXPECT_EQ(h.settings.getPortSettings().portHandle, nullptr);
    EXPECT_FALSE(h.ui.hasHook());
    EXPECT_EQ(h.ticks, 0); // the stop's wait is the toolkit's, not the driver's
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

TEST_F(LiveFixture, LogThatCannotBeCreatedLeavesThePortClosed) {
    h.setLogPath(h.folder.file("no/such/folder/ZT.LOG"));
    h.control.goCommand();
    ASSERT_EQ(h.ui.lines.size(), 1u);
    EXPECT_EQ(h.ui.lines[0], "box \"ERROR\" \"Opening log file: (" +
                                 h.folder.file("no/such/folder/ZT.LOG") + ")\"");
    EXPECT_EQ(h.settings.getPortSettings().portHandle, nullptr);
    EXPECT_EQ(h.menu.controlItems(), "G---");

    h.setLogPath(h.folder.file("ZT.LOG"));
    go(); // the port opens again
    EXPECT_EQ(h.menu.controlItems(), "-S--");
}

// A line that takes nothing fills the transmit buffer: the send fails with a notice, the input
// is discarded, and the link goes on.
TEST_F(LiveFixture, SendFailureShowsANotice) {
    go();
    int result = 0;
    for (int i = 0; i < 10000 && result == 0; ++i)
        result = h.link.sendAck(26);
    EXPECT_EQ(result, 9);
    ASSERT_EQ(h.ui.lines.size(), 1u);
    EXPECT_EQ(h.ui.lines[0], "notice \"ERROR \\nBuffer filled upon xmit. \\n\" 9");
}

// A stream start that cannot be sent closes the port and the log again: the next Go starts clean.
TEST_F(LiveFixture, FailedStreamStartClosesTheLinkAgain) {
    // A line that takes nothing (its output held, as a receiver's flow control holds it), and a
    // transmit buffer too small to queue a frame.
    int line = ::open(pty.devicePath().c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(line, 0);
    ASSERT_EQ(::tcflow(line, TCOOFF), 0);
    PortSettings port = h.settings.getPortSettings();
    port.txBufferSize = 4;
    h.settings.setPortSettings(port);

    h.control.goCommand();
    ASSERT_EQ(h.ui.lines.size(), 1u);
    EXPECT_EQ(h.ui.lines[0], "notice \"ERROR \\nBuffer filled upon xmit. \\n\" 9");
    EXPECT_EQ(h.settings.getPortSettings().portHandle, nullptr);
    EXPECT_EQ(h.settings.getPortSettings().logHandle, -1);
    EXPECT_FALSE(h.settings.getPortSettings().liveActive);
    EXPECT_FALSE(h.ui.hasHook());
    EXPECT_EQ(h.menu.controlItems(), "G---");

    ASSERT_EQ(::tcflow(line, TCOON), 0); // the line takes bytes again
    ::close(line);
    port.txBufferSize = 680;
    h.settings.setPortSettings(port);
    h.control.goCommand();
    EXPECT_EQ(h.menu.controlItems(), "-S--");
    EXPECT_EQ(pty.receive(STREAM_START.size()), STREAM_START);
}

// Sending without a port: "Port not set up." and failure, as every operation without one.
TEST(LiveLink, SendWithoutAPort) {
    test::LinkHarness h("/nonexistent/ttyZ9");
    EXPECT_EQ(h.link.sendAck(26), 1);
    EXPECT_EQ(h.ui.lines, std::vector<std::string>({"box \"ERROR\" \"Port not set up.\""}));
}

TEST(LiveLink, PortThatDoesNotExist) {
    test::LinkHarness h("/nonexistent/ttyZ9");
    h.control.goCommand();
    ASSERT_EQ(h.ui.lines.size(), 1u);
    EXPECT_EQ(h.ui.lines[0], "box \"ERROR\" \"Open port error: Invalid port.\"");
    EXPECT_EQ(h.menu.controlItems(), "G---");
    EXPECT_FALSE(std::filesystem::exists(h.folder.file("ZT.LOG")));
}

// A failed write of the log shows its message once and ends logging; the link goes on.
TEST_F(LiveFixture, FailedLogWriteEndsLoggingOnce) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    std::filesystem::create_symlink("/dev/full", h.folder.file("FULL.LOG"));
    h.setLogPath(h.folder.file("FULL.LOG"));
    h.ui.confirmAnswers = {}; // /dev/full is empty: no question
    go();
    deliver(concat({receiverFrame(26, channelData()), receiverFrame(9, {0x01, 0x00}),
                    receiverFrame(14, DATE)}));
    EXPECT_EQ(sent(), concat({ackOf(26), ASK_DATE_TIME, ackOf(9), ackOf(14)}));
    ASSERT_EQ(h.ui.lines.size(), 1u);
    EXPECT_EQ(h.ui.lines[0],
              "box \"ERROR\" \"Writing to log file: " + h.folder.file("FULL.LOG") + "\"");
    EXPECT_EQ(h.settings.getNavInterval(), NAV_INTERVAL_NEVER);
    EXPECT_EQ(h.announced, std::vector<int>({26, 14}));
}

} // namespace
} // namespace zt
