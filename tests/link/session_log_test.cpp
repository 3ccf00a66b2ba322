// The log of a live session, byte for byte: a fixed stream fed to the live link over a real
// pseudo-terminal, its ZT.LOG compared with the one kept beside the test. Whatever the link does
// inside, a log a user keeps must read back as the logs written before it did so.
// ZT_REGENERATE_GOLDEN=1 rewrites the kept logs (look at them with zt-log dump).

#include "tests/link/link_harness.h"
#include "tests/support/gpsd_check_file.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/receiver_frames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace zt {
namespace {

using test::Bytes;

const std::string LOG_FIXTURES = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/logs/";

// A native receiver's stream: date and time, positions (one whose data holds DLEs, doubled on
// the wire), channel status, an undecoded packet, noise and a damaged frame between them.
Bytes nativeStream() {
    Bytes dateTime = {6, 14, 0xC9, 0x07, 12, 0, 34, 56, 0, 0, 0, 0};
    Bytes channels(56, 0);
    for (int channel = 0; channel < 8; ++channel) {
        channels[channel * 7] = static_cast<std::uint8_t>(channel * 3);
        channels[channel * 7 + 1] = static_cast<std::uint8_t>(10 + channel * 9);
        channels[channel * 7 + 3] = 0x10; // a signal strength the wire doubles
        channels[channel * 7 + 4] = 1;
    }
    Bytes damaged = test::receiverFrame(17, test::positionData(0.7, -1.2));
    damaged[5] ^= 0x40;
    return test::concat({test::receiverFrame(14, dateTime),
                         {0x55, 0x10, 0x99},
                         test::receiverFrame(17, test::positionData(0.8226, -2.1306)),
                         test::receiverFrame(26, channels),
                         damaged,
                         test::receiverFrame(9, {0x10, 0x02}),
                         test::receiverFrame(17, test::positionData(0.8226001, -2.1306002)),
                         test::receiverFrame(14, dateTime)});
}

Bytes fileBytes(const std::string& path) {
    const std::string text = test::readFile(path);
    return Bytes(text.begin(), text.end());
}

// Feeds the stream to the live link of this receiver kind in pieces, the link's passes running
// between them on a clock that steps far less than the quiet gap that ends an NMEA burst, then
// lets the line go quiet and ends the session. Answers the session's log.
Bytes sessionLog(ReceiverKind kind, const Bytes& stream) {
    test::PseudoTerminal pty;
    test::LinkHarness h(pty.devicePath());
    h.settings.setReceiver({kind});
    h.control.goCommand();
    EXPECT_EQ(h.menu.controlItems(), "-S--") << (h.ui.lines.empty() ? "" : h.ui.lines[0]);
    const auto runFor = [&](int passes) {
        for (int pass = 0; pass < passes; ++pass) {
            h.clock.set(h.clock.milliseconds() + 1);
            h.ui.idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    constexpr std::size_t PIECE = 97; // cuts sentences and frames anywhere
    for (std::size_t sent = 0; sent < stream.size(); sent += PIECE) {
        const auto from = stream.begin() + static_cast<long>(sent);
        pty.send(Bytes(from, from + static_cast<long>(std::min(PIECE, stream.size() - sent))));
        runFor(10);
    }
    runFor(800);
    h.control.restartCommand();
    return h.logContents();
}

struct SessionCase {
    const char* name;
    ReceiverKind kind;
    Bytes (*stream)();
};

TEST(SessionLog, EachReceiverKindLogsItsSessionAsBefore) {
    const SessionCase cases[] = {
        {"native_session.LOG", ReceiverKind::native, nativeStream},
        {"nmea_session.LOG", ReceiverKind::nmea,
         [] { return fileBytes(test::FIXTURES + "bu353-glonass.log"); }},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes log = sessionLog(c.kind, c.stream());
        const std::string golden = LOG_FIXTURES + c.name;
        if (std::getenv("ZT_REGENERATE_GOLDEN")) {
            std::ofstream(golden, std::ios::binary)
                .write(reinterpret_cast<const char*>(log.data()), static_cast<long>(log.size()));
            continue;
        }
        EXPECT_FALSE(log.empty());
        EXPECT_TRUE(log == fileBytes(golden))
            << log.size() << " bytes logged, " << fileBytes(golden).size() << " kept";
    }
}

} // namespace
} // namespace zt
