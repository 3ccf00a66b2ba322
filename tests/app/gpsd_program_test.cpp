// The real program, headless, as a client of a real gpsd that gpsfake feeds the sentences of a
// moving receiver once, from the first: the three windows show gpsd's last fix with its
// altitude, speed and heading, the log holds every fix once, it replays to the same screen, and its
// GPX export reads back in GPSBabel with the same points and elevations.

#include "tests/support/golden_screen.h"
#include "tests/support/gpsfake_process.h"
#include "tests/support/moving_receiver.h"
#include "tests/support/raw_input_replay.h"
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

// Text sentences ahead of the fixes, which gpsd takes to know the device and reports nothing of.
std::string warmUp() {
    std::string lines;
    for (int i = 0; i < 20; ++i)
        lines += nmeaLine("GPTXT,01,01,02,warming up");
    return lines;
}

TEST(GpsdProgram, LiveFromGpsdFedByGpsfakeThenReplayed) {
    test::ZtProcess live(ClockKind::REAL);
    live.folder().write("ZT.INI", INI);
    const std::string capture =
        live.folder().write("moving.log", warmUp() + test::movingReceiverCapture(EPOCHS));
    const std::uint16_t port = test::freePort();
    test::GpsfakeProcess gpsfake(capture, port, test::GpsfakeProcess::Feed::STEPPED);
    ASSERT_TRUE(gpsfake.ready());
    // The capture goes to gpsd once the program watches it and gpsd has the device open (the
    // program's raw file holds gpsd's word that it is activated), so that no fix comes before
    // the program can take it. gpsd loses what comes while it still looks for the device's
    // kind, which under load takes a second: the warm-up lines go slowly until gpsd has named
    // the device's driver, the fixes after them at a receiver's pace.
    bool played = false;
    std::thread feeder([&] {
        const auto pauseAfter = [&] {
            const bool named =
                live.folder().read("ZT.json").find("\"driver\":") != std::string::npos;
            return std::chrono::milliseconds(named ? 20 : 100);
        };
        played = test::waitForText(live.folder(), "ZT.json", "\"activated\":\"") &&
                 gpsfake.playOnce(pauseAfter);
    });
    // At the capture's end gpsd loses its receiver and the program says so, naming the
    // pseudo-terminal gpsfake made; Esc dismisses the notice before the windows are shot.
    const int status = live.run("menu Control/Go\nwait 5000\nkey esc\nshot live.png\n"
                                "menu Control/Stop\nmenu Control/Restart\nmenu File/Quit\n",
                                "", "ZT_RECEIVER=GPSD,localhost:" + std::to_string(port));
    feeder.join();
    ASSERT_EQ(status, 0) << live.output();
    EXPECT_NE(live.trace().find("notice \"gpsd lost its receiver (/dev/pts/"), std::string::npos)
        << live.trace();
    EXPECT_TRUE(played) << "gpsfake did not play the capture to its end";
    EXPECT_EQ(test::positionsOf(live.folder().file("ZT.LOG")).count, EPOCHS) << "each fix once";
    EXPECT_TRUE(test::sameAsGolden(live, "live.png", "gpsd_live.png"))
        << "the live screen differs from " << APP_FIXTURES << "gpsd_live.png";

    EXPECT_TRUE(test::replaysToGolden(live, INI, "gpsd_replay.png"))
        << "the replayed screen differs from " << APP_FIXTURES << "gpsd_replay.png";
    test::expectGpxOfTheEpochs(live, EPOCHS);

    // The raw input kept beside the log, its reports, replays to the log's positions.
    test::expectRawInputReplaysAsTheLog(live, "ZT.json", EPOCHS);
}

// A user with gpsd on another machine has no serial port: ZT.INI's CommPort=NO leaves the
// program live on gpsd, and Go takes its fixes into a new log.
TEST(GpsdProgram, GoesLiveToGpsdWithoutASerialPort) {
    const std::uint16_t port = test::freePort();
    test::GpsfakeProcess gpsfake(
        std::string(ZT_SOURCE_DIR) + "/tests/fixtures/nmea/bu353-glonass.log", port);
    ASSERT_TRUE(gpsfake.ready());
    test::ZtProcess live(ClockKind::REAL);
    live.folder().write("ZT.INI",
                        "CommPort=NO\nReceiver=GPSD,localhost:" + std::to_string(port) + "\n");
    ASSERT_EQ(live.run("menu Control/Go\nwait 8000\nmenu Control/Stop\nmenu File/Quit\n"), 0)
        << live.output();
    EXPECT_EQ(live.trace().find("box "), std::string::npos) << live.trace();
    EXPECT_GT(test::positionsOf(live.folder().file("ZT.LOG")).count, 0) << live.trace();
}

} // namespace
} // namespace zt
