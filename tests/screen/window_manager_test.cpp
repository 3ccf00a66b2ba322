// The window layer on the real toolkit, headless: covered parts, the clear test, text cuts,
// labels, the fatal limits and the orderly end they take.

#include "screen/window_manager.h"

#include "app/error_file.h"
#include "app/shut_down.h"
#include "link/packet_dispatch.h"
#include "platform/toolkit/widgets/menu_bar.h"
#include "platform/toolkit/widgets/toolkit_window.h"
#include "screen/data_window.h"
#include "screen/window_specs.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_toolkit.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zt {
namespace {

struct FatalEnd {
    std::string message;
};

class WindowManagerTest : public ::testing::Test {
  protected:
    test::ScriptedToolkit kit{""};
    ColourPreferences colours;
    WindowManager windows{kit.widgets(), colours,
                          [](const std::string& message) { throw FatalEnd{message}; }};
    PacketDispatch dispatch;
    MenuItem item;

    void SetUp() override { windows.recordScreenSize(); }

    // A data window of the given spec, opened as its View item would open it.
    std::unique_ptr<DataWindow> opened(WindowSpec spec, std::vector<LabelEntry> labels = {}) {
        auto window = std::make_unique<DataWindow>(windows, dispatch, std::move(spec),
                                                   std::move(labels), ValuesOnOpen::ALWAYS);
        EXPECT_EQ(window->open(item), 1);
        return window;
    }
};

TEST_F(WindowManagerTest, OpeningPlacesTheWindowAndDisablesItsItem) {
    item.enabled = true;
    auto status = opened(statusWindowSpec());
    WindowRecord& win = *status->record();
    EXPECT_FALSE(item.enabled);
    EXPECT_TRUE(win.open && win.drawn);
    EXPECT_EQ(win.titleText, " Status ");
    EXPECT_EQ(win.frame, rectSet(468, 382, 639, 479));
    EXPECT_EQ(win.titleBar, rectSet(2, 2, 169, 17));
    EXPECT_EQ(win.content.top, 22);
    EXPECT_EQ(win.closeBox, rectSet(5, 4, 14, 13));
    EXPECT_EQ(win.cols, 28);
    EXPECT_EQ(windows.windowFind("Status"), &win);
    EXPECT_EQ(windows.windowFind("Plot"), nullptr);

    status->close();
    EXPECT_TRUE(item.enabled);
    EXPECT_FALSE(kit.windows().shown(win.id));
    EXPECT_EQ(status->open(item), 1);
    EXPECT_EQ(win.frame, rectSet(468, 382, 639, 479));
}

// Two windows overlapping: the lower one's covered part is the intersection in its own
// coordinates, and text there is not drawn until it is clear again.
TEST_F(WindowManagerTest, TextIsNotDrawnUnderAnotherWindowOrAPopUp) {
    auto lower = opened(windowSpec("Lower", 6, 30, PLACE_LEFT, 0.0, PLACE_TOP, 0.0));
    auto upper = opened(windowSpec("Upper", 4, 20, PLACE_LEFT, 0.2, PLACE_TOP, 0.1));
    WindowRecord& low = *lower->record();
    WindowRecord& up = *upper->record();
    ASSERT_EQ(low.coveredCount, 1);
    Rect common;
    ASSERT_TRUE(rectIntersect(low.frame, up.frame, common));
    rectOffset(common, -low.x, -low.y);
    EXPECT_EQ(low.covered[0], common);
    EXPECT_EQ(up.coveredCount, 0);

    windows.contextPush(low);
    // Row 1 at column 0 lies left of the upper window (it starts 128 pixels in); the end of
    // row 6 lies under it.
    EXPECT_TRUE(windows.windowDrawText(low, 1, 0, "left", TextFace::FIXED));
    EXPECT_FALSE(windows.windowDrawText(low, 6, 25, "xx", TextFace::FIXED));
    {
        Popup menu(kit.windows(), rectSet(0, 24, 60, 60));
        EXPECT_FALSE(windows.windowDrawText(low, 1, 0, "left", TextFace::FIXED));
    }
    EXPECT_TRUE(windows.windowDrawText(low, 1, 0, "left", TextFace::FIXED));
    windows.contextPop();

    // Raised, the lower window is covered by nothing.
    kit.windows().bringToFront(low.id);
    windows.windowsComputeCovered();
    EXPECT_EQ(low.coveredCount, 0);
    EXPECT_EQ(up.coveredCount, 1);
}

// A frame drawn again (after a zoom, a plot redraw) keeps off the windows lying over it.
TEST_F(WindowManagerTest, AFrameRedrawnUnderAnotherWindowLeavesThatWindowAlone) {
    auto lower = opened(windowSpec("Lower", 6, 30, PLACE_LEFT, 0.0, PLACE_TOP, 0.0));
    auto upper = opened(windowSpec("Upper", 4, 20, PLACE_LEFT, 0.2, PLACE_TOP, 0.0));
    WindowRecord& low = *lower->record();
    const WindowRecord& up = *upper->record();
    ASSERT_EQ(low.coveredCount, 1);
    // The upper window hides the right part of the lower one's title bar.
    ASSERT_LT(up.frame.left, low.frame.right);
    const auto before = kit.pixels();
    low.titleColour = 14; // the frame drawn again in another colour, to see where it goes
    windows.windowDrawFrame(low);
    const Framebuffer& screen = kit.toolkit().screen();
    for (int y = up.frame.top; y <= up.frame.bottom; ++y)
        for (int x = up.frame.left; x <= up.frame.right; ++x)
            ASSERT_EQ(screen.at(x, y), before[y * screen.width() + x]) << x << "," << y;
    // Left of the upper window the title bar shows the new colour.
    EXPECT_EQ(screen.at(low.x + low.titleBar.left + 1, low.y + low.titleBar.bottom - 1), 14);
    EXPECT_EQ(kit.toolkit().painter().savedPixelCount(), 0); // every saved part given back
    EXPECT_EQ(windows.contexts().depth(), 0);
}

TEST_F(WindowManagerTest, TextCutsAndTheCellRectangle) {
    auto status = opened(statusWindowSpec());
    WindowRecord& win = *status->record();
    windows.contextPush(win);
    // 28 columns, column 12: 14 characters of room; each cell 6 pixels, each line 13.5.
    auto whole = windows.windowDrawText(win, 2, 12, "ABCDEFGHIJKLMN", TextFace::FIXED);
    ASSERT_TRUE(whole);
    EXPECT_EQ(*whole, rectSet(2 + 72, 22 + 13, 2 + 72 + 84, 22 + 13 + 13));
    auto cut = windows.windowDrawText(win, 2, 12, "ABCDEFGHIJKLMNOP", TextFace::FIXED);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->right, whole->right);
    auto px = windows.windowDrawTextPx(win, 150, 40, "abcdef", TextFace::FIXED);
    ASSERT_TRUE(px);
    EXPECT_EQ(px->right, 150 + 4 * 6); // three characters fit in 172 - 150, then the '*'
    windows.contextPop();
}

