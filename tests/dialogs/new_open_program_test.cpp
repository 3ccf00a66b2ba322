// The File menu's New... and Open... in the real program, run headless with scripts as a user
// would use them: the trace tells which boxes came and how the dialog ended, the screenshots
// are read as a user reads them (the list's entries and its selection frame, the File field,
// the Status window's log file name).

#include "platform/toolkit/drawing/framebuffer.h"
#include "platform/toolkit/text/font.h"
#include "screen/window_geometry.h"
#include "tests/support/screen_text.h"
#include "tests/support/shipped_font.h"
#include "tests/support/shot_text.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zt {
namespace {

using test::ScreenshotImage;
using test::ZtProcess;

namespace fs = std::filesystem;

// The dialog is 373 x 269 pixels, centred on the 640 x 480 screen.
constexpr int DIALOG_X = (640 - 373) / 2, DIALOG_Y = (480 - 269) / 2;
// Its list area's inside and its File field, in the dialog's coordinates.
constexpr int LIST_LEFT = 21, LIST_TOP = 108, LIST_HEIGHT = 146;
constexpr int FIELD_LEFT = 201, FIELD_TOP = 109, FIELD_RIGHT = 352, FIELD_BOTTOM = 129;
// The Status window at start-up and the column of its values.
constexpr int STATUS_LEFT = 468, STATUS_TOP = 382, STATUS_BOTTOM = 479;
constexpr int STATUS_VALUE_X = STATUS_LEFT + WINDOW_BORDER + 12 * 6;
constexpr int MAGENTA = 5;

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// What a user reads off the file dialog in a screenshot.
class DialogShot {
  public:
    explicit DialogShot(const ScreenshotImage& shot)
        : screen_(test::shotColours(shot)), font_(test::shippedFont("zt.fnt")),
          lineHeight_(font_.cellHeight() + 3), lines_(LIST_HEIGHT / lineHeight_),
          top_(LIST_TOP + (LIST_HEIGHT - lines_ * lineHeight_) / 2) {}

    // The entries of the list, line by line, as far as they go.
    std::vector<std::string> entries() const {
        std::vector<std::string> shown;
        for (int i = 0; i < lines_; ++i) {
            const int baseline = DIALOG_Y + top_ + (i + 1) * lineHeight_;
            std::string text =
                trimmed(test::readScreenText(screen_, font_, 0, DIALOG_X + LIST_LEFT + 1,
                                             baseline - font_.cellHeight() + 1, baseline, 16));
            if (text.empty())
                break;
            shown.push_back(text);
        }
        return shown;
    }
    // The line the selection frame stands on, or -1.
    int framedLine() const {
        for (int i = 0; i < lines_; ++i) {
            const int middle = DIALOG_Y + top_ + (i + 1) * lineHeight_ - lineHeight_ / 2;
            if (screen_.at(DIALOG_X + LIST_LEFT, middle) == MAGENTA)
                return i;
        }
        return -1;
    }
    // Whether the File field shows no text (the caret aside, at its left end).
    bool fileFieldEmpty() const {
        for (int y = FIELD_TOP + 1; y < FIELD_BOTTOM; ++y)
            for (int x = FIELD_LEFT + 5; x < FIELD_RIGHT; ++x)
                if (screen_.at(DIALOG_X + x, DIALOG_Y + y) == 0)
                    return false;
        return true;
    }
    // The log file name the Status window shows.
    std::string statusName() const {
        return trimmed(test::readScreenText(screen_, Font::builtinDefault(), MAGENTA,
                                            STATUS_VALUE_X, STATUS_TOP + 20, STATUS_TOP + 45, 14));
    }

