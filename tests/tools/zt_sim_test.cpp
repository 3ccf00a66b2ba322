#include "app/program_version.h"
#include "link/replay_reader.h"
#include "tests/link/link_harness.h"
#include "tests/support/command_output.h"
#include "tests/support/installed_build.h"
#include "tests/support/screenshot_image.h"
#include "tools/zt-sim/simulator_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zt {
namespace {

using test::Bytes;

const std::string SIM = ZT_BIN_DIR "/zt-sim";

// The simulator beside the program, started with the given options.
struct Simulator : sim::SimulatorProcess {
    explicit Simulator(std::vector<std::string> args) : SimulatorProcess(SIM, std::move(args)) {
        EXPECT_FALSE(device().empty()) << firstLine();
    }
};

struct Line {
    long ms;
    std::string direction;
    Bytes bytes;
};

std::vector<Line> readRecord(const std::string& path) {
    std::vector<Line> lines;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream fields(text);
        Line line;
        fields >> line.ms >> line.direction;
        unsigned byte;
        while (fields >> std::hex >> byte)
            line.bytes.push_back(static_cast<std::uint8_t>(byte));
        lines.push_back(line);
    }
    return lines;
}

// The plain frame of a receiver's wire frame: DLE, id, size, data, checksum.
Bytes plainOf(const Bytes& wire) {
    Bytes out = {wire[0]};
    for (std::size_t i = 1; i + 2 < wire.size(); ++i) {
        out.push_back(wire[i]);
        if (wire[i] == 0x10 && wire[i + 1] == 0x10)
            ++i;
    }
    return out;
}

