// The real program, headless on the real clock, live on a real gpsd that gpsfake feeds a receiver
// of one fix a second: it wakes for gpsd's reports and what they draw, not to look at gpsd's
// socket in case a report has come.

#include "tests/support/golden_screen.h"
#include "tests/support/gpsfake_process.h"
#include "tests/support/moving_receiver.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace zt {
namespace {

constexpr int MEASURED_SECONDS = 10;
// Six sentences an epoch, one epoch a second.
constexpr double SENTENCE_SECONDS = 1.0 / 6;

std::vector<unsigned long> passMarks(const std::string& trace) {
    std::vector<unsigned long> marks;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (unsigned long n = 0; std::sscanf(line.c_str(), "passes %lu", &n) == 1)
            marks.push_back(n);
    return marks;
}

// gpsd sends a few reports a fix; each wakes the program once, and its drawing once more for the
// frame it holds back. Looking at the socket every 50 ms would make more than twenty a second.
TEST(GpsdWakeups, AOneHertzStreamWakesTheProgramOnlyForItsReports) {
    test::ZtProcess live(ClockKind::REAL);
    live.folder().write("ZT.INI", std::string("CommPort=NO\n") + test::MOVING_RECEIVER_VIEW);
    const std::string capture = live.folder().write("fixes.log", test::movingReceiverCapture(60));
    const std::uint16_t port = test::freePort();
    test::GpsfakeProcess gpsfake(capture, port, test::GpsfakeProcess::Feed::PACED,
                                 SENTENCE_SECONDS);
    ASSERT_TRUE(gpsfake.ready());
    const std::string script = "menu Control/Go\nwait 3000\npasses\nwait " +
                               std::to_string(MEASURED_SECONDS * 1000) +
                               "\npasses\nmenu Control/Stop\nmenu File/Quit\n";
    ASSERT_EQ(live.run(script, "", "ZT_RECEIVER=GPSD,localhost:" + std::to_string(port)), 0)
        << live.output();
    EXPECT_GT(test::positionsOf(live.folder().file("ZT.LOG")).count, MEASURED_SECONDS / 2)
        << live.trace();
    const std::vector<unsigned long> marks = passMarks(live.trace());
    ASSERT_EQ(marks.size(), 2u) << live.trace();
    EXPECT_LE(marks[1] - marks[0], 10u * MEASURED_SECONDS)
        << "passes in " << MEASURED_SECONDS << " s of a 1 Hz stream";
}

} // namespace
} // namespace zt