  private:
    Framebuffer screen_;
    Font font_;
    int lineHeight_;
    int lines_;
    int top_;
};

DialogShot shotOf(const ZtProcess& zt, const std::string& name) {
    auto shot = zt.shot(name);
    EXPECT_TRUE(shot) << name;
    return DialogShot(shot ? *shot
                           : ScreenshotImage{640, 480, std::vector<std::uint32_t>(640 * 480)});
}

bool sameDialog(const ZtProcess& zt, const std::string& a, const std::string& b) {
    auto one = zt.shot(a), other = zt.shot(b);
    return one && other &&
           one->sameArea(*other, DIALOG_X, DIALOG_Y, DIALOG_X + 372, DIALOG_Y + 268);
}

// Keys that empty the focused field and type `text` into it.
std::string typed(const std::string& text) {
    std::string keys = "key End\n";
    for (int i = 0; i < 40; ++i)
        keys += "key Backspace\n";
    return keys + "text " + text + "\n";
}

const std::string OVERWRITE = "confirm \"CONFIRM\" \"File already exists...overwrite?\"";
const std::string QUIT = "menu \"File\" \"Quit\"\nexit 0 \" \"\n";
const std::string NEW = "menu \"File\" \"New...\"\n";
const std::string OPEN = "menu \"File\" \"Open...\"\n";

// A port to run live on: without one the link, and the Status window, replay in either mode.
const char* const LIVE_INI = "CommPort=COM1,9600,N,8,1\n";

TEST(NewOpenProgram, NewListsTheLogFilesAndAsksBeforeOverwriting) {
    ZtProcess zt;
    zt.folder().write("ZT.INI", LIVE_INI); // New... is a Live mode command
    for (const char* name : {"B.LOG", "a.log", "C.LOG", "notes.txt", ".hidden.LOG"})
        zt.folder().write(name, name);
    fs::create_directory(zt.folder().path() / "DIR.LOG");
    ASSERT_EQ(zt.run("wait 100\nshot main.png\n"
                     // C.LOG chosen: the question, answered no.
                     "menu File/New...\nshot list.png\nkey Down\nkey Enter\nshot confirm.png\n"
                     "key n\nshot no.png\n"
                     // The dialog opens as before; its first entry chosen, answered yes.
                     "menu File/New...\nshot again.png\nkey Enter\nkey y\nshot yes.png\n"
                     "menu File/Quit\n"),
              0)
        << zt.output();
    EXPECT_EQ(zt.trace(), NEW + "dialog \"Log Filename\" -> 6\n" + OVERWRITE + " -> no\n" + NEW +
                              "dialog \"Log Filename\" -> 6\n" + OVERWRITE + " -> yes\n" + QUIT);

    const DialogShot list = shotOf(zt, "list.png");
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"B.LOG", "C.LOG", "a.log"}));
    EXPECT_EQ(list.framedLine(), 0) << "the first entry is in the File field";
    EXPECT_EQ(shotOf(zt, "main.png").statusName(), "ZT.LOG");

    // The question hangs below the middle of the New... item, whose screen rectangle is
    // (8, 32, 69, 51): the screen changed from there on.
    auto main = zt.shot("main.png"), confirm = zt.shot("confirm.png");
    ASSERT_TRUE(main && confirm);
    int left = 640, top = 480;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (main->at(x, y) != confirm->at(x, y)) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    EXPECT_EQ(left, 38);
    EXPECT_EQ(top, 52);

    // No: the screen, the log file name and the dialog's state as they were.
    EXPECT_TRUE(zt.shot("no.png") == main);
    EXPECT_TRUE(sameDialog(zt, "list.png", "again.png"));
    EXPECT_EQ(shotOf(zt, "yes.png").statusName(), "B.LOG");
    EXPECT_EQ(zt.folder().read("B.LOG"), "B.LOG") << "New... replaces nothing itself";
}

// A log file named with its folders on the command line shows by its own name in the Status
// window, as one chosen with Open... does.
TEST(NewOpenProgram, TheStatusWindowNamesACommandLineLogWithoutItsFolders) {
    ZtProcess zt;
    ASSERT_EQ(zt.run("wait 100\nshot main.png\nmenu File/Quit\n", "field/day1/hike"), 0)
        << zt.output();
    EXPECT_EQ(shotOf(zt, "main.png").statusName(), "hike.LOG");
}

