// The real program live, headless and with nothing clicked, while its receiver goes away and comes
// back: gpsd stopped for 10 s and started again on its port, an NMEA receiver's device gone for
// 5 s. The notice names what went and goes by itself once it is back, the log goes on after the
// return, the program wakes no more often while the notice is up than a program idle live on a
// receiver that sends nothing, over the same time, and the script's Quit ends it with status 0.

#include "link/receiver_link.h"
#include "tests/support/gpsfake_process.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/zt_process.h"
#include "tools/zt-sim/simulator_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zt {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The session both programs run: Go, then marks of the passes made so far. The test takes the
// receiver away on seeing the first mark; the second and third bound the time measured, inside
// the outage; the receiver is back well before the fourth, and Quit follows.
std::string sessionScript(int toMeasuredMs, int measuredMs, int afterMs) {
    return "menu Control/Go\nwait 4000\npasses\nwait " + std::to_string(toMeasuredMs) +
           "\npasses\nwait " + std::to_string(measuredMs) + "\npasses\nwait " +
           std::to_string(afterMs) + "\npasses\nmenu File/Quit\n";
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The real program run in a thread of its own, for the test to act on its peers meanwhile.
class ProgramRun {
  public:
    ProgramRun() : zt_(ClockKind::REAL) {}
    ~ProgramRun() {
        if (thread_.joinable())
            thread_.join();
    }

    const test::TempFolder& folder() const { return zt_.folder(); }
    void start(const std::string& script, const std::string& environment) {
        thread_ = std::thread(
            [this, script, environment] { status_ = zt_.run(script, "", environment); });
    }
    int finish() {
        thread_.join();
        return status_;
    }
    std::string trace() const { return zt_.trace(); }

    // The counts of the `passes` marks written so far.
    std::vector<unsigned long> marks() const {
        std::vector<unsigned long> counts;
        for (const std::string& line : linesOf(trace()))
            if (unsigned long n = 0; std::sscanf(line.c_str(), "passes %lu", &n) == 1)
                counts.push_back(n);
        return counts;
    }
    bool waitForMark(std::size_t count) const {
        const auto end = Clock::now() + seconds(60);
        while (marks().size() < count)
            if (Clock::now() > end)
                return false;
            else
                std::this_thread::sleep_for(milliseconds(20));
        return true;
    }
    std::uintmax_t logSize() const {
        std::error_code ignored;
        const auto size = std::filesystem::file_size(folder().file("ZT.LOG"), ignored);
        return ignored ? 0 : size;
    }

  private:
    test::ZtProcess zt_;
    std::thread thread_;
    int status_ = -1;
};

// The program idle live: an NMEA receiver on a line that stays silent.
struct IdleLiveProgram {
    explicit IdleLiveProgram(const std::string& script) {
        run.folder().write("ZT.INI", "CommPort=COM1\n");
        run.start(script, "ZT_COM1=" + line.devicePath() + " ZT_RECEIVER=NMEA");
    }
    test::PseudoTerminal line;
    ProgramRun run;
};

// Waits (up to 60 s) until the log has grown beyond `size`; answers how long that took.
std::optional<milliseconds> logGoesOn(const ProgramRun& live, std::uintmax_t size) {
    const auto start = Clock::now();
    while (live.logSize() <= size) {
        if (Clock::now() - start > seconds(60))
            return std::nullopt;
        std::this_thread::sleep_for(milliseconds(20));
    }
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// What both sessions must show once they have ended: the notice told before the second mark
// and withdrawn by itself after the third, the program woken between those marks (measuredMs
// apart) no more often than the idle one but for its looks for the receiver, one every
// REOPEN_EVERY_MS, and both ended by their script's Quit.
void expectTheOutageStoppedNothing(ProgramRun& live, IdleLiveProgram& idle,
                                   const std::string& notice, int measuredMs) {
    EXPECT_EQ(live.finish(), 0) << live.trace();
    EXPECT_EQ(idle.run.finish(), 0) << idle.run.trace();

    const std::vector<std::string> lines = linesOf(live.trace());
    std::vector<std::size_t> markAt;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("passes ", 0) == 0)
            markAt.push_back(i);
    ASSERT_EQ(markAt.size(), 4u) << live.trace();
    const auto told = std::find(lines.begin(), lines.end(), "notice \"" + notice + "\"");
    const auto withdrawn =
        std::find(lines.begin(), lines.end(), "notice \"" + notice + "\" -> withdrawn");
    ASSERT_NE(told, lines.end()) << live.trace();
    ASSERT_NE(withdrawn, lines.end()) << "the notice stayed: " << live.trace();
    EXPECT_LT(static_cast<std::size_t>(told - lines.begin()), markAt[1]) << live.trace();
    EXPECT_GT(static_cast<std::size_t>(withdrawn - lines.begin()), markAt[2]) << live.trace();
    EXPECT_EQ(lines.back(), "exit 0 \" \"");

    const std::vector<unsigned long> marks = live.marks();
    const std::vector<unsigned long> idleMarks = idle.run.marks();
    ASSERT_EQ(idleMarks.size(), 4u) << idle.run.trace();
    const unsigned long whileTold = marks[2] - marks[1];
    const unsigned long whileIdle = idleMarks[2] - idleMarks[1];
    std::printf("passes while the notice was up: %lu; idle live over the same time: %lu\n",
                whileTold, whileIdle);
    EXPECT_LE(whileTold, whileIdle + static_cast<unsigned long>(measuredMs / REOPEN_EVERY_MS) + 1);
}

TEST(LinkNoticesProgram, GpsdStoppedForTenSecondsAndStartedAgain) {
    const std::string capture =
        std::string(ZT_SOURCE_DIR) + "/tests/fixtures/nmea/bu353-glonass.log";
    const std::uint16_t port = test::freePort();
    auto gpsfake = std::make_unique<test::GpsfakeProcess>(capture, port);
    ASSERT_TRUE(gpsfake->ready());
    constexpr int MEASURED_MS = 6000;
    const std::string script = sessionScript(2000, MEASURED_MS, 15000);
    IdleLiveProgram idle(script);
    ProgramRun live;
    live.folder().write("ZT.INI", "CommPort=COM1\n");
    live.start(script, "ZT_RECEIVER=GPSD,localhost:" + std::to_string(port));

    ASSERT_TRUE(live.waitForMark(1)) << live.trace();
    EXPECT_GT(live.logSize(), 0u) << "nothing logged before gpsd stopped";
    gpsfake.reset();
    const auto stopped = Clock::now();
    std::this_thread::sleep_until(stopped + seconds(10));
    const std::uintmax_t logged = live.logSize();
    gpsfake = std::make_unique<test::GpsfakeProcess>(capture, port);
    ASSERT_TRUE(gpsfake->ready());
    const auto goesOn = logGoesOn(live, logged);
    EXPECT_TRUE(goesOn) << "nothing logged after gpsd came back";
    if (goesOn)
        std::printf("the log went on %lld ms after gpsd listened again\n",
                    static_cast<long long>(goesOn->count()));

    expectTheOutageStoppedNothing(live, idle,
                                  "gpsd at localhost:" + std::to_string(port) +
                                      " went away.\\nThe link connects again once it is back.",
                                  MEASURED_MS);
}

TEST(LinkNoticesProgram, AnNmeaReceiversDeviceGoneForFiveSeconds) {
    constexpr int MEASURED_MS = 2500;
    const std::string script = sessionScript(1500, MEASURED_MS, 10000);
    IdleLiveProgram idle(script);
    ProgramRun live;
    const std::string path = live.folder().file("ttySIM");
    const std::vector<std::string> receiver = {"--nmea", "--link=" + path};
    auto simulator = std::make_unique<sim::SimulatorProcess>(ZT_BIN_DIR "/zt-sim", receiver);
    ASSERT_FALSE(simulator->device().empty()) << simulator->firstLine();
    live.folder().write("ZT.INI", "CommPort=COM1\n");
    live.start(script, "ZT_COM1=" + path + " ZT_RECEIVER=NMEA");

    ASSERT_TRUE(live.waitForMark(1)) << live.trace();
    EXPECT_GT(live.logSize(), 0u) << "nothing logged before the device went";
    EXPECT_EQ(simulator->stop(), 0);
    const auto gone = Clock::now();
    std::this_thread::sleep_until(gone + seconds(5));
    const std::uintmax_t logged = live.logSize();
    simulator = std::make_unique<sim::SimulatorProcess>(ZT_BIN_DIR "/zt-sim", receiver);
    ASSERT_FALSE(simulator->device().empty()) << simulator->firstLine();
    const auto goesOn = logGoesOn(live, logged);
    EXPECT_TRUE(goesOn) << "nothing logged after the device came back";
    if (goesOn)
        std::printf("the log went on %lld ms after the device came back\n",
                    static_cast<long long>(goesOn->count()));

    expectTheOutageStoppedNothing(
        live, idle, "Receiver gone from " + path + ".\\nThe link opens it again once it is back.",
        MEASURED_MS);
}

// The notice takes only what no menu took: the Esc that closes a menu leaves it, the next
// dismisses it.
TEST(LinkNoticesProgram, TheEscThatClosesAMenuLeavesTheNotice) {
    test::ZtProcess zt;
    zt.folder().write("ZT.INI", "CommPort=COM1\n");
    const std::string where = "localhost:" + std::to_string(test::freePort());
    ASSERT_EQ(zt.run("menu Control/Go\nwait 500\nkey alt+v\nkey esc\nwait 100\n"
                     "shot menuClosed.png\nkey esc\nwait 100\nshot dismissed.png\n"
                     "menu File/Quit\n",
                     "", "ZT_RECEIVER=GPSD," + where),
              0)
        << zt.trace();
    const auto menuClosed = zt.shot("menuClosed.png");
    const auto dismissed = zt.shot("dismissed.png");
    ASSERT_TRUE(menuClosed && dismissed);
    EXPECT_FALSE(*menuClosed == *dismissed) << "the notice went with the menu";
    const std::string told = "notice \"No gpsd at " + where;
    const std::vector<std::string> lines = linesOf(zt.trace());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) {
                                return line.rfind(told, 0) == 0 &&
                                       line.ends_with("\" -> dismissed");
                            }),
              1)
        << zt.trace();
}

} // namespace
} // namespace zt