TEST_F(WindowManagerTest, LabelsAndTheSeparatorUnderThem) {
    const std::vector<LabelEntry> labels = {{1, 3, "SV:"}, {0, 0, ""}, {2, 3, "SS:"}, {-1, 0, ""}};
    auto channel = opened(channelWindowSpec(), labels);
    WindowRecord& win = *channel->record();
    Painter& painter = kit.widgets().painter();
    windows.contextPush(win);
    // The separator lies at the bottom of the first label's cell: dark grey, white below.
    const int y = 22 + 13;
    EXPECT_EQ(painter.pixel(win.content.left + 1, y), 8);
    EXPECT_EQ(painter.pixel(win.content.right, y + 1), 15);
    windows.contextPop();
}

TEST_F(WindowManagerTest, TheZoomBoxFillsTheDesktopAndComesBackToTheLastPlace) {
    test::RecordingWindow status;
    WindowRecord& win = windows.windowCreate(statusWindowSpec(), status);
    win.hasZoomBox = true;
    win.zoomBox = rectSet(win.titleBar.right - 17, win.titleBar.top + 2, win.titleBar.right - 1,
                          win.titleBar.top + 11);
    windows.windowToggleZoom(win);
    EXPECT_TRUE(win.zoomed);
    EXPECT_EQ(win.frame, kit.windows().desktop());
    EXPECT_EQ(win.cols, 640 / 6);
    EXPECT_EQ(win.content.top, 22);
    EXPECT_EQ(win.titleBar.right, 640 - 3);
    EXPECT_EQ(status.frames, 1);
    windows.windowToggleZoom(win);
    EXPECT_FALSE(win.zoomed);
    EXPECT_EQ(win.frame, rectSet(468, 382, 639, 479));
    EXPECT_EQ(win.cols, 28);
    EXPECT_EQ(status.frames, 2);
}

