// The plot window in the real program, headless: its icon files, its throttle buttons with the
// Status window that shows the speed, and a window lying on the plot.

#include "platform/toolkit/text/font.h"
#include "plot/plot_buttons.h"
#include "tests/support/shot_text.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zt {
namespace {

// The program opens the plot window at start-up: an icon file it cannot read there ends the
// program with the file's message (the reason stays in ZT.ERR, which the end's box points to).
// The current folder is searched first, so a damaged copy there stands in for a missing one.
TEST(PlotProgram, AnUnreadableIconFileEndsTheProgramWithItsMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"ZT_VLL1.ICN", "Place ZT_VLL1.ICN in your PATH"},
        {"zt_vll2.icn", "Place ZT_VLL2.ICN in your PATH"},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file);
        test::ZtProcess zt;
        zt.folder().write(file, "not an icon file\n");
        EXPECT_EQ(zt.run("key Enter\n"), 1);
        EXPECT_EQ(zt.trace(), std::string("box \"ZT.ERR\" \"Check error message file\\nfor more "
                                          "information.\"\nexit 1 \"") +
                                  message + "\"\n");
        EXPECT_EQ(zt.output(), std::string("\n") + message + "\n");
        EXPECT_NE(zt.folder().read("ZT.ERR").find(file), std::string::npos)
            << zt.folder().read("ZT.ERR");
    }
}

// The Status window's replay speed, read off a screenshot: its fifth line's value.
std::string shownSpeed(const test::ZtProcess& zt, const std::string& shot) {
    constexpr int CONTENT_X = 470, CONTENT_Y = 404, CELL_WIDTH = 6, VALUE_COLUMN = 12;
    constexpr double LINE_HEIGHT = 13.5;
    constexpr int MAGENTA = 5;
    const auto image = zt.shot(shot);
    if (!image)
        return "no " + shot;
    const int top = CONTENT_Y + static_cast<int>(LINE_HEIGHT * 4);
    return test::readShotText(*image, Font::builtinDefault(), MAGENTA,
                              CONTENT_X + VALUE_COLUMN * CELL_WIDTH, top,
                              top + static_cast<int>(LINE_HEIGHT) - 1, 5);
}

std::string clicks(int button, int count) {
    std::string script;
    for (int i = 0; i < count; ++i)
        script += "click 12 " + std::to_string(55 + 20 * (button - 1)) + "\nwait 200\n";
    return script;
}

// Faster and slower step the replay speed one place at a time, each step shown at once in
// the Status window; past 6400 % and 12 % they only beep. In live mode they are disabled:
// a click on them does nothing at all.
TEST(PlotProgram, ThrottleButtonsStepTheSpeedAndBeepAtTheEnds) {
    constexpr int SLOWER = 6, FASTER = 7;
    test::ZtProcess zt;
    // A port to run live on: without one the link replays in either mode.
    zt.folder().write("ZT.INI", "CommPort=COM1,9600,N,8,1\n");
    ASSERT_EQ(zt.run(clicks(FASTER, 1) + "shot live.png\nmenu Options/Replay\n" +
                     clicks(FASTER, 1) + "shot faster.png\n" + clicks(FASTER, 6) +
                     "shot fastest.png\n" + clicks(SLOWER, 10) + "shot slowest.png\n" +
                     "menu File/Quit\n"),
              0)
        << zt.output() << zt.trace();
    EXPECT_EQ(zt.trace(), "menu \"Options\" \"Replay\"\nbeep\nbeep\nmenu \"File\" \"Quit\"\n"
                          "exit 0 \" \"\n");
    EXPECT_EQ(shownSpeed(zt, "live.png"), "     ");
    EXPECT_EQ(shownSpeed(zt, "faster.png"), "200  ");
    EXPECT_EQ(shownSpeed(zt, "fastest.png"), "6400 ");
    EXPECT_EQ(shownSpeed(zt, "slowest.png"), "12   ");
}

