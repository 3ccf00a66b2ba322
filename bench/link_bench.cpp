// The link's speed: Jump To a record a million records into a simulator-made log (the records
// are read through the same code as replay), the spacing of shown packets at 6400 % with the
// replay step on the real toolkit's timer, the live link's share of a core and the time a
// frame takes from the line to its acknowledgement.

#include "common/config_settings.h"
#include "dialogs/control_ui.h"
#include "dialogs/replay_control.h"
#include "link/packet_dispatch.h"
#include "link/receiver_link.h"
#include "platform/serial/serial_driver.h"
#include "platform/toolkit/toolkit.h"
#include "screen/window_manager.h"
#include "tools/zt-sim/simulator_process.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace zt {
namespace {

constexpr long JUMP_RECORD = 1000000;
// The toolkit's wait of n ticks runs the same passes as its wait for an event, timers and
// watches included, but without a script to end it (a headless wait for an event would end at
// once).
constexpr int LIVE_TICKS = 182; // 10 s
constexpr int QUIET_TICKS = 91; // 5 s

// The link's screen side for a benchmark: the timers, watches and waits on the real toolkit (when
// there is one), the boxes answered at once.
class BenchUi : public ControlUi {
  public:
    explicit BenchUi(Toolkit* toolkit = nullptr) : toolkit_(toolkit) {}
    LinkTimer startTimer(std::int64_t dueMs, std::function<void()> callback) override {
        return toolkit_ ? toolkit_->startTimer(dueMs, std::move(callback)) : 0;
    }
    void cancelTimer(LinkTimer timer) override {
        if (toolkit_)
            toolkit_->cancelTimer(timer);
    }
    LinkWatch watchReadable(int fd, std::function<void()> callback) override {
        return toolkit_ ? toolkit_->watchReadable(fd, std::move(callback)) : 0;
    }
    void cancelWatch(LinkWatch watch) override {
        if (toolkit_)
            toolkit_->cancelWatch(watch);
    }
    void messageBox(std::string_view, std::string_view text) override { lastBox = text; }
    bool confirmBox(std::string_view, std::string_view) override { return true; }
    void tellNotice(LinkNotice, std::string_view) override {}
    void withdrawNotice(LinkNotice) override {}
    std::optional<std::string> inputBox(std::string_view, int, int) override { return answer; }
    void showBusyPointer(bool) override {}
    bool stopRequested() override { return false; }
    void waitTicks(int ticks) override {
        if (toolkit_)
            toolkit_->waitTicks(ticks);
    }

    std::string answer;
    std::string lastBox;

  private:
    Toolkit* toolkit_;
};

class NoMenu : public ControlMenu {
  public:
    void setControlItemEnabled(ControlItem, bool) override {}
    void setPrintEnabled(bool) override {}
    void enableLinkItems() override {}
    void disableLinkItems() override {}
    void redrawPlotButtons() override {}
    void redrawWindows() override {}
    void redrawStatusWindow() override {}
};

std::string simulatorProgram() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zt-sim").string();
}

// The simulator-made log of this run, removed at the end.
std::string& logPath() {
    static std::string path;
    return path;
}

// A file of this run's own in the temporary folder: zt-bench-NAME-PID.EXT.
std::string scratchFile(const std::string& name, const std::string& extension) {
    return (std::filesystem::temp_directory_path() /
            ("zt-bench-" + name + "-" + std::to_string(getpid()) + "." + extension))
        .string();
}

// A log of `records` records made by the simulator beside this program, kept for the run.
std::string simulatorLog(long records) {
    std::string& path = logPath();
    if (!path.empty())
        return path;
    std::string sim = simulatorProgram();
    path = scratchFile("replay", "LOG");
    std::string command =
        sim + " --write-log=" + path + " --records=" + std::to_string(records) + " >/dev/null";
    if (std::system(command.c_str()) != 0)
        path.clear();
    return path;
}

// A started toolkit on the headless display, whose wait loop the benchmarks run in.
struct HeadlessToolkit {
    explicit HeadlessToolkit(Clock& clock) : toolkit(headlessOptions(), &clock) { toolkit.start(); }
    static ToolkitOptions headlessOptions() {
        ToolkitOptions options;
        options.display = DisplayKind::HEADLESS;
        return options;
    }
    Toolkit toolkit;
};

