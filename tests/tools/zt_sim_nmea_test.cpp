// The simulator speaking NMEA 0183 over its pseudo-terminal, read back by the program's reader.

#include "link/nmea/nmea_reader.h"
#include "tests/support/nmea_recorder.h"
#include "tools/zt-sim/simulator_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace zt {
namespace {

// Reads the simulator's sentences through the program's reader until it has handed on `fixes`
// fixes (or 20 s went by).
void readFixes(sim::SimulatorProcess& sim, test::NmeaRecorder& out, std::size_t fixes) {
    ASSERT_FALSE(sim.device().empty()) << sim.firstLine();
    const int line = ::open(sim.device().c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(line, 0);
    termios raw{};
    ::tcgetattr(line, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(line, TCSANOW, &raw);

    NmeaReader reader(out);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (out.fixes.size() < fixes && std::chrono::steady_clock::now() < end) {
        pollfd p{line, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        std::uint8_t bytes[512];
        const ssize_t n = ::read(line, bytes, sizeof bytes);
        if (n > 0)
            reader.feed(bytes, static_cast<std::size_t>(n));
    }
    ::close(line);
    ASSERT_GE(out.fixes.size(), fixes);
}

TEST(ZtSimNmea, SendsAFullSentenceSetEveryIntervalUnasked) {
    sim::SimulatorProcess sim(ZT_BIN_DIR "/zt-sim",
                              {"--nmea", "--interval=200", "--alt=123.5", "--baud=0", "--seed=3"});
    test::NmeaRecorder out;
    ASSERT_NO_FATAL_FAILURE(readFixes(sim, out, 6));
    bool moved = false;
    for (const auto& fix : out.fixes) {
        EXPECT_NEAR(double{fix.position.lat}, 51.4779, 0.01);
        EXPECT_NEAR(double{fix.position.lon}, -0.0015, 0.01);
        EXPECT_NEAR(double{fix.details.altitude}, 123.5, 3.01);
        EXPECT_EQ(fix.details.present & (FIX_HAS_ALTITUDE | FIX_HAS_SPEED | FIX_HAS_HEADING),
                  FIX_HAS_ALTITUDE | FIX_HAS_SPEED | FIX_HAS_HEADING);
        EXPECT_EQ(fix.details.fixQuality, 1);
        EXPECT_GT(fix.details.satellitesUsed, 0);
        moved = moved || double{fix.details.speed} > 0.0;
    }
    EXPECT_TRUE(moved) << "speed and heading come from the fix's movement";
    ASSERT_FALSE(out.channels.empty());
    EXPECT_EQ(out.channels.back().channels[0].tracked, 1) << "a satellite used in the fix first";
}

// Five fixes a second are five epochs: each sentence set carries a time of its own (its
// hundredths), so eleven fixes span about two seconds of the simulator's clock, not ten.
TEST(ZtSimNmea, FixesFasterThanOneASecondEachHaveTheirOwnTime) {
    sim::SimulatorProcess sim(ZT_BIN_DIR "/zt-sim", {"--nmea", "--interval=200", "--baud=0"});
    test::NmeaRecorder out;
    ASSERT_NO_FATAL_FAILURE(readFixes(sim, out, 11));
    auto secondOfDay = [](const DateTimeRecord& t) {
        return t.hour * 3600 + t.minute * 60 + t.second;
    };
    const int span = secondOfDay(out.fixes[10].dateTime) - secondOfDay(out.fixes[0].dateTime);
    EXPECT_LE(span, 5) << "one fix a second was taken";
}

} // namespace
} // namespace zt
