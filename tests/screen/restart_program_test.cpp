// The real program, headless: Restart takes the values of the run before off the data windows,
// also off a window that another window partly covers.

#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zt {
namespace {

const std::string FIXTURES = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/screen";

// The Channel Data window's content at its place at start-up, inside its border, and the part
// of it that the Navigation Data window, dragged 120 pixels down, leaves in view.
constexpr int LEFT = 430, RIGHT = 635, TOP = 230, BOTTOM = 340;
constexpr int TOP_IN_VIEW = 260;

// Navigation Data is dragged by its title bar over the upper half of Channel Data, and back.
constexpr const char* NAVIGATION_DOWN =
    "press 600 30\nwait 500\nmove 600 90\nmove 600 150\nrelease 600 150\nwait 300\n";
constexpr const char* NAVIGATION_BACK =
    "press 600 150\nwait 500\nmove 600 90\nmove 600 30\nrelease 600 30\nwait 300\n";

TEST(RestartProgram, ChannelDataPartlyCoveredIsClearedLikeTheOthers) {
    test::ZtProcess zt;
    std::filesystem::copy_file(FIXTURES + "/data_windows.log",
                               zt.folder().file("data_windows.log"));
    const std::string script = std::string("menu Options/Replay\nwait 200\nshot empty.png\n") +
                               "menu Control/Go\nwait 2000\nkey Enter\nwait 200\nshot shown.png\n" +
                               NAVIGATION_DOWN + "menu Control/Restart\nwait 200\n" +
                               "shot restarted.png\n" + NAVIGATION_BACK + "shot uncovered.png\n" +
                               "menu File/Quit\n";
    ASSERT_EQ(zt.run(script, "data_windows.log"), 0) << zt.trace();
    const auto empty = zt.shot("empty.png");
    const auto shown = zt.shot("shown.png");
    const auto restarted = zt.shot("restarted.png");
    const auto uncovered = zt.shot("uncovered.png");
    ASSERT_TRUE(empty && shown && restarted && uncovered);
    ASSERT_FALSE(shown->sameArea(*empty, LEFT, TOP_IN_VIEW, RIGHT, BOTTOM))
        << "the replay showed no channel values";
    EXPECT_TRUE(restarted->sameArea(*empty, LEFT, TOP_IN_VIEW, RIGHT, BOTTOM))
        << "values of the run before left in the part in view";
    EXPECT_TRUE(uncovered->sameArea(*empty, LEFT, TOP, RIGHT, BOTTOM))
        << "values of the run before under the part that was covered";
}

} // namespace
} // namespace zt