struct ReplayBench {
    explicit ReplayBench(const std::string& log, Clock& clock, Toolkit* toolkit = nullptr,
                         bool replay = true, std::string device = {})
        : driver(waitOneTick, [device](int) { return device; }), ui(toolkit),
          link(clock, driver, settings, dispatch, ui, [replay] { return replay; }),
          control(link, ui, menu) {
        PortSettings port = settings.getPortSettings();
        port.logPath = log;
        port.portEnabled = !device.empty();
        settings.setPortSettings(port);
        dispatch.subscribe([this](const AnnouncedRecord&) { onShown(); });
        control.initControlMenu();
    }
    void onShown() {
        if (onShow)
            onShow();
    }

    ConfigSettings settings;
    SerialDriver driver;
    BenchUi ui;
    NoMenu menu;
    PacketDispatch dispatch;
    ReceiverLink link;
    ReplayControl control;
    std::function<void()> onShow;
};

void BM_JumpToRecordMillion(benchmark::State& state) {
    std::string log = simulatorLog(JUMP_RECORD + 10);
    if (log.empty()) {
        state.SkipWithError("zt-sim could not write the log");
        return;
    }
    ManualClock clock;
    ReplayBench bench(log, clock);
    bench.ui.answer = std::to_string(JUMP_RECORD);
    for (auto _ : state) {
        bench.control.restartCommand(); // the next jump opens the file afresh
        bench.control.jumpToCommand();
        if (bench.link.getPacketCount() != JUMP_RECORD)
            state.SkipWithError("the jump did not reach its record");
    }
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(JUMP_RECORD) *
                                                         static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_JumpToRecordMillion)->Unit(benchmark::kMillisecond)->Iterations(5);