// Live against the simulator over its pseudo-terminal: the stream start on Go, an ack for every
// packet the link took in, the requests after each channel packet one second apart, the log
// holding exactly the packets NavInt=2 says (every second data packet, 9 and 32 all), Stop
// halting the display while the link reads, acknowledges and logs on, the stream stop on
// Restart as the link's last frame.
TEST(ZtSim, LiveSessionAgainstTheSimulator) {
    test::TempFolder dir;
    std::string record = dir.file("wire.txt");
    Simulator sim({"--interval=100", "--baud=9600", "--seed=7", "--record=" + record});
    test::LinkHarness h(sim.device());
    h.settings.setNavInterval(2);

    auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start)
            .count();
    };
    auto runUntil = [&](long ms) {
        while (elapsed() < ms) {
            h.clock.set(elapsed());
            h.ui.idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    h.control.goCommand();
    ASSERT_EQ(h.menu.controlItems(), "-S--") << (h.ui.lines.empty() ? "" : h.ui.lines[0]);
    runUntil(2500);
    h.control.stopCommand();
    const std::size_t shownBeforeStop = h.announced.size();
    const std::int32_t takenBeforeStop = h.link.getPacketCount();
    runUntil(4000);
    EXPECT_EQ(h.announced.size(), shownBeforeStop);          // the display halted
    EXPECT_GE(h.link.getPacketCount(), takenBeforeStop + 3); // the link read on
    h.control.restartCommand();
    // Everything the link sent is in the simulator's record once a frame sent on the line
    // behind it is: an acknowledgement of a packet id the simulator never sends.
    const Bytes behind = {0x10, 0x06, 0x02, 0x7E, 0x00, 0x7A, 0x10, 0x03};
    const int line = ::open(sim.device().c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(line, 0);
    ASSERT_EQ(::write(line, behind.data(), behind.size()), static_cast<ssize_t>(behind.size()));
    ::close(line);
    auto isBehind = [&](const Line& l) { return l.direction == "rx" && l.bytes == behind; };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<Line> lines = readRecord(record);
    while (std::none_of(lines.begin(), lines.end(), isBehind) &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lines = readRecord(record);
    }
    EXPECT_EQ(sim.stop(), 0);
    lines = readRecord(record);
    const auto end = std::find_if(lines.begin(), lines.end(), isBehind);
    ASSERT_NE(end, lines.end()) << "the frame sent behind the link's never came";
    lines.erase(end, lines.end());

    std::vector<Line> fromLink;
    std::vector<Line> toLink;
    for (const Line& l : lines)
        (l.direction == "rx" ? fromLink : toLink).push_back(l);
    ASSERT_GE(fromLink.size(), 2u);
    EXPECT_EQ(fromLink.front().bytes, Bytes({0x10, 0x1C, 0x02, 0x80, 0x00, 0x62, 0x10, 0x03}));
    // The stream stop is the last frame the link sent: after it the link only listened.
    const Bytes stop = {0x10, 0x1C, 0x02, 0x00, 0x00, 0xE2, 0x10, 0x03};
    EXPECT_EQ(fromLink.back().bytes, stop);

    // The acks name the simulator's packets in the order it sent them, none left out.
    std::vector<int> acked;
    std::vector<long> askDate, askPosition;
    for (const Line& l : fromLink) {
        if (l.bytes[1] == 6)
            acked.push_back(l.bytes[3]);
        if (l.bytes[1] == 10 && l.bytes[3] == 5)
            askDate.push_back(l.ms);
        if (l.bytes[1] == 10 && l.bytes[3] == 2)
            askPosition.push_back(l.ms);
    }
    std::vector<const Line*> sentData;
    for (const Line& l : toLink) {
        if (l.direction == "tx" && l.bytes[1] != 6 && l.bytes[1] != 21)
            sentData.push_back(&l);
    }
    ASSERT_GE(acked.size(), 10u);
    ASSERT_LE(acked.size(), sentData.size());
    for (std::size_t i = 0; i < acked.size(); ++i)
        EXPECT_EQ(acked[i], sentData[i]->bytes[1]) << i;
    EXPECT_EQ(static_cast<std::int32_t>(h.announced.size()), takenBeforeStop); // all shown
    EXPECT_EQ(std::count(acked.begin(), acked.end(), 6), 0);
    EXPECT_EQ(std::count(acked.begin(), acked.end(), 21), 0);

    // The receiver doubled every 0x10 after the leading DLE: a position's size byte included.
    for (const Line* sentLine : sentData) {
        if (sentLine->bytes[1] == 17) {
            EXPECT_EQ(sentLine->bytes[2], 0x10);
            EXPECT_EQ(sentLine->bytes[3], 0x10);
        }
    }

    // Each date and time request follows the acknowledgement of a channel packet, with no
    // other request between them.
    const Line* lastChannelAck = nullptr;
    for (const Line& l : fromLink) {
        if (l.bytes[1] == 6 && l.bytes[3] == 26)
            lastChannelAck = &l;
        if (l.bytes[1] == 10) {
            if (l.bytes[3] == 5) {
                EXPECT_NE(lastChannelAck, nullptr) << "a request at " << l.ms << " ms";
            }
            lastChannelAck = nullptr;
        }
    }
    // Each position request follows its date and time request by one second.
    ASSERT_GE(askDate.size(), 2u);
    ASSERT_GE(askPosition.size(), 2u);
    for (std::size_t i = 0; i < askPosition.size() && i < askDate.size(); ++i) {
        EXPECT_GE(askPosition[i] - askDate[i], 950) << i;
        EXPECT_LE(askPosition[i] - askDate[i], 1300) << i;
    }
    // Each answered request's packet came back and was taken in.
    EXPECT_GE(std::count(acked.begin(), acked.end(), 14), 2);
    EXPECT_GE(std::count(acked.begin(), acked.end(), 17), 2);

    // The log holds exactly the acknowledged packets that NavInt=2 logs, plain, in order: the
    // second, fourth, ... of the data packets, and every 9 and 32.
    std::vector<std::size_t> logged;
    int dataPackets = 0;
    for (std::size_t i = 0; i < acked.size(); ++i) {
        bool data = acked[i] == 14 || acked[i] == 17 || acked[i] == 26;
        if (!data || ++dataPackets % 2 == 0)
            logged.push_back(i);
    }
    EXPECT_GE(std::count(acked.begin(), acked.end(), 9), 1);
    EXPECT_GE(std::count(acked.begin(), acked.end(), 32), 1);
    ReplayReader replay;
    ASSERT_TRUE(replay.open(h.folder.file("ZT.LOG")));
    RxFrame rx{};
    for (std::size_t i : logged) {
        std::uint8_t id = 0;
        ASSERT_EQ(replay.readReplayPacket(rx, id), 0) << i;
        ASSERT_EQ(id, acked[i]) << i;
        Bytes plain = plainOf(sentData[i]->bytes);
        EXPECT_EQ(Bytes(rx.begin(), rx.begin() + static_cast<long>(plain.size())), plain) << i;
    }
    // After them at most the frames that came while the link listened after the stream stop:
    // logged, not answered, each a sound one the simulator sent after the last one answered.
    std::uint8_t id = 0;
    std::size_t next = acked.size();
    int result = 0;
    while ((result = replay.readReplayPacket(rx, id)) == 0) {
        while (next < sentData.size() && sentData[next]->bytes[1] != id)
            ++next;
        ASSERT_LT(next, sentData.size()) << "a record of id " << int{id} << " never sent";
        ++next;
    }
    EXPECT_EQ(result, -1);
}

// On a noisy line with damaged frames the link takes in only sound packets and logs only those.
TEST(ZtSim, NoisyLineLogsOnlySoundFrames) {
    Simulator sim({"--interval=50", "--baud=0", "--seed=11", "--noise=0.3", "--damage=0.3"});
    test::LinkHarness h(sim.device());
    auto start = std::chrono::steady_clock::now();
    h.control.goCommand();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(2500)) {
        h.ui.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GT(h.link.getPacketCount(), 5);
    h.control.restartCommand();
    EXPECT_EQ(sim.stop(), 0);
    EXPECT_TRUE(h.ui.lines.empty() || h.ui.lines[0] == "wait 9") << h.ui.lines[0];

    ReplayReader replay;
    ASSERT_TRUE(replay.open(h.folder.file("ZT.LOG")));
    RxFrame rx{};
    std::uint8_t id = 0;
    int records = 0;
    while (replay.readReplayPacket(rx, id) == 0) {
        EXPECT_NE(id, 0) << "record " << records + 1;
        ++records;
    }
    EXPECT_GT(records, 5);
}

// The direct log writer makes records the replay reads back, every one sound.
TEST(ZtSim, WritesALogOfNRecords) {
    test::TempFolder dir;
    std::string log = dir.file("SIM.LOG");
    std::string command = SIM + " --write-log=" + log + " --records=1000 --seed=5 >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ReplayReader replay;
    ASSERT_TRUE(replay.open(log));
    RxFrame rx{};
    std::map<int, int> ids;
    std::uint8_t id = 0;
    int result = 0;
    while ((result = replay.readReplayPacket(rx, id)) == 0)
        ++ids[id];
    EXPECT_EQ(result, -1);
    EXPECT_EQ(replay.recordCount(), 1000);
    EXPECT_EQ(ids[0], 0); // no damaged record
    EXPECT_GT(ids[26], 300);
    EXPECT_GT(ids[14], 300);
    EXPECT_GT(ids[17], 300);
    EXPECT_GT(ids[9], 0);
    EXPECT_GT(ids[32], 0);
    EXPECT_EQ(replay.bytesRead(), static_cast<std::int64_t>(std::filesystem::file_size(log)));
}

// Reads every record of a simulator-made log through the dispatch.
void replayAll(const std::string& log, const std::function<void(int, PacketDispatch&)>& visit) {
    ReplayReader replay;
    ASSERT_TRUE(replay.open(log));
    PacketDispatch dispatch;
    RxFrame rx{};
    std::uint8_t id = 0;
    while (replay.readReplayPacket(rx, id) == 0) {
        dispatch.dispatchPacket(id, rx);
        visit(id, dispatch);
    }
}

// Without wander the position lies on the track; the satellites in view change as they rise
// and set.
TEST(ZtSim, TrackAndSky) {
    test::TempFolder dir;
    std::string track = dir.write("track.txt", "# a straight leg north\n10.0 20.0\n10.01 20.0\n");
    std::string log = dir.file("SIM.LOG");
    std::string command = SIM + " --write-log=" + log + " --records=900 --wander=0 --speed=10" +
                          " --sky-period=100 --track=" + track + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int positions = 0;
    std::set<int> everSeen;
    std::set<std::set<int>> skies;
    replayAll(log, [&](int id, PacketDispatch& d) {
        if (id == 17) {
            ++positions;
            double lat = d.positionRecord().lat;
            double lon = d.positionRecord().lon;
            EXPECT_GE(lat, 10.0 - 1e-9);
            EXPECT_LE(lat, 10.01 + 1e-9);
            EXPECT_NEAR(lon, 20.0, 1e-9);
        }
        if (id == 26) {
            std::set<int> sky;
            for (const ChannelEntry& e : d.channelRecord().channels) {
                if (e.satellite != NO_SATELLITE)
                    sky.insert(e.satellite + 1);
            }
            everSeen.insert(sky.begin(), sky.end());
            skies.insert(sky);
        }
    });
    EXPECT_GT(positions, 250);
    EXPECT_GT(skies.size(), 3u);
    EXPECT_GT(everSeen.size(), 12u);
}

// Wandering about the 180th meridian, the position stays on the globe, now east of it, now west.
TEST(ZtSim, WrapsLongitudesAtTheAntimeridian) {
    test::TempFolder dir;
    std::string log = dir.file("SIM.LOG");
    std::string command =
        SIM + " --write-log=" + log + " --records=600 --seed=5 --lon=180 --wander=50 >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int east = 0, west = 0;
    ReplayReader replay;
    ASSERT_TRUE(replay.open(log));
    PacketDispatch dispatch;
    RxFrame rx{};
    std::uint8_t id = 0;
    while (replay.readReplayPacket(rx, id) == 0) {
        if (id != 17)
            continue;
        ASSERT_TRUE(dispatch.dispatchPacket(id, rx)) << "record " << replay.recordCount();
        (dispatch.positionRecord().lon > 0 ? east : west)++;
    }
    EXPECT_GT(east, 10);
    EXPECT_GT(west, 10);
}

// --link names the device at a fixed path for as long as the simulator runs; a file of the
// user's there is never replaced. Ended the moment it has named its device, the simulator
// still ends in order and takes its link with it.
TEST(ZtSim, LinksItsDeviceToAFixedPath) {
    test::TempFolder dir;
    const std::string link = dir.file("ttySIM");
    {
        Simulator sim({"--link=" + link});
        ASSERT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(std::filesystem::read_symlink(link).string(), sim.device());
        EXPECT_EQ(sim.stop(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));

    std::error_code leftOver;
    std::filesystem::remove(link, leftOver); // so that the file below is one of its own
    dir.write("ttySIM", "a file of the user's");
    // Bounded, in case it wrongly starts.
    int status = std::system((SIM + " --duration=20 --link=" + link + " 2>/dev/null").c_str());
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.read("ttySIM"), "a file of the user's");
}

// Good fixes (palette green) in the middle of the Lat-Lon plot, where it stands at start-up:
// its centre +-90 by +-75 pixels.
int goodFixPixelsMidPlot(const test::ScreenshotImage& shot) {
    constexpr std::uint32_t GREEN = 0x55FF55;
    constexpr int CENTRE_X = 208, CENTRE_Y = 197;
    int count = 0;
    for (int y = CENTRE_Y - 75; y <= CENTRE_Y + 75; ++y)
        for (int x = CENTRE_X - 90; x <= CENTRE_X + 90; ++x)
            count += shot.at(x, y) == GREEN;
    return count;
}

// The session script's two sessions on the simulator, headless: the session's monitor opens
// COM1, which is the simulator's device, and Go opens it and creates the log (without a word);
// the replay session's log holds the 20,000 records it says. Both sessions' plots start on the
// simulator's fixes, which spread over the middle of the plot instead of sitting in one dot
// of a view of the globe. The live session keeps real time, which the simulator on its line
// keeps; the replays, with nobody on the line, run on the script's clock.
TEST(ZtSim, SessionScriptLiveAndReplay) {
    const std::string session = std::string(ZT_BIN_DIR) + "/zt-demo";
    auto run = [&](const test::TempFolder& dir, const std::string& mode,
                   const std::string& script) {
        dir.write("run.scr", script);
        const std::string clock = mode.empty() ? "real" : "script";
        const std::string command = "ZT_SESSION_DIR='" + dir.path().string() + "' " + session +
                                    mode +
                                    " --display=headless --script=run.scr --trace=trace.txt" +
                                    " --clock=" + clock + " >/dev/null 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };

    test::TempFolder live;
    EXPECT_EQ(run(live, "", "menu Control/Go\nwait 500\nmenu File/Quit\n"), 0);
    EXPECT_EQ(live.read("ZT.INI").substr(0, 25), "CommPort=COM1,9600,N,8,1\n");
    EXPECT_EQ(live.read("trace.txt"),
              "menu \"Control\" \"Go\"\nmenu \"File\" \"Quit\"\nexit 0 \" \"\n");
    EXPECT_TRUE(std::filesystem::exists(live.file("ZT.LOG")));
    EXPECT_NE(live.read("sim.out").find("linked as " + live.file("ttySIM")), std::string::npos);
    // The simulator ended with the session and took its link with it.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(live.file("ttySIM"))));

    test::TempFolder replay;
    EXPECT_EQ(run(replay, " --replay",
                  "menu Options/Replay\nmenu Control/Jump To...\ntext 20000\nkey Enter\n"
                  "menu Control/Jump To...\ntext 20001\nkey Enter\nkey Enter\n"
                  "menu File/Quit\n"),
              0);
    EXPECT_EQ(replay.read("trace.txt"),
              "menu \"Options\" \"Replay\"\nmenu \"Control\" \"Jump To...\"\n"
              "input \"Go To Record Number\" -> \"20000\"\nmenu \"Control\" \"Jump To...\"\n"
              "input \"Go To Record Number\" -> \"20001\"\nbox \"WARNING\" \"EOF reached.\"\n"
              "menu \"File\" \"Quit\"\nexit 0 \" \"\n");

    // A second and a half of fixes at the fastest replay speed (6400 %: six steps up).
    test::TempFolder fixes;
    std::string fast;
    for (int i = 0; i < 6; ++i)
        fast += "click 12 177\n";
    EXPECT_EQ(run(fixes, " --replay",
                  "menu Options/Replay\n" + fast +
                      "menu Control/Go\nwait 1500\n"
                      "menu Control/Stop\nshot fixes.png\nmenu File/Quit\n"),
              0);
    const auto shot = test::readScreenshot(fixes.file("fixes.png"));
    ASSERT_TRUE(shot);
    EXPECT_GT(goodFixPixelsMidPlot(*shot), 200);
}

// Ctrl-C in the terminal sends SIGINT to the whole session, the simulator as well as the
// monitor: both end in order (the monitor as Quit does, the simulator taking its link with it)
// and the session ends with status 0, not with the status of a simulator that was already gone.
// The signal comes once the monitor runs its script (its first shot is there).
TEST(ZtSim, SessionScriptEndsWithStatusZeroAfterCtrlC) {
    test::TempFolder dir;
    dir.write("run.scr", "shot up.png\nwait 20000\n");
    const std::string command =
        "cd '" + dir.path().string() + "' && (ZT_SESSION_DIR=. setsid " + ZT_BIN_DIR +
        "/zt-demo --display=headless --script=run.scr --trace=trace.txt >/dev/null 2>&1 & "
        "pid=$!; for i in $(seq 600); do [ -e up.png ] && break; sleep 0.1; done; "
        "kill -INT -$pid; wait $pid)";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0);
    EXPECT_EQ(dir.read("trace.txt"), "exit 0 \" \"\n");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.file("ttySIM"))));
}

