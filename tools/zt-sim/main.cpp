// zt-sim: a receiver on a pseudo-terminal, for the monitor to talk to as it would to the real
// one; or, with --write-log, a log file of N records made directly.

#include "app/program_version.h"
#include "link/packet_ids.h"
#include "tools/zt-sim/sim_model.h"
#include "tools/zt-sim/sim_nmea.h"
#include "tools/zt-sim/sim_receiver.h"
#include "tools/zt-sim/sim_wire.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace zt::sim {
namespace {

const char* USAGE = R"(Usage: zt-sim [OPTION]...
A simulated receiver. It opens a pseudo-terminal, prints its device name, and speaks the
receiver's side of the protocol there: it acknowledges what it receives, starts and stops its
stream on packet 28, sends channel status every second while streaming, answers the date and
time and the position requests, and sends packets 9 and 32 now and then.

  --link=PATH        also make PATH a symbolic link to the device (removed at the end)
  --lat=DEG          latitude the position wanders around (default 51.4779)
  --lon=DEG          longitude the position wanders around (default -0.0015)
  --wander=M         how far the position strays, in metres (default 25)
  --track=FILE       follow a track instead: one "latitude longitude" pair (degrees) a line
  --speed=M          metres a second along the track (default 5)
  --sky-period=S     seconds for a satellite to rise and set (default 1200)
  --start=SECONDS    UTC time of the start, in seconds since 1970 (default now)
  --interval=MS      milliseconds between channel-status packets (default 1000); packets 9
                     and 32 come every 7 to 15 such intervals
  --baud=N           pace the output as a line of N baud would (default 9600; 0: unpaced)
  --noise=P          chance per frame of a burst of line noise before it (0..1, default 0)
  --damage=P         chance per frame of a damaged frame (0..1, default 0)
  --seed=N           seed of the random choices (default 1)
  --record=FILE      write every frame received and sent to FILE, one line each:
                     milliseconds, "rx", "tx" or "noise", the bytes in hexadecimal (a frame
                     sent is noted when its last byte has gone onto the line)
  --duration=S       end after S seconds (default: run until interrupted)

  --nmea             speak NMEA 0183 instead: every interval, unasked, the sentences of a
                     receiver of GPS, GLONASS, Galileo and BeiDou (NMEA 4.11): GGA, GSA per
                     system with its system id, GSV per system with its signal id (24
                     satellites rising, setting and turning slowly round the sky, those below
                     15 degrees not used), GST, RMC, VTG and ZDA, the times with their
                     hundredths, speed and heading from the fix's movement; nothing received is
                     answered (--noise and --damage do not apply); an epoch is about 950
                     bytes, which 9600 baud carries once a second with little to spare
  --alt=M            height above mean sea level of the NMEA fix, metres (default 45; it
                     varies by 3 m around it)
  --outage=START,SECONDS
                     with --nmea, lose the fix START seconds after the start for SECONDS
                     seconds: GGA quality 0, GSA mode 1 with no satellite used, RMC void,
                     VTG mode N, no GST; then the fix comes back

  --write-log=FILE   write a log file instead, as the monitor would log a live session
                     (channel status, date and time, and position each second, 9 and 32 now and
                     then), and end; no pseudo-terminal
  --records=N        number of records of --write-log (default 1000)

  --help             show this text and end
  --version          show the version and end

Exit status: 0 at the end of --duration, after SIGINT, SIGTERM or SIGHUP, or with the log
written; 2 for a bad option, or when the pseudo-terminal, the link or a file cannot be made.
)";

// What the command line asks for. An empty link, record or writeLog means the option was not
// given, and a duration of 0 means no time limit. The defaults for records and baud are repeated
// in USAGE, so a change here needs one there.
struct Options {
    ModelOptions model;
    LineOptions line;
    NmeaOptions nmeaOptions;
    bool nmea = false;
    std::string link;
    std::string record;
    std::string writeLog;
    long records = 1000;
    long baud = 9600;
    double duration = 0;
};

std::atomic<bool> stopRequested{false};

// Does no more than set the flag, since few calls are allowed inside a signal handler; runReceiver
// reads it in its loop and cleans up after the loop.
void onSignal(int) {
    stopRequested = true;
}

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "zt-sim: %s\n", message.c_str());
    std::exit(2);
}

double number(const std::string& option, const std::string& text, double low, double high) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "10x" leaves end at the x and is
    // refused. An empty text leaves end at the terminator and needs its own test. The negated
    // range test also refuses NaN; both bounds are allowed.
    if (text.empty() || *end != '\0' || !(value >= low && value <= high))
        fail("bad value for " + option + ": \"" + text + "\" (try --help)");
    return value;
}

