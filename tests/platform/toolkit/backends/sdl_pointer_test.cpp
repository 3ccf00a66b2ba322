// The real pointer on the real window: the program on its SDL window in an X server without a
// screen, driven by real X input (xdotool), at scales 1, 2 and 3 and in a window resized to a
// size that is no multiple of the screen's, where the picture stands centred in black margins.
// A gesture made on the picture where a part of the screen is drawn must do what the same
// gesture does on the screen itself: what the program shows afterwards is what the program
// shows headless after the gesture given by a script in screen pixels.

#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xvfb_server.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace zt {
namespace {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

// How the window shows the screen: opened at `scale`, then (where it differs from the screen's
// size at that scale) resized to width x height, the picture centred in it.
struct WindowPlacement {
    const char* name;
    int scale;
    int width, height;

    int left() const { return (width - SCREEN_WIDTH * scale) / 2; }
    int top() const { return (height - SCREEN_HEIGHT * scale) / 2; }
    bool resized() const {
        return width != SCREEN_WIDTH * scale || height != SCREEN_HEIGHT * scale;
    }
};

// Named in the tests' names and messages.
void PrintTo(const WindowPlacement& place, std::ostream* out) {
    *out << place.name;
}

const WindowPlacement PLACEMENTS[] = {
    {"Scale1", 1, 640, 480},
    {"Scale2", 2, 1280, 960},
    {"Scale3", 3, 1920, 1440},
    {"Letterboxed", 2, 1500, 1000},
};

// A press at `from` and a release at `to`, in screen pixels: a click where they are the same,
// else a drag.
struct Gesture {
    const char* what;
    int fromX, fromY, toX, toY;

    bool drag() const { return fromX != toX || fromY != toY; }
};

// In this order, each from the screen the one before left. The drag's pointer travels
// (-40, -30) times the scale in window pixels, so the window must travel (-40, -30).
const Gesture GESTURES[] = {
    {"a click on the plot's zoom-in button zooms in", 12, 75, 12, 75},
    {"a drag of the Status window's title moves it", 540, 390, 500, 360},
    {"a click on File's title opens File", 25, 12, 25, 12},
};

// A press on a title bar drags the window once held 5 ticks (about 275 ms); the drag holds it
// well past that before the pointer moves.
constexpr int HOLD_MS = 1000;

// What the program shows headless after each gesture, in order.
std::vector<std::optional<test::ScreenshotImage>> headlessScreens() {
    std::string script = "wait 200\nshot 0.png\n";
    for (std::size_t i = 0; i < std::size(GESTURES); ++i) {
        const Gesture& g = GESTURES[i];
        const std::string at = std::to_string(g.fromX) + " " + std::to_string(g.fromY);
        const std::string to = std::to_string(g.toX) + " " + std::to_string(g.toY);
        script += g.drag() ? "press " + at + "\nwait " + std::to_string(HOLD_MS) + "\nmove " + to +
                                 "\nrelease " + to + "\n"
                           : "click " + at + "\n";
        script += "wait 500\nshot " + std::to_string(i + 1) + ".png\n";
    }
    test::ZtProcess zt;
    EXPECT_EQ(zt.run(script + "key Esc\nmenu File/Quit\n"), 0) << zt.output();
    std::vector<std::optional<test::ScreenshotImage>> screens;
    for (std::size_t i = 0; i <= std::size(GESTURES); ++i)
        screens.push_back(zt.shot(std::to_string(i) + ".png"));
    return screens;
}

// The program on its window on a server as large as the window, which covers the server's screen
// from its top-left corner; what it shows is read from the server's own screen.
class RealWindow {
  public:
    explicit RealWindow(const WindowPlacement& place)
        : place_(place), x_(folder_.path().string(), place.width, place.height) {
        if (x_.display().empty())
            return;
        // The graphics libraries keep some memory of their own past their unloading, which the
        // leak checker would blame on the program; the headless runs check its own memory.
        zt_ = test::startShellCommand(
            "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + x_.display() +
                " ASAN_OPTIONS=detect_leaks=0 " + ZT_BIN_DIR +
                "/zt --scale=" + std::to_string(place.scale) + " >stdout.txt 2>&1",
            folder_.path().string());
        // Without a window manager the server puts the window where it is asked, at once.
        const std::string resize = place.resized() ? " windowmove --sync 0 0 windowsize --sync " +
                                                         std::to_string(place.width) + " " +
                                                         std::to_string(place.height)
                                                   : "";
        started_ = zt_ > 0 && xdotool("search --sync --onlyvisible --name Zenotrak" + resize);
    }
    ~RealWindow() {
        if (zt_ > 0) {
            EXPECT_EQ(test::endChild(zt_, SIGTERM, std::chrono::seconds(30)), 0)
                << folder_.read("stdout.txt");
        }
    }
    RealWindow(const RealWindow&) = delete;
    RealWindow& operator=(const RealWindow&) = delete;

