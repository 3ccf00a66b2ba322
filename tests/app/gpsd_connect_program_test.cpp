// The real program live on a gpsd whose connect is never answered (a host powered off, a
// firewall that drops): the program stays live throughout, says why within seconds, tries
// again, and its Quit ends it at once.

#include "tests/support/loopback_listener.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace zt {
namespace {

using std::chrono::milliseconds;

struct TimedRun {
    test::ZtProcess zt{ClockKind::REAL};
    int status = -1;
    milliseconds took{};

    void run(const std::string& script, const std::string& environment) {
        zt.folder().write("ZT.INI", "CommPort=COM1\n");
        const auto start = std::chrono::steady_clock::now();
        status = zt.run(script, "", environment);
        took = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
    }
};

TEST(GpsdConnectProgram, AConnectNeverAnsweredIsGivenUpWithItsReasonAndQuitIsPrompt) {
    test::UnansweredListener listener;
    ASSERT_NE(listener.port(), 0) << "the listener's backlog could not be filled";
    const std::string where = "127.0.0.1:" + std::to_string(listener.port());

    // Quit comes 8 s after Go: the first attempt given up, the second under way. The same run
    // without Go, side by side, is what starting and ending the program takes here.
    TimedRun live;
    TimedRun idle;
    std::thread idleThread(
        [&] { idle.run("wait 500\nwait 8000\nmenu File/Quit\n", "ZT_RECEIVER=GPSD," + where); });
    live.run("menu Control/Go\nwait 500\nkey alt+v\nkey esc\nwait 8000\nmenu File/Quit\n",
             "ZT_RECEIVER=GPSD," + where);
    idleThread.join();
    ASSERT_EQ(live.status, 0) << live.zt.trace();
    ASSERT_EQ(idle.status, 0) << idle.zt.trace();

    const std::string trace = live.zt.trace();
    const std::size_t told = trace.find("notice \"No gpsd at " + where +
                                        " (Connection timed out).\\nThe link tries again every "
                                        "few seconds.\"");
    EXPECT_LT(told, trace.find("menu \"File\" \"Quit\"")) << trace;
    std::printf("live %lld ms, idle %lld ms\n", static_cast<long long>(live.took.count()),
                static_cast<long long>(idle.took.count()));
    EXPECT_LT(live.took - idle.took, milliseconds(1000))
        << "Quit while connecting took " << (live.took - idle.took).count() << " ms longer";
}

} // namespace
} // namespace zt