// --outage=START,SECONDS: seconds after the start, for how many seconds.
void parseOutage(const std::string& value, NmeaOptions& nmea) {
    const std::size_t comma = value.find(',');
    if (comma == std::string::npos)
        fail("bad value for --outage: \"" + value + "\" (START,SECONDS; try --help)");
    nmea.outageStart = number("--outage", value.substr(0, comma), 0, 1e9);
    // "60,10" gives a start of 60 and a length of 10. Everything after the first comma goes to
    // number, so "60,10,5" fails on its second comma.
    nmea.outageSeconds = number("--outage", value.substr(comma + 1), 0, 1e9);
}

// Returns a complete set of options or ends the process. Arguments are taken from left to right: a
// repeated option keeps its last value, and --help or --version acts as soon as it is reached.
Options parseOptions(int argc, char** argv) {
    Options o;
    o.model.startTime = static_cast<std::int64_t>(std::time(nullptr));
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(USAGE, stdout);
            std::exit(0);
        }
        if (arg == "--version") {
            std::fputs(versionLine("zt-sim").c_str(), stdout);
            std::exit(0);
        }
        if (arg == "--nmea") {
            o.nmea = true;
            continue;
        }
        // Split at the first equals sign, so a path that holds another one stays whole.
        std::size_t eq = arg.find('=');
        std::string name = arg.substr(0, eq);
        std::string value = eq == std::string::npos ? "" : arg.substr(eq + 1);
        // The options without a value were dealt with above; what is left must have an equals
        // sign, so "--lat 51" as two arguments ends here.
        if (eq == std::string::npos)
            fail("unknown option \"" + arg + "\" (try --help)");
        if (name == "--link")
            o.link = value;
        else if (name == "--lat")
            o.model.latitude = number(name, value, -90, 90);
        else if (name == "--lon")
            o.model.longitude = number(name, value, -180, 180);
        else if (name == "--wander")
            o.model.wander = number(name, value, 0, 1e6);
        else if (name == "--track") {
            std::string message;
            if (!readTrack(value, o.model.track, message))
                fail(message);
        } else if (name == "--speed")
            o.model.speed = number(name, value, 0, 1e4);
        else if (name == "--sky-period")
            o.nmeaOptions.skyPeriod = o.model.skyPeriod = number(name, value, 10, 1e7);
        else if (name == "--outage")
            parseOutage(value, o.nmeaOptions);
        else if (name == "--start")
            o.model.startTime = static_cast<std::int64_t>(number(name, value, 0, 4e9));
        else if (name == "--interval")
            o.nmeaOptions.interval = o.line.channelInterval =
                static_cast<int>(number(name, value, 10, 600000));
        else if (name == "--alt")
            o.nmeaOptions.altitude = number(name, value, -1000, 1e5);
        else if (name == "--baud")
            o.baud = static_cast<long>(number(name, value, 0, 1e7));
        else if (name == "--noise")
            o.line.noise = number(name, value, 0, 1);
        else if (name == "--damage")
            o.line.damage = number(name, value, 0, 1);
        else if (name == "--seed")
            o.model.seed = static_cast<std::uint32_t>(number(name, value, 0, 4294967295.0));
        else if (name == "--record")
            o.record = value;
        else if (name == "--duration")
            o.duration = number(name, value, 0, 1e9);
        else if (name == "--write-log")
            o.writeLog = value;
        else if (name == "--records")
            o.records = static_cast<long>(number(name, value, 0, 2e9));
        else
            fail("unknown option \"" + arg + "\" (try --help)");
    }
    return o;
}

