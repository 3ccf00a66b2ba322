// The real program, headless, live from an NMEA 0183 receiver on a pseudo-terminal that loses its
// fix for ten seconds and gets it back, the port opened in the middle of its first burst (that
// epoch's RMC without its GGA): the lost fix is shown dimmed with NO FIX in the Status window,
// then live again, and the statistics strip, the log and zt-log stats agree on the mean altitude
// of the altitudes the receiver gave.

#include "common/format_text.h"
#include "link/packet_dispatch.h"
#include "link/replay_reader.h"
#include "tests/support/command_output.h"
#include "tests/support/golden_screen.h"
#include "tests/support/moving_receiver.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace zt {
namespace {

using test::APP_FIXTURES;
using test::sameAsGolden;

const std::string INI =
    std::string("CommPort=COM1,4800,N,8,1\nReceiver=NMEA\n") + test::MOVING_RECEIVER_VIEW;

// A burst a second: epoch 0 only from its RMC on, fixes until epoch 3, no fix for epochs 3 to
// 12, fixes again from epoch 13.
constexpr int LOST_FROM = 3;
constexpr int BACK_FROM = 13;
constexpr int EPOCHS = 16;

std::string epochText(int i) {
    if (i == 0) {
        const std::string whole = test::movingReceiverEpoch(0);
        return whole.substr(whole.find("$GPRMC"));
    }
    return i >= LOST_FROM && i < BACK_FROM ? test::lostFixEpoch(i) : test::movingReceiverEpoch(i);
}

// The altitudes of the log's positions, read from the fix details right before each, and the
// number of the receiver's words that the fix was lost.
struct LoggedFixes {
    std::vector<double> altitudes;
    int positions = 0;
    int losses = 0;
};

LoggedFixes loggedFixes(const std::string& log) {
    LoggedFixes fixes;
    ReplayReader replay;
    if (!replay.open(log))
        return fixes;
    RxFrame rx{};
    std::uint8_t id = 0;
    FixDetailsRecord details;
    bool detailed = false;
    while (replay.readReplayPacket(rx, id) == 0) {
        if (id == FIX_DETAILS_ID && saysNoFix(&rx[3])) {
            ++fixes.losses;
        } else if (id == FIX_DETAILS_ID) {
            std::memcpy(&details, &rx[3], sizeof details);
            detailed = true;
        } else if (id == PacketId::position) {
            ++fixes.positions;
            if (detailed && (details.present & FIX_HAS_ALTITUDE) != 0)
                fixes.altitudes.push_back(details.altitude);
            detailed = false;
        }
    }
    return fixes;
}

TEST(NmeaLostFixProgram, ALostFixIsShownAsLostAndAnEpochWithoutAltitudeAddsNoAltitude) {
    test::PseudoTerminal pty;
    test::ZtProcess live(ClockKind::REAL);
    live.folder().write("ZT.INI", INI);
    // Each burst goes half a second past a whole second after Go, so that the shots at 8 s
    // (the fix lost since 3.5 s) and at 16 s (back since 13.5 s) fall half a second from the
    // nearest burst.
    std::thread receiver([&] {
        if (!test::waitForText(live.folder(), "trace.txt", "\"Go\""))
            return;
        const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        for (int i = 0; i < EPOCHS; ++i) {
            std::this_thread::sleep_until(start + std::chrono::seconds(i));
            const std::string text = epochText(i);
            pty.send(std::vector<std::uint8_t>(text.begin(), text.end()));
        }
    });
    const int status = live.run("menu Control/Go\nwait 8000\nshot lost.png\nwait 8000\n"
                                "shot back.png\nmenu Control/Stop\nmenu Control/Restart\n"
                                "menu File/Quit\n",
                                "", "ZT_COM1=" + pty.devicePath());
    receiver.join();
    ASSERT_EQ(status, 0) << live.output();
    EXPECT_TRUE(sameAsGolden(live, "lost.png", "nmea_fix_lost.png"))
        << "the screen of the lost fix differs from " << APP_FIXTURES << "nmea_fix_lost.png";
    EXPECT_TRUE(sameAsGolden(live, "back.png", "nmea_fix_back.png"))
        << "the screen of the fix back differs from " << APP_FIXTURES << "nmea_fix_back.png";

    // The log: every fix, the loss once, and the altitudes of every epoch but the first.
    const LoggedFixes fixes = loggedFixes(live.folder().file("ZT.LOG"));
    EXPECT_EQ(fixes.positions, EPOCHS - (BACK_FROM - LOST_FROM));
    EXPECT_EQ(fixes.losses, 1);
    ASSERT_EQ(fixes.altitudes.size(), static_cast<std::size_t>(fixes.positions - 1));
    double sum = 0.0;
    for (double altitude : fixes.altitudes)
        sum += altitude;
    const std::string mean =
        formatText("%.2f m", sum / static_cast<double>(fixes.altitudes.size()));
    EXPECT_EQ(mean, "49.50 m") << "the strip's Alt in nmea_fix_back.png";

    const test::CommandOutput stats = test::commandOutput(
        "cd '" + live.folder().path().string() + "' && " + ZT_BIN_DIR + "/zt-log stats ZT.LOG");
    EXPECT_EQ(stats.status, 0) << stats.output;
    EXPECT_NE(stats.output.find("mean altitude       " + mean + "\n"), std::string::npos)
        << stats.output;
    EXPECT_NE(
        stats.output.find("altitudes           " + std::to_string(fixes.altitudes.size()) + "\n"),
        std::string::npos)
        << stats.output;
}

} // namespace
} // namespace zt