// View's Find is a click on the Find button, flash and all: the shot taken as the command
// starts shows the button inverted, as the shot taken as a press on it starts does, and both
// come back.
TEST(PlotProgram, ViewMenuFindFlashesTheFindButtonLikeAClick) {
    // Inside the third button, clear of its border.
    constexpr int LEFT = 4, TOP = 88, RIGHT = 20, BOTTOM = 102;
    test::ZtProcess zt;
    ASSERT_EQ(zt.run("wait 100\nshot normal.png\nmenu View/Find\nshot menu_flash.png\n"
                     "wait 300\nshot after_menu.png\npress 12 95\nshot click_flash.png\n"
                     "release 12 95\nwait 300\nshot after_click.png\nmenu File/Quit\n"),
              0)
        << zt.output() << zt.trace();
    const auto normal = zt.shot("normal.png");
    ASSERT_TRUE(normal);
    const Framebuffer shown = test::shotColours(*normal);
    for (const char* name : {"menu_flash.png", "click_flash.png"}) {
        SCOPED_TRACE(name);
        const auto flash = zt.shot(name);
        ASSERT_TRUE(flash);
        const Framebuffer flashed = test::shotColours(*flash);
        int inverted = 0;
        for (int y = TOP; y <= BOTTOM; ++y)
            for (int x = LEFT; x <= RIGHT; ++x)
                inverted += flashed.at(x, y) == (shown.at(x, y) ^ 15);
        EXPECT_EQ(inverted, (RIGHT - LEFT + 1) * (BOTTOM - TOP + 1));
    }
    for (const char* name : {"after_menu.png", "after_click.png"}) {
        const auto after = zt.shot(name);
        ASSERT_TRUE(after);
        EXPECT_TRUE(after->sameArea(*normal, LEFT, TOP, RIGHT, BOTTOM)) << name;
    }
}

// Find before any position has come beeps and leaves the view; once a position has come, Find
// centres the plot on it.
TEST(PlotProgram, FindBeforeAnyPositionBeepsAndLeavesTheView) {
    const std::string fixtures = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/plot/";
    test::ZtProcess zt;
    std::filesystem::copy_file(fixtures + "plot.ini", zt.folder().file("ZT.INI"));
    std::filesystem::copy_file(fixtures + "plot_leg.log", zt.folder().file("plot_leg.log"));
    ASSERT_EQ(zt.run("menu Options/Replay\nwait 100\nshot before.png\nmenu View/Find\n"
                     "wait 300\nshot found.png\nmenu Control/Go\nwait 1500\n"
                     "menu Control/Stop\nmenu View/Find\nwait 300\nshot replayed.png\n"
                     "menu File/Quit\n",
                     "plot_leg.log"),
              0)
        << zt.output() << zt.trace();
    const std::string trace = zt.trace();
    EXPECT_EQ(trace.substr(0, trace.find("menu \"Control\" \"Go\"")),
              "menu \"Options\" \"Replay\"\nmenu \"View\" \"Find\"\nbeep\n");
    EXPECT_EQ(trace.find("beep", trace.find("Go")), std::string::npos) << trace;
    const auto before = zt.shot("before.png");
    const auto found = zt.shot("found.png");
    ASSERT_TRUE(before && found);
    // The plot and its labels, left of the Status window.
    EXPECT_TRUE(found->sameArea(*before, 30, 40, 380, 340));
}

// How many pixels of the Lat-Lon plot show the newest report's marker (yellow).
int newestMarkerPixels(const test::ZtProcess& zt, const std::string& shot) {
    constexpr int LEFT = 26, TOP = 46, RIGHT = 388, BOTTOM = 344, YELLOW = 14;
    const auto image = zt.shot(shot);
    if (!image)
        return -1;
    const Framebuffer shown = test::shotColours(*image);
    int count = 0;
    for (int y = TOP; y <= BOTTOM; ++y)
        for (int x = LEFT; x <= RIGHT; ++x)
            count += shown.at(x, y) == YELLOW;
    return count;
}