// Waits for the next press and gives it to the window layer, as the main loop does.
void dispatchPress(test::ScriptedToolkit& kit, WindowManager& windows) {
    for (;;) {
        const Event e = kit.toolkit().waitEvent();
        if (e.isMouse(EVENT_PRESS)) {
            windows.windowClickDispatch();
            return;
        }
    }
}

// A data window that keeps the presses given to it.
struct ClickedWindow final : DataWindow {
    using DataWindow::DataWindow;
    void click(Point pointer) override { clicks.push_back(pointer); }
    std::vector<Point> clicks;
};

// Presses through the real event queue: a press on a covered window raises it; a press in
// the content goes to the window's click; a zoomed window's title bar does not drag.
class ClickDispatchTest : public ::testing::Test {
  protected:
    test::ScriptedToolkit kit{"press 100 100\nrelease 100 100\n"
                              "press 150 60\nrelease 150 60\n"
                              "press 300 30\nwait 400\nmove 200 200\nrelease 200 200\n"};
    ColourPreferences colours;
    WindowManager windows{kit.widgets(), colours, [](const std::string&) {}};
    PacketDispatch dispatch;
    MenuItem item;

    void dispatchNextPress() { dispatchPress(kit, windows); }
};

TEST_F(ClickDispatchTest, RaiseClickAndNoDragWhenZoomed) {
    windows.recordScreenSize();
    ClickedWindow lower(windows, dispatch,
                        windowSpec("Lower", 6, 30, PLACE_LEFT, 0.0, PLACE_TOP, 0.0), {},
                        ValuesOnOpen::ALWAYS);
    DataWindow upper(windows, dispatch, windowSpec("Upper", 4, 20, PLACE_LEFT, 0.2, PLACE_TOP, 0.1),
                     {}, ValuesOnOpen::ALWAYS);
    lower.open(item);
    upper.open(item);
    const std::vector<Point>& clicks = lower.clicks;
    WindowRecord& low = *lower.record();
    ASSERT_TRUE(kit.windows().covered(low.id));

    dispatchNextPress(); // (100, 100): the lower window's content
    EXPECT_FALSE(kit.windows().covered(low.id));
    EXPECT_EQ(kit.windows().frontWindow(), low.id);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (Point{100, 100}));

    dispatchNextPress(); // (150, 60): the content again, raised already
    EXPECT_EQ(clicks.size(), 2u);

    low.hasZoomBox = true;
    low.zoomBox = rectSet(low.titleBar.right - 17, low.titleBar.top + 2, low.titleBar.right - 1,
                          low.titleBar.top + 11);
    windows.windowToggleZoom(low);
    const Rect zoomed = low.frame;
    dispatchNextPress(); // (300, 30): the title bar, held and moved
    EXPECT_EQ(low.frame, zoomed);
    EXPECT_EQ(clicks.size(), 2u);
}

