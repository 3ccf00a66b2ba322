// The link's notice on the real window, in an X server without a screen: a gpsd that is not there
// at Go is told in the middle of the window, and a real click on the notice (xdotool) dismisses
// it while the link goes on looking for gpsd, the click that gives the window the focus too.

#include "tests/support/gpsfake_process.h"
#include "tests/support/shell_command.h"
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

// The program on its window, live on a gpsd that is not there, its notice up.
class LinkNoticesWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(x.display().empty()) << x.problem();
        folder.write("ZT.INI", "CommPort=COM1\n");
        folder.write("run.scr", "menu Control/Go\nwait 60000\nmenu File/Quit\n");
        // The graphics libraries keep some memory of their own past their unloading, which the
        // leak checker would blame on the program; the headless runs check its own memory.
        zt = test::startShellCommand(
            "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + x.display() +
                " ASAN_OPTIONS=detect_leaks=0 ZT_RECEIVER=GPSD," + where.substr(8) + " " +
                ZT_BIN_DIR +
                "/zt --scale=1 --script=run.scr --trace=trace.txt "
                ">stdout.txt 2>&1",
            folder.path().string());
        ASSERT_GT(zt, 0);
        ASSERT_TRUE(traceHolds(folder, "notice \"No " + where)) << folder.read("trace.txt");
    }

    // Runs xdotool's commands on the server; answers whether they all went.
    bool xdotool(const std::string& commands) const {
        return std::system(("DISPLAY=" + x.display() + " xdotool " + commands + " >/dev/null 2>&1")
                               .c_str()) == 0;
    }

    // The notice dismissed by the click, not gone by itself, and the program ended by SIGTERM.
    void expectDismissed() {
        EXPECT_TRUE(traceHolds(folder, "every few seconds.\" -> dismissed"))
            << folder.read("trace.txt");
        EXPECT_EQ(test::endChild(zt, SIGTERM, std::chrono::seconds(30)), 0)
            << folder.read("stdout.txt");
        EXPECT_EQ(folder.read("trace.txt").find("-> withdrawn"), std::string::npos)
            << "dismissed, not gone by itself";
    }

    test::TempFolder folder;
    const test::XvfbServer x{folder.path().string(), 640, 480};
    const std::string where = "gpsd at localhost:" + std::to_string(test::freePort());
    pid_t zt = -1;
};

// The notice lies in the middle of the screen, which the window covers exactly (the click is off
// the centre, where the server starts its pointer, so that the pointer moves).
TEST_F(LinkNoticesWindow, ARealClickOnTheNoticeDismissesIt) {
    EXPECT_TRUE(xdotool("mousemove 300 250 click 1"));
    expectDismissed();
}

// With the focus on another window (the root), the click that gives the window the focus back
// comes at once with it, as a click on a window in the background does.
TEST_F(LinkNoticesWindow, TheClickThatGivesTheWindowTheFocusDismissesItToo) {
    ASSERT_TRUE(xdotool("search --maxdepth 0 '' windowfocus --sync"));
    EXPECT_TRUE(xdotool("search --name Zenotrak windowfocus mousemove 300 250 click 1"));
    expectDismissed();
}

} // namespace
} // namespace zt