TEST(NewOpenProgram, APathFilterRebuildsTheListFromItsFolderAndEmptiesTheFileField) {
    ZtProcess zt;
    zt.folder().write("ZT.INI", LIVE_INI); // New... is a Live mode command
    for (const char* name : {"W.LOG", "Y.LOG", "Z.LOG"})
        zt.folder().write(name, name);
    for (const char* name : {"data/X.TXT", "data/b.txt", "data/Y.LOG"})
        zt.folder().write(name, name);
    ASSERT_EQ(zt.run("menu File/New...\n" + typed("data/*.txt") +
                     "key Tab\nshot filter.png\ntext X.TXT\nkey Enter\nkey y\nshot chosen.png\n"
                     "menu File/New...\nshot reopened.png\nkey Esc\nmenu File/Quit\n"),
              0)
        << zt.output();
    EXPECT_EQ(zt.trace(), NEW + "dialog \"Log Filename\" -> 6\n" + OVERWRITE + " -> yes\n" + NEW +
                              "dialog \"Log Filename\" -> 7\n" + QUIT);
    const DialogShot filter = shotOf(zt, "filter.png");
    // The third line of the longer list before is gone.
    EXPECT_EQ(filter.entries(), (std::vector<std::string>{"X.TXT", "b.txt"}));
    EXPECT_EQ(filter.framedLine(), -1);
    EXPECT_TRUE(filter.fileFieldEmpty());
    EXPECT_EQ(shotOf(zt, "chosen.png").statusName(), "X.TXT");
    // The dialog opens again on the folder and the name chosen.
    const DialogShot reopened = shotOf(zt, "reopened.png");
    EXPECT_EQ(reopened.entries(), (std::vector<std::string>{"X.TXT", "b.txt"}));
    EXPECT_EQ(reopened.framedLine(), 0);
}

TEST(NewOpenProgram, ALowerCaseNameSelectsItsEntryAndNamesANewFile) {
    ZtProcess zt;
    zt.folder().write("ZT.INI", LIVE_INI); // New... is a Live mode command
    for (const char* name : {"A.LOG", "B.LOG", "C.LOG"})
        zt.folder().write(name, name);
    ASSERT_EQ(zt.run("menu File/New...\nkey Tab\n" + typed("c.log") +
                     "key Tab\nshot typed.png\nkey Enter\nshot chosen.png\nmenu File/Quit\n"),
              0)
        << zt.output();
    // File names are case-sensitive here: c.log is a new file, nothing to overwrite.
    EXPECT_EQ(zt.trace(), NEW + "dialog \"Log Filename\" -> 6\n" + QUIT);
    EXPECT_EQ(shotOf(zt, "typed.png").framedLine(), 2);
    EXPECT_EQ(shotOf(zt, "chosen.png").statusName(), "c.log");
}

TEST(NewOpenProgram, OpenInsistsOnAFileThatHoldsSomething) {
    ZtProcess zt;
    zt.folder().write("EMPTY.LOG", "");
    zt.folder().write("RUN.LOG", "x");
    ASSERT_EQ(zt.run("menu Options/Replay\nmenu File/Open...\nkey Tab\n" + typed("NONE.LOG") +
                     "key Enter\nkey Enter\nkey Tab\n" + typed("EMPTY.LOG") +
                     "key Enter\nkey Enter\nshot back.png\nkey Down\nkey Enter\n"
                     "shot opened.png\nmenu Control/Go\nwait 300\nkey Enter\nmenu File/Quit\n"),
              0)
        << zt.output();
    const std::string dialog = "dialog \"Log Filename\" -> 6\n";
    EXPECT_EQ(zt.trace(), "menu \"Options\" \"Replay\"\n" + OPEN + dialog +
                              "box \"File Does Not Exist\" \"./NONE.LOG\"\n" + dialog +
                              "box \"File Does Not Exist\" \"EMPTY.LOG\"\n" + dialog +
                              // The replay reads the file chosen: its one byte, then its end.
                              "menu \"Control\" \"Go\"\n"
                              "box \"WARNING\" \"EOF reached on replay log file\"\n" +
                              QUIT);
    // The empty file is found where the dialog pointed: the box names it as found. The dialog
    // came back with the values just entered.
    const DialogShot back = shotOf(zt, "back.png");
    EXPECT_EQ(back.entries(), (std::vector<std::string>{"EMPTY.LOG", "RUN.LOG"}));
    EXPECT_EQ(back.framedLine(), 0);
    EXPECT_EQ(shotOf(zt, "opened.png").statusName(), "RUN.LOG");
}

