// The real program, headless: the commands that change what the Status window shows (the
// mode, the replay speed, a jump in the replay) redraw it at once, read back off the
// screenshots.

#include "platform/toolkit/text/font.h"
#include "tests/support/shot_text.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zt {
namespace {

// The Status window at start-up: its content's top-left corner on the screen, its line
// height and where its values and the gauge's label stand.
constexpr int CONTENT_X = 470, CONTENT_Y = 404;
constexpr double LINE_HEIGHT = 13.5;
constexpr int CELL_WIDTH = 6;
constexpr int VALUE_COLUMN = 12;
constexpr int MAGENTA = 5; // the values
constexpr int BLACK = 0;   // the labels
// The plot's replay speed buttons, in its button column: faster and slower.
constexpr const char* FASTER = "click 12 177\n";
constexpr const char* SLOWER = "click 12 157\n";

std::string cells(const test::ScreenshotImage& shot, int colour, int row, int col, int count) {
    const int top = CONTENT_Y + static_cast<int>(LINE_HEIGHT * (row - 1));
    return test::readShotText(shot, Font::builtinDefault(), colour, CONTENT_X + col * CELL_WIDTH,
                              top, top + static_cast<int>(LINE_HEIGHT) - 1, count);
}

struct StatusShown {
    std::string mode, name, count, gaugeLabel, speed;
};

StatusShown statusOf(const test::ScreenshotImage& shot) {
    return {cells(shot, MAGENTA, 1, VALUE_COLUMN, 6), cells(shot, MAGENTA, 2, VALUE_COLUMN, 14),
            cells(shot, MAGENTA, 3, VALUE_COLUMN, 8), cells(shot, BLACK, 4, 2, 9),
            cells(shot, MAGENTA, 5, VALUE_COLUMN, 5)};
}

TEST(StatusRefresh, ModeChangesSpeedButtonsAndAJumpRedrawTheStatusWindowAtOnce) {
    test::ZtProcess zt;
    std::filesystem::copy_file(std::string(ZT_SOURCE_DIR) +
                                   "/tests/fixtures/screen/data_windows.log",
                               zt.folder().file("ZT.LOG"));
    // A port to run live on; without one the link replays in either mode (see below).
    zt.folder().write("ZT.INI", "CommPort=COM1,9600,N,8,1\n");
    ASSERT_EQ(zt.run("shot live.png\n"
                     "menu Options/Replay\nshot replay.png\n"
                     "menu Options/Live\nshot back.png\n"
                     "menu Options/Replay\n" +
                     std::string(FASTER) + "shot faster.png\n" + SLOWER + SLOWER +
                     "shot slower.png\n"
                     "menu Control/Jump To...\ntext 3\nkey Enter\nshot jumped.png\n"
                     "menu File/Quit\n"),
              0)
        << zt.output() << zt.trace();
    struct Case {
        const char* shot;
        StatusShown shown;
    };
    const Case cases[] = {
        {"live.png", {"LIVE  ", "ZT.LOG        ", "0       ", "Disk Use:", "     "}},
        {"replay.png", {"REPLAY", "ZT.LOG        ", "0       ", "File Use:", "100  "}},
        // The replay speed stays until the live gauge is computed next, within 5 seconds.
        {"back.png", {"LIVE  ", "ZT.LOG        ", "0       ", "Disk Use:", "100  "}},
        {"faster.png", {"REPLAY", "ZT.LOG        ", "0       ", "File Use:", "200  "}},
        {"slower.png", {"REPLAY", "ZT.LOG        ", "0       ", "File Use:", "50   "}},
        {"jumped.png", {"REPLAY", "ZT.LOG        ", "3       ", "File Use:", "50   "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        const auto shot = zt.shot(c.shot);
        ASSERT_TRUE(shot);
        const StatusShown s = statusOf(*shot);
        EXPECT_EQ(s.mode, c.shown.mode);
        EXPECT_EQ(s.name, c.shown.name);
        EXPECT_EQ(s.count, c.shown.count);
        EXPECT_EQ(s.gaugeLabel, c.shown.gaugeLabel);
        EXPECT_EQ(s.speed, c.shown.speed);
    }
}

// Without ZT.INI (or with CommPort=NO) the link replays whatever the Options menu says, and the
// Status window says so; but with no log to replay either (a first start) Go asks for the
// receiver and goes live, and the Status window says that.
TEST(StatusRefresh, WithoutAPortTheModeShownIsReplayWhenThereIsALog) {
    for (const bool log : {true, false}) {
        SCOPED_TRACE(log ? "a log" : "no log");
        test::ZtProcess zt;
        if (log)
            std::filesystem::copy_file(std::string(ZT_SOURCE_DIR) +
                                           "/tests/fixtures/screen/data_windows.log",
                                       zt.folder().file("ZT.LOG"));
        ASSERT_EQ(zt.run("shot start.png\nmenu File/Quit\n"), 0) << zt.output() << zt.trace();
        const auto shot = zt.shot("start.png");
        ASSERT_TRUE(shot);
        EXPECT_EQ(statusOf(*shot).mode, log ? "REPLAY" : "LIVE  ");
        EXPECT_EQ(statusOf(*shot).gaugeLabel, log ? "File Use:" : "Disk Use:");
    }
}

} // namespace
} // namespace zt
