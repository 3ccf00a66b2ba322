// The real program, headless, as a client of a real gpsd that gpsfake feeds the sentences of a
// moving receiver once, from the first: the three windows show gpsd's last fix with its
// altitude, speed and heading, the log holds every fix once, and it replays to the same screen.

#include "tests/support/golden_screen.h"
#include "tests/support/gpsfake_process.h"
#include "tests/support/moving_receiver.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace zt {
namespace {

using test::APP_FIXTURES;

constexpr int EPOCHS = 8;

const std::string INI = std::string("CommPort=COM1\n") + test::MOVING_RECEIVER_VIEW;

TEST(GpsdProgram, LiveFromGpsdFedByGpsfakeThenReplayed) {
    test::ZtProcess live(ClockKind::REAL);
    live.folder().write("ZT.INI", INI);
    const std::string capture =
        live.folder().write("moving.log", test::movingReceiverCapture(EPOCHS));
    const std::uint16_t port = test::freePort();
    test::GpsfakeProcess gpsfake(capture, port, test::GpsfakeProcess::Feed::STEPPED);
    ASSERT_TRUE(gpsfake.ready());
    // The capture goes to gpsd once the program watches it and gpsd reads the device (the
    // program's raw file holds gpsd's word that the device is activated, which under load can
    // come after its answer to the watch), so that no fix comes before the program can take it
    // and no sentence is written before gpsd reads them.
    bool played = false;
    std::thread feeder([&] {
        played = test::waitForText(live.folder(), "ZT.nmea", "\"activated\":\"") &&
                 gpsfake.playOnce(std::chrono::milliseconds(20));
    });
    const int status = live.run("menu Control/Go\nwait 6000\nshot live.png\nmenu Control/Stop\n"
                                "menu Control/Restart\nmenu File/Quit\n",
                                "", "ZT_RECEIVER=GPSD,localhost:" + std::to_string(port));
    feeder.join();
    ASSERT_EQ(status, 0) << live.output();
    EXPECT_TRUE(played) << "gpsfake did not play the capture to its end";
    EXPECT_EQ(test::positionsOf(live.folder().file("ZT.LOG")).count, EPOCHS) << "each fix once";
    EXPECT_TRUE(test::sameAsGolden(live, "live.png", "gpsd_live.png"))
        << "the live screen differs from " << APP_FIXTURES << "gpsd_live.png";

    EXPECT_TRUE(test::replaysToGolden(live, INI, "gpsd_replay.png"))
        << "the replayed screen differs from " << APP_FIXTURES << "gpsd_replay.png";
}

} // namespace
} // namespace zt
