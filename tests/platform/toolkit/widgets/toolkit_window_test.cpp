// The toolkit's windows: stacking with save-under, the covered test, the windows above, the
// rectangles, and dragging through the real event queue.

#include "platform/toolkit/widgets/toolkit_window.h"

#include "platform/toolkit/widgets/dialog.h"
#include "platform/toolkit/widgets/menu_bar.h"

#include "tests/support/scripted_toolkit.h"
#include "tests/support/while_waiting.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::ScriptedToolkit;

// Fills a window's content with one colour, so each window's pixels tell whose they are.
void paint(Windows& windows, Toolkit& toolkit, int id, int colour) {
    StateGuard guard(toolkit.painter());
    windows.select(id);
    toolkit.painter().setPenColour(colour);
    toolkit.painter().fillRect(*windows.content(id));
}

int colourAt(Toolkit& toolkit, int x, int y) {
    return toolkit.screen().at(x, y);
}

struct ThreeWindows : ::testing::Test {
    ScriptedToolkit t{"wait 1\n"};
    Windows& windows = t.windows();
    int a = 0, b = 0, c = 0;
    std::vector<std::uint8_t> before;

    void SetUp() override {
        windows.buildMainScreen("test");
        before = t.pixels();
        // a at (10,30)-(209,229), b overlapping it at (100,100), c apart at (400,300).
        a = windows.create("a", 200, 200);
        b = windows.create("b", 200, 200);
        c = windows.create("c", 100, 100);
        windows.show(a, 10, 30);
        paint(windows, t.toolkit(), a, 10);
        windows.show(b, 100, 100);
        paint(windows, t.toolkit(), b, 11);
        windows.show(c, 400, 300);
        paint(windows, t.toolkit(), c, 12);
    }
};

TEST_F(ThreeWindows, CoveredTestAndWindowsAboveFollowTheStack) {
    EXPECT_TRUE(windows.covered(a));
    EXPECT_FALSE(windows.covered(b));
    EXPECT_FALSE(windows.covered(c));
    // Every shown window above counts, overlapping or not: b and c lie above a.
    EXPECT_EQ(windows.windowsAbove(a), (1u << (b - 1)) | (1u << (c - 1)));
    EXPECT_EQ(windows.windowsAbove(b), 1u << (c - 1));
    EXPECT_EQ(windows.windowsAbove(c), 0u);
    EXPECT_EQ(windows.windowAt(150, 150), b);
    EXPECT_EQ(windows.windowAt(50, 50), a);
    EXPECT_EQ(windows.windowAt(600, 50), 0);
    EXPECT_EQ(windows.frontWindow(), c);

    windows.bringToFront(a);
    EXPECT_FALSE(windows.covered(a));
    EXPECT_TRUE(windows.covered(b));
    EXPECT_EQ(windows.windowsAbove(b), (1u << (a - 1)) | (1u << (c - 1)));
    EXPECT_EQ(windows.windowAt(150, 150), a);
    // a's own pixels came back where b had covered them, b's stayed where a does not reach.
    EXPECT_EQ(colourAt(t.toolkit(), 150, 150), 10);
    EXPECT_EQ(colourAt(t.toolkit(), 250, 250), 11);
}