// The window layer works a window through its object: a press in the content raises the
// window, which redraws the part that lay under the other, and goes to its click; the release
// goes to the window that took the press, wherever the pointer is by then; the zoom box frames
// the window anew and the close box closes it.
TEST(ProgramWindowCalls, TheWindowLayerCallsTheWindowsObject) {
    test::ScriptedToolkit kit{""};
    ColourPreferences colours;
    WindowManager windows{kit.widgets(), colours, [](const std::string&) {}};
    windows.recordScreenSize();
    const auto show = [&](test::RecordingWindow& window, const WindowSpec& spec) -> WindowRecord& {
        WindowRecord& win = windows.windowCreate(spec, window);
        kit.windows().show(win.id, win.x, win.y);
        win.open = win.drawn = true;
        windows.windowDrawFrame(win);
        windows.windowsComputeCovered();
        return win;
    };
    test::RecordingWindow lower;
    test::RecordingWindow upper;
    WindowRecord& low = show(lower, windowSpec("Lower", 6, 30, PLACE_LEFT, 0.0, PLACE_TOP, 0.0));
    show(upper, windowSpec("Upper", 4, 20, PLACE_LEFT, 0.2, PLACE_TOP, 0.1));
    ASSERT_EQ(low.coveredCount, 1);
    const Rect coveredPart = low.covered[0];
    const auto mouse = [&](int type, int x, int y) {
        Event e;
        e.eventClass = EVENT_MOUSE;
        e.type = type;
        e.x = x;
        e.y = y;
        kit.toolkit().events().post(e);
    };
    // Every event to the window layer, as the main loop passes on what is not for the menus.
    const auto dispatchEvents = [&] {
        while (kit.toolkit().pending()) {
            kit.toolkit().waitEvent();
            windows.windowClickDispatch();
        }
    };

    mouse(EVENT_PRESS, 100, 100);
    mouse(EVENT_RELEASE, 400, 300);
    dispatchEvents();
    EXPECT_EQ(lower.clicks, std::vector<Point>({{100, 100}}));
    EXPECT_EQ(lower.redrawn, std::vector<Rect>({coveredPart})) << "raised, it shows all of itself";
    EXPECT_EQ(lower.releases, std::vector<Point>({{400, 300}}));
    EXPECT_TRUE(upper.clicks.empty() && upper.releases.empty());

    low.hasZoomBox = true;
    low.zoomBox = rectSet(low.titleBar.right - 17, low.titleBar.top + 2, low.titleBar.right - 1,
                          low.titleBar.top + 11);
    const Point zoomBox = pointSet(low.x + low.zoomBox.left + 4, low.y + low.zoomBox.top + 4);
    mouse(EVENT_PRESS, zoomBox.x, zoomBox.y);
    mouse(EVENT_RELEASE, zoomBox.x, zoomBox.y);
    dispatchEvents();
    EXPECT_EQ(lower.frames, 1);
    EXPECT_TRUE(lower.releases.size() == 1) << "the zoom box's press was the layer's own";

    const Point closeBox = pointSet(low.x + low.closeBox.left + 4, low.y + low.closeBox.top + 4);
    mouse(EVENT_PRESS, closeBox.x, closeBox.y);
    mouse(EVENT_RELEASE, closeBox.x, closeBox.y);
    dispatchEvents();
    EXPECT_EQ(lower.closes, 1);
    EXPECT_EQ(upper.closes, 0);
    EXPECT_EQ(windows.contexts().depth(), 0);
}

