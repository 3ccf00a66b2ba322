// The real program, headless, live from an NMEA 0183 receiver on a pseudo-terminal: the three
// windows show its altitude, speed and heading, the log replays to the same screen, and its GPX
// export reads back in GPSBabel with the same points and elevations.

#include "link/packet_ids.h"
#include "link/replay_reader.h"
#include "tests/support/moving_receiver.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace zt {
namespace {

const std::string FIXTURES = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/app/";
constexpr int EPOCHS = 8;

bool sameAsGolden(const test::ZtProcess& zt, const std::string& shot, const std::string& name) {
    const std::string golden = FIXTURES + name;
    if (std::getenv("ZT_REGENERATE_GOLDEN")) {
        std::filesystem::copy_file(zt.folder().file(shot), golden,
                                   std::filesystem::copy_options::overwrite_existing);
        return true;
    }
    const auto image = zt.shot(shot);
    const auto expected = test::readScreenshot(golden);
    return image && expected && *image == *expected;
}

const char* INI = "CommPort=COM1,4800,N,8,1\nReceiver=NMEA\n"
                  "LatCenter=N  51 28 40.44\nLonCenter=W   0 00 05.40\n"
                  "LatWidth=200\nLonWidth=200\nAltCenter=47\nAltWidth=10\n";

TEST(NmeaProgram, LiveFromAnNmeaReceiverThenReplayedAndExported) {
    test::PseudoTerminal pty;
    test::ZtProcess live(ClockKind::REAL);
    live.folder().write("ZT.INI", INI);
    // The receiver's epochs go on the line once Go has opened the port.
    std::thread receiver([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (live.folder().read("trace.txt").find("\"Go\"") == std::string::npos &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
        << "the live screen differs from " << FIXTURES << "nmea_live.png";
    EXPECT_EQ(live.folder().read("ZT.nmea").rfind("$GPGGA,120000.00", 0), 0u);

    // The replay, Jump To the last position: the same values on the screen.
    ReplayReader log;
    ASSERT_TRUE(log.open(live.folder().file("ZT.LOG")));
    RxFrame rx{};
    std::uint8_t id = 0;
    int lastPosition = 0;
    while (log.readReplayPacket(rx, id) == 0) {
        if (id == PacketId::position)
            lastPosition = log.recordCount();
    }
    ASSERT_GT(lastPosition, 0);
    test::ZtProcess replay;
    replay.folder().write("ZT.INI", INI);
    std::filesystem::copy_file(live.folder().file("ZT.LOG"), replay.folder().file("ZT.LOG"));
    ASSERT_EQ(replay.run("menu Options/Replay\nmenu Control/Jump To...\ntext " +
                         std::to_string(lastPosition) +
                         "\nkey Enter\nwait 200\nshot replay.png\nmenu File/Quit\n"),
              0)
        << replay.output();
    EXPECT_TRUE(sameAsGolden(replay, "replay.png", "nmea_replay.png"))
        << "the replayed screen differs from " << FIXTURES << "nmea_replay.png";

    // The GPX export, read back by GPSBabel: every point with its elevation.
    const std::string folder = live.folder().path().string();
    ASSERT_EQ(std::system(("cd '" + folder + "' && " + ZT_BIN_DIR +
                           "/zt-log export ZT.LOG --format gpx -o track.gpx && gpsbabel -t -i gpx "
                           "-f track.gpx -o unicsv -F track.csv")
                              .c_str()),
              0);
    std::ifstream csv(folder + "/track.csv");
    std::string header;
    std::getline(csv, header);
    EXPECT_NE(header.find("Altitude"), std::string::npos) << header;
    int points = 0;
    for (std::string line; std::getline(csv, line); ++points) {
        std::istringstream fields(line);
        std::string no, lat, lon, alt;
        std::getline(fields, no, ',');
        std::getline(fields, lat, ',');
        std::getline(fields, lon, ',');
        std::getline(fields, alt, ',');
        EXPECT_NEAR(std::stod(lat), 51.4779, 0.001) << line;
        EXPECT_NEAR(std::stod(alt), 45.0 + points * 0.5, 0.001) << line;
    }
    EXPECT_EQ(points, EPOCHS);
}

} // namespace
} // namespace zt
