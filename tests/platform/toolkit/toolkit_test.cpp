// The toolkit driven by scripts through its real event queue, headless.

#include "platform/toolkit/toolkit.h"

#include "tests/support/temp_folder.h"
#include "tests/support/while_waiting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include <pthread.h>

namespace zt {
namespace {

// How a test sees the toolkit end the program.
struct Ended {
    int status;
    std::string message;
};

struct ToolkitTest : ::testing::Test {
    test::TempFolder folder;

    std::unique_ptr<Toolkit> start(const std::string& script, Clock* clock = nullptr,
                                   ClockKind clockKind = ClockKind::REAL) {
        ToolkitOptions options;
        options.display = DisplayKind::HEADLESS;
        options.clock = clockKind;
        options.script = folder.write("run.scr", script);
        options.trace = folder.file("trace.txt");
        auto toolkit = std::make_unique<Toolkit>(options, clock);
        toolkit->setExitHandler([](int status, const std::string& message) {
            throw Ended{status, message};
        });
        toolkit->start();
        return toolkit;
    }
};

TEST_F(ToolkitTest, ScriptCommandsArriveAsEventsInOrder) {
    auto tk =
        start("key alt+f\ntext Ok\nclick 100 50\nmenu file/open\nshot " + folder.file("s.png"));
    std::vector<Point> menuAsked;
    tk->setMenuLocator([&](std::string_view title, std::string_view item) -> std::optional<Point> {
        if (!menuTextMatches(title, "  File "))
            return std::nullopt;
        menuAsked.push_back(item.empty() ? Point{20, 5} : Point{30, 40});
        return item.empty() || menuTextMatches(item, "Open...") || menuTextMatches(item, "Open")
                   ? std::optional(menuAsked.back())
                   : std::nullopt;
    });
    // A timer due on every pass runs while the program waits, and sees where the pointer is.
    int timerCalls = 0;
    Point timerSaw;
    test::WhileWaiting timer(
        *tk,
        [&](Point pointer) {
            ++timerCalls;
            timerSaw = pointer;
        },
        0);

    Event e = tk->waitEvent();
    EXPECT_EQ(e.eventClass, EVENT_KEYBOARD);
    EXPECT_EQ(e.scanCode(), 0x21);
    EXPECT_EQ(e.character(), 0);
    EXPECT_EQ(e.flags, FLAG_ALT);
    EXPECT_EQ(tk->waitEvent().character(), 'O');
    EXPECT_TRUE(tk->latestEvent().shift());
    EXPECT_EQ(tk->waitEvent().character(), 'k');
    e = tk->waitEvent();
    EXPECT_TRUE(e.isMouse(EVENT_PRESS));
    EXPECT_EQ(std::make_pair(e.x, e.y), std::make_pair(100, 50));
    EXPECT_EQ(tk->buttonsHeld(), BUTTON_LEFT);
    EXPECT_TRUE(tk->waitEvent().isMouse(EVENT_RELEASE));
    EXPECT_EQ(tk->buttonsHeld(), 0);
    e = tk->waitEvent(); // the press on the menu title
    EXPECT_TRUE(e.isMouse(EVENT_PRESS));
    EXPECT_EQ(std::make_pair(e.x, e.y), std::make_pair(20, 5));
    e = tk->waitEvent(); // the release on the item
    EXPECT_TRUE(e.isMouse(EVENT_RELEASE));
    EXPECT_EQ(std::make_pair(e.x, e.y), std::make_pair(30, 40));
    EXPECT_EQ(menuAsked.size(), 2u);
    EXPECT_GT(timerCalls, 0);
    EXPECT_EQ(timerSaw, (Point{30, 40}));

    try {
        tk->waitEvent();
        FAIL() << "the script's end must end the program";
    } catch (const Ended& end) {
        EXPECT_EQ(end.status, 1);
        EXPECT_EQ(end.message, "script ended");
    }
    EXPECT_GT(folder.read("s.png").size(), 100u);
    EXPECT_EQ(folder.read("trace.txt"), "exit 1 \"script ended\"\n");
}

TEST_F(ToolkitTest, ALoopWaitingForAReleaseTheScriptNeverGivesEnds) {
    auto tk = start("press 5 5\n");
    EXPECT_TRUE(tk->waitEvent().isMouse(EVENT_PRESS));
    try {
        while (!tk->pending())
            tk->waitPass();
        FAIL();
    } catch (const Ended& end) {
        EXPECT_EQ(end.message, "script ended");
    }
}

TEST_F(ToolkitTest, AMenuTheMenuBarDoesNotKnowEndsTheRun) {
    auto tk = start("\nmenu Tools/Ruler\n");
    try {
        tk->waitEvent();
        FAIL();
    } catch (const Ended& end) {
        EXPECT_EQ(end.status, 1);
        EXPECT_EQ(end.message,
                  "script " + folder.file("run.scr") + " line 2: no menu titled \"Tools\"");
    }
}

TEST_F(ToolkitTest, WaitingTicksRunsTheTimersAndKeepsEvents) {
    ManualClock clock;
    auto tk = start("key a\nkey b\n", &clock);
    int passes = 0;
    // Due at once on every pass, the timer moves the clock the wait counts.
    test::WhileWaiting timer(
        *tk,
        [&](Point) {
            ++passes;
            clock.advance(10);
        },
        0);
    tk->waitTicks(2); // 110 ms of the program clock
    EXPECT_GE(clock.milliseconds(), 110);
    EXPECT_LE(clock.milliseconds(), 120);
    EXPECT_EQ(passes, clock.milliseconds() / 10);
    EXPECT_EQ(tk->ticks(), 2);
    // The script's first key came in while waiting and is still there; it is fed one at a time.
    ASSERT_TRUE(tk->peek());
    EXPECT_EQ(tk->peek()->character(), 'a');
    EXPECT_EQ(tk->events().size(), 1);
    tk->beep();
    EXPECT_EQ(folder.read("trace.txt"), "beep\n");
}

// A wait inside a timer's own call (a box its callback raised) does not find that timer, already
// passed, due again, so its passes are not waits of nothing; the script's `passes` tells how many
// passes there were.
TEST_F(ToolkitTest, AWaitInsideATimerDoesNotSpinOnItsPassedDueTime) {
    auto tk = start("passes\nwait 500\npasses\n");
    std::uint64_t passesInside = 0;
    bool waited = false;
    tk->startTimer(tk->milliseconds(), [&] {
        waited = true;
        const std::uint64_t before = tk->passes();
        tk->waitTicks(5); // about 275 ms
        passesInside = tk->passes() - before;
    });
    EXPECT_THROW((void)tk->waitEvent(), Ended); // no event comes: the script's end ends the run
    EXPECT_TRUE(waited);
    EXPECT_LE(passesInside, 10u) << "the wait spun";

    unsigned long first = 0, second = 0;
    ASSERT_EQ(
        std::sscanf(folder.read("trace.txt").c_str(), "passes %lu\npasses %lu", &first, &second), 2)
        << folder.read("trace.txt");
    EXPECT_GT(second, first);
    EXPECT_LE(second - first, 10u) << "half a second with nothing due";
}

// A minute of the script's waiting passes at once, and everything due in it comes at its time:
// a timer's work every 45 ms on the dot, two ticks exactly 110 ms, the script's next key at the
// first pass after its wait and before the timer is due again.
TEST_F(ToolkitTest, TheScriptClockMovesOnToWhatIsDueInsteadOfWaiting) {
    auto tk = start("wait 60000\nkey a\n", nullptr, ClockKind::SCRIPT);
    EXPECT_EQ(tk->milliseconds(), 0);
    constexpr std::int64_t EVERY = 45;
    std::vector<std::int64_t> workTimes;
    std::function<void()> work = [&] {
        workTimes.push_back(tk->milliseconds());
        tk->startTimer(tk->milliseconds() + EVERY, work);
    };
    tk->startTimer(EVERY, work);

    tk->waitTicks(2);
    EXPECT_EQ(tk->milliseconds(), 110);
    EXPECT_EQ(tk->ticks(), 2);
    EXPECT_FALSE(tk->pending());

    EXPECT_EQ(tk->waitEvent().character(), 'a');
    const std::int64_t keyTime = tk->milliseconds();
    EXPECT_GE(keyTime, 60000);
    EXPECT_LT(keyTime, 60000 / EVERY * EVERY + 2 * EVERY);
    ASSERT_GE(workTimes.size(), static_cast<std::size_t>(60000 / EVERY));
    for (std::size_t i = 0; i < workTimes.size(); ++i)
        ASSERT_EQ(workTimes[i], EVERY * static_cast<std::int64_t>(i + 1)) << "work " << i;
}

TEST_F(ToolkitTest, TerminationSignalsBecomeAQuitRequest) {
    auto tk = start("wait 60000\n");
    EXPECT_FALSE(tk->pending());
    std::raise(SIGTERM); // the toolkit's handler only takes note
    const Event e = tk->waitEvent();
    EXPECT_EQ(e.eventClass, EVENT_QUIT);
    EXPECT_TRUE(tk->quitRequested());
    tk->clearQuitRequest();
    EXPECT_FALSE(tk->quitRequested());
}

// A signal that another thread takes does not break the main thread's wait: the handler's byte on
// the end signals' descriptor ends it, ten minutes before the script would.
TEST_F(ToolkitTest, AnEndSignalTakenByAnotherThreadEndsTheWait) {
    auto tk = start("wait 600000\n");
    std::thread signaller([] {
        // Mostly after the main thread has begun its wait; either way the wait must end.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pthread_kill(pthread_self(), SIGTERM);
    });
    const Event e = tk->waitEvent();
    signaller.join();
    EXPECT_EQ(e.eventClass, EVENT_QUIT);
}

TEST_F(ToolkitTest, FinalExitRemovesTemporaryFilesAndTracesTheMessage) {
    auto tk = start("");
    const std::string temporary = folder.write("print.tmp", "x");
    tk->addTemporaryFile(temporary);
    try {
        tk->finalExit(0, "Done.\n\"quoted\"");
    } catch (const Ended& end) {
        EXPECT_EQ(end.status, 0);
    }
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_EQ(folder.read("trace.txt"), "exit 0 \"Done.\\n\\\"quoted\\\"\"\n");
}

} // namespace
} // namespace zt