// A question about the session script is answered without a session: no folder, no ZT.INI,
// no simulator (which would have linked its device in the folder).
TEST(ZtSim, SessionScriptAnswersHelpAndVersionWithoutASession) {
    const struct {
        const char* arguments;
        const char* answerStart;
    } cases[] = {
        {"--version", "zt-demo "},
        {"--help", "Runs the monitor against the receiver simulator"},
        {"--replay --version", "zt-demo "},
        {"--nmea --scale=2 --help", "Runs the monitor against the receiver simulator"},
    };
    for (const auto& c : cases) {
        test::TempFolder dir;
        const test::CommandOutput answer = test::commandOutput(
            "cd '" + dir.path().string() + "' && ZT_SESSION_DIR=session XDG_STATE_HOME=state " +
            ZT_BIN_DIR + "/zt-demo " + c.arguments + " 2>&1");
        EXPECT_EQ(answer.status, 0) << c.arguments;
        EXPECT_EQ(answer.output.rfind(c.answerStart, 0), 0u)
            << c.arguments << ": " << answer.output;
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.arguments;
    }
    EXPECT_EQ(test::commandOutput(std::string(ZT_BIN_DIR) + "/zt-demo --version").output,
              "zt-demo " + std::string(programVersion()) + "\n");
}

// The installed session script finds zt and zt-sim beside it and, without ZT_SESSION_DIR,
// works in zenotrak/live under the user's state directory. A second session reuses that folder:
// its ZT.INI stays as the user left it, and Go asks before it overwrites the log there.
TEST(ZtSim, InstalledSessionScriptReusesItsFolderUnderTheStateDirectory) {
    test::TempFolder dir;
    ASSERT_TRUE(test::installBuild(dir)) << dir.read("install.txt");
    const std::filesystem::path folder = dir.path() / "state/zenotrak/live";
    auto session = [&](const std::string& script) {
        dir.write("run.scr", script);
        const std::string command = "XDG_STATE_HOME='" + dir.file("state") + "' '" +
                                    dir.file("inst/bin/zt-demo") + "' --display=headless " +
                                    "--script='" + dir.file("run.scr") + "' --trace='" +
                                    dir.file("trace.txt") + "' >/dev/null 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(session("menu Control/Go\nwait 500\nmenu File/Quit\n"), 0);
    EXPECT_EQ(dir.read("trace.txt"),
              "menu \"Control\" \"Go\"\nmenu \"File\" \"Quit\"\nexit 0 \" \"\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "ZT.LOG"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "ttySIM")));

    // The first session's log, as long as the receiver had time to fill it, and a change of
    // the user's to the session's ZT.INI.
    ASSERT_EQ(std::system((SIM + " --write-log='" + (folder / "ZT.LOG").string() +
                           "' --records=10 >/dev/null")
                              .c_str()),
              0);
    std::ofstream(folder / "ZT.INI", std::ios::app) << "NavInt=2\n";
    EXPECT_EQ(session("menu Control/Go\nkey y\nwait 500\nmenu File/Quit\n"), 0);
    EXPECT_EQ(dir.read("trace.txt"),
              "menu \"Control\" \"Go\"\n"
              "confirm \"WARNING\" \"Log file already exists.\\nOverwrite ZT.LOG?\" -> yes\n"
              "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
    std::ifstream ini(folder / "ZT.INI");
    const std::string text((std::istreambuf_iterator<char>(ini)), {});
    EXPECT_NE(text.find("NavInt=2\n"), std::string::npos);
}

TEST(ZtSim, HelpAndBadOptions) {
    EXPECT_EQ(std::system((SIM + " --help >/dev/null").c_str()), 0);
    int status = std::system((SIM + " --noise=2 2>/dev/null").c_str());
    EXPECT_NE(WEXITSTATUS(status), 0);
    status = std::system((SIM + " --frobnicate 2>/dev/null").c_str());
    EXPECT_NE(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace zt
