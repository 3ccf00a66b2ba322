#include "platform/serial/serial_driver.h"
#include "platform/serial/serial_status.h"
#include "tests/support/pseudo_terminal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A driver whose COM1..COM4 are the given paths and whose tick wait only counts (and may feed
// the line), so no test sleeps.
struct DriverFixture {
    explicit DriverFixture(std::vector<std::string> paths)
        : driver([this] { onTick(); }, [paths](int i) { return paths.at(i); }) {}

    void onTick() {
        ++ticks;
        if (tickFeed)
            tickFeed();
    }

    int ticks = 0;
    std::function<void()> tickFeed;
    SerialDriver driver;
};

int openDefault(SerialDriver& d, int index, unsigned rx = 7530) {
    return d.portOpen(index, 3, rx, 680, 9600, 0, 8, 1, 0, 0);
}

TEST(SerialStatus, TextsByStatus) {
    struct Case {
        int status;
        const char* text;
    };
    const Case cases[] = {
        {0, "Successful completion."},
        {-6, "Port not set up."},
        {-5, "No memory."},
        {-2, "Invalid port."},
        {-3, "Port already in use."},
        {-14, "No 8250 for this port."},
        {-4, "Invalid buffer size."},
        {-20, "Port conflict."},
        {-8, "Buffer went empty on read."},
        {-9, "Buffer filled upon xmit."},
        {-7, "Invalid parm in call."},
        {-21, "Permission denied."},
        {-1, "Successful completion."},
        {-99, "Successful completion."},
        {5, "Successful completion."},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(serialStatusText(serialStatusIndex(c.status)), c.text) << c.status;
    EXPECT_EQ(serialStatusIndex(-8), 8);
    EXPECT_EQ(serialStatusIndex(-7), 10);
    // Only a fault the user can mend says how.
    EXPECT_STREQ(serialStatusAdvice(serialStatusIndex(-21)),
                 "\nOn Debian, add yourself to the dialout group:\nsudo adduser $USER dialout\n"
                 "then log out and in again.");
    EXPECT_STREQ(serialStatusAdvice(serialStatusIndex(-3)), "");
}

TEST(SerialStatus, ParityCodeFromLetter) {
    EXPECT_EQ(parityCode('e'), 2);
    EXPECT_EQ(parityCode('E'), 2);
    EXPECT_EQ(parityCode('o'), 1);
    EXPECT_EQ(parityCode('O'), 1);
    EXPECT_EQ(parityCode('n'), 0);
    EXPECT_EQ(parityCode('M'), 0);
}

TEST(SerialDriver, ComNamesFollowEnvironment) {
    const char* old = std::getenv("ZT_COM3");
    std::string saved = old ? old : "";
    setenv("ZT_COM3", "/dev/ttyUSB7", 1);
    EXPECT_EQ(comDevicePath(2), "/dev/ttyUSB7");
    unsetenv("ZT_COM3");
    EXPECT_EQ(comDevicePath(2), "/dev/ttyS2");
    if (old)
        setenv("ZT_COM3", saved.c_str(), 1);
}

// Each refused open answers the status the operating system's answer stands for.
TEST(SerialDriver, OpenFailuresMapToStatuses) {
    test::PseudoTerminal pty;
    DriverFixture f({"/nonexistent/ttyZ9", "/dev/null", pty.devicePath(), pty.devicePath()});
    SerialDriver& d = f.driver;
    EXPECT_EQ(openDefault(d, 0), SERIAL_INVALID_PORT); // no such device
    EXPECT_EQ(openDefault(d, 1), SERIAL_INVALID_PORT); // not a terminal
    EXPECT_EQ(openDefault(d, 4), SERIAL_INVALID_PORT); // no COM5
    EXPECT_EQ(d.portOpen(2, 3, 7530, 680, 12345, 0, 8, 1, 0, 0), SERIAL_INVALID_PARM);
    EXPECT_EQ(d.portOpen(2, 3, 7530, 680, 9600, 0, 4, 1, 0, 0), SERIAL_INVALID_PARM);
    EXPECT_EQ(d.portOpen(2, 3, 7530, 680, 9600, 0, 9, 1, 0, 0), SERIAL_INVALID_PARM);
    EXPECT_EQ(d.portOpen(2, 3, 7530, 680, 9600, 3, 8, 1, 0, 0), SERIAL_INVALID_PARM);
    EXPECT_EQ(d.portOpen(2, 3, 0, 680, 9600, 0, 8, 1, 0, 0), SERIAL_INVALID_BUFFER_SIZE);
    EXPECT_EQ(d.portLastStatus(), SERIAL_INVALID_BUFFER_SIZE);
    EXPECT_EQ(d.portHandle(2), nullptr);

    // A pseudo-terminal carries 8 data bits without parity only, so the other framings the
    // driver passes on are tried on real lines alone; both stop-bit settings pass here.
    for (int stopBits = 1; stopBits <= 2; ++stopBits) {
        ASSERT_EQ(d.portOpen(2, 3, 7530, 680, 4800, 0, 8, stopBits, 0, 0), SERIAL_OK);
        d.portClose(d.portHandle(2));
    }
    ASSERT_EQ(openDefault(d, 2), SERIAL_OK);
    EXPECT_NE(d.portHandle(2), nullptr);
    EXPECT_EQ(openDefault(d, 2), SERIAL_PORT_IN_USE); // already open here
    EXPECT_EQ(openDefault(d, 3), SERIAL_PORT_IN_USE); // the same line under another name
}

TEST(SerialDriver, BytesTravelBothWays) {
    test::PseudoTerminal pty;
    DriverFixture f({pty.devicePath(), "", "", ""});
    SerialDriver& d = f.driver;
    ASSERT_EQ(openDefault(d, 0), SERIAL_OK);
    SerialPort* port = d.portHandle(0);

    const Bytes out = {0x10, 0x1C, 0x02, 0x80, 0x00, 0x62, 0x10, 0x03};
    EXPECT_EQ(d.portWrite(0, static_cast<int>(out.size()), out.data()), 8);
    EXPECT_EQ(d.portLastStatus(), SERIAL_OK);
    EXPECT_EQ(pty.receive(out.size()), out);

    pty.send({1, 2, 3, 0x10, 0x10, 0xFF});
    int waiting = 0;
    for (int i = 0; i < 200 && waiting < 6; ++i)
        waiting = d.portBytesWaiting(port);
    ASSERT_EQ(waiting, 6);
    std::uint8_t in[6] = {};
    EXPECT_EQ(d.portRead(0, 6, 18, in), 6);
    EXPECT_EQ(d.portLastStatus(), SERIAL_OK);
    EXPECT_EQ(Bytes(in, in + 6), Bytes({1, 2, 3, 0x10, 0x10, 0xFF}));
    EXPECT_EQ(f.ticks, 0);
}

// A device named by its path is what the index opens, whatever its COM name stands for, until
// the name is taken back.
TEST(SerialDriver, APortNamedByItsPathOpensThatDevice) {
    test::PseudoTerminal pty;
    DriverFixture f({"/nonexistent/ttyZ9", "", "", ""});
    SerialDriver& d = f.driver;
    d.portSetDevice(0, pty.devicePath());
    EXPECT_EQ(d.portDevicePath(0), pty.devicePath());
    ASSERT_EQ(openDefault(d, 0), SERIAL_OK);
    const Bytes out = {0x10, 0x06, 0x02, 0x11, 0x00, 0xE7, 0x10, 0x03};
    EXPECT_EQ(d.portWrite(0, static_cast<int>(out.size()), out.data()), 8);
    EXPECT_EQ(pty.receive(out.size()), out);
    d.portClose(d.portHandle(0));

    d.portSetDevice(0, "");
    EXPECT_EQ(d.portDevicePath(0), "/nonexistent/ttyZ9");
    EXPECT_EQ(openDefault(d, 0), SERIAL_INVALID_PORT);
}

// A read short of bytes waits one tick per missing byte, 18 at most, then reports the shortfall.
TEST(SerialDriver, ShortReadWaitsTicksUpToItsLimit) {
    test::PseudoTerminal pty;
    DriverFixture f({pty.devicePath(), "", "", ""});
    SerialDriver& d = f.driver;
    ASSERT_EQ(openDefault(d, 0), SERIAL_OK);

    std::uint8_t in[32] = {};
    EXPECT_EQ(d.portRead(0, 10, 18, in), 0);
    EXPECT_EQ(d.portLastStatus(), SERIAL_BUFFER_EMPTY);
    EXPECT_EQ(f.ticks, 18);

    // Bytes that come during the waits are taken: three missing bytes cost three ticks.
    f.ticks = 0;
    f.tickFeed = [&] { pty.send({0x55}); };
    int got = 0;
    pty.send({0xAA, 0xBB});
    while (d.portBytesWaiting(d.portHandle(0)) < 2) {
    }
    got = d.portRead(0, 5, 18, in);
    // A byte sent by the feed may reach the driver a pass late, so allow a few more ticks.
    EXPECT_EQ(got, 5);
    EXPECT_EQ(d.portLastStatus(), SERIAL_OK);
    EXPECT_GE(f.ticks, 3);
    EXPECT_LE(f.ticks, 18);
    EXPECT_EQ(in[0], 0xAA);
    EXPECT_EQ(in[4], 0x55);
}

// The receive buffer holds what it was opened with; the rest waits at the device, nothing lost.
TEST(SerialDriver, ReceiveBufferLimitLosesNothing) {
    test::PseudoTerminal pty;
    DriverFixture f({pty.devicePath(), "", "", ""});
    SerialDriver& d = f.driver;
    ASSERT_EQ(openDefault(d, 0, 16), SERIAL_OK);
    Bytes sent;
    for (int i = 0; i < 40; ++i)
        sent.push_back(static_cast<std::uint8_t>(i * 7));
    pty.send(sent);

    Bytes received;
    for (int pass = 0; pass < 1000 && received.size() < sent.size(); ++pass) {
        int waiting = d.portBytesWaiting(d.portHandle(0));
        EXPECT_LE(waiting, 16);
        std::uint8_t chunk[16];
        int n = d.portRead(0, waiting, 0, chunk);
        received.insert(received.end(), chunk, chunk + n);
    }
    EXPECT_EQ(received, sent);
}

TEST(SerialDriver, DiscardEmptiesAndCloseReleases) {
    test::PseudoTerminal pty;
    DriverFixture f({pty.devicePath(), "", "", ""});
    SerialDriver& d = f.driver;
    ASSERT_EQ(openDefault(d, 0), SERIAL_OK);
    pty.send({1, 2, 3, 4});
    while (d.portBytesWaiting(d.portHandle(0)) < 2) {
    }
    d.portDiscardInput(d.portHandle(0));
    EXPECT_EQ(d.portBytesWaiting(d.portHandle(0)), 0);

    d.portClose(d.portHandle(0));
    EXPECT_EQ(d.portHandle(0), nullptr);
    std::uint8_t b = 0;
    EXPECT_EQ(d.portRead(0, 1, 18, &b), 0);
    EXPECT_EQ(d.portLastStatus(), SERIAL_NOT_SET_UP);
    EXPECT_EQ(d.portWrite(0, 1, &b), 0);
    EXPECT_EQ(d.portLastStatus(), SERIAL_NOT_SET_UP);
    EXPECT_EQ(f.ticks, 0);
    // Released: the line can be opened again.
    EXPECT_EQ(openDefault(d, 0), SERIAL_OK);
}

} // namespace
} // namespace zt
