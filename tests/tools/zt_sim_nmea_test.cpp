// The simulator speaking NMEA 0183 over its pseudo-terminal, read back by the program's reader.

#include "link/nmea/nmea_reader.h"
#include "link/nmea/satellite_view.h"
#include "tests/support/nmea_recorder.h"
#include "tools/zt-sim/simulator_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// What the simulator sent over its pseudo-terminal in about `seconds` seconds.
std::string readLine(sim::SimulatorProcess& sim, double seconds) {
    const int line = ::open(sim.device().c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    termios raw{};
    ::tcgetattr(line, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(line, TCSANOW, &raw);
    std::string text;
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{line, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char bytes[4096];
        const ssize_t n = ::read(line, bytes, sizeof bytes);
        if (n > 0)
            text.append(bytes, static_cast<std::size_t>(n));
    }
    ::close(line);
    return text;
}

// The sentences of the text, each checked by its checksum, split into epochs at each GGA.
std::vector<std::vector<std::string>> epochsOf(const std::string& text) {
    std::vector<std::vector<std::string>> epochs;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        NmeaSentence sentence;
        if (!parseNmeaSentence(line, sentence) || sentence.checksum != NmeaChecksum::matching)
            continue;
        if (sentence.type == "GGA")
            epochs.emplace_back();
        if (!epochs.empty())
            epochs.back().push_back(line);
    }
    return epochs;
}

// The sky one epoch's GSV and GSA sentences give.
GnssSky skyOf(const std::vector<std::string>& epoch) {
    SatelliteView view;
    for (const std::string& line : epoch) {
        NmeaSentence sentence;
        EXPECT_TRUE(parseNmeaSentence(line, sentence));
        if (sentence.type == "GSV")
            view.addSatellitesInView(sentence);
        else if (sentence.type == "GSA")
            view.addSatellitesUsed(sentence);
    }
    view.endEpoch();
    return view.sky();
}

// A receiver of four systems: each epoch GGA, a GSA per system with its system id, a GSV
// series per system with its signal id, GST, RMC, VTG and ZDA, the times with hundredths; about
// 24 satellites in view, some of them not used, their azimuths moving slowly.
TEST(ZtSimNmea, SendsAMultiSystemSky) {
    sim::SimulatorProcess sim(ZT_BIN_DIR "/zt-sim",
                              {"--nmea", "--interval=500", "--baud=0", "--sky-period=60"});
    ASSERT_FALSE(sim.device().empty()) << sim.firstLine();
    const auto epochs = epochsOf(readLine(sim, 3.5));
    ASSERT_GE(epochs.size(), 5u);
    const std::vector<std::string>& epoch = epochs[1]; // whole: the first may have begun earlier
    std::multiset<std::string> kinds;
    for (const std::string& line : epoch)
        kinds.insert(line.substr(1, 5));
    for (const char* kind : {"GNGGA", "GNGST", "GNRMC", "GNVTG", "GNZDA"})
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
    EXPECT_EQ(kinds.count("GNGSA"), 4u);
    for (const char* talker : {"GPGSV", "GLGSV", "GAGSV", "GBGSV"})
        EXPECT_GE(kinds.count(talker), 2u) << talker;
    for (const std::string& line : epoch) {
        NmeaSentence sentence;
        ASSERT_TRUE(parseNmeaSentence(line, sentence));
        if (sentence.type == "GSA") {
            EXPECT_EQ(sentence.fieldCount, 18u) << "a system id after the dilutions: " << line;
        } else if (sentence.type == "GSV") {
            EXPECT_EQ((sentence.fieldCount - 3) % 4, 1u) << "a signal id last: " << line;
        } else if (sentence.type == "GGA") {
            EXPECT_EQ(sentence.field(1).size(), 9u) << "hhmmss.ss: " << line;
        }
    }

    const GnssSky sky = skyOf(epoch);
    std::map<GnssSystem, int> perSystem;
    int used = 0;
    for (const GnssSatellite& satellite : sky) {
        ++perSystem[satellite.system];
        used += satellite.used ? 1 : 0;
        EXPECT_TRUE(satellite.elevation && satellite.azimuth && satellite.snr);
    }
    EXPECT_EQ(sky.size(), 24u);
    EXPECT_EQ(perSystem.size(), 4u);
    for (GnssSystem system :
         {GnssSystem::gps, GnssSystem::glonass, GnssSystem::galileo, GnssSystem::beidou})
        EXPECT_GE(perSystem[system], 5) << static_cast<int>(system);
    EXPECT_GT(used, 12);
    EXPECT_LT(used, 24) << "some satellites low in the sky are not used";

    // Azimuths move a little from one epoch to the next, none jumps.
    const GnssSky later = skyOf(epochs[epochs.size() - 2]);
    ASSERT_EQ(later.size(), sky.size());
    int moved = 0;
    for (std::size_t i = 0; i < sky.size(); ++i) {
        const int step = (*later[i].azimuth - *sky[i].azimuth + 360) % 360;
        EXPECT_LE(step, 10) << "satellite " << later[i].number;
        moved += step > 0 ? 1 : 0;
    }
    EXPECT_GT(moved, 12);
}

// --outage=START,SECONDS: the fix lost for a while (void and zero-quality sentences, no satellite
// used) and then back, as the program's reader sees it.
TEST(ZtSimNmea, LosesItsFixForTheOutageThenGetsItBack) {
    sim::SimulatorProcess sim(ZT_BIN_DIR "/zt-sim",
                              {"--nmea", "--interval=250", "--baud=0", "--outage=1.5,1.5"});
    ASSERT_FALSE(sim.device().empty()) << sim.firstLine();
    const std::string text = readLine(sim, 4.5);
    test::NmeaRecorder out;
    NmeaReader reader(out);
    test::feedText(reader, text);
    ASSERT_FALSE(out.lostFixes.empty()) << "the fix was never lost";
    const std::size_t lostAt = out.lostFixes.front();
    const std::size_t lostEpochs = out.lostFixes.size();
    EXPECT_GE(lostEpochs, 4u);
    EXPECT_LE(lostEpochs, 8u);
    for (std::size_t i = 1; i < out.lostFixes.size(); ++i)
        EXPECT_EQ(out.lostFixes[i], out.lostFixes[i - 1] + 1) << "one run of lost epochs";
    std::size_t before = 0;
    std::size_t after = 0;
    for (const auto& fix : out.fixes) {
        const auto at = std::find_if(out.dateTimes.begin(), out.dateTimes.end(),
                                     [&](const DateTimeRecord& t) { return t == fix.dateTime; });
        (static_cast<std::size_t>(at - out.dateTimes.begin()) < lostAt ? before : after) += 1;
    }
    EXPECT_GE(before, 3u) << "fixes before the outage";
    EXPECT_GE(after, 3u) << "fixes after it";
    std::size_t voidEpochs = 0;
    for (const auto& epoch : epochsOf(text)) {
        if (epoch.front().find(",0,00,") == std::string::npos)
            continue; // an epoch with a fix
        ++voidEpochs;
        for (const std::string& line : epoch) {
            if (line.rfind("$GNGSA", 0) == 0) {
                EXPECT_EQ(line.substr(0, 10), "$GNGSA,A,1") << line;
            }
            EXPECT_NE(line.rfind("$GNGST", 0), 0u) << "no error estimates without a fix";
        }
    }
    EXPECT_EQ(voidEpochs, lostEpochs);
}

} // namespace
} // namespace zt
