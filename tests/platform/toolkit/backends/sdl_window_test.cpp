// The real program on its SDL window in an X server without a screen: what the window shows,
// read from the server's own screen, is the headless golden picture of the main screen, at
// scale 1 and, every pixel a square, at scale 2.

#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xvfb_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

namespace zt {
namespace {

const std::string GOLDEN = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/app/main_screen.png";

// The golden picture with every pixel made a scale x scale square.
test::ScreenshotImage scaled(const test::ScreenshotImage& image, int scale) {
    test::ScreenshotImage out;
    out.width = image.width * scale;
    out.height = image.height * scale;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.rgb.push_back(image.at(x / scale, y / scale));
    return out;
}

// How many pixels two pictures of one size differ in.
long differences(const test::ScreenshotImage& a, const test::ScreenshotImage& b) {
    long count = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        count += a.rgb[i] != b.rgb[i];
    return count;
}

// Runs the program on its window at `scale` on a server as large as the window (which, centred,
// then covers the server's screen exactly) with the script `script` followed by a long wait, and
// looks at the window until it shows `expected` (the program's own picture, scaled), for a
// generous while however slow the machine; answers the pixels that still differ then (-1: the
// screen never had the window's size). The program is then ended by SIGTERM, as Quit ends it.
long windowDifferences(
    int scale, const std::string& script,
    const std::function<std::optional<test::ScreenshotImage>(const test::TempFolder&)>& expected) {
    test::TempFolder folder;
    const test::XvfbServer x(folder.path().string(), 640 * scale, 480 * scale);
    EXPECT_FALSE(x.display().empty()) << x.problem();
    if (x.display().empty())
        return -1;
    folder.write("run.scr", script + "wait 60000\nmenu File/Quit\n");
    // The graphics libraries keep some memory of their own past their unloading, which the leak
    // checker would blame on the program; the headless runs check its own memory.
    const pid_t zt = test::startShellCommand(
        "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + x.display() +
            " ASAN_OPTIONS=detect_leaks=0 " + ZT_BIN_DIR + "/zt --scale=" + std::to_string(scale) +
            " --script=run.scr >stdout.txt 2>&1",
        folder.path().string());
    EXPECT_GT(zt, 0);
    long differing = -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        const auto want = expected(folder);
        const auto shown = x.screen();
        if (want && shown) {
            const test::ScreenshotImage wantScaled = scaled(*want, scale);
            if (shown->width == wantScaled.width && shown->height == wantScaled.height &&
                (differing = differences(*shown, wantScaled)) == 0)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(test::endChild(zt, SIGTERM, std::chrono::seconds(30)), 0)
        << folder.read("stdout.txt");
    return differing;
}

TEST(SdlWindow, ShowsTheHeadlessGoldenScreenAtItsScale) {
    const auto golden = test::readScreenshot(GOLDEN);
    ASSERT_TRUE(golden) << GOLDEN;
    for (int scale : {1, 2})
        EXPECT_EQ(windowDifferences(scale, "", [&](const test::TempFolder&) { return golden; }), 0)
            << "scale " << scale << ": the window is unlike " << GOLDEN;
}

// Frames after the first send only what changed: after a box opened and closed, a window
// dragged and the box opened again, the window still shows exactly what the screen holds.
TEST(SdlWindow, AfterChangesShowsWhatTheScreenHolds) {
    const std::string script = "menu Help/About...\nwait 200\nkey x\nwait 200\n"
                               "press 540 390\nwait 500\nmove 540 360\nrelease 540 360\n"
                               "wait 200\nmenu Help/About...\nwait 200\nshot last.png\n";
    EXPECT_EQ(windowDifferences(2, script,
                                [](const test::TempFolder& folder) {
                                    return test::readScreenshot(folder.file("last.png"));
                                }),
              0);
}

// SDL tried on Wayland first, without XDG_RUNTIME_DIR: what the Wayland library writes to standard
// error on its way to the X11 driver is not the program's error. The run ends as Quit ends it,
// without the box about ZT.ERR, and leaves no ZT.ERR.
TEST(SdlWindow, WhatTheLibrariesWriteToStandardErrorIsNotTheProgramsError) {
    test::TempFolder folder;
    const test::XvfbServer x(folder.path().string(), 640, 480);
    ASSERT_FALSE(x.display().empty()) << x.problem();
    folder.write("run.scr", "wait 200\nmenu File/Quit\n");
    const std::string command = "cd '" + folder.path().string() +
                                "' && env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY "
                                "SDL_VIDEODRIVER=wayland,x11 DISPLAY=" +
                                x.display() + " ASAN_OPTIONS=detect_leaks=0 timeout 60 " +
                                ZT_BIN_DIR + "/zt --script=run.scr --trace=trace.txt >stdout.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << folder.read("stdout.txt");
    EXPECT_EQ(folder.read("trace.txt"), "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "ZT.ERR")) << folder.read("ZT.ERR");
}

} // namespace
} // namespace zt