// With the shipped ZT.INI.sample (its view 2 km across on N37 15, W122 30) and fixes near
// Greenwich, the first fix of a session brings the view to it, as Find does, and the fixes
// after it are drawn. Only the first: moved away (Truth) and run on, the view stays where the
// user put it, until a Restart begins the next session.
TEST(PlotProgram, TheFirstFixOfASessionOutsideTheViewBringsTheViewToIt) {
    test::ZtProcess zt;
    std::filesystem::copy_file(std::string(ZT_DATA_DIR) + "/ZT.INI.sample",
                               zt.folder().file("ZT.INI"));
    const std::string makeLog = std::string(ZT_BIN_DIR) +
                                "/zt-sim --write-log=" + zt.folder().file("ZT.LOG") +
                                " --records=60 >/dev/null";
    ASSERT_EQ(std::system(makeLog.c_str()), 0);
    const std::string run = "menu Control/Go\nwait 2000\nmenu Control/Stop\n";
    ASSERT_EQ(zt.run("menu Options/Replay\n" + run + "shot first.png\n" + clicks(BUTTON_TRUTH, 1) +
                     run + "shot moved.png\nmenu Control/Restart\n" + run +
                     "shot restarted.png\nmenu File/Quit\n"),
              0)
        << zt.output() << zt.trace();
    EXPECT_GT(newestMarkerPixels(zt, "first.png"), 0);
    EXPECT_EQ(newestMarkerPixels(zt, "moved.png"), 0);
    EXPECT_GT(newestMarkerPixels(zt, "restarted.png"), 0);
}

// The Status window dragged over the plot's lower right part and brought to the front with a
// click on the part of it beside the plot: a full redraw of the plot (Erase) leaves it as it
// was, and the reports of the replay that fall under it are not drawn on it.
TEST(PlotProgram, AWindowLyingOnThePlotKeepsItsLookThroughRedrawsAndReports) {
    // The Status window's frame, 220 pixels left and 110 up from its place at start-up.
    constexpr int LEFT = 248, TOP = 272, RIGHT = 419, BOTTOM = 369;
    constexpr std::uint32_t GOOD = 0x55FF55, CURRENT = 0xFFFF55; // the reports' colours
    const std::string fixtures = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/plot/";
    test::ZtProcess zt;
    std::filesystem::copy_file(fixtures + "plot.ini", zt.folder().file("ZT.INI"));
    std::filesystem::copy_file(fixtures + "plot_leg.log", zt.folder().file("plot_leg.log"));
    constexpr int FASTER = 7;
    ASSERT_EQ(zt.run("menu Options/Replay\n" + clicks(FASTER, 6) +
                         "press 550 390\nwait 500\nmove 400 330\nmove 330 280\n"
                         "release 330 280\nwait 300\nclick 416 320\nwait 300\nshot front.png\n"
                         "menu View/Erase\nwait 300\nshot erased.png\n"
                         "menu Control/Go\nwait 4000\nkey Enter\nwait 200\nshot replayed.png\n"
                         "menu File/Quit\n",
                     "plot_leg.log"),
              0)
        << zt.output() << zt.trace();
    const auto front = zt.shot("front.png");
    const auto erased = zt.shot("erased.png");
    const auto replayed = zt.shot("replayed.png");
    ASSERT_TRUE(front && erased && replayed);
    EXPECT_TRUE(erased->sameArea(*front, LEFT, TOP, RIGHT, BOTTOM));
    int underneath = 0, beside = 0;
    for (int y = 0; y < replayed->height; ++y)
        for (int x = 0; x < replayed->width; ++x) {
            const std::uint32_t c = replayed->at(x, y);
            if (c != GOOD && c != CURRENT)
                continue;
            const bool inside = x >= LEFT && x <= RIGHT && y >= TOP && y <= BOTTOM;
            ++(inside ? underneath : beside);
        }
    EXPECT_EQ(underneath, 0) << "reports drawn over the Status window";
    EXPECT_GT(beside, 0) << "the first leg beside it";
}

// The plot's part of a screenshot: the window at its place at start-up, below the menu bar.
bool samePlot(const test::ScreenshotImage& a, const test::ScreenshotImage& b) {
    return a.sameArea(b, 0, 24, 419, a.height - 1);
}

