// The link live against the simulator speaking NMEA 0183 over its pseudo-terminal, in real time,
// and the replay of the log it wrote: the fixes come with their altitude, speed and heading, the
// log holds each position's details right before it, the raw sentences are kept beside the log,
// nothing is ever sent to the receiver, and the replay shows the same values.

#include "link/nmea/nmea_burst_reader.h"
#include "link/replay_reader.h"
#include "tests/link/link_harness.h"
#include "tests/support/moving_receiver.h"
#include "tests/support/nmea_recorder.h"
#include "tests/support/pseudo_terminal.h"
#include "tools/zt-sim/simulator_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <unistd.h>

namespace zt {
namespace {

struct Shown {
    double lat;
    double lon;
    double alt;
    int speed;
    int heading;
    bool hasAltitude; // its details carry one
};

// Runs the harness's idle passes in real time until `done` holds or `ms` passed, noting every
// position shown.
bool runUntil(test::LinkHarness& h, std::vector<Shown>& shown, const std::function<bool()>& done,
              long ms) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t seen = h.announced.size();
    for (;;) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
        if (done())
            return true;
        if (elapsed > ms)
            return false;
        h.clock.set(h.clock.milliseconds() + 1);
        h.ui.idle();
        for (; seen < h.announced.size(); ++seen) {
            if (h.announced[seen] == PacketId::position) {
                const PositionRecord& p = h.dispatch.positionRecord();
                const FixDetailsRecord* details = h.dispatch.fixDetails();
                shown.push_back({p.lat, p.lon, p.alt, p.speed, p.heading,
                                 details != nullptr && (details->present & FIX_HAS_ALTITUDE) != 0});
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(NmeaLink, LiveFromTheSimulatorThenReplayedToTheSameValues) {
    test::TempFolder dir;
    const std::string record = dir.file("wire.txt");
    sim::SimulatorProcess sim(ZT_BIN_DIR "/zt-sim", {"--nmea", "--interval=200", "--alt=123.5",
                                                     "--baud=9600", "--record=" + record});
    ASSERT_FALSE(sim.device().empty()) << sim.firstLine();

    std::vector<Shown> live;
    {
        test::LinkHarness h(sim.device());
        h.settings.setReceiver({ReceiverKind::nmea});
        h.control.goCommand();
        ASSERT_EQ(h.menu.controlItems(), "-S--") << (h.ui.lines.empty() ? "" : h.ui.lines[0]);
        EXPECT_TRUE(runUntil(
            h, live, [&] { return live.size() >= 6; }, 30000));
        ASSERT_NE(h.dispatch.fixDetails(), nullptr);
        EXPECT_EQ(h.dispatch.fixDetails()->fixQuality, 1);
        EXPECT_GE(h.ui.watched(), 0); // a burst is read the moment it arrives
        h.control.restartCommand();
        dir.write("ZT.LOG", h.folder.read("ZT.LOG"));
        dir.write("ZT.nmea", h.folder.read("ZT.nmea"));
    }
    ASSERT_GE(live.size(), 6u);
    bool moving = false;
    for (std::size_t i = 0; i < live.size(); ++i) {
        const Shown& s = live[i];
        // The simulator talks from its start: when the port opened after the first epoch's
        // GGA, that epoch's position comes without an altitude; every later one has its own.
        EXPECT_TRUE(s.hasAltitude || i == 0) << i;
        if (s.hasAltitude) {
            EXPECT_NEAR(s.alt, 123.5, 3.01) << i;
        }
        EXPECT_NEAR(s.lat, 51.4779, 0.01);
        moving = moving || s.speed > 0;
    }
    EXPECT_TRUE(moving);

    // The log: every position right after its details; nothing of the request cycle.
    ReplayReader log;
    ASSERT_TRUE(log.open(dir.file("ZT.LOG")));
    RxFrame rx{};
    std::uint8_t id = 0;
    std::uint8_t before = 0;
    int positions = 0;
    while (log.readReplayPacket(rx, id) == 0) {
        EXPECT_NE(id, 0) << "record " << log.recordCount() << " is damaged";
        if (id == PacketId::position) {
            EXPECT_EQ(before, PacketId::fixDetails) << "record " << log.recordCount();
            ++positions;
        }
        before = id;
    }
    EXPECT_EQ(positions, static_cast<int>(live.size()));
    EXPECT_EQ(dir.read("ZT.nmea").rfind("$GN", 0), 0u) << "the sentences as they came";

    // Nothing reached the receiver.
    EXPECT_EQ(sim.stop(), 0);
    std::ifstream wire(record);
    for (std::string line; std::getline(wire, line);)
        EXPECT_EQ(line.find(" rx "), std::string::npos) << line;

    // The replay shows the same positions with the same values.
    test::LinkHarness replay(sim.device(), true);
    replay.setLogPath(dir.file("ZT.LOG"));
    std::vector<Shown> replayed;
    ASSERT_EQ(replay.control.setThrottleIndex(9), 1); // the fastest
    replay.control.goCommand();
    EXPECT_TRUE(runUntil(
        replay, replayed,
        [&] { return replayed.size() >= live.size() || !replay.link.state().open; }, 60000));
    ASSERT_EQ(replayed.size(), live.size());
    // Live, the fix is shown with the degrees its sentences gave; the log holds them in
    // radians, which the replay turns back into degrees to the last bits of a double.
    for (std::size_t i = 0; i < live.size(); ++i) {
        EXPECT_NEAR(replayed[i].lat, live[i].lat, 1e-12) << i;
        EXPECT_EQ(replayed[i].alt, live[i].alt) << i;
        EXPECT_EQ(replayed[i].speed, live[i].speed) << i;
        EXPECT_EQ(replayed[i].heading, live[i].heading) << i;
    }
}

// Go while the receiver is in the middle of a sentence: the raw input kept beside the log begins
// with the first sentence that came whole, and holds everything from there as it came.
TEST(NmeaLink, TheRawInputBeginsWithTheFirstWholeSentence) {
    const std::string epoch = test::movingReceiverEpoch(0);
    const struct {
        const char* what;
        std::string before; // what comes of the sentence the port opened in
    } cases[] = {
        {"the port opened at a sentence's start", ""},
        {"the port opened inside a sentence", "226,,,A*1C\r\n"},
        {"the port opened between a sentence's CR and LF", "\n"},
    };
    for (const auto& c : cases) {
        test::PseudoTerminal receiver;
        test::LinkHarness h(receiver.devicePath());
        h.settings.setReceiver({ReceiverKind::nmea});
        h.control.goCommand();
        const std::string sent = c.before + epoch;
        receiver.send(test::Bytes(sent.begin(), sent.end()));
        std::vector<Shown> live;
        EXPECT_TRUE(runUntil(
            h, live, [&] { return !live.empty(); }, 30000))
            << c.what;
        h.control.restartCommand();
        EXPECT_EQ(h.folder.read("ZT.nmea"), epoch) << c.what;
    }
}

// A disk that fills up under the raw sentences: the first failed write is said once, with its
// reason, and the keeping of them ends while the log goes on.
TEST(NmeaLink, AFailedWriteOfTheRawInputIsSaidOnceAndTheLogGoesOn) {
    sim::SimulatorProcess sim(ZT_BIN_DIR "/zt-sim", {"--nmea", "--interval=200", "--baud=9600"});
    ASSERT_FALSE(sim.device().empty()) << sim.firstLine();
    test::LinkHarness h(sim.device());
    const std::string raw = h.folder.file("ZT.nmea");
    ASSERT_EQ(::symlink("/dev/full", raw.c_str()), 0);
    h.settings.setReceiver({ReceiverKind::nmea});
    h.control.goCommand();

    std::vector<Shown> live;
    EXPECT_TRUE(runUntil(
        h, live, [&] { return live.size() >= 3; }, 30000));
    ASSERT_EQ(h.ui.lines.size(), 1u);
    EXPECT_EQ(h.ui.lines[0], "notice \"Writing to log file: " + raw +
                                 " (No space left on device)\\nThe raw input is not kept until "
                                 "the next Go.\"");
    ReplayReader log;
    ASSERT_TRUE(log.open(h.folder.file("ZT.LOG")));
    RxFrame rx{};
    std::uint8_t id = 0;
    int positions = 0;
    while (log.readReplayPacket(rx, id) == 0)
        positions += id == PacketId::position ? 1 : 0;
    EXPECT_EQ(positions, static_cast<int>(live.size()));
}

// A burst that no other follows - a receiver's first and only one, or its last before it stops
// - is handed on once the line has been quiet for half a second, and only then: a pause shorter
// than that inside a burst does not cut it.
TEST(NmeaLink, ABurstNothingFollowsIsShownOnceTheLineGoesQuiet) {
    test::LinkHarness h{test::Scripted{}};
    h.settings.setReceiver({ReceiverKind::nmea});
    h.control.goCommand();
    const std::string epoch = test::movingReceiverEpoch(0);
    const auto half = static_cast<long>(epoch.size() / 2);
    const auto positions = [&] {
        return std::count(h.announced.begin(), h.announced.end(), PacketId::position);
    };

    h.line.arrive(test::Bytes(epoch.begin(), epoch.begin() + half));
    h.ui.idle();
    h.clock.set(h.clock.milliseconds() + 499);
    h.ui.idle();
    h.line.arrive(test::Bytes(epoch.begin() + half, epoch.end()));
    h.clock.set(h.ui.nextTimer()); // the line is read at the link's next look
    h.ui.idle();
    h.clock.set(h.clock.milliseconds() + 499);
    h.ui.idle();
    EXPECT_EQ(positions(), 0) << "the burst is not over yet";
    h.clock.set(h.clock.milliseconds() + 1);
    h.ui.idle();
    EXPECT_EQ(positions(), 1);
    ASSERT_NE(h.dispatch.fixDetails(), nullptr);
    EXPECT_EQ(double{h.dispatch.fixDetails()->altitude}, 45.0);
    h.clock.set(h.clock.milliseconds() + 5000);
    h.ui.idle();
    EXPECT_EQ(positions(), 1) << "said once";
}

// The fix lost for three epochs, twice, with a position logged only every third shown packet:
// each loss shows at once, and the log holds the word of each loss once, so that its replay
// shows the losses where they were.
TEST(NmeaLink, EachLossOfTheFixIsShownAndLoggedOnce) {
    test::LinkHarness h{test::Scripted{}};
    h.settings.setReceiver({ReceiverKind::nmea});
    h.settings.setNavInterval(3);
    h.control.goCommand();
    std::vector<bool> shownLost;
    // A burst a second, shown once the line has been quiet for a while after it.
    const auto epoch = [&](const std::string& text) {
        h.line.arrive(test::Bytes(text.begin(), text.end()));
        h.ui.idle();
        h.clock.set(h.clock.milliseconds() + 600);
        h.ui.idle();
        shownLost.push_back(h.dispatch.positionLost());
        h.clock.set(h.clock.milliseconds() + 400);
    };
    epoch(test::movingReceiverEpoch(0));
    for (int i = 1; i < 4; ++i)
        epoch(test::lostFixEpoch(i));
    epoch(test::movingReceiverEpoch(4));
    for (int i = 5; i < 8; ++i)
        epoch(test::lostFixEpoch(i));
    epoch(test::movingReceiverEpoch(8));
    EXPECT_FALSE(h.dispatch.positionLost());
    EXPECT_EQ(shownLost,
              std::vector<bool>({false, true, true, true, false, true, true, true, false}));
    h.control.restartCommand();

    ReplayReader replay;
    ASSERT_TRUE(replay.open(h.folder.file("ZT.LOG")));
    RxFrame rx{};
    std::uint8_t id = 0;
    int losses = 0;
    while (replay.readReplayPacket(rx, id) == 0)
        losses += id == FIX_DETAILS_ID && saysNoFix(&rx[3]) ? 1 : 0;
    EXPECT_EQ(losses, 2);
}

} // namespace
} // namespace zt

namespace zt {
namespace {

// One burst of a receiver at N 10 08.631 E 37 37.2872, whose degrees a trip through radians
// and back would not keep to the last bit.
std::string burstAtAnAwkwardLatitude() {
    return nmeaLine("GPGGA,081412.00,1008.631,N,03737.2872,E,1,07,1.2,66.2,M,14.0,M,,") +
           nmeaLine("GPRMC,081412.00,A,1008.631,N,03737.2872,E,0.52,301.3,260514,,,A");
}

// An NMEA receiver's line is watched as the native one's is: a burst is read the moment it is
// there, without a look at the line every few milliseconds in between.
TEST(NmeaLink, ABurstIsReadTheMomentItArrives) {
    test::PseudoTerminal pty;
    test::LinkHarness h(pty.devicePath());
    h.settings.setReceiver({ReceiverKind::nmea});
    h.control.goCommand();
    h.ui.idle(); // the link's first pass
    ASSERT_GE(h.ui.watched(), 0) << "the line's descriptor is watched";
    EXPECT_GE(h.ui.nextTimer() - h.clock.milliseconds(), BURST_GAP_MS)
        << "nothing to do on a quiet line for a while";

    const std::string burst = burstAtAnAwkwardLatitude();
    pty.send(test::Bytes(burst.begin(), burst.end()));
    const auto readable = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!h.ui.readable(h.ui.watched()) && std::chrono::steady_clock::now() < readable)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    h.ui.idle(); // no time passes on the program's clock
    EXPECT_FALSE(h.ui.readable(h.ui.watched())) << "the burst was taken";
    h.clock.set(h.ui.nextTimer()); // the burst is over
    h.ui.idle();
    EXPECT_EQ(std::count(h.announced.begin(), h.announced.end(), PacketId::position), 1);
}

// An NMEA fix reaches the windows with the degrees the sentences gave, not a copy of them
// decoded back from the radians its log record holds.
TEST(NmeaLink, AFixIsShownWithTheDegreesTheSentencesGave) {
    const std::string burst = burstAtAnAwkwardLatitude();
    test::NmeaRecorder sentences;
    NmeaReader reader(sentences);
    test::feedText(reader, burst);
    ASSERT_EQ(sentences.fixes.size(), 1u);

    test::LinkHarness h{test::Scripted{}};
    h.settings.setReceiver({ReceiverKind::nmea});
    h.control.goCommand();
    h.line.arrive(test::Bytes(burst.begin(), burst.end()));
    h.clock.set(h.clock.milliseconds() + 1);
    h.ui.idle();
    h.clock.set(h.clock.milliseconds() + BURST_GAP_MS);
    h.ui.idle();
    ASSERT_EQ(std::count(h.announced.begin(), h.announced.end(), PacketId::position), 1);
    EXPECT_EQ(double{h.dispatch.positionRecord().lat}, double{sentences.fixes[0].position.lat});
    EXPECT_EQ(double{h.dispatch.positionRecord().lon}, double{sentences.fixes[0].position.lon});
}

} // namespace
} // namespace zt
