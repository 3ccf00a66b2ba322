// The toolkit's timers and watches, run by its real wait passes, headless.

#include "platform/toolkit/toolkit.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <unistd.h>

namespace zt {
namespace {

struct Ended {
    int status;
};

struct ToolkitTimers : ::testing::Test {
    test::TempFolder folder;

    std::unique_ptr<Toolkit> start(const std::string& script, ClockKind clockKind) {
        ToolkitOptions options;
        options.display = DisplayKind::HEADLESS;
        options.clock = clockKind;
        options.script = folder.write("run.scr", script);
        options.trace = folder.file("trace.txt");
        auto toolkit = std::make_unique<Toolkit>(options);
        toolkit->setExitHandler([](int status, const std::string&) { throw Ended{status}; });
        toolkit->start();
        return toolkit;
    }

    // The passes the script's two `passes` lines saw apart.
    std::uint64_t passesBetween() {
        unsigned long first = 0, second = 0;
        EXPECT_EQ(std::sscanf(folder.read("trace.txt").c_str(), "passes %lu\npasses %lu", &first,
                              &second),
                  2)
            << folder.read("trace.txt");
        return second - first;
    }
};

// On the script clock a timer fires exactly at its due time, in the order of the due times; one
// cancelled never fires, one started from a callback fires at its own time, and a minute with
// only a timer every ten seconds takes a pass for each, not one every few milliseconds.
TEST_F(ToolkitTimers, TimersFireAtTheirDueTimesInOrderAndCostAPassEach) {
    auto tk = start("passes\nwait 60000\npasses\n", ClockKind::SCRIPT);
    std::vector<std::pair<std::string, std::int64_t>> fired;
    const auto record = [&](std::string name) {
        return [&, name] { fired.emplace_back(name, tk->milliseconds()); };
    };
    tk->startTimer(300, record("b"));
    tk->startTimer(120, record("a"));
    const TimerId cancelled = tk->startTimer(200, record("never"));
    tk->cancelTimer(cancelled);
    std::function<void()> every10s = [&] {
        fired.emplace_back("tick", tk->milliseconds());
        tk->startTimer(tk->milliseconds() + 10000, every10s);
    };
    tk->startTimer(10000, every10s);

    EXPECT_THROW((void)tk->waitEvent(), Ended); // the script's end ends the run
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"a", 120},      {"b", 300},      {"tick", 10000}, {"tick", 20000},
        {"tick", 30000}, {"tick", 40000}, {"tick", 50000}, {"tick", 60000}};
    EXPECT_EQ(fired, expected);
    EXPECT_LE(passesBetween(), 12u) << "a minute with a timer every ten seconds";
}

// A watch runs when its descriptor has something and only then: a byte written from another
// thread wakes the wait at once (without it the script's second would pass in a few passes),
// and a watch cancelled inside its own callback is not run again.
TEST_F(ToolkitTimers, AWatchRunsWhenItsDescriptorIsReadable) {
    auto tk = start("passes\nwait 1000\npasses\n", ClockKind::REAL);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    std::vector<char> read;
    WatchId watch = 0;
    watch = tk->watchReadable(pipeFds[0], [&] {
        char byte = 0;
        ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);
        read.push_back(byte);
        if (byte == 'z')
            tk->cancelWatch(watch);
    });
    std::thread writer([&] {
        for (char byte : {'x', 'y', 'z', 'q'}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ASSERT_EQ(::write(pipeFds[1], &byte, 1), 1);
        }
    });
    EXPECT_THROW((void)tk->waitEvent(), Ended);
    writer.join();
    EXPECT_EQ(read, (std::vector<char>{'x', 'y', 'z'}));
    EXPECT_GE(passesBetween(), 3u);
    EXPECT_LE(passesBetween(), 12u) << "a quiet second";
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

// A callback that waits (a box it raises) keeps the other timers running in its wait, and is not
// run again inside itself.
TEST_F(ToolkitTimers, ACallbackThatWaitsKeepsTheOthersRunning) {
    auto tk = start("wait 2000\n", ClockKind::SCRIPT);
    int outer = 0;
    std::vector<std::int64_t> inner;
    std::function<void()> every100 = [&] {
        inner.push_back(tk->milliseconds());
        tk->startTimer(tk->milliseconds() + 100, every100);
    };
    tk->startTimer(100, [&] {
        ++outer;
        tk->startTimer(tk->milliseconds() + 100, every100);
        tk->waitTicks(10); // about 550 ms
    });
    EXPECT_THROW((void)tk->waitEvent(), Ended);
    EXPECT_EQ(outer, 1);
    ASSERT_GE(inner.size(), 5u);
    EXPECT_EQ(inner[0], 200);
    EXPECT_EQ(inner[4], 600);
}

} // namespace
} // namespace zt