// 1,000 shown packets at 6400 %, the replay step running on the headless toolkit's timer
// while it waits: the median spacing and its spread, in milliseconds.
void BM_ReplaySpacingAt6400(benchmark::State& state) {
    std::string log = simulatorLog(JUMP_RECORD + 10);
    if (log.empty()) {
        state.SkipWithError("zt-sim could not write the log");
        return;
    }
    MonotonicClock clock;
    HeadlessToolkit headless(clock);
    Toolkit& toolkit = headless.toolkit;
    std::vector<double> spacing;
    for (auto _ : state) {
        ReplayBench bench(log, clock, &toolkit);
        if (bench.control.setThrottleIndex(9) != 1) {
            state.SkipWithError("the replay refused its fastest speed");
            return;
        }
        std::vector<std::int64_t> shown;
        shown.reserve(1001);
        bench.onShow = [&] { shown.push_back(clock.milliseconds()); };
        bench.control.goCommand();
        while (shown.size() < 1001)
            toolkit.waitTicks(1);
        bench.control.restartCommand();
        for (std::size_t i = 1; i < shown.size(); ++i)
            spacing.push_back(static_cast<double>(shown[i] - shown[i - 1]));
    }
    std::sort(spacing.begin(), spacing.end());
    auto at = [&](double q) { return spacing[static_cast<std::size_t>(q * (spacing.size() - 1))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p05_ms"] = at(0.05);
    state.counters["p95_ms"] = at(0.95);
}
BENCHMARK(BM_ReplaySpacingAt6400)->Unit(benchmark::kMillisecond)->Iterations(1);

// The link's share of one core while live against the simulator at 9600 baud, logging every
// packet, for 10 s on the headless toolkit's wait loop (the screen's drawing not included).
void BM_LiveLinkCpuAt9600(benchmark::State& state) {
    sim::SimulatorProcess sim(simulatorProgram(), {"--baud=9600"});
    if (sim.device().empty()) {
        state.SkipWithError("zt-sim did not start");
        return;
    }
    MonotonicClock clock;
    HeadlessToolkit headless(clock);
    Toolkit& toolkit = headless.toolkit;
    std::string log = scratchFile("live", "LOG");
    std::int32_t packets = 0;
    for (auto _ : state) {
        ReplayBench bench(log, clock, &toolkit, false, sim.device());
        bench.control.goCommand();
        toolkit.waitTicks(LIVE_TICKS);
        packets = bench.link.getPacketCount();
        bench.control.restartCommand();
    }
    std::filesystem::remove(log);
    state.counters["packets"] = packets;
}
BENCHMARK(BM_LiveLinkCpuAt9600)->Unit(benchmark::kMillisecond)->Iterations(1);

// A frame's way through the link over a pseudo-terminal against the simulator at 9600 baud, for
// 10 s live on the headless toolkit's wait loop: from the last byte of each frame the simulator
// sent (its record notes a frame once its last byte went onto the line) to the acknowledgement
// of it coming back, median and 95th percentile in milliseconds; and from Go to the first
// position shown.
void BM_AckLatencyOverPty(benchmark::State& state) {
    const std::string record = scratchFile("wire", "txt");
    sim::SimulatorProcess sim(simulatorProgram(), {"--baud=9600", "--record=" + record});
    if (sim.device().empty()) {
        state.SkipWithError("zt-sim did not start");
        return;
    }
    MonotonicClock clock;
    HeadlessToolkit headless(clock);
    Toolkit& toolkit = headless.toolkit;
    const std::string log = scratchFile("latency", "LOG");
    std::int64_t firstPosition = -1;
    for (auto _ : state) {
        ReplayBench bench(log, clock, &toolkit, false, sim.device());
        const std::int64_t goAt = clock.milliseconds();
        bench.onShow = [&] {
            if (firstPosition < 0 && bench.dispatch.positionRecord().valid != 0)
                firstPosition = clock.milliseconds() - goAt;
        };
        bench.control.goCommand();
        toolkit.waitTicks(LIVE_TICKS);
        bench.control.restartCommand();
    }
    sim.stop();
    std::filesystem::remove(log);

    // Each frame sent waits for the acknowledgement of its id that follows it.
    std::map<int, std::deque<long>> waiting;
    std::vector<double> latency;
    std::ifstream in(record);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long ms = 0;
        std::string direction;
        fields >> ms >> direction;
        std::vector<unsigned> bytes;
        unsigned byte = 0;
        while (fields >> std::hex >> byte)
            bytes.push_back(byte);
        if (bytes.size() < 4)
            continue;
        if (direction == "tx" && bytes[1] != idByte(PacketId::ack) &&
            bytes[1] != idByte(PacketId::nak))
            waiting[static_cast<int>(bytes[1])].push_back(ms);
        if (direction == "rx" && bytes[1] == idByte(PacketId::ack)) {
            auto& sent = waiting[static_cast<int>(bytes[3])];
            if (!sent.empty()) {
                latency.push_back(static_cast<double>(ms - sent.front()));
                sent.pop_front();
            }
        }
    }
    std::filesystem::remove(record);
    if (latency.empty()) {
        state.SkipWithError("no frame was acknowledged");
        return;
    }
    std::sort(latency.begin(), latency.end());
    auto at = [&](double q) { return latency[static_cast<std::size_t>(q * (latency.size() - 1))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["acks"] = static_cast<double>(latency.size());
    state.counters["first_position_ms"] = static_cast<double>(firstPosition);
}
BENCHMARK(BM_AckLatencyOverPty)->Unit(benchmark::kMillisecond)->Iterations(1);

// The toolkit's wait loop with nothing to run, for 5 s: the floor under the two above.
void BM_IdleLoopCpu(benchmark::State& state) {
    MonotonicClock clock;
    HeadlessToolkit headless(clock);
    Toolkit& toolkit = headless.toolkit;
    for (auto _ : state) {
        toolkit.waitTicks(QUIET_TICKS);
    }
}
BENCHMARK(BM_IdleLoopCpu)->Unit(benchmark::kMillisecond)->Iterations(1);

// A replay that is open but stopped: the idle loop alone, for 5 s.
void BM_StoppedReplayCpu(benchmark::State& state) {
    std::string log = simulatorLog(JUMP_RECORD + 10);
    MonotonicClock clock;
    HeadlessToolkit headless(clock);
    Toolkit& toolkit = headless.toolkit;
    for (auto _ : state) {
        ReplayBench bench(log, clock, &toolkit);
        bench.control.goCommand();
        bench.control.stopCommand();
        toolkit.waitTicks(QUIET_TICKS);
        bench.control.restartCommand();
    }
}
BENCHMARK(BM_StoppedReplayCpu)->Unit(benchmark::kMillisecond)->Iterations(1);

// The simulator's log stays for the whole run; remove it at the end.
struct RemoveLogAtExit {
    ~RemoveLogAtExit() {
        if (!logPath().empty())
            std::filesystem::remove(logPath());
    }
} removeLogAtExit;

} // namespace
} // namespace zt
