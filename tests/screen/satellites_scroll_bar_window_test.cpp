// The Satellites window's scroll bar under the real pointer: the window on the real SDL window
// in an X server without a screen, a sky longer than the list, and a real click (xdotool) on
// the scroll bar's down arrow, which shows the next satellite at the top; at scales 1 and 2.
//
// The window runs in a child process of this test binary (the disabled test below), with the
// leak checker off: the graphics libraries keep some memory of their own past their
// unloading, which it would blame on the program.

#include "link/packet_dispatch.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widgets/menu_bar.h"
#include "platform/toolkit/widgets/widgets.h"
#include "screen/satellites_window.h"
#include "screen/window_manager.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xvfb_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace zt {
namespace {

constexpr const char* FOLDER_VARIABLE = "ZT_SCROLL_TEST_FOLDER";
constexpr const char* SCALE_VARIABLE = "ZT_SCROLL_TEST_SCALE";

// Thirty satellites: more than the list's sixteen lines.
GnssSky longSky() {
    GnssSky sky;
    for (int i = 0; i < 30; ++i) {
        GnssSatellite s;
        s.system = i % 2 ? GnssSystem::galileo : GnssSystem::gps;
        s.number = static_cast<std::uint16_t>(i + 1);
        s.elevation = static_cast<std::uint8_t>(5 + 2 * i);
        s.azimuth = static_cast<std::uint16_t>(11 * i);
        s.snr = static_cast<std::uint8_t>(50 - i);
        s.used = i < 10;
        sky.push_back(s);
    }
    return sky;
}

// The child: the window open on the real SDL window at the parent's scale, the sky shown; it
// writes where the down arrow is (in screen pixels), takes the events until the list has scrolled
// (the parent ends it otherwise) and writes the satellite then shown first.
TEST(SatellitesScrollBarChild, DISABLED_ScrollsOnARealClick) {
    const char* folder = std::getenv(FOLDER_VARIABLE);
    const char* scale = std::getenv(SCALE_VARIABLE);
    ASSERT_TRUE(folder && scale);
    ToolkitOptions options;
    options.scale = std::atoi(scale);
    Toolkit toolkit(options);
    toolkit.start();
    Widgets widgets(toolkit);
    ColourPreferences colours;
    WindowManager windows(widgets, colours,
                          [](const std::string& message) { ADD_FAILURE() << message; });
    widgets.windows().buildMainScreen("Satellites");
    windows.recordScreenSize();
    PacketDispatch dispatch;
    SatellitesWindow list(windows, dispatch);
    MenuItem item;
    list.open(item);
    dispatch.takeSky(longSky());
    const WindowRecord& win = *list.record();
    const int charW = windows.metrics().charW;
    // The down arrow: the second box from the bar's lower end, the boxes as broad as the bar.
    const int x = win.x + win.content.right - charW;
    const int y = win.y + win.content.bottom - 3 * charW;
    std::ofstream(std::string(folder) + "/arrow.txt") << x << " " << y << "\n";
    while (list.firstShown() == 0) {
        toolkit.waitEvent();
        windows.windowClickDispatch();
    }
    std::ofstream(std::string(folder) + "/first.txt") << list.firstShown() << "\n";
}

// Waits up to `seconds` for a file of the folder to hold a line.
std::string waitForLine(const test::TempFolder& folder, const std::string& name, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (folder.read(name).find('\n') == std::string::npos) {
        if (std::chrono::steady_clock::now() > end)
            return "";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return folder.read(name);
}

class SatellitesScrollBar : public ::testing::TestWithParam<int> {};

TEST_P(SatellitesScrollBar, ARealClickOnTheDownArrowShowsTheNextSatellite) {
    const int scale = GetParam();
    test::TempFolder folder;
    const test::XvfbServer x(folder.path().string(), 640 * scale, 480 * scale);
    ASSERT_FALSE(x.display().empty()) << x.problem();
    const pid_t child = test::startShellCommand(
        "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + x.display() +
            " ASAN_OPTIONS=detect_leaks=0 " + FOLDER_VARIABLE + "='" + folder.path().string() +
            "' " + SCALE_VARIABLE + "=" + std::to_string(scale) + " " + ZT_BIN_DIR +
            "/zt_tests --gtest_also_run_disabled_tests "
            "--gtest_filter=SatellitesScrollBarChild.* >child.txt 2>&1",
        folder.path().string());
    ASSERT_GT(child, 0);
    const std::string arrow = waitForLine(folder, "arrow.txt", 60);
    ASSERT_FALSE(arrow.empty()) << folder.read("child.txt");
    // A click before the window is up on the server is lost: clicked again until the list
    // scrolls, the first that reaches it scrolling by one line. It lands in the middle of the
    // screen pixel's square of window pixels.
    int arrowX = 0;
    int arrowY = 0;
    ASSERT_EQ(std::sscanf(arrow.c_str(), "%d %d", &arrowX, &arrowY), 2) << arrow;
    const std::string click = "DISPLAY=" + x.display() + " xdotool mousemove " +
                              std::to_string(arrowX * scale + scale / 2) + " " +
                              std::to_string(arrowY * scale + scale / 2) +
                              " click 1 >/dev/null 2>&1";
    std::string first;
    for (int tries = 0; tries < 30 && first.empty(); ++tries) {
        EXPECT_EQ(std::system(click.c_str()), 0);
        first = waitForLine(folder, "first.txt", 2);
    }
    EXPECT_EQ(first, "1\n") << folder.read("child.txt");
    EXPECT_EQ(test::endChild(child, SIGTERM, std::chrono::seconds(30)), 0)
        << folder.read("child.txt");
}

INSTANTIATE_TEST_SUITE_P(Scales, SatellitesScrollBar, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Scale" + std::to_string(info.param);
                         });

} // namespace
} // namespace zt