// Keys that empty the focused field.
std::string emptied() {
    std::string keys = "key End\n";
    for (int i = 0; i < 64; ++i)
        keys += "key Backspace\n";
    return keys;
}

// A click on a long name in the list while the File field has the focus puts the whole name
// there, and Open... replays that file; an empty File field is refused by New... as by Open....
TEST(NewOpenProgram, TheFileFieldHoldsTheWholeNameAndMayNotBeEmpty) {
    ZtProcess zt;
    zt.folder().write("ZT.INI", LIVE_INI);                      // New... is a Live mode command
    const std::string longName = "2024-05-01-morning-walk.LOG"; // sorted first
    zt.folder().write(longName, "x");
    zt.folder().write("A.LOG", "a");
    // The middle of the list's first line.
    const std::string firstLine =
        "click " + std::to_string(DIALOG_X + LIST_LEFT + 30) + " " + std::to_string(DIALOG_Y + 121);
    ASSERT_EQ(zt.run("menu File/New...\nkey Tab\n" + emptied() + "key Enter\nkey Enter\nkey Esc\n" +
                     "menu Options/Replay\nmenu File/Open...\nkey Tab\n" + emptied() +
                     "key Enter\nkey Enter\nkey Tab\n" + emptied() + firstLine +
                     "\nshot clicked.png\nkey Enter\nmenu Control/Go\nwait 300\nkey Enter\n"
                     "menu File/Quit\n"),
              0)
        << zt.output();
    const std::string dialog = "dialog \"Log Filename\" -> ";
    const std::string refused = "box \"File Does Not Exist\" \"./\"\n";
    EXPECT_EQ(zt.trace(), NEW + dialog + "6\n" + refused + dialog + "7\n" +
                              "menu \"Options\" \"Replay\"\n" + OPEN + dialog + "6\n" + refused +
                              dialog +
                              "6\nmenu \"Control\" \"Go\"\n"
                              "box \"WARNING\" \"EOF reached on replay log file\"\n" +
                              QUIT);
    EXPECT_EQ(shotOf(zt, "clicked.png").framedLine(), 0);
}

// Open... while a replay runs closes the link, and the Control menu follows it: Stop and
// Restart disabled, Go enabled (and Print), so the new file replays at the next Go.
TEST(NewOpenProgram, OpenWhileTheLinkRunsLeavesTheMenusStopped) {
    ZtProcess zt;
    fs::copy_file(std::string(ZT_SOURCE_DIR) + "/tests/fixtures/plot/plot_leg.log",
                  zt.folder().file("LEG.LOG"));
    zt.folder().write("NEXT.LOG", "x");
    // A disabled item cannot be chosen: the menu stays open until Esc, and the trace has no
    // line for it.
    ASSERT_EQ(
        zt.run("menu Options/Replay\nmenu Control/Go\nwait 300\nmenu File/Open...\nkey Tab\n" +
                   typed("NEXT.LOG") +
                   "key Enter\nmenu Control/Stop\nkey Esc\nmenu Control/Restart\nkey Esc\n"
                   "menu File/Print\nkey Esc\nmenu Control/Go\nwait 300\nkey Enter\n"
                   "menu File/Quit\n",
               "LEG.LOG"),
        0)
        << zt.output();
    const std::string trace = zt.trace();
    const std::string afterOpen = trace.substr(trace.find("dialog \"Log Filename\" -> 6\n"));
    EXPECT_EQ(afterOpen, "dialog \"Log Filename\" -> 6\nmenu \"File\" \"Print\"\n"
                         "dialog \"Print\" -> 5\n"
                         "menu \"Control\" \"Go\"\n"
                         "box \"WARNING\" \"EOF reached on replay log file\"\n" +
                             QUIT)
        << trace;
}

