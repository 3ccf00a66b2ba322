// File / Export... on the real window, in an X server without a screen, driven by real pointer
// clicks (xdotool) at scales 1 and 2: the menu item, Cancel, an entry of the list and Okay,
// then the question before the file is replaced.

#include "tests/support/gpsd_check_file.h"
#include "tests/support/shell_command.h"
#include "tests/support/shot_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trace_holds.h"
#include "tests/support/xvfb_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace zt {
namespace {

using test::traceHolds;

// Where the pointer clicks, in screen pixels; the window, opened at the test's scale, covers
// the X screen exactly.
struct ScreenPoint {
    int x;
    int y;
};
constexpr ScreenPoint FILE_MENU{20, 10};
constexpr ScreenPoint EXPORT_ITEM{35, 83};
constexpr ScreenPoint CANCEL_BUTTON{413, 348};
constexpr ScreenPoint SECOND_ENTRY{200, 241};
constexpr ScreenPoint OKAY_BUTTON{410, 299};

// Each click a moment after the last, as a person clicks: never two taken for a double click,
// and each drawn before the next comes. It lands in the middle of the screen pixel's square.
void clickAt(const test::XvfbServer& x, ScreenPoint at, int scale) {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const std::string where =
        std::to_string(at.x * scale + scale / 2) + " " + std::to_string(at.y * scale + scale / 2);
    EXPECT_EQ(std::system(("DISPLAY=" + x.display() + " xdotool mousemove " + where +
                           " click 1 >/dev/null 2>&1")
                              .c_str()),
              0)
        << where;
}

void keyIn(const test::XvfbServer& x, const std::string& key) {
    EXPECT_EQ(std::system(
                  ("DISPLAY=" + x.display() + " xdotool key " + key + " >/dev/null 2>&1").c_str()),
              0)
        << key;
}

class ExportDialogWindow : public ::testing::TestWithParam<int> {};

TEST_P(ExportDialogWindow, RealClicksChooseAnEntryAndReplaceItWhenConfirmed) {
    const int scale = GetParam();
    test::TempFolder folder;
    const test::XvfbServer x(folder.path().string(), 640 * scale, 480 * scale);
    ASSERT_FALSE(x.display().empty()) << x.problem();
    folder.write("ZT.INI", "CommPort=NO\n");
    folder.write("drive.nmea", test::readFile(test::FIXTURES + "bu353-glonass.log"));
    folder.write("a.gpx", "old a");
    folder.write("b.gpx", "old b");
    folder.write("run.scr", "wait 60000\nmenu File/Quit\n");
    // The graphics libraries keep some memory of their own past their unloading, which the leak
    // checker would blame on the program; the headless runs check its own memory.
    const pid_t zt = test::startShellCommand(
        "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + x.display() +
            " ASAN_OPTIONS=detect_leaks=0 " + ZT_BIN_DIR + "/zt --scale=" + std::to_string(scale) +
            " --script=run.scr --trace=trace.txt drive.nmea >stdout.txt 2>&1",
        folder.path().string());
    ASSERT_GT(zt, 0);
    // The window is up once its menu bar is drawn.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const auto screen = x.screen();
        if (screen && test::shotColours(*screen).at(300 * scale, 10 * scale) != 0)
            break;
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "no window";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::string dialog = "dialog \"Export Filename\" -> ";
    const auto chooseExport = [&] {
        clickAt(x, FILE_MENU, scale);
        clickAt(x, EXPORT_ITEM, scale);
        ASSERT_TRUE(traceHolds(folder, "menu \"File\" \"Export...\"")) << folder.read("trace.txt");
    };

    chooseExport();
    clickAt(x, CANCEL_BUTTON, scale);
    ASSERT_TRUE(traceHolds(folder, dialog + "7")) << folder.read("trace.txt");

    chooseExport();
    clickAt(x, SECOND_ENTRY, scale);
    clickAt(x, OKAY_BUTTON, scale);
    // The question is traced once answered.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    keyIn(x, "y");
    ASSERT_TRUE(
        traceHolds(folder, "confirm \"CONFIRM\" \"File already exists...overwrite?\" -> yes"))
        << folder.read("trace.txt");
    ASSERT_TRUE(traceHolds(folder, "box \"NOTE\" \"9 points of drive.nmea written to ./b.gpx.\""))
        << folder.read("trace.txt");
    keyIn(x, "Return");

    EXPECT_EQ(test::endChild(zt, SIGTERM, std::chrono::seconds(30)), 0)
        << folder.read("stdout.txt");
    EXPECT_NE(folder.read("b.gpx").find("<gpx"), std::string::npos);
    EXPECT_EQ(folder.read("a.gpx"), "old a");
}

INSTANTIATE_TEST_SUITE_P(Scales, ExportDialogWindow, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Scale" + std::to_string(info.param);
                         });

} // namespace
} // namespace zt
