// The live link against the simulator over its pseudo-terminal, in real time: a noisy line costs
// only the damaged frames, and a receiver that goes away and comes back on the same path is
// picked up again, its log going on whole.

#include "link/replay_reader.h"
#include "tests/link/link_harness.h"
#include "tools/zt-sim/simulator_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

namespace zt {
namespace {

using test::Bytes;

const std::string SIM = ZT_BIN_DIR "/zt-sim";

// The link on the real driver, its clock following real time.
struct RealTimeLink {
    explicit RealTimeLink(const std::string& device) : h(device) {}

    // Runs idle passes until `done` holds or `ms` passed; answers whether it held.
    bool runUntil(const std::function<bool()>& done, long ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            h.clock.set(elapsed());
            h.ui.idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void runFor(long ms) {
        runUntil([] { return false; }, ms);
    }
    long elapsed() const {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
    }

    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    test::LinkHarness h;
};

// The sound records of a log, as replay reads them; fails on any damaged one.
int soundRecords(const std::string& path) {
    ReplayReader replay;
    EXPECT_TRUE(replay.open(path));
    RxFrame rx{};
    std::uint8_t id = 0;
    int records = 0;
    while (replay.readReplayPacket(rx, id) == 0) {
        EXPECT_NE(id, 0) << "record " << replay.recordCount() << " is damaged";
        ++records;
    }
    const int check = std::system(
        (std::string(ZT_BIN_DIR) + "/zt-log check " + path + " >/dev/null 2>&1").c_str());
    EXPECT_EQ(check, 0) << "zt-log check " << path;
    return records;
}

// The frames of the simulator's record that went out whole, of the ids the link logs.
int intactFramesSent(const std::string& record) {
    static const std::set<int> LOGGED = {9, 14, 17, 26, 32};
    std::ifstream in(record);
    std::string text;
    int intact = 0;
    while (std::getline(in, text)) {
        std::istringstream fields(text);
        long ms = 0;
        std::string direction;
        fields >> ms >> direction;
        if (direction != "tx")
            continue;
        Bytes wire;
        unsigned byte = 0;
        while (fields >> std::hex >> byte)
            wire.push_back(static_cast<std::uint8_t>(byte));
        // Undouble it, and see whether it is the frame its id and data make.
        Bytes plain;
        for (std::size_t i = 1; i + 2 < wire.size(); ++i) {
            plain.push_back(wire[i]);
            if (wire[i] == 0x10 && wire[i + 1] == 0x10)
                ++i;
        }
        if (plain.size() < 3 || plain.size() != plain[1] + 3u || !LOGGED.count(plain[0]))
            continue;
        const Bytes data(plain.begin() + 2, plain.end() - 1);
        intact += test::receiverFrame(plain[0], data) == wire;
    }
    return intact;
}

// With noise and damage at 0.2, every intact frame but those still on the line at the close
// is logged, and every logged record is sound.
TEST(LiveSimulator, ANoisyLineCostsOnlyTheDamagedFrames) {
    test::TempFolder dir;
    const std::string record = dir.file("wire.txt");
    sim::SimulatorProcess sim(SIM, {"--interval=100", "--baud=0", "--seed=3", "--noise=0.2",
                                    "--damage=0.2", "--record=" + record});
    ASSERT_FALSE(sim.device().empty()) << sim.firstLine();
    RealTimeLink live(sim.device());
    live.h.control.goCommand();
    live.runFor(4000);
    live.h.control.restartCommand();
    EXPECT_EQ(sim.stop(), 0);

    const int logged = soundRecords(live.h.folder.file("ZT.LOG"));
    const int intact = intactFramesSent(record);
    ASSERT_GT(intact, 30);
    EXPECT_GE(logged * 100, intact * 97) << logged << " of " << intact << " intact frames";
    EXPECT_LE(logged, intact);
}

// The simulator killed mid-run: the link says so within 5 s, naming the device, and its log is
// whole to its last record; a simulator started again on the same path is picked up and the
// log goes on.
TEST(LiveSimulator, AReceiverUnpluggedAndPluggedInAgainIsPickedUp) {
    test::TempFolder dir;
    const std::string path = dir.file("ttySIM");
    auto simulator = std::make_unique<sim::SimulatorProcess>(
        SIM, std::vector<std::string>{"--interval=100", "--baud=0", "--link=" + path});
    ASSERT_FALSE(simulator->device().empty()) << simulator->firstLine();
    RealTimeLink live(path);
    live.h.control.goCommand();
    ASSERT_TRUE(live.runUntil([&] { return live.h.link.getPacketCount() >= 5; }, 10000));

    EXPECT_EQ(simulator->stop(), 0);
    const long gone = live.elapsed();
    const std::string told =
        "notice \"Receiver gone from " + path + ".\\nThe link opens it again once it is back.\"";
    EXPECT_TRUE(live.runUntil(
        [&] { return !live.h.ui.lines.empty() && live.h.ui.lines.back() == told; }, 5000))
        << (live.h.ui.lines.empty() ? "nothing said" : live.h.ui.lines.back());
    EXPECT_LE(live.elapsed() - gone, 5000);
    const int before = soundRecords(live.h.folder.file("ZT.LOG"));
    EXPECT_GE(before, 5);

    simulator = std::make_unique<sim::SimulatorProcess>(
        SIM, std::vector<std::string>{"--interval=100", "--baud=0", "--link=" + path});
    ASSERT_FALSE(simulator->device().empty()) << simulator->firstLine();
    const std::int32_t countBefore = live.h.link.getPacketCount();
    EXPECT_TRUE(
        live.runUntil([&] { return live.h.link.getPacketCount() >= countBefore + 5; }, 10000));
    EXPECT_FALSE(live.h.link.state().silent);
    EXPECT_EQ(live.h.ui.lines.back(), told + " -> withdrawn");
    live.h.control.restartCommand();
    EXPECT_EQ(simulator->stop(), 0);
    EXPECT_GT(soundRecords(live.h.folder.file("ZT.LOG")), before + 4);
    EXPECT_EQ(std::count(live.h.ui.lines.begin(), live.h.ui.lines.end(), told), 1);
}

} // namespace
} // namespace zt
