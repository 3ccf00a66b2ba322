// The real program, run headless as a user would run it, with scripts: the main screen, the
// end of a run and ZT.ERR, the usage text, the about box, the windows' title bars and the
// menu items' states.

#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zt {
namespace {

using test::ScreenshotImage;
using test::ZtProcess;

const std::string GOLDEN = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/app/main_screen.png";

// Palette colours as the screenshots hold them.
constexpr std::uint32_t GREY = 0x555555;       // 8, the main screen's background
constexpr std::uint32_t CYAN = 0x00AAAA;       // 3
constexpr std::uint32_t BLUE = 0x0000AA;       // 1
constexpr std::uint32_t LIGHT_GREY = 0xAAAAAA; // 7

// The Status window at start-up: its frame on the screen and its close box.
constexpr int STATUS_LEFT = 468, STATUS_TOP = 382, STATUS_RIGHT = 639, STATUS_BOTTOM = 479;
constexpr int CLOSE_X = STATUS_LEFT + 9, CLOSE_Y = STATUS_TOP + 8;
constexpr int TITLE_X = STATUS_LEFT + 72, TITLE_Y = STATUS_TOP + 8;

// A script's "X Y".
std::string at(int x, int y) {
    return std::to_string(x) + " " + std::to_string(y);
}

// A press held on the Status window's title bar, moved 30 pixels up and released: a drag, and
// the screenshot dragged.png after it.
const std::string DRAG_UP = "press " + at(TITLE_X, TITLE_Y) + "\nwait 500\nmove " +
                            at(TITLE_X, TITLE_Y - 30) + "\nrelease " + at(TITLE_X, TITLE_Y - 30) +
                            "\nwait 50\nshot dragged.png\n";

bool sameStatusWindow(const ScreenshotImage& a, const ScreenshotImage& b, int dy = 0) {
    return a.sameArea(b, STATUS_LEFT, STATUS_TOP, STATUS_RIGHT, STATUS_BOTTOM, 0, dy);
}

TEST(ZtProgram, MainScreenMatchesItsGoldenFile) {
    ZtProcess zt;
    ASSERT_EQ(zt.run("wait 100\nshot main.png\nmenu File/Quit\n"), 0) << zt.output();
    EXPECT_EQ(zt.trace(), "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
    EXPECT_EQ(zt.output(), "\n \n");
    EXPECT_FALSE(std::filesystem::exists(zt.folder().file("ZT.ERR")));

    auto shot = zt.shot("main.png");
    ASSERT_TRUE(shot);
    if (std::getenv("ZT_REGENERATE_GOLDEN")) {
        std::filesystem::copy_file(zt.folder().file("main.png"), GOLDEN,
                                   std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "rewrote " << GOLDEN;
    }
    auto golden = test::readScreenshot(GOLDEN);
    ASSERT_TRUE(golden) << GOLDEN;
    EXPECT_TRUE(*shot == *golden) << "the main screen differs from " << GOLDEN
                                  << "; see tests/fixtures/app/README.md";
}

TEST(ZtProgram, UsageTextForSlashHAndAQuestionMark) {
    const std::string usage = "\nUsage: ZT_xxx [<log file>]\n\nwhere the log file defaults to "
                              "ZT.LOG\nif not explicitly specified.  ZT.INI is\nused as the "
                              "initialization file.\n";
    for (const char* argument : {"/h", "x/H", "/HELP", "?", "'?run'"}) {
        ZtProcess zt;
        EXPECT_EQ(zt.run("", argument), 0) << argument;
        EXPECT_EQ(zt.output(), usage) << argument;
        EXPECT_FALSE(std::filesystem::exists(zt.folder().file("ZT.ERR"))) << argument;
    }
    ZtProcess zt;
    EXPECT_EQ(zt.run("menu File/Quit\n", "data"), 0);
    EXPECT_EQ(zt.output(), "\n \n");
}

// Go without a port replays the log file named on the command line; in an empty folder the
// link's message names the file it looked for.
TEST(ZtProgram, TheCommandLineNamesTheLogFile) {
    const std::pair<const char*, const char*> cases[] = {{"", "ZT.LOG"},
                                                         {"data", "data.LOG"},
                                                         {"data.bin", "data.bin"},
                                                         {"../logs/run", "../logs/run"},
                                                         {"logs/hike", "logs/hike.LOG"}};
    for (const auto& [argument, file] : cases) {
        ZtProcess zt;
        // Replay names the file it cannot open (Live would first ask for the missing port).
        EXPECT_EQ(
            zt.run("menu Options/Replay\nmenu Control/Go\nkey Enter\nmenu File/Quit\n", argument),
            0);
        EXPECT_NE(zt.trace().find(std::string("box \"ERROR\" \"Opening log file: (") + file +
                                  ") (No such file or directory)\""),
                  std::string::npos)
            << argument << "\n"
            << zt.trace();
    }
}

TEST(ZtProgram, ALogFileNameTooLongEndsWithAMessage) {
    ZtProcess zt;
    EXPECT_EQ(zt.run("menu File/Quit\n", std::string(70, 'n')), 1);
    EXPECT_EQ(zt.output(), "Log file name too long (at most 62 characters):\n" +
                               std::string(70, 'n') + ".LOG\n");
}

// The ends that do not go through the orderly shutdown remove an empty ZT.ERR too.
TEST(ZtProgram, FatalEndsOutsideTheShutdownLeaveNoEmptyZtErr) {
    struct Case {
        const char* what;
        const char* iniFile; // nothing: no ZT.INI
        const char* script;
        const char* output;
    };
    const Case cases[] = {
        {"a rejected ZT.INI line", "Bogus=1\n", "menu File/Quit\n",
         "Found unknown token in ZT.INI: Bogus\n"},
        {"a script that runs out", nullptr, "wait 10\n", "script ended\n"},
    };
    for (const Case& c : cases) {
        ZtProcess zt;
        if (c.iniFile)
            zt.folder().write("ZT.INI", c.iniFile);
        EXPECT_EQ(zt.run(c.script), 1) << c.what;
        EXPECT_EQ(zt.output(), c.output) << c.what;
        EXPECT_FALSE(std::filesystem::exists(zt.folder().file("ZT.ERR"))) << c.what;
    }
}

TEST(ZtProgram, WhatWentToStandardErrorStaysInZtErrAndTheBoxSaysSo) {
    // A damaged font: its reason goes to the error stream, and the end shows the box before
    // the text screen comes back with the font message.
    ZtProcess zt;
    std::ifstream shipped(ZT_DATA_DIR "/zt2.fnt", std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(shipped)), {});
    zt.folder().write("ZT2.FNT", font.substr(0, 100));
    EXPECT_EQ(zt.run("key Enter\n"), 1);
    EXPECT_EQ(zt.trace(), "box \"ZT.ERR\" \"Check error message file\\nfor more information.\"\n"
                          "exit 1 \"Error loading ZT2.FNT font file.\"\n");
    EXPECT_EQ(zt.output(), "\nError loading ZT2.FNT font file.\n");
    const std::string errors = zt.folder().read("ZT.ERR");
    EXPECT_NE(errors.find("ZT2.FNT"), std::string::npos) << errors;
}

TEST(ZtProgram, AboutBoxOpensAndTheNextKeyClosesItButAButtonReleaseDoesNot) {
    ZtProcess zt;
    ASSERT_EQ(zt.run("shot before.png\n"
                     "menu Help/About...\n"
                     "release 300 300\n"
                     "wait 100\n"
                     "shot about.png\n"
                     "key x\n"
                     "wait 100\n"
                     "shot after.png\n"
                     "menu Help/About...\n"
                     "wait 100\n"
                     "shot again.png\n"
                     "click 300 300\n"
                     "wait 100\n"
                     "shot clicked.png\n"
                     "menu File/Quit\n"),
              0)
        << zt.output();
    EXPECT_EQ(zt.trace(), "menu \"Help\" \"About...\"\nmenu \"Help\" \"About...\"\n"
                          "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
    auto before = zt.shot("before.png");
    auto about = zt.shot("about.png");
    auto after = zt.shot("after.png");
    auto again = zt.shot("again.png");
    auto clicked = zt.shot("clicked.png");
    ASSERT_TRUE(before && about && after && again && clicked);
    // A button press closes it as a key does.
    EXPECT_TRUE(*again == *about);
    EXPECT_TRUE(*clicked == *before);
    // A 14-pixel font: the box spans x 160 to 480 and y 100 to 380, its outer ring cyan on
    // the left and top and blue on the right and bottom, light grey inside, a shadow beyond.
    EXPECT_EQ(about->at(160, 240), CYAN);
    EXPECT_EQ(about->at(300, 100), CYAN);
    EXPECT_EQ(about->at(480, 240), BLUE);
    EXPECT_EQ(about->at(300, 380), BLUE);
    EXPECT_EQ(about->at(170, 110), LIGHT_GREY);
    EXPECT_EQ(about->at(159, 240), before->at(159, 240));
    EXPECT_EQ(about->at(300, 99), before->at(300, 99));
    EXPECT_EQ(about->at(484, 300), GREY); // the shadow: dark grey
    EXPECT_FALSE(about->sameArea(*before, 170, 110, 470, 370));
    // Closed, it leaves the screen as it found it.
    EXPECT_TRUE(*after == *before);
}

TEST(ZtProgram, CloseBoxClosesOnlyWhenReleasedOverIt) {
    ZtProcess zt;
    const std::string close =
        "press " + std::to_string(CLOSE_X) + " " + std::to_string(CLOSE_Y) + "\n";
    ASSERT_EQ(zt.run("shot before.png\n" + close +
                     "move 300 300\nrelease 300 300\nwait 50\nshot kept.png\n" + close +
                     "wait 50\nshot pressed.png\nrelease " + std::to_string(CLOSE_X) + " " +
                     std::to_string(CLOSE_Y) +
                     "\nwait 50\nshot closed.png\n"
                     "menu View/Status\nwait 50\nshot reopened.png\nmenu File/Quit\n"),
              0)
        << zt.output();
    EXPECT_EQ(zt.trace(), "menu \"View\" \"Status\"\nmenu \"File\" \"Quit\"\nexit 0 \" \"\n");
    auto before = zt.shot("before.png");
    auto kept = zt.shot("kept.png");
    auto pressed = zt.shot("pressed.png");
    auto closed = zt.shot("closed.png");
    auto reopened = zt.shot("reopened.png");
    ASSERT_TRUE(before && kept && pressed && closed && reopened);
    EXPECT_TRUE(*kept == *before);
    // Pressed, the box shows its cross: black through the middle.
    EXPECT_EQ(pressed->at(CLOSE_X + 1, CLOSE_Y + 1), 0x000000u);
    EXPECT_EQ(before->at(CLOSE_X + 1, CLOSE_Y + 1), CYAN);
    // Closed, the desktop shows where the window was; reopened at its place, it is whole, its
    // usage gauge drawn at once although the gauge's interval has not passed.
    EXPECT_EQ(closed->at(STATUS_LEFT + 50, STATUS_TOP + 50), GREY);
    EXPECT_EQ(closed->at(STATUS_RIGHT, STATUS_BOTTOM), GREY);
    EXPECT_TRUE(*reopened == *before);
}

TEST(ZtProgram, AScriptEndingWhileTheCloseBoxIsHeldEndsTheProgram) {
    ZtProcess zt;
    EXPECT_EQ(zt.run("press " + std::to_string(CLOSE_X) + " " + std::to_string(CLOSE_Y) + "\n"), 1);
    EXPECT_EQ(zt.output(), "script ended\n");
}

TEST(ZtProgram, TitleBarDragMovesTheWindowButAQuickClickDoesNot) {
    ZtProcess zt;
    ASSERT_EQ(zt.run("shot before.png\nclick " + at(TITLE_X, TITLE_Y) +
                     "\nwait 500\nshot clicked.png\n" + DRAG_UP + "menu File/Quit\n"),
              0)
        << zt.output();
    auto before = zt.shot("before.png");
    auto clicked = zt.shot("clicked.png");
    auto dragged = zt.shot("dragged.png");
    ASSERT_TRUE(before && clicked && dragged);
    EXPECT_TRUE(*clicked == *before);
    // The whole window 30 pixels higher, the desktop below it.
    EXPECT_TRUE(sameStatusWindow(*before, *dragged, -30));
    EXPECT_EQ(dragged->at(STATUS_LEFT + 50, STATUS_BOTTOM - 10), GREY);
}

// A drag whose motion begins before the press has been held long enough to count as one: the
// window follows the pointer from the press, not from where the pointer had got to.
TEST(ZtProgram, ADragMovedAtOnceEndsWithTheWindowUnderThePointer) {
    ZtProcess zt;
    ASSERT_EQ(zt.run("shot before.png\npress " + at(TITLE_X, TITLE_Y) + "\nmove " +
                     at(TITLE_X, TITLE_Y - 30) + "\nwait 500\nrelease " +
                     at(TITLE_X, TITLE_Y - 30) + "\nwait 50\nshot dragged.png\nmenu File/Quit\n"),
              0)
        << zt.output();
    auto before = zt.shot("before.png");
    auto dragged = zt.shot("dragged.png");
    ASSERT_TRUE(before && dragged);
    EXPECT_TRUE(sameStatusWindow(*before, *dragged, -30));
    EXPECT_EQ(dragged->at(STATUS_LEFT + 50, STATUS_BOTTOM - 10), GREY);
}

// A window dropped onto the plot and covered by a click on the plot's title bar: its View
// item, enabled while the window lies under the plot, brings it to the front again.
TEST(ZtProgram, TheViewItemOfAWindowLyingUnderThePlotBringsItToTheFront) {
    ZtProcess zt;
    const int dx = -200, dy = -200;
    ASSERT_EQ(zt.run("press " + at(TITLE_X, TITLE_Y) + "\nwait 500\nmove " +
                     at(TITLE_X + dx, TITLE_Y + dy) + "\nrelease " +
                     at(TITLE_X + dx, TITLE_Y + dy) + "\nwait 50\nshot dropped.png\n" +
                     "click 100 32\nwait 500\nshot covered.png\n"
                     "menu View/Status\nwait 50\nshot raised.png\n"
                     "menu View/Status\nmenu File/Quit\n"),
              0)
        << zt.output();
    // Raised, the window's item is disabled again: the second choice is refused.
    EXPECT_EQ(zt.trace(), "menu \"View\" \"Status\"\nmenu \"File\" \"Quit\"\nexit 0 \" \"\n");
    auto dropped = zt.shot("dropped.png");
    auto covered = zt.shot("covered.png");
    auto raised = zt.shot("raised.png");
    ASSERT_TRUE(dropped && covered && raised);
    const int left = STATUS_LEFT + dx, top = STATUS_TOP + dy;
    EXPECT_FALSE(covered->sameArea(*dropped, left, top, left + 171, top + 97));
    EXPECT_TRUE(raised->sameArea(*dropped, left, top, left + 171, top + 97));
}

// The View menu brings a closed window back where the user left it, not where it started.
TEST(ZtProgram, AWindowClosedAfterADragComesBackAtItsLastPlace) {
    ZtProcess zt;
    ASSERT_EQ(zt.run(DRAG_UP + "click " + at(CLOSE_X, CLOSE_Y - 30) +
                     "\nwait 50\nshot closed.png\n"
                     "menu View/Status\nwait 50\nshot reopened.png\nmenu File/Quit\n"),
              0)
        << zt.output();
    EXPECT_EQ(zt.trace(), "menu \"View\" \"Status\"\nmenu \"File\" \"Quit\"\nexit 0 \" \"\n");
    auto dragged = zt.shot("dragged.png");
    auto closed = zt.shot("closed.png");
    auto reopened = zt.shot("reopened.png");
    ASSERT_TRUE(dragged && closed && reopened);
    EXPECT_EQ(closed->at(STATUS_LEFT + 50, STATUS_TOP + 20), GREY);
    EXPECT_TRUE(*reopened == *dragged);
}

// The trace's menu choices and the exit, without what the commands themselves showed.
std::string menuLines(const std::string& trace) {
    std::string out;
    std::size_t at = 0;
    while (at < trace.size()) {
        const std::size_t end = trace.find('\n', at);
        const std::string line = trace.substr(at, end - at + 1);
        if (line.starts_with("menu ") || line.starts_with("exit "))
            out += line;
        at = end == std::string::npos ? trace.size() : end + 1;
    }
    return out;
}

// Choosing an item puts a line in the trace only when the item is enabled; a disabled one
// leaves the menu open, which Esc closes (as it closes what an enabled item opened).
TEST(ZtProgram, ItemStatesAfterStartUpAndAcrossModeChanges) {
    const char* items[] = {
        "File/New...",        "File/Open...",          "Control/Go",
        "Control/Stop",       "Control/Jump To...",    "Control/Restart",
        "View/Channel",       "View/Navigation",       "View/Status",
        "View/Lat-Lon-Alt",   "Options/Serial I/F...", "Options/Initialization...",
        "Options/Almanac...", "Help/About..."};
    std::string tryAll;
    for (const char* item : items)
        tryAll += std::string("menu ") + item + "\nkey Esc\n";
    ZtProcess zt;
    // A port to go live on, which is not there.
    zt.folder().write("ZT.INI", "CommPort=COM1\n");
    ASSERT_EQ(zt.run(tryAll + "menu Options/Replay\n" + tryAll + "menu Options/Live\n" + tryAll +
                         "menu File/Quit\n",
                     "", "ZT_COM1=/nonexistent/tty"),
              0)
        << zt.output();
    const std::string live = "menu \"File\" \"New...\"\n"
                             "menu \"Control\" \"Go\"\n"
                             "menu \"Options\" \"Serial I/F...\"\n"
                             "menu \"Help\" \"About...\"\n";
    const std::string replay = "menu \"File\" \"Open...\"\n"
                               "menu \"Control\" \"Go\"\n"
                               "menu \"Control\" \"Jump To...\"\n"
                               "menu \"Help\" \"About...\"\n";
    // Go without a log to replay ends its run with an error, which gives the link's items
    // back: Initialization... and Almanac... stay disabled through that too.
    EXPECT_NE(
        zt.trace().find("box \"ERROR\" \"Opening log file: (ZT.LOG) (No such file or directory)\""),
        std::string::npos);
    EXPECT_EQ(menuLines(zt.trace()), live + "menu \"Options\" \"Replay\"\n" + replay +
                                         "menu \"Options\" \"Live\"\n" + live +
                                         "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
}

// A run through a replayed log: Go disables Print and the mode items, Stop gives Print back
// but not the mode items, which only Restart does.
TEST(ZtProgram, ItemStatesThroughARunAndARestart) {
    ZtProcess zt;
    const std::string makeLog = "cd '" + zt.folder().path().string() + "' && " + ZT_BIN_DIR +
                                "/zt-sim --write-log=ZT.LOG --records=50 >/dev/null";
    ASSERT_EQ(std::system(makeLog.c_str()), 0);
    zt.folder().write("ZT.INI", "CommPort=COM1\n"); // Live is a mode of its own
    auto tryItem = [](const char* item) { return std::string("menu ") + item + "\nkey Esc\n"; };
    ASSERT_EQ(zt.run("menu Options/Replay\nmenu Control/Go\nwait 100\n" + tryItem("File/Print") +
                     tryItem("Options/Live") + tryItem("Control/Go") + "menu Control/Stop\n" +
                     tryItem("Options/Live") + tryItem("Options/Replay") +
                     "menu Control/Restart\n" + tryItem("Control/Restart") + "menu Options/Live\n" +
                     tryItem("Options/Initialization...") + tryItem("Options/Almanac...") +
                     "menu File/Quit\n"),
              0)
        << zt.output();
    // Initialization... and Almanac... stay disabled after the Restart too.
    EXPECT_EQ(menuLines(zt.trace()), "menu \"Options\" \"Replay\"\n"
                                     "menu \"Control\" \"Go\"\n"
                                     "menu \"Control\" \"Stop\"\n"
                                     "menu \"Control\" \"Restart\"\n"
                                     "menu \"Options\" \"Live\"\n"
                                     "menu \"File\" \"Quit\"\n"
                                     "exit 0 \" \"\n");
    EXPECT_FALSE(std::filesystem::exists(zt.folder().file("ZT.ERR")));
}

} // namespace
} // namespace zt