// plot_leg.log replayed to its end at 6400 %, with `before` done before Go and `after` once the
// end's box is closed; the shot is taken last.
std::string replayedLeg(const std::string& before, const std::string& after) {
    constexpr int FASTER = 7;
    return "menu Options/Replay\n" + clicks(FASTER, 6) + before +
           "menu Control/Go\nwait 4000\nkey Enter\nwait 200\n" + after +
           "shot replayed.png\nmenu File/Quit\n";
}

std::optional<test::ScreenshotImage> replayedLegShot(const std::string& before,
                                                     const std::string& after) {
    const std::string fixtures = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/plot/";
    test::ZtProcess zt;
    std::filesystem::copy_file(fixtures + "plot.ini", zt.folder().file("ZT.INI"));
    std::filesystem::copy_file(fixtures + "plot_leg.log", zt.folder().file("plot_leg.log"));
    EXPECT_EQ(zt.run(replayedLeg(before, after), "plot_leg.log"), 0) << zt.trace();
    return zt.shot("replayed.png");
}

// The reports replayed while the Status window lay over the plot are missing under it; once
// the window is dragged back to its place the plot shows every one of them, as it does when
// nothing covered it. The same for a distance line the reports were drawn under: switched
// off after the replay, it takes nothing of them with it.
TEST(PlotProgram, WhatAWindowOrAToolLineLayOverIsDrawnWhenItGoes) {
    const auto plain = replayedLegShot("", "");
    ASSERT_TRUE(plain);
    const std::string statusOverPlot =
        "press 550 390\nwait 500\nmove 400 330\nmove 330 280\nrelease 330 280\nwait 300\n";
    const std::string statusBack =
        "press 330 280\nwait 500\nmove 400 330\nmove 550 390\nrelease 550 390\nwait 300\n";
    const auto uncovered = replayedLegShot(statusOverPlot, statusBack);
    ASSERT_TRUE(uncovered);
    EXPECT_TRUE(samePlot(*uncovered, *plain)) << "the reports under the Status window";

    constexpr int DISTANCE = 11;
    // A line from the plot's upper left across the leg's reports to its lower right.
    const std::string lineAcross = clicks(DISTANCE, 1) +
                                   "press 100 250\nwait 200\nmove 200 280\nmove 330 320\n"
                                   "wait 200\nrelease 330 320\nwait 200\n";
    const auto lineRemoved = replayedLegShot(lineAcross, clicks(DISTANCE, 1));
    ASSERT_TRUE(lineRemoved);
    EXPECT_TRUE(samePlot(*lineRemoved, *plain)) << "the reports under the distance line";
}

// With the distance tool on, a press on the Status window where it lies over the plot is the
// Status window's: dragged on into the open plot, it draws no line there.
TEST(PlotProgram, APressOnAWindowLyingOnThePlotIsNotTheTools) {
    constexpr int DISTANCE = 11;
    const std::string fixtures = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/plot/";
    test::ZtProcess zt;
    std::filesystem::copy_file(fixtures + "plot.ini", zt.folder().file("ZT.INI"));
    // The tool switched on, then the Status window dragged onto the plot's lower right part and
    // raised by a click on its part beside the plot.
    ASSERT_EQ(zt.run("wait 300\n" + clicks(DISTANCE, 1) +
                     "press 550 390\nwait 500\nmove 400 330\nmove 330 280\n"
                     "release 330 280\nwait 300\nclick 416 320\nwait 300\nshot before.png\n"
                     "press 300 310\nwait 200\nmove 200 250\nmove 150 200\nwait 200\n"
                     "release 150 200\nwait 200\nshot after.png\nmenu File/Quit\n"),
              0)
        << zt.output() << zt.trace();
    const auto before = zt.shot("before.png");
    const auto after = zt.shot("after.png");
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(samePlot(*after, *before)) << "a line drawn from under the Status window";
}

} // namespace
} // namespace zt