// A live session as the monitor logs it with NavInt=1: each second channel status, then the
// answers to its two requests; packets 9 and 32 now and then.
int writeLog(const Options& o) {
    std::ofstream out(o.writeLog, std::ios::binary | std::ios::trunc);
    if (!out)
        fail("cannot create " + o.writeLog);
    ReceiverModel model(o.model);
    Bytes buffer;
    long written = 0;
    // The limit is tested for each record, so the log may stop in the middle of a second: with
    // --records=4, second 0 gives three records and second 1 only its channel status.
    auto add = [&](PacketId id, const Bytes& data) {
        if (written < o.records) {
            appendLogRecord(buffer, idByte(id), data);
            ++written;
        }
    };
    for (long second = 0; written < o.records; ++second) {
        double t = static_cast<double>(second);
        add(PacketId::channelStatus, model.channelData(t));
        add(PacketId::dateTime, model.dateTimeData(t));
        add(PacketId::position, model.positionData(t + 1));
        // Packet 9 falls on seconds 4, 13, 22 and so on, packet 32 on 7, 20, 33; the first second
        // to hold both is 85.
        if (second % 9 == 4)
            add(PacketId::undecoded9, model.packet9Data());
        if (second % 13 == 7)
            add(PacketId::undecoded32, model.packet32Data());
        // Records gather in memory and go out once the buffer passes 1 MiB. The second test writes
        // the remainder in the last pass, since the loop ends right after it.
        if (buffer.size() > (1 << 20) || written == o.records) {
            out.write(reinterpret_cast<const char*>(buffer.data()),
                      static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    }
    // Closing flushes what the stream still holds, so the check comes after it; an earlier failed
    // write is still seen there because the stream keeps its error state.
    out.close();
    if (!out)
        fail("cannot write " + o.writeLog);
    std::printf("zt-sim: wrote %ld records to %s\n", written, o.writeLog.c_str());
    return 0;
}

std::string hex(const Bytes& bytes) {
    std::string out;
    char b[4];
    for (std::uint8_t v : bytes) {
        std::snprintf(b, sizeof b, "%02X ", v);
        out += b;
    }
    // Takes off the blank after the last byte; pop_back on an empty string is undefined.
    if (!out.empty())
        out.pop_back();
    return out;
}

// An end asked for by a signal is taken note of, so that the run ends in order and takes its
// link with it. Caught before anything is made that needs undoing, and before the device is
// announced: whoever starts the simulator and reads that line may end it at once.
void catchEndSignals() {
    // Zeroed flags leave SA_RESTART out, so a signal cuts the wait in poll short and the loop sees
    // stopRequested without delay.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &action, nullptr);
}

// Runs the simulator until a signal or the end of --duration. Each pass of the loop reads what the
// monitor sent, lets the receiver or the talker queue its output, and writes as much of the queue
// as the baud rate allows. The loop and its callbacks share the queue and the record through the
// lambdas below.
int runReceiver(const Options& o) {
    catchEndSignals();
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        fail(std::string("no pseudo-terminal: ") + std::strerror(errno));
    std::string device = ::ptsname(master);
    // Raw mode keeps the terminal layer from echoing or translating bytes of the protocol.
    // Non-blocking mode is needed by the read loop below, which reads until nothing is left and
    // would otherwise hang there.
    termios t{};
    ::tcgetattr(master, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(master, TCSANOW, &t);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // Holding the device open keeps the line up between the monitor's sessions.
    int keep = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Everything that can fail comes before the link, which a failure would leave behind.
    std::FILE* record = nullptr;
    if (!o.record.empty() && (record = std::fopen(o.record.c_str(), "w")) == nullptr)
        fail("cannot create " + o.record);
    if (!o.link.empty()) {
        // Only a link left by an earlier run is replaced, never a file of the user's.
        struct stat st {};
        // lstat looks at the link itself; stat would follow it to a device that may be gone or
        // belong to another run.
        if (::lstat(o.link.c_str(), &st) == 0 && !S_ISLNK(st.st_mode))
            fail(o.link + " exists and is not a symbolic link");
        ::unlink(o.link.c_str());
        if (::symlink(device.c_str(), o.link.c_str()) != 0)
            fail("cannot link " + o.link + ": " + std::strerror(errno));
    }
    std::printf("zt-sim: receiver on %s\n", device.c_str());
    if (!o.link.empty())
        std::printf("zt-sim: linked as %s\n", o.link.c_str());
    // Output into a pipe is buffered, so without the flush a program waiting for the device name
    // would not get it.
    std::fflush(stdout);

    auto start = std::chrono::steady_clock::now();
    // Milliseconds on the steady clock since the start, untouched by changes of the system time;
    // the receiver, the talker, the pacing and the record all use this scale.
    auto elapsedMs = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start)
            .count();
    };
    auto note = [&](const char* direction, const Bytes& bytes) {
        if (record) {
            std::fprintf(record, "%lld %s %s\n", static_cast<long long>(elapsedMs()), direction,
                         hex(bytes).c_str());
            std::fflush(record);
        }
    };

    Bytes outgoing;
    // What is on its way out, noted once its last byte has been written: the bytes still to
    // write up to its end, what it is, and its bytes.
    struct Sending {
        // Counted from the front of outgoing, so it shrinks with each write.
        std::size_t end;
        const char* direction;
        Bytes bytes;
    };
    std::deque<Sending> sending;
    auto queue = [&](const Bytes& bytes, const char* direction) {
        // Tested before the append, so the queue can pass 65536 bytes by one item. With 10 bytes
        // queued, a 22-byte frame gets an end of 32. A dropped item is noted here because no write
        // will come to note it.
        if (outgoing.size() >= (1 << 16)) { // nobody listening for a long while: drop the rest
            note(direction, bytes);
            return;
        }
        outgoing.insert(outgoing.end(), bytes.begin(), bytes.end());
        sending.push_back({outgoing.size(), direction, bytes});
    };
    ReceiverModel model(o.model);
    SimReceiver receiver(model, o.line, [&](const Bytes& bytes, std::uint8_t id) {
        queue(bytes, id == 0 ? "noise" : "tx");
    });
    // Both speakers are built on the same model, but the loop ticks only the one that --nmea
    // selects.
    NmeaTalker talker(model, o.nmeaOptions, [&](const Bytes& bytes) { queue(bytes, "tx"); });
    // Takes count written bytes off the front of the queue. With ends at 10 and 32, a write of 15
    // leaves 0 and 17: the first item is noted and removed, the second waits. min keeps the
    // unsigned end from wrapping below zero, and since ends grow along the queue only the front
    // needs a test.
    auto wrote = [&](std::size_t count) {
        outgoing.erase(outgoing.begin(), outgoing.begin() + static_cast<long>(count));
        for (Sending& s : sending)
            s.end -= std::min(s.end, count);
        while (!sending.empty() && sending.front().end == 0) {
            note(sending.front().direction, sending.front().bytes);
            sending.pop_front();
        }
    };
    FrameParser parser;
    double budget = 0; // bytes the paced line may send now
    auto lastPace = elapsedMs();

    while (!stopRequested && (o.duration <= 0 || elapsedMs() < o.duration * 1000)) {
        // Waits at most 5 ms for input, so that ticks and paced output go on when nothing arrives.
        pollfd p{master, POLLIN, 0};
        ::poll(&p, 1, 5);
        std::uint8_t buf[1024];
        ssize_t n;
        while ((n = ::read(master, buf, sizeof buf)) > 0) {
            if (o.nmea) // recorded, so that a test sees what reached an NMEA receiver
                note("rx", Bytes(buf, buf + n));
            else
                parser.add(buf, static_cast<std::size_t>(n));
        }
        // One read can complete more than one frame, so next is asked until it has none. With
        // --nmea the parser is fed nothing.
        while (auto frame = parser.next()) {
            note("rx", frame->wire);
            receiver.receive(*frame, elapsedMs());
        }
        auto now = elapsedMs();
        if (o.nmea)
            talker.tick(now);
        else
            receiver.tick(now);

        std::size_t allowed = outgoing.size();
        if (o.baud > 0) {
            // Ten bits to a byte on the line: at 9600 baud a pass of 5 ms earns 5 * 9600 / 10000 =
            // 4.8 bytes, of which 4 may go now and 0.8 stays in the budget. The cap of baud / 10,
            // here 960 bytes, keeps a quiet line from saving up more than one second of output.
            budget = std::min(budget + static_cast<double>(now - lastPace) * o.baud / 10000.0,
                              static_cast<double>(o.baud) / 10.0);
            allowed = std::min(allowed, static_cast<std::size_t>(budget));
        }
        lastPace = now;
        if (allowed > 0) {
            ssize_t w = ::write(master, outgoing.data(), allowed);
            // write may take fewer bytes than offered or fail when the device is full; only what
            // went out leaves the queue and the budget, and the rest is offered again.
            if (w > 0) {
                wrote(static_cast<std::size_t>(w));
                budget -= static_cast<double>(w);
            }
        }
    }
    // Reached after a signal as well as after --duration; bytes still queued are neither sent nor
    // noted.
    if (!o.link.empty())
        ::unlink(o.link.c_str());
    if (record)
        std::fclose(record);
    ::close(keep);
    ::close(master);
    return 0;
}

} // namespace
} // namespace zt::sim

int main(int argc, char** argv) {
    zt::sim::Options options = zt::sim::parseOptions(argc, argv);
    // With --write-log only the model options and --records count; no device is opened.
    return options.writeLog.empty() ? zt::sim::runReceiver(options) : zt::sim::writeLog(options);
}
