// The real program, headless: a data window dragged onto the plot lies on top of it, and stays
// so through an open menu, a message box and a replay whose reports and statistics the plot
// draws under it.

#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zt {
namespace {

// The Status window at start-up, and the press on its title bar that takes it up.
constexpr int STATUS_LEFT = 468, STATUS_TOP = 382, STATUS_RIGHT = 639;
constexpr int PRESS_X = 550, PRESS_Y = 390;
// Dropped over the plot's lower left corner, over the statistics strip's Lat and Lon values.
constexpr int DX = -428, DY = -10;
// What of the Status window does not change through a replay: its title bar and labels.
constexpr int TITLE_BOTTOM = STATUS_TOP + 22, LABELS_RIGHT = STATUS_LEFT + 70;
constexpr int STATUS_BOTTOM = 479;

TEST(WindowStacking, AWindowDraggedOntoThePlotStaysOnTopThroughMenusBoxesAndReplay) {
    const std::string fixtures = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/plot/";
    test::ZtProcess zt;
    std::filesystem::copy_file(fixtures + "plot.ini", zt.folder().file("ZT.INI"));
    std::filesystem::copy_file(fixtures + "plot_leg.log", zt.folder().file("plot_leg.log"));
    const std::string to = std::to_string(PRESS_X + DX) + " " + std::to_string(PRESS_Y + DY);
    ASSERT_EQ(zt.run("menu Options/Replay\nwait 200\nshot start.png\n"
                     "press " +
                         std::to_string(PRESS_X) + " " + std::to_string(PRESS_Y) +
                         "\nwait 500\nmove 300 385\nmove " + to + "\nrelease " + to +
                         "\nwait 300\nshot dragged.png\n"
                         "click 25 12\nwait 200\nkey Esc\nwait 200\nshot menu.png\n"
                         "menu Help/About...\nwait 200\nkey Enter\nwait 200\nshot about.png\n"
                         "menu Control/Go\nwait 4000\nkey Enter\nwait 200\nshot replayed.png\n"
                         "menu File/Quit\n",
                     "plot_leg.log"),
              0)
        << zt.output() << zt.trace();
    const auto start = zt.shot("start.png");
    ASSERT_TRUE(start);
    // The title bar across the window and the labels below it, where the window went.
    auto statusShown = [&](const test::ScreenshotImage& shot) {
        return shot.sameArea(*start, STATUS_LEFT + DX, STATUS_TOP + DY, STATUS_RIGHT + DX,
                             TITLE_BOTTOM + DY, -DX, -DY) &&
               shot.sameArea(*start, STATUS_LEFT + DX, TITLE_BOTTOM + DY, LABELS_RIGHT + DX,
                             STATUS_BOTTOM + DY, -DX, -DY);
    };
    for (const char* name : {"dragged.png", "menu.png", "about.png", "replayed.png"}) {
        SCOPED_TRACE(name);
        const auto shot = zt.shot(name);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(statusShown(*shot));
    }
    // The replay did draw the statistics beside the window: the count of fixes right of it.
    const auto dragged = zt.shot("dragged.png");
    const auto replayed = zt.shot("replayed.png");
    ASSERT_TRUE(dragged && replayed);
    EXPECT_FALSE(replayed->sameArea(*dragged, STATUS_RIGHT + DX + 1, 455, 390, 470));
}

} // namespace
} // namespace zt