    const std::string& problem() const { return x_.problem(); }
    bool started() const { return started_; }

    // The gesture made with the real pointer at the centres of its pixels in the window.
    bool make(const Gesture& g) {
        const std::string at = "mousemove --sync " + windowPoint(g.fromX, g.fromY);
        if (!g.drag())
            return xdotool(at + " click 1");
        return xdotool(at + " mousedown 1 sleep " + std::to_string(HOLD_MS / 1000.0) +
                       " mousemove --sync " + windowPoint(g.toX, g.toY) + " sleep 0.2 mouseup 1");
    }

    // Looks at the window until its picture is `expected`, for a generous while however slow the
    // machine; answers the pixels that still differ then (-1: never a picture to compare).
    long differencesFrom(const test::ScreenshotImage& expected) const {
        long differing = -1;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            if (const auto shown = picture()) {
                differing = 0;
                for (std::size_t i = 0; i < shown->rgb.size(); ++i)
                    differing += shown->rgb[i] != expected.rgb[i];
                if (differing == 0)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return differing;
    }

  private:
    std::string windowPoint(int x, int y) const {
        return std::to_string(place_.left() + x * place_.scale + place_.scale / 2) + " " +
               std::to_string(place_.top() + y * place_.scale + place_.scale / 2);
    }

    // The screen as the window shows it: one pixel of each scale x scale square.
    std::optional<test::ScreenshotImage> picture() const {
        const auto shown = x_.screen();
        if (!shown || shown->width != place_.width || shown->height != place_.height)
            return std::nullopt;
        test::ScreenshotImage out;
        out.width = SCREEN_WIDTH;
        out.height = SCREEN_HEIGHT;
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                out.rgb.push_back(
                    shown->at(place_.left() + x * place_.scale, place_.top() + y * place_.scale));
        return out;
    }

    bool xdotool(const std::string& arguments) const {
        const std::string command =
            "DISPLAY=" + x_.display() + " timeout 60 xdotool " + arguments + " >/dev/null";
        return std::system(command.c_str()) == 0;
    }

    test::TempFolder folder_;
    WindowPlacement place_;
    test::XvfbServer x_;
    pid_t zt_ = -1;
    bool started_ = false;
};

class SdlPointer : public testing::TestWithParam<WindowPlacement> {};

TEST_P(SdlPointer, GesturesLandWhereThePictureShowsTheScreen) {
    const auto expected = headlessScreens();
    for (const auto& screen : expected)
        ASSERT_TRUE(screen) << "a headless screenshot is missing";
    RealWindow window(GetParam());
    ASSERT_TRUE(window.problem().empty()) << window.problem();
    ASSERT_TRUE(window.started()) << "no window, or it could not be resized";
    ASSERT_EQ(window.differencesFrom(*expected[0]), 0) << "the window never showed the screen";
    for (std::size_t i = 0; i < std::size(GESTURES); ++i) {
        ASSERT_TRUE(window.make(GESTURES[i])) << GESTURES[i].what << ": xdotool failed";
        EXPECT_EQ(window.differencesFrom(*expected[i + 1]), 0) << GESTURES[i].what;
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, SdlPointer, testing::ValuesIn(PLACEMENTS),
                         [](const testing::TestParamInfo<WindowPlacement>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace zt