// A file name in UTF-8 shows in the screen's code page where it has the character (é is 0x82),
// in the list and in the Status window, and the name chosen is the file on disk: it replays.
TEST(NewOpenProgram, ANameBeyondAsciiShowsThroughTheCodePageAndOpensItsFile) {
    ZtProcess zt;
    zt.folder().write("caf\xC3\xA9.LOG", "x");
    ASSERT_EQ(zt.run("menu Options/Replay\nmenu File/Open...\nshot list.png\nkey Enter\n"
                     "shot opened.png\nmenu Control/Go\nwait 300\nkey Enter\nmenu File/Quit\n"),
              0)
        << zt.output();
    EXPECT_EQ(shotOf(zt, "list.png").entries(), (std::vector<std::string>{"caf\x82.LOG"}));
    EXPECT_EQ(shotOf(zt, "opened.png").statusName(), "caf\x82.LOG");
    EXPECT_EQ(zt.trace(), "menu \"Options\" \"Replay\"\n" + OPEN +
                              "dialog \"Log Filename\" -> 6\nmenu \"Control\" \"Go\"\n"
                              "box \"WARNING\" \"EOF reached on replay log file\"\n" +
                              QUIT);
}

// The Path Filter takes no more than the dialog accepts when it opens again; a name from the
// list too long for a log file name is refused, not cut.
TEST(NewOpenProgram, APathFilterStaysShortEnoughAndALongNameIsRefused) {
    ZtProcess zt;
    zt.folder().write("ZT.INI", LIVE_INI); // New... is a Live mode command
    const std::string longName = std::string(58, 'L') + ".LOG";
    zt.folder().write(longName, "l");
    std::string beeps;
    for (int i = 0; i < 6; ++i)
        beeps += "beep\n";
    ASSERT_EQ(zt.run("menu File/New...\nshot long.png\nkey Enter\nkey Enter\nkey Esc\n"
                     "menu File/New...\n" +
                     typed("./" + std::string(38, 'd')) +
                     "key Tab\ntext N.LOG\nkey Enter\nmenu File/New...\nshot short.png\n"
                     "key Esc\nmenu File/Quit\n"),
              0)
        << zt.output();
    EXPECT_EQ(zt.trace(), NEW + "dialog \"Log Filename\" -> 6\n" +
                              "box \"ERROR\" \"Log file name too long (at most 62 "
                              "characters):\\n./" +
                              longName + "\"\n" + "dialog \"Log Filename\" -> 7\n" + NEW + beeps +
                              "dialog \"Log Filename\" -> 6\n" + NEW +
                              "dialog \"Log Filename\" -> 7\n" + QUIT);
    EXPECT_EQ(shotOf(zt, "long.png").entries(), (std::vector<std::string>{longName.substr(0, 16)}));
    EXPECT_TRUE(shotOf(zt, "short.png").entries().empty());
}

} // namespace
} // namespace zt

namespace zt {
namespace {

// Open... lists captures of other receivers beside the logs, each found by what it holds: a
// *.txt of prose and a *.json of something else stay out, as does a capture under another
// name; typing a wildcard of one's own lists what it matches, whatever it holds (the run's own
// output files too).
TEST(NewOpenProgram, OpenListsCapturesBesideTheLogsByWhatTheyHold) {
    ZtProcess zt;
    const std::string sentence =
        "$GPGGA,081412.000,5541.1956,N,03737.2877,E,1,5,4.87,66.2,M,14.5,M,,*6A\r\n";
    zt.folder().write("A.LOG", "x");
    zt.folder().write("drive.nmea", "# a logger's capture\n" + sentence);
    zt.folder().write("phone.txt", sentence);
    zt.folder().write("notes.txt", "Drove to the lake.\n");
    zt.folder().write("gpsd.json", "{\"class\":\"TPV\",\"mode\":1}\n");
    zt.folder().write("other.json", "{\"name\":\"x\"}\n");
    zt.folder().write("route.gpx", sentence);
    ASSERT_EQ(zt.run("menu Options/Replay\nmenu File/Open...\nshot logs.png\n" + typed("*.txt") +
                     "key Tab\nshot texts.png\nkey Esc\nmenu File/Quit\n"),
              0)
        << zt.output() << zt.trace();
    EXPECT_EQ(shotOf(zt, "logs.png").entries(),
              (std::vector<std::string>{"A.LOG", "drive.nmea", "gpsd.json", "phone.txt"}));
    EXPECT_EQ(shotOf(zt, "texts.png").entries(),
              (std::vector<std::string>{"notes.txt", "phone.txt", "stderr.txt", "stdout.txt",
                                        "trace.txt"}));
}

} // namespace
} // namespace zt
