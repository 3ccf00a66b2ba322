// The end signals through the real program: SIGINT, SIGTERM and SIGHUP each end it as Quit
// does, with its usual status and trace, in every state it can be in when they come: idle,
// live (the receiver's stream is stopped on the way out), a menu open, a dialog, a message box,
// the About box, a Jump To on its long way through a log, a window being dragged, the box about
// ZT.ERR at the end, and on a display nobody sees. The time each took is printed; it is held to a
// generous bound only, the machine may be loaded.

#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"
#include "tools/zt-sim/simulator_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>

namespace zt {
namespace {

const std::string SIM = ZT_BIN_DIR "/zt-sim";

struct EndState {
    const char* name;
    std::string script;   // brings the program into the state
    std::string settings; // environment and options before the display's
    int status;           // the exit status, as the state ends without a signal
    std::string lastTrace;
};

const EndState STATES[] = {
    {"idle", "wait 100\n", "--display=headless", 0, "exit 0 \" \""},
    {"live", "menu Control/Go\nwait 1500\n", "--display=headless", 0, "exit 0 \" \""},
    {"menuOpen", "key alt+f\nwait 100\n", "--display=headless", 0, "exit 0 \" \""},
    {"dialogOpen", "menu Options/Serial I/F...\nwait 100\n", "--display=headless", 0,
     "exit 0 \" \""},
    // Go without a log to replay: "Opening log file: (ZT.LOG) (No such file or directory)".
    {"messageBox", "menu Control/Go\nwait 100\n", "--display=headless", 0, "exit 0 \" \""},
    {"aboutBox", "menu Help/About...\nwait 100\n", "--display=headless", 0, "exit 0 \" \""},
    // Through a hole of zero bytes far longer than the jump has time to cross.
    {"jumping", "menu Options/Replay\nmenu Control/Jump To...\ntext 2\nkey Enter\n",
     "--display=headless", 0, "exit 0 \" \""},
    // The Status window held by its title bar and moved, the button not released.
    {"windowDragged", "press 540 390\nwait 100\nmove 540 360\nwait 100\n", "--display=headless", 0,
     "exit 0 \" \""},
    // A damaged font ends the start-up, and the box about ZT.ERR waits at the end.
    {"endBox", "wait 100\n", "--display=headless", 1,
     "exit 1 \"Error loading ZT2.FNT font file.\""},
    // The leak checker would blame the graphics libraries' own memory on the program.
    {"noDisplaySeen", "wait 100\n", "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", 0,
     "exit 0 \" \""},
};

void PrintTo(const EndState& state, std::ostream* out) {
    *out << state.name;
}

std::string lastLine(const std::string& text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty())
            last = line;
    return last;
}

// Whether the program sent the receiver the stream stop, as the simulator recorded its line.
bool streamStopped(const std::string& record) {
    std::ifstream in(record);
    std::string line;
    while (std::getline(in, line))
        if (line.find(" rx ") != std::string::npos &&
            line.find("10 1C 02 00 00 E2 10 03") != std::string::npos)
            return true;
    return false;
}

bool waitForFile(const std::string& path, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class EndSignals : public ::testing::TestWithParam<EndState> {};

TEST_P(EndSignals, EndTheProgramAsQuitDoes) {
    const EndState& state = GetParam();
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string name = std::string(state.name) + " " + strsignal(signal);
        test::TempFolder folder;
        std::unique_ptr<sim::SimulatorProcess> sim;
        std::string environment;
        const std::string record = folder.file("wire.txt");
        if (std::string(state.name) == "live") {
            sim = std::make_unique<sim::SimulatorProcess>(
                SIM, std::vector<std::string>{"--interval=100", "--record=" + record});
            ASSERT_FALSE(sim->device().empty()) << sim->firstLine();
            folder.write("ZT.INI", "CommPort=COM1,9600,N,8,1\n");
            environment = "ZT_COM1=" + sim->device() + " ";
        }
        if (std::string(state.name) == "jumping")
            folder.writeWithHole("ZT.LOG", "", std::uintmax_t{256} << 30, "");
        if (std::string(state.name) == "endBox")
            folder.write("zt2.fnt", "not a font");
        folder.write("run.scr", state.script + "shot ready.png\nwait 60000\n");
        const bool headless = state.settings.starts_with("--");
        const pid_t zt = test::startShellCommand(
            "env " + environment + (headless ? "" : state.settings + " ") + ZT_BIN_DIR + "/zt " +
                (headless ? state.settings + " " : "") +
                "--script=run.scr --trace=trace.txt >stdout.txt 2>stderr.txt",
            folder.path().string());
        ASSERT_GT(zt, 0) << name;
        ASSERT_TRUE(waitForFile(folder.file("ready.png"), std::chrono::seconds(60)))
            << name << ": the program did not reach its state\n"
            << folder.read("stdout.txt");

        const auto sent = std::chrono::steady_clock::now();
        const int status = test::endChild(zt, signal, std::chrono::seconds(20));
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - sent)
                              .count();
        std::printf("%-28s ended %lld ms after the signal\n", name.c_str(),
                    static_cast<long long>(took));
        EXPECT_EQ(status, state.status) << name << "\n" << folder.read("stdout.txt");
        EXPECT_EQ(lastLine(folder.read("trace.txt")), state.lastTrace) << name;
        EXPECT_LT(took, 10000) << name;
        if (sim) {
            sim->stop();
            EXPECT_TRUE(streamStopped(record)) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(InEveryState, EndSignals, ::testing::ValuesIn(STATES),
                         [](const ::testing::TestParamInfo<EndState>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace zt