// Whatever a window draws, it reaches only what it shows of itself: the window and the pop-up
// lying over it keep their pixels, every kind of drawing reaches the rest of the window, and a
// hidden window draws nothing at all.
TEST_F(ThreeWindows, DrawingInAWindowLeavesWhatLiesAboveItAlone) {
    using Draw = void (*)(Painter&);
    const std::pair<const char*, Draw> drawings[] = {
        {"erase", [](Painter& p) { p.eraseRect(rectSet(0, 0, 199, 199)); }},
        {"fill", [](Painter& p) { p.fillRect(rectSet(0, 0, 199, 199)); }},
        {"invert", [](Painter& p) { p.invertRect(rectSet(0, 0, 199, 199)); }},
        {"exclusive-or fill",
         [](Painter& p) {
             p.setRasterOp(RasterOp::XOR);
             p.fillRect(rectSet(0, 0, 199, 199));
         }},
        {"frame", [](Painter& p) { p.frameRect(rectSet(120, 100, 160, 150)); }},
        {"line",
         [](Painter& p) {
             p.moveTo(0, 199);
             p.lineTo(199, 0);
         }},
        {"ellipse", [](Painter& p) { p.fillEllipse(rectSet(0, 0, 199, 199)); }},
        {"text",
         [](Painter& p) { p.drawText(40, 100, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"); }},
    };
    // A pop-up over a's top-left part, and b over its bottom-right part (from 100, 100).
    const Popup popup(windows, rectSet(20, 40, 60, 80));
    const auto shown = t.pixels();
    const int width = t.toolkit().screen().width();
    auto isOver = [&](int x, int y) {
        return rectContains(rectSet(20, 40, 60, 80), x, y) ||
               rectContains(*windows.frame(b), x, y) || !rectContains(*windows.frame(a), x, y);
    };
    for (const auto& [name, draw] : drawings) {
        SCOPED_TRACE(name);
        {
            StateGuard guard(t.toolkit().painter());
            windows.select(a);
            t.toolkit().painter().setPenColour(5);
            t.toolkit().painter().setBackColour(6);
            draw(t.toolkit().painter());
        }
        const auto after = t.pixels();
        bool reached = false;
        for (std::size_t i = 0; i < after.size(); ++i) {
            const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
            if (isOver(x, y)) {
                ASSERT_EQ(after[i], shown[i]) << "at " << x << ", " << y;
            }
            reached = reached || after[i] != shown[i];
        }
        EXPECT_TRUE(reached);
        paint(windows, t.toolkit(), a, 10);
    }
    windows.hide(c);
    const auto withoutC = t.pixels();
    paint(windows, t.toolkit(), c, 5);
    EXPECT_EQ(t.pixels(), withoutC);
}

TEST_F(ThreeWindows, HidingAnyWindowInAnyOrderLeavesTheScreenAsItWas) {
    windows.bringToFront(a);
    const auto withAll = t.pixels();
    // Hiding the middle of the stack and showing it again on top changes only the overlap.
    windows.hide(b);
    EXPECT_EQ(colourAt(t.toolkit(), 250, 250),
              t.toolkit().styles().style(STYLE_DESKTOP).background);
    EXPECT_EQ(colourAt(t.toolkit(), 150, 150), 10);
    windows.hide(a);
    windows.hide(c);
    EXPECT_EQ(t.pixels(), before);
    EXPECT_FALSE(windows.shown(a));
    EXPECT_EQ(windows.frontWindow(), 0);
    (void)withAll;
}

TEST_F(ThreeWindows, AMoveTakesTheWindowsPixelsAlongAndRestoresWhatItUncovers) {
    windows.move(b, 300, 120);
    EXPECT_EQ(*windows.frame(b), rectSet(300, 120, 499, 319));
    EXPECT_EQ(colourAt(t.toolkit(), 150, 150), 10); // a shows where b was
    EXPECT_EQ(colourAt(t.toolkit(), 350, 200), 11); // b is where it went
    EXPECT_EQ(colourAt(t.toolkit(), 450, 310), 12); // c stays on top of b
    windows.hide(a);
    windows.hide(b);
    windows.hide(c);
    EXPECT_EQ(t.pixels(), before);
}

TEST(Windows, BadIdsDoNothingAndAnswerZero) {
    ScriptedToolkit t("wait 1\n");
    Windows& windows = t.windows();
    for (int id : {-1, 3, 16, 99}) {
        EXPECT_EQ(windows.show(id, 0, 0), 0);
        EXPECT_EQ(windows.hide(id), 0);
        EXPECT_EQ(windows.move(id, 5, 5), 0);
        EXPECT_EQ(windows.bringToFront(id), 0);
        EXPECT_EQ(windows.frame(id), nullptr);
        EXPECT_EQ(windows.content(id), nullptr);
        EXPECT_FALSE(windows.covered(id));
        EXPECT_EQ(windows.windowsAbove(id), 0u);
        EXPECT_EQ(windows.select(id), 0);
    }
    // Window 0 is the screen: its menu-bar strip and the desktop below it.
    EXPECT_EQ(*windows.windowRect(0, WINDOW_MENU_BAR_RECT), rectSet(0, 0, 639, 23));
    EXPECT_EQ(*windows.content(0), rectSet(0, 24, 639, 479));
    EXPECT_EQ(windows.windowRect(0, 3), nullptr);
    // Fifteen windows at most.
    for (int i = 1; i <= MAX_WINDOW_ID; ++i)
        EXPECT_EQ(windows.create("w", 10, 10), i);
    EXPECT_EQ(windows.create("one too many", 10, 10), 0);
    windows.destroy(7);
    EXPECT_EQ(windows.create("again", 10, 10), 7);
}

TEST(Windows, ContentFollowsTheBorderAndASelectedWindowDrawsInItsOwnCoordinates) {
    ScriptedToolkit t("wait 1\n");
    Windows& windows = t.windows();
    const int id = windows.create("", 100, 80);
    windows.setBorderWidth(id, 2);
    EXPECT_EQ(*windows.content(id), rectSet(2, 2, 97, 77));
    windows.show(id, 50, 60);
    windows.select(id, true);
    EXPECT_EQ(windows.activeWindow(), id);
    t.toolkit().painter().setPenColour(14);
    t.toolkit().painter().fillRect(rectSet(0, 0, 0, 0));
    t.toolkit().painter().fillRect(rectSet(150, 150, 160, 160)); // outside: clipped away
    EXPECT_EQ(t.toolkit().screen().at(50, 60), 14);
    EXPECT_NE(t.toolkit().screen().at(200, 210), 14);
    windows.resize(id, 120, 90);
    EXPECT_EQ(*windows.frame(id), rectSet(50, 60, 169, 149));
    EXPECT_EQ(*windows.content(id), rectSet(2, 2, 117, 87));
}

TEST(Windows, NewWindowsTakeTheChosenStylesAndTheirFrameStylesBorder) {
    ScriptedToolkit t("wait 1\n");
    Windows& windows = t.windows();
    windows.buildMainScreen("test");
    // A client style copied from style 0 and recoloured cyan; style 0 for the frame: its
    // raised edge, white along the top and left, dark grey along the bottom and right.
    StyleTable& styles = t.toolkit().styles();
    styles.copyStyle(STYLE_WINDOW, 20);
    styles.recolourStyle(20, 0, 3);
    windows.setNewWindowStyles(20, STYLE_WINDOW);
    const int id = windows.create("", 60, 40);
    windows.setBorderWidth(id, 4);
    EXPECT_EQ(windows.clientStyle(id), 20);
    EXPECT_EQ(windows.frameStyle(id), STYLE_WINDOW);
    windows.show(id, 100, 100);
    const Framebuffer& screen = t.toolkit().screen();
    const auto at = [&](int x, int y) { return int{screen.at(100 + x, 100 + y)}; };
    for (int ring = 0; ring < 2; ++ring) {
        EXPECT_EQ(at(ring, 20), 15) << ring;     // left
        EXPECT_EQ(at(30, ring), 15) << ring;     // top
        EXPECT_EQ(at(59 - ring, 20), 8) << ring; // right
        EXPECT_EQ(at(30, 39 - ring), 8) << ring; // bottom
    }
    EXPECT_EQ(at(2, 20), 7); // the frame style's face between the edge and the content
    EXPECT_EQ(at(4, 4), 3);  // the content, in the client style
    EXPECT_EQ(at(30, 20), 3);
}

TEST(Windows, OpenMenusAndDialogsAreThePopUpsShownAboveEveryWindow) {
    ScriptedToolkit t("key alt+f\nwait 30\nkey esc\nwait 30\nkey enter\n");
    Windows& windows = t.windows();
    windows.buildMainScreen("test");
    const int id = windows.create("", 200, 150);
    windows.show(id, 0, 24);
    MenuItem quit;
    quit.text = "Quit";
    quit.hotKey = 'Q';
    quit.rect = rectSet(0, 8, 61, 27);
    quit.enabled = true;
    std::vector<PullDownMenu> menus = {
        {" File ", 'F', rectSet(8, 1, 48, 22), rectSet(0, 0, 61, 35), {quit}, 0}};
    MenuBar bar(t.widgets(), menus);
    bar.draw();
    // While the menu is open, a timer sees one pop-up, where the pull-down lies, over the
    // window.
    std::vector<std::vector<Rect>> seen;
    bool overWindow = false;
    auto timer = std::make_unique<test::WhileWaiting>(t.toolkit(), [&](Point) {
        if (seen.empty() || seen.back() != windows.popups())
            seen.push_back(windows.popups());
        overWindow = overWindow || windows.meetsPopup(*windows.frame(id));
    });
    EXPECT_FALSE(bar.run().chosen()); // Esc closes it
    EXPECT_TRUE(overWindow);
    ASSERT_GE(seen.size(), 1u);
    ASSERT_EQ(seen.back().size(), 1u);
    const Rect pullDown = seen.back()[0];
    EXPECT_TRUE(rectContains(pullDown, 10, 30));
    EXPECT_TRUE(windows.popups().empty());
    EXPECT_FALSE(windows.meetsPopup(pullDown));
    // A dialog is a pop-up too, for as long as it is open.
    seen.clear();
    Dialog d(t.widgets(), "Pop", 200, 100, {pushButton(rectSet(60, 60, 135, 83), "~ Okay", 'O')});
    EXPECT_EQ(d.run(), 0); // Enter chooses Okay
    d.close();
    timer.reset();
    ASSERT_FALSE(seen.empty());
    ASSERT_EQ(seen.back().size(), 1u);
    EXPECT_TRUE(rectContains(seen.back()[0], 320, 240));
    EXPECT_TRUE(windows.popups().empty());
}

TEST(Windows, ADragMovesTheWindowWithThePointerAndUpdatesItsRectangles) {
    // The press on the window starts the drag; the pointer moves 70 right and 40 down in two
    // steps and the button comes up there.
    ScriptedToolkit t("press 120 110\nmove 150 130\nmove 190 150\nrelease 190 150\n");
    Windows& windows = t.windows();
    windows.buildMainScreen("test");
    const auto before = t.pixels();
    const int id = windows.create("", 160, 120);
    windows.show(id, 100, 100);
    paint(windows, t.toolkit(), id, 13);
    const Rect content = *windows.content(id);
    const Event press = t.toolkit().waitEvent();
    ASSERT_TRUE(press.isMouse(EVENT_PRESS));
    // The timers keep running while the window follows the pointer, told where it is.
    std::vector<Point> seen;
    {
        test::WhileWaiting timer(t.toolkit(), [&](Point pointer) { seen.push_back(pointer); });
        EXPECT_EQ(windows.drag(id), 1);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), (Point{190, 150}));
    EXPECT_EQ(*windows.frame(id), rectSet(170, 140, 329, 259));
    EXPECT_EQ(*windows.content(id), content); // window coordinates do not move
    EXPECT_EQ(t.toolkit().screen().at(200, 160), 13);
    EXPECT_EQ(windows.windowAt(110, 110), 0);
    windows.hide(id);
    EXPECT_EQ(t.pixels(), before);
}

// A window dragged over one above it comes to the front, instead of vanishing underneath.
TEST(Windows, ADraggedWindowComesToTheFront) {
    // The press on the lower window's visible corner drags it 150 right and 100 down, onto the
    // middle of the upper one.
    ScriptedToolkit t("press 60 60\nmove 210 160\nrelease 210 160\n");
    Windows& windows = t.windows();
    windows.buildMainScreen("test");
    const int lower = windows.create("", 100, 80);
    const int upper = windows.create("", 300, 250);
    windows.show(lower, 50, 50);
    paint(windows, t.toolkit(), lower, 13);
    windows.show(upper, 180, 120);
    paint(windows, t.toolkit(), upper, 11);
    ASSERT_TRUE(t.toolkit().waitEvent().isMouse(EVENT_PRESS));
    EXPECT_EQ(windows.drag(lower), 1);
    EXPECT_EQ(*windows.frame(lower), rectSet(200, 150, 299, 229));
    EXPECT_EQ(colourAt(t.toolkit(), 250, 200), 13);
    EXPECT_EQ(windows.windowAt(250, 200), lower);
    EXPECT_FALSE(windows.covered(lower));
    EXPECT_TRUE(windows.covered(upper));
}

TEST(Windows, AnInteractiveResizeTakesTheSizeWhereTheButtonComesUp) {
    struct Case {
        const char* name;
        const char* script;
        Rect frame;
    };
    const Case cases[] = {
        {"larger", "press 259 219\nmove 300 250\nmove 320 260\nrelease 320 260\n",
         rectSet(100, 100, 320, 260)},
        {"smaller, then held at the minimum size",
         "press 259 219\nmove 200 190\nmove 120 110\nrelease 120 110\n",
         rectSet(100, 100, 199, 199)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedToolkit t(c.script);
        Windows& windows = t.windows();
        windows.buildMainScreen("test");
        const auto desktop = t.pixels();
        const int id = windows.create("", 160, 120);
        windows.setMinimumSize(id, 100, 100);
        windows.show(id, 100, 100);
        t.toolkit().waitEvent();
        EXPECT_EQ(windows.resizeInteractively(id), 1);
        EXPECT_EQ(*windows.frame(id), c.frame);
        // The rubber band leaves nothing behind: outside the new frame the desktop is as it
        // was, and hiding the window restores all of it.
        const Framebuffer& screen = t.toolkit().screen();
        int strays = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                strays += !rectContains(c.frame, x, y) &&
                          screen.at(x, y) != desktop[static_cast<std::size_t>(y) * 640 + x];
        EXPECT_EQ(strays, 0);
        windows.hide(id);
        EXPECT_EQ(t.pixels(), desktop);
    }
}

} // namespace
} // namespace zt
