// The real program, headless, live from an NMEA 0183 receiver on a pseudo-terminal: the three
// windows show its altitude, speed and heading, the log replays to the same screen, and its GPX
// export reads back in GPSBabel with the same points and elevations.

#include "tests/support/golden_screen.h"
#include "tests/support/moving_receiver.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/raw_input_replay.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace zt {
namespace {

using test::APP_FIXTURES;
using test::sameAsGolden;

constexpr int EPOCHS = 8;

const std::string INI =
    std::string("CommPort=COM1,4800,N,8,1\nReceiver=NMEA\n") + test::MOVING_RECEIVER_VIEW;

TEST(NmeaProgram, LiveFromAnNmeaReceiverThenReplayedAndExported) {
    test::PseudoTerminal pty;
    test::ZtProcess live(ClockKind::REAL);
    live.folder().write("ZT.INI", INI);
    // The receiver's epochs go on the line once Go has opened the port.
    std::thread receiver([&] {
        if (!test::waitForText(live.folder(), "trace.txt", "\"Go\""))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (int i = 0; i < EPOCHS; ++i) {
            const std::string text = test::movingReceiverEpoch(i);
            pty.send(std::vector<std::uint8_t>(text.begin(), text.end()));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    const int status = live.run("menu Control/Go\nwait 4000\nshot live.png\nmenu Control/Stop\n"
                                "menu Control/Restart\nmenu File/Quit\n",
                                "", "ZT_COM1=" + pty.devicePath());
    receiver.join();
    ASSERT_EQ(status, 0) << live.output();
    EXPECT_TRUE(sameAsGolden(live, "live.png", "nmea_live.png"))
        << "the live screen differs from " << APP_FIXTURES << "nmea_live.png";
    EXPECT_EQ(live.folder().read("ZT.nmea").rfind("$GPGGA,120000.00", 0), 0u);

    // The replay, Jump To the last position: the same values on the screen.
    EXPECT_TRUE(test::replaysToGolden(live, INI, "nmea_replay.png"))
        << "the replayed screen differs from " << APP_FIXTURES << "nmea_replay.png";

    // The GPX export, read back by GPSBabel: every point with its elevation.
    test::expectGpxOfTheEpochs(live, EPOCHS);

    // The raw input kept beside the log, its sentences, replays to the log's positions.
    test::expectRawInputReplaysAsTheLog(live, "ZT.nmea", EPOCHS);
}

} // namespace
} // namespace zt
