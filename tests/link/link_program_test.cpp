// The receiver link through the real program, run headless with a script and its trace: replay
// of a simulator-made log, and a live session against the simulator.

#include "platform/toolkit/text/font.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/shot_text.h"
#include "tests/support/zt_process.h"
#include "tools/zt-sim/simulator_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace zt {
namespace {

const std::string SIM = ZT_BIN_DIR "/zt-sim";

void writeSimulatorLog(const test::ZtProcess& zt, int records) {
    std::string command = SIM + " --write-log=" + zt.folder().file("ZT.LOG") +
                          " --records=" + std::to_string(records) + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

// A value of the Status window as a screenshot shows it: its mode (row 1), record count (row 3)
// or replay speed (row 5), in the value colour, from where the window stands at start-up.
std::string statusValue(const test::ZtProcess& zt, const std::string& shot, int row,
                        int count = 5) {
    constexpr int CONTENT_X = 470, CONTENT_Y = 404, CELL_WIDTH = 6, VALUE_COLUMN = 12;
    constexpr double LINE_HEIGHT = 13.5;
    constexpr int MAGENTA = 5;
    const auto image = zt.shot(shot);
    if (!image)
        return "no " + shot;
    const int top = CONTENT_Y + static_cast<int>(LINE_HEIGHT * (row - 1));
    return test::readShotText(*image, Font::builtinDefault(), MAGENTA,
                              CONTENT_X + VALUE_COLUMN * CELL_WIDTH, top,
                              top + static_cast<int>(LINE_HEIGHT) - 1, count);
}
// The Status window's mode, row 1.
std::string statusMode(const test::ZtProcess& zt, const std::string& shot) {
    return statusValue(zt, shot, 1, 6);
}
constexpr int RECORD_ROW = 3;
constexpr int SPEED_ROW = 5;

// The plot's replay-speed buttons, where the window stands at start-up.
const std::string SLOWER = "click 12 157\n";
const std::string FASTER = "click 12 177\n";

// The Options menu's Live and Replay items, pulled down from its title, on the screen.
struct Area {
    int left, top, right, bottom;
};
constexpr Area MODE_ITEMS_AREA{166, 30, 280, 74};

// The script lines that pull the Options menu down, take a shot of it and close it again.
std::string pullDownOptions(const std::string& shot) {
    return "press 198 10\nshot " + shot + "\nrelease 198 10\nkey Esc\n";
}

bool sameArea(const test::ScreenshotImage& a, const test::ScreenshotImage& b, const Area& area) {
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            if (a.at(x, y) != b.at(x, y))
                return false;
    return true;
}

std::string repeated(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += line;
    return out;
}

// The first record, a channel packet, is shown at once after Go; the next one a third of the
// throttle's second later. The Status window's record count tells what has been shown.
TEST(LinkProgram, ReplayShowsTheFirstRecordAtOnceAndTheNextAThirdOfASecondLater) {
    test::ZtProcess zt;
    writeSimulatorLog(zt, 7); // channel status, date and time, position, ...
    int status = zt.run("menu Options/Replay\nshot before.png\nmenu Control/Go\n"
                        "wait 100\nshot at100.png\nwait 100\nshot at200.png\n"
                        "wait 300\nshot at500.png\nmenu Control/Stop\nmenu File/Quit\n");
    ASSERT_EQ(status, 0) << zt.output() << zt.trace();
    EXPECT_EQ(statusValue(zt, "before.png", RECORD_ROW), "0    ");
    EXPECT_EQ(statusValue(zt, "at100.png", RECORD_ROW), "1    ");
    EXPECT_EQ(statusValue(zt, "at200.png", RECORD_ROW), "1    ");
    EXPECT_EQ(statusValue(zt, "at500.png", RECORD_ROW), "2    ");
}

// The plot's speed buttons stop at 12 % and at 6400 % with a beep, and do nothing in Live mode.
TEST(LinkProgram, TheReplaySpeedStopsAtItsEndsAndStaysInLiveMode) {
    test::ZtProcess zt;
    zt.folder().write("ZT.INI", "CommPort=COM1\n"); // a port to go live on
    int status = zt.run("menu Options/Replay\n" + repeated(SLOWER, 4) + "shot slowest.png\n" +
                        repeated(FASTER, 10) + "shot fastest.png\nmenu Options/Live\n" + SLOWER +
                        "menu Options/Replay\nshot after.png\nmenu File/Quit\n");
    ASSERT_EQ(status, 0) << zt.output() << zt.trace();
    EXPECT_EQ(zt.trace(), "menu \"Options\" \"Replay\"\nbeep\nbeep\nmenu \"Options\" \"Live\"\n"
                          "menu \"Options\" \"Replay\"\nmenu \"File\" \"Quit\"\nexit 0 \" \"\n");
    EXPECT_EQ(statusValue(zt, "slowest.png", SPEED_ROW), "12   ");
    EXPECT_EQ(statusValue(zt, "fastest.png", SPEED_ROW), "6400 ");
    EXPECT_EQ(statusValue(zt, "after.png", SPEED_ROW), "6400 ");
}

// With CommPort=NO the link can only replay, and everything that follows the mode says so from
// the start: the Options menu ticks Replay (as it does once Replay is chosen), the plot's speed
// buttons work, Jump To is there. Choosing Live says why it changes nothing, and leaves the
// replay where it stood.
TEST(LinkProgram, WithoutAPortTheMenusAndTheSpeedButtonsFollowTheReplay) {
    test::ZtProcess zt;
    writeSimulatorLog(zt, 7);
    zt.folder().write("ZT.INI", "CommPort=NO\n");
    int status = zt.run(pullDownOptions("menu-start.png") + FASTER + "shot faster.png\n" +
                        "menu Control/Jump To...\ntext 3\nkey Enter\n"
                        "menu Options/Live\nkey Enter\n" +
                        pullDownOptions("menu-live.png") + "menu Options/Replay\n" +
                        pullDownOptions("menu-replay.png") + "shot end.png\nmenu File/Quit\n");
    ASSERT_EQ(status, 0) << zt.output() << zt.trace();
    EXPECT_EQ(zt.trace(),
              "menu \"Control\" \"Jump To...\"\n"
              "input \"Go To Record Number\" -> \"3\"\n"
              "menu \"Options\" \"Live\"\n"
              "box \"NOTE\" \"Live needs a receiver: a port (Options / Serial I/F...) or gpsd.\\n"
              "Until then the log file is replayed.\"\n"
              "menu \"Options\" \"Replay\"\n"
              "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
    EXPECT_EQ(statusValue(zt, "faster.png", SPEED_ROW), "200  ");
    // The replay stays open where the jump left it through both choices.
    EXPECT_EQ(statusValue(zt, "end.png", RECORD_ROW), "3    ");
    // The Options menu's tick on Replay, as it shows once Replay has been chosen.
    const auto replay = zt.shot("menu-replay.png");
    ASSERT_TRUE(replay);
    for (const char* shot : {"menu-start.png", "menu-live.png"}) {
        const auto menu = zt.shot(shot);
        ASSERT_TRUE(menu) << shot;
        EXPECT_TRUE(sameArea(*menu, *replay, MODE_ITEMS_AREA)) << shot;
    }
}

// The receiver chosen in the Options menu can change the mode the link runs in: gpsd needs no
// port, so with CommPort=NO it makes the link live, and Native makes it a replay again. The
// Status window and Jump To follow at once.
TEST(LinkProgram, WithoutAPortTheReceiverChoiceChangesTheModeShown) {
    test::ZtProcess zt;
    writeSimulatorLog(zt, 7);
    zt.folder().write("ZT.INI", "CommPort=NO\n");
    int status = zt.run("menu Options/gpsd\nshot gpsd.png\nmenu Control/Jump To...\nkey Esc\n"
                        "menu Options/Native\nshot native.png\nmenu Control/Jump To...\nkey Esc\n"
                        "menu File/Quit\n");
    ASSERT_EQ(status, 0) << zt.output() << zt.trace();
    EXPECT_EQ(zt.trace(),
              "menu \"Options\" \"gpsd\"\nmenu \"Options\" \"Native\"\n"
              "menu \"Control\" \"Jump To...\"\ninput \"Go To Record Number\" -> cancel\n"
              "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
    EXPECT_EQ(statusMode(zt, "gpsd.png"), "LIVE  ");
    EXPECT_EQ(statusMode(zt, "native.png"), "REPLAY");
}

TEST(LinkProgram, JumpToAndTheEndOfTheReplay) {
    test::ZtProcess zt;
    writeSimulatorLog(zt, 7);
    int status = zt.run(R"(menu Options/Replay
menu Control/Jump To...
text 5
key Enter
menu Control/Jump To...
text 3
key Enter
menu Control/Jump To...
text 100
key Enter
key Enter
menu Control/Jump To...
text 0
key Enter
key Enter
text -3
key Enter
key Enter
text abc
key Enter
key Enter
key Esc
menu Control/Go
wait 3000
key Enter
shot eof.png
menu Control/Go
wait 1000
shot eof-go.png
menu Control/Stop
menu Control/Restart
menu Control/Go
wait 200
shot restarted.png
menu Control/Stop
menu File/Quit
)");
    EXPECT_EQ(status, 0) << zt.output();
    EXPECT_EQ(zt.trace(), R"(menu "Options" "Replay"
menu "Control" "Jump To..."
input "Go To Record Number" -> "5"
menu "Control" "Jump To..."
input "Go To Record Number" -> "3"
menu "Control" "Jump To..."
input "Go To Record Number" -> "100"
box "WARNING" "EOF reached."
menu "Control" "Jump To..."
input "Go To Record Number" -> "0"
box "ERROR" "Invalid record number."
input "Go To Record Number" -> "-3"
box "ERROR" "Invalid record number."
input "Go To Record Number" -> "abc"
box "ERROR" "Invalid record number."
input "Go To Record Number" -> cancel
menu "Control" "Go"
box "WARNING" "EOF reached on replay log file"
menu "Control" "Go"
menu "Control" "Stop"
menu "Control" "Restart"
menu "Control" "Go"
menu "Control" "Stop"
menu "File" "Quit"
exit 0 " "
)");
    // The jump past the end leaves the count shown at the records read, all 7 of the file;
    // after the end of the file Go reads nothing (the count stays); after Restart it reads from
    // the first record again.
    EXPECT_EQ(statusValue(zt, "eof.png", RECORD_ROW), "7    ");
    EXPECT_EQ(statusValue(zt, "eof-go.png", RECORD_ROW), "7    ");
    EXPECT_EQ(statusValue(zt, "restarted.png", RECORD_ROW), "1    ");
}

// Jump To over a log whose records follow a long hole of zero bytes (a sparse file) arrives at
// the record asked for, counted as the file's records are.
TEST(LinkProgram, JumpToCrossesAHoleBeforeTheRecords) {
    test::ZtProcess zt;
    writeSimulatorLog(zt, 7);
    const std::string records = zt.folder().read("ZT.LOG");
    zt.folder().writeWithHole("ZT.LOG", "", std::uintmax_t{300} << 20, records);
    int status = zt.run("menu Options/Replay\nmenu Control/Jump To...\ntext 3\nkey Enter\n"
                        "wait 100\nshot jumped.png\nmenu File/Quit\n");
    ASSERT_EQ(status, 0) << zt.output();
    EXPECT_EQ(zt.trace(), "menu \"Options\" \"Replay\"\nmenu \"Control\" \"Jump To...\"\n"
                          "input \"Go To Record Number\" -> \"3\"\nmenu \"File\" \"Quit\"\n"
                          "exit 0 \" \"\n");
    EXPECT_EQ(statusValue(zt, "jumped.png", RECORD_ROW), "3    ");
}

// A log of one byte is only overwritten when the user says so; a port that is not there is
// named in its message, and Go can be tried again.
TEST(LinkProgram, OverwriteQuestionAndAMissingPort) {
    test::ZtProcess zt;
    zt.folder().write("ZT.INI", "CommPort=COM1,9600,N,8,1\n");
    zt.folder().write("ZT.LOG", "x");
    int status = zt.run("menu Control/Go\nkey Esc\nmenu Control/Go\nkey Enter\nkey Enter\n"
                        "menu File/Quit\n",
                        "", "ZT_COM1=" + zt.folder().file("no-such-tty"));
    EXPECT_EQ(status, 0) << zt.output();
    EXPECT_EQ(zt.trace(), R"(menu "Control" "Go"
confirm "WARNING" "Log file already exists.\nOverwrite ZT.LOG?" -> no
menu "Control" "Go"
confirm "WARNING" "Log file already exists.\nOverwrite ZT.LOG?" -> yes
box "ERROR" "Open port error: Invalid port. ()" +
                              zt.folder().file("no-such-tty") + R"x()"
menu "File" "Quit"
exit 0 " "
)x");
    // The port was not there: the old log stays as it was.
    EXPECT_EQ(zt.folder().read("ZT.LOG"), "x");
}

// A device the user may not open (a serial device outside the user's groups) is said so, with
// the group to join. The superuser may open any device, so as root the program runs as nobody.
TEST(LinkProgram, ADeviceTheUserMayNotOpenNamesTheGroupToJoin) {
    test::PseudoTerminal pty;
    ASSERT_EQ(::chmod(pty.devicePath().c_str(), 0), 0);
    test::ZtProcess zt;
    std::filesystem::permissions(zt.folder().path(), std::filesystem::perms::all);
    zt.folder().write("ZT.INI", "CommPort=COM1,9600,N,8,1\n");
    const std::string unprivileged =
        ::geteuid() == 0 ? " setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    EXPECT_EQ(zt.run("menu Control/Go\nkey Enter\nmenu File/Quit\n", "",
                     "ZT_COM1=" + pty.devicePath() + unprivileged),
              0)
        << zt.output();
    EXPECT_EQ(zt.trace(), "menu \"Control\" \"Go\"\n"
                          "box \"ERROR\" \"Open port error: Permission denied. (" +
                              pty.devicePath() +
                              ")\\nOn Debian, add yourself to the dialout group:\\n"
                              "sudo adduser $USER dialout\\nthen log out and in again.\"\n"
                              "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
}

// The frames the program sent, as the simulator's record holds them.
std::vector<std::string> framesFromProgram(const std::string& record) {
    std::ifstream in(record);
    std::string line;
    std::vector<std::string> fromProgram;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string ms, direction, rest;
        fields >> ms >> direction;
        std::getline(fields, rest);
        if (direction == "rx")
            fromProgram.push_back(rest);
    }
    return fromProgram;
}

// Live against the simulator, a busy line: Go starts the stream on the wire, the log fills, and
// however the session ends (Quit, Restart, SIGTERM) the stream stop is the last frame the
// program sends: after it the link only listens.
TEST(LinkProgram, LiveSessionEndsWithTheStreamStop) {
    struct Case {
        const char* end;
        std::string script;
        std::string runner; // a prefix for the program's command
    };
    const Case cases[] = {
        {"Quit", "menu Control/Go\nwait 3000\nmenu File/Quit\n", ""},
        {"Restart",
         "menu Control/Go\nwait 3000\nmenu Control/Stop\nmenu Control/Restart\n"
         "wait 1000\nmenu File/Quit\n",
         ""},
        {"SIGTERM", "menu Control/Go\nwait 60000\nmenu File/Quit\n",
         "timeout --preserve-status -s TERM 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        test::ZtProcess zt(ClockKind::REAL);
        std::string record = zt.folder().file("wire.txt");
        sim::SimulatorProcess sim(SIM, {"--interval=50", "--record=" + record});
        ASSERT_FALSE(sim.device().empty()) << sim.firstLine();
        zt.folder().write("ZT.INI", "CommPort=COM1,9600,N,8,1\n");
        int status = zt.run(c.script, "", "ZT_COM1=" + sim.device() + " " + c.runner);
        EXPECT_EQ(sim.stop(), 0);
        EXPECT_EQ(status, 0) << zt.output();

        const std::vector<std::string> fromProgram = framesFromProgram(record);
        ASSERT_GE(fromProgram.size(), 2u);
        EXPECT_EQ(fromProgram.front(), " 10 1C 02 80 00 62 10 03");
        EXPECT_EQ(fromProgram.back(), " 10 1C 02 00 00 E2 10 03");
        EXPECT_GE(std::count_if(fromProgram.begin(), fromProgram.end(),
                                [](const std::string& f) { return f.rfind(" 10 06 02", 0) == 0; }),
                  20);
        EXPECT_GT(std::filesystem::file_size(zt.folder().file("ZT.LOG")), 500u);
    }
}

} // namespace
} // namespace zt