// A window lying under no other, dragged by its title bar onto one shown after it, lies over
// that one when it is dropped: the stack, the covered parts and the clear test all say so.
TEST(TitleBarDrag, TheDroppedWindowLiesOverTheOneItWasDroppedOn) {
    test::ScriptedToolkit kit{"press 100 32\nwait 400\nmove 300 32\nrelease 450 32\n"};
    ColourPreferences colours;
    WindowManager windows{kit.widgets(), colours, [](const std::string&) {}};
    PacketDispatch dispatch;
    MenuItem item;
    windows.recordScreenSize();
    DataWindow left(windows, dispatch, windowSpec("Left", 6, 30, PLACE_LEFT, 0.0, PLACE_TOP, 0.0),
                    {}, ValuesOnOpen::ALWAYS);
    DataWindow right(windows, dispatch,
                     windowSpec("Right", 6, 20, PLACE_RIGHT, 1.0, PLACE_TOP, 0.0), {},
                     ValuesOnOpen::ALWAYS);
    left.open(item);
    right.open(item);
    WindowRecord& dragged = *left.record();
    WindowRecord& other = *right.record();
    ASSERT_FALSE(kit.windows().covered(dragged.id));
    ASSERT_FALSE(rectsMeet(dragged.frame, other.frame));

    dispatchPress(kit, windows);
    EXPECT_EQ(dragged.x, 350);
    Rect overlap;
    ASSERT_TRUE(rectIntersect(dragged.frame, other.frame, overlap));
    EXPECT_EQ(kit.windows().frontWindow(), dragged.id);
    EXPECT_EQ(kit.windows().windowAt(overlap.left, overlap.top), dragged.id);
    EXPECT_EQ(dragged.coveredCount, 0);
    ASSERT_EQ(other.coveredCount, 1);
    rectOffset(overlap, -other.x, -other.y);
    EXPECT_EQ(other.covered[0], overlap);
    EXPECT_FALSE(windows.windowContentClear(other, rectSet(0, 0, 7, 7)));
}

// The fatal limits end the program through the orderly end with their messages and
// status 1, and the end checks ZT.ERR as Quit does.
class FatalEndTest : public ::testing::Test {
  protected:
    test::ScriptedToolkit kit{""};
    test::TempFolder errors;
    ErrorFile errorFile{errors.path().string()};
    ColourPreferences colours;
    std::unique_ptr<ShutDown> shutDown;
    WindowManager windows{kit.widgets(), colours,
                          [this](const std::string& message) { shutDown->shutDown(message); }};

    void SetUp() override {
        ASSERT_TRUE(errorFile.open());
        shutDown = std::make_unique<ShutDown>(kit.widgets(), windows, errorFile);
        windows.recordScreenSize();
    }

    template <typename F> test::ToolkitEnded endOf(F&& run) {
        try {
            run();
        } catch (const test::ToolkitEnded& end) {
            EXPECT_FALSE(std::filesystem::exists(errors.file("ZT.ERR")));
            return end;
        }
        ADD_FAILURE() << "the program did not end";
        return {};
    }
};

TEST_F(FatalEndTest, AnEighthWindow) {
    test::RecordingWindow window;
    auto end = endOf([&] {
        for (int i = 0; i < WINDOW_TABLE_SIZE + 1; ++i)
            windows.windowCreate(windowSpec("W", 2, 10, PLACE_LEFT, 0.1 * i, PLACE_TOP, 0.0),
                                 window);
    });
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.message, "No more memory for windows");
    EXPECT_EQ(windows.windowTable().size(), 7u);
}

TEST_F(FatalEndTest, TheTwentiethContextPushAndAPopWithoutPush) {
    test::RecordingWindow window;
    WindowRecord& win = windows.windowCreate(statusWindowSpec(), window);
    auto end = endOf([&] {
        for (int i = 0; i < 20; ++i)
            windows.contextPush(win);
    });
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.message, "Too many context pushes...");
    EXPECT_EQ(windows.contexts().depth(), 19);
}

TEST_F(FatalEndTest, APopWithoutItsPush) {
    auto end = endOf([&] { windows.contextPop(); });
    EXPECT_EQ(end.message, "Too many context pops...");
}

TEST_F(FatalEndTest, AMathDomainErrorReachedThroughTheCheckedLayer) {
    setMathErrorHook([this](const MathError& e) { shutDown->mathErrorHandler(e); });
    auto end = endOf([] { math::sqrt(-2.0); });
    setMathErrorHook(nullptr);
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.message, "MATH ERROR (domain)\n");
    EXPECT_NE(kit.trace().find("exit 1 \"MATH ERROR (domain)\\n\""), std::string::npos);
}

} // namespace
} // namespace zt
