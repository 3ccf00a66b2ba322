// The plot window on the real toolkit and window layer, headless: opening, reports arriving,
// the buttons, the View menu's commands, a scroll bar, the tools' tracking and Erase.

#include "plot/plot_window.h"

#include "common/geodesy.h"
#include "link/frame.h"
#include "platform/toolkit/drawing/png_writer.h"
#include "platform/toolkit/widgets/menu_bar.h"
#include "tests/support/scripted_toolkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace zt {
namespace {

// Thrown by the fatal-message callbacks handed to the window manager and the plot window, so that
// a fatal end unwinds out of the call that met it. A test that expects one catches it and compares
// the message; elsewhere it escapes and fails the test.
struct FatalEnd {
    std::string message;
};

Event mouseEvent(int type, Point at, int flags = 0) {
    Event e;
    e.eventClass = EVENT_MOUSE;
    e.type = type;
    e.flags = flags;
    e.x = at.x;
    e.y = at.y;
    return e;
}

// The run controls the plot's buttons act on, kept as plain public fields so that a test can read
// what a click did. It starts stopped, in replay mode, with the throttle at 3.
class FakeControls : public PlotControls {
  public:
    bool running() const override { return running_; }
    bool replayMode() const override { return replay_; }
    // A step outside 0 to 9 is refused whole, not clamped: at 9 a step of +1 returns false and
    // leaves 9, while from 3 it gives 4.
    bool stepThrottle(int delta) override {
        if (throttle_ + delta < 0 || throttle_ + delta > 9)
            return false;
        throttle_ += delta;
        return true;
    }
    void go() override { running_ = true; }
    void stop() override { running_ = false; }
    void singleStep() override { ++steps_; }
    void refreshStatus() override { ++statusRefreshes_; }
    // Differs from the fixture's centre of 37.25, -122.5 in both coordinates, so a view moved to
    // the truth can't be mistaken for one left alone.
    GeoPosition truthPosition() const override { return {37.5, -122.25, 30.0}; }
    bool hasTruth() const override { return true; }
    std::uint32_t session() const override { return 1; }

    bool running_ = false;
    bool replay_ = true;
    int throttle_ = 3;
    int steps_ = 0;
    int statusRefreshes_ = 0;
};

// Opens a plot window over a scripted toolkit for each test. The order of the members matters:
// they are built top down and destroyed bottom up, and the window manager takes the kit and the
// colours, while the plot takes the manager, dispatch, settings and controls.
class PlotWindowTest : public ::testing::Test {
  protected:
    test::ScriptedToolkit kit{""};
    ColourPreferences colours;
    WindowManager windows{kit.widgets(), colours,
                          [](const std::string& message) { throw FatalEnd{message}; }};
    PacketDispatch dispatch;
    PlotSettingsOwner settings;
    FakeControls controls;
    PlotWindow plot{windows, dispatch, settings, controls,
                    [](const std::string& message) { throw FatalEnd{message}; }};
    MenuItem item;

    // The settings go in before the window opens, because opening sizes the report store from
    // MaxStore. With no window yet to draw, they are set without a redraw.
    void SetUp() override {
        windows.recordScreenSize();
        PlotSettings s;
        s.LatCenter = 37.25;
        s.LonCenter = -122.5;
        // Widths are metres times DEGREES_PER_METRE, for longitude as well, with no cosine of the
        // latitude. The view is thus 150 m high and 200 m wide.
        s.LatWidth = 150 * DEGREES_PER_METRE;
        s.LonWidth = 200 * DEGREES_PER_METRE;
        // Twice the ordinary widths, so that a Find which applies them can be told from one that
        // only moves the centre.
        s.LatFindWidth = 300 * DEGREES_PER_METRE;
        s.LonFindWidth = 400 * DEGREES_PER_METRE;
        s.MaxStore = 10;
        settings.setPlotSettings(s, Redraw::NO);
        item.enabled = true;
        plot.open(item);
    }

    // A position packet as the link decodes it: radians in, degrees out.
    void sendPosition(double northMetres, double eastMetres) {
        const double lat = 37.25 + northMetres * DEGREES_PER_METRE;
        // A degree of longitude shrinks with the cosine of the latitude, about 0.796 here, so 10 m
        // east takes as many degrees as some 12.6 m north would.
        const double lon = -122.5 + eastMetres * DEGREES_PER_METRE / std::cos(37.25 * DEG_TO_RAD);
        RxFrame frame{};
        const double radians[2] = {lat * DEG_TO_RAD, lon * DEG_TO_RAD};
        // The two doubles start at byte 3, latitude first. Copying bytes avoids writing doubles
        // through a pointer that may not be aligned for them.
        std::memcpy(&frame[3], radians, sizeof radians);
        dispatch.dispatchPacket(17, frame);
    }
    // Button, scroll bar and plot rectangles are relative to the window, while clicks and the
    // pointer use screen coordinates, so the window's origin is added to the rectangle's centre.
    Point screenPointOf(const Rect& r) {
        const WindowRecord& win = *plot.record();
        return pointSet((r.left + r.right) / 2 + win.x, (r.top + r.bottom) / 2 + win.y);
    }
    void clickLatLonButton(int button) {
        // The BUTTON_ constants count from 1 and the button list from 0, hence the subtraction
        // here and wherever a button is looked up.
        plot.click(screenPointOf(plot.latLonButtons().button(button - 1).rect));
    }
    // Whether the window keeps a timer of its own running: while a tool tracks, or the flash of
    // Find is to end. Nothing else here starts one.
    bool timerRuns() { return kit.toolkit().nextTimerDue().has_value(); }
    // The pointer moved to a screen point, and the program waiting a tick there, as it does
    // between events.
    void pointerRestsAt(Point at) {
        kit.toolkit().movePointer(at.x, at.y);
        kit.toolkit().waitTicks(1);
    }
    // Takes a window point, as reports and button rectangles hold them, and returns the colour
    // index on the screen there.
    int screenAt(Point windowPoint) {
        const WindowRecord& win = *plot.record();
        return kit.toolkit().screen().at(windowPoint.x + win.x, windowPoint.y + win.y);
    }
};

TEST_F(PlotWindowTest, OpensWithItsLayoutAndTakesReports) {
    EXPECT_TRUE(plot.isOpen());
    // The menu item that opened the window is disabled for as long as the window is open; closing
    // enables it again.
    EXPECT_FALSE(item.enabled);
    EXPECT_EQ(plot.store().capacity(), 10);
    const Rect& content = plot.record()->content;
    const PlotView& view = plot.view();
    EXPECT_GT(view.plotRect.left, content.left);
    EXPECT_LT(view.plotRect.right, content.right);
    EXPECT_GT(view.altRect.top, view.plotRect.bottom) << "an altitude plot on 480 rows";

    // Twelve reports into a store of ten: the store stays at 10 while the statistics count all 12.
    // The last lies 22 m north and 33 m east, inside the half widths of 75 m and 100 m, so its
    // pixel is in view.
    for (int i = 0; i < 12; ++i)
        sendPosition(i * 2.0, i * 3.0);
    EXPECT_EQ(plot.store().count(), 10);
    EXPECT_EQ(plot.statistics().fixCount, 12u);
    plot.store().forEachReport([&](PositionReport& r, bool newest) {
        if (newest) {
            EXPECT_EQ(screenAt({r.pixelX, r.pixelY}), colours.plotcurrcolor);
        }
    });
    std::string error;
    EXPECT_TRUE(writePng(kit.toolkit().screen(), kit.folder().file("plot.png"), error)) << error;
}

TEST_F(PlotWindowTest, ViewCommandsActAsTheirButtons) {
    plot.viewZoomIn();
    // Each zoom step is a factor of two: 150 m goes to 75 m and back.
    EXPECT_NEAR(settings.getPlotSettings().LatWidth, 75 * DEGREES_PER_METRE, 1e-12);
    plot.viewZoomOut();
    EXPECT_NEAR(settings.getPlotSettings().LatWidth, 150 * DEGREES_PER_METRE, 1e-12);

    sendPosition(40, -20);
    plot.viewFind();
    PlotSettings s = settings.getPlotSettings();
    EXPECT_NEAR(s.LatCenter, 37.25 + 40 * DEGREES_PER_METRE, 1e-12);
    EXPECT_NEAR(s.LatWidth, 300 * DEGREES_PER_METRE, 1e-12) << "the find widths";

    plot.viewTruth();
    s = settings.getPlotSettings();
    // Compared exactly, since the centre is taken over from the controls with no arithmetic. The
    // truth brings its altitude too, which Find's checks above don't cover.
    EXPECT_EQ(s.LatCenter, 37.5);
    EXPECT_EQ(s.AltCenter, 30.0);
    EXPECT_FALSE(plot.latLonButtons().button(BUTTON_FIND - 1).inverted) << "flashed and back";
}

TEST_F(PlotWindowTest, AutoTrackRecentresOnAReportAtTheEdgeKeepingTheWidths) {
    PlotSettings s = settings.getPlotSettings();
    s.AutoTrack = 50;
    settings.setPlotSettings(s, Redraw::YES);
    // 10 m east, against a half width of 100 m.
    sendPosition(0, 10); // near the centre: nothing moves
    EXPECT_EQ(settings.getPlotSettings().LonCenter, s.LonCenter);
    // 500 m east is five half widths away, so the view has to follow.
    sendPosition(0, 500); // far off the view to the east
    s = settings.getPlotSettings();
    EXPECT_GT(s.LonCenter, -122.5);
    // Still 200 m, not the 400 m of the find widths: AutoTrack moves the centre only, unlike the
    // Find command.
    EXPECT_NEAR(s.LonWidth, 200 * DEGREES_PER_METRE, 1e-12);
}

// AutoTrack's re-centre comes from inside the link's pass: it flashes Find without waiting
// there, and a timer ends the flash once its three ticks have passed.
TEST_F(PlotWindowTest, AutoTracksFlashOfFindDoesNotWaitInsideTheReport) {
    PlotSettings s = settings.getPlotSettings();
    s.AutoTrack = 50;
    settings.setPlotSettings(s, Redraw::YES);
    const Rect& find = plot.latLonButtons().button(BUTTON_FIND - 1).rect;
    const Point inside = pointSet(find.left + 2, find.top + 2);
    // The colour before any flash, kept so that both the inversion and its undoing can be checked
    // against it.
    const int normal = screenAt(inside);
    // No timer may be running yet, or the one found after the report could not be put down to the
    // flash.
    EXPECT_FALSE(timerRuns());

    sendPosition(0, 500); // off the view: re-centred
    EXPECT_GT(settings.getPlotSettings().LonCenter, s.LonCenter);
    EXPECT_TRUE(plot.latLonButtons().button(BUTTON_FIND - 1).inverted)
        << "the report came back with the flash still to end";
    // Inverting flips the four bits of a colour index, so 7 would show as 8, and a second
    // inversion restores it.
    EXPECT_EQ(screenAt(inside), normal ^ 15) << "shown inverted through the redraw";
    ASSERT_TRUE(timerRuns());
    kit.toolkit().waitTicks(2); // too early: it stays
    EXPECT_TRUE(plot.latLonButtons().button(BUTTON_FIND - 1).inverted);

    kit.toolkit().waitTicks(1);
    EXPECT_FALSE(plot.latLonButtons().button(BUTTON_FIND - 1).inverted);
    EXPECT_EQ(screenAt(inside), normal);
    EXPECT_FALSE(timerRuns()) << "no tool tracks: nothing more is due";
}

// Clicks go through the window to the fake controls, starting from throttle 3 and stopped. The
// final step count of 1 shows that the click on Step while running was dropped and not kept for
// later.
TEST_F(PlotWindowTest, ThrottleGoAndStopFollowTheirRules) {
    clickLatLonButton(BUTTON_FASTER);
    EXPECT_EQ(controls.throttle_, 4);
    EXPECT_EQ(controls.statusRefreshes_, 1);
    clickLatLonButton(BUTTON_GO);
    EXPECT_TRUE(controls.running_);
    EXPECT_FALSE(plot.latLonButtons().button(BUTTON_GO - 1).enabled);
    clickLatLonButton(BUTTON_STEP); // disabled while running
    EXPECT_EQ(controls.steps_, 0);
    clickLatLonButton(BUTTON_STOP);
    EXPECT_FALSE(controls.running_);
    clickLatLonButton(BUTTON_STEP);
    EXPECT_EQ(controls.steps_, 1);
}

// Choosing a second tool takes over the tracking and the pointer shape but leaves the first tool's
// button inverted. So an inverted button does not prove that its tool is tracking; the timer and
// the pointer shape tell that.
TEST_F(PlotWindowTest, ToolsTrackOneAtATime) {
    clickLatLonButton(BUTTON_READOUT);
    EXPECT_TRUE(timerRuns());
    EXPECT_TRUE(plot.latLonButtons().button(BUTTON_READOUT - 1).inverted) << "latched";
    EXPECT_EQ(kit.toolkit().pointerShape(), POINTER_CROSSHAIR);
    const Rect& r = plot.view().plotRect;
    const Point inside = screenPointOf(r);
    // A copy of the whole screen, since the live one changes as soon as the tool draws.
    const Framebuffer before = kit.toolkit().screen();
    pointerRestsAt(inside); // the readout appears
    EXPECT_NE(kit.toolkit().screen().pixels(), before.pixels());

    clickLatLonButton(BUTTON_DISTANCE);
    EXPECT_EQ(kit.toolkit().pointerShape(), POINTER_CROSS);
    EXPECT_TRUE(plot.latLonButtons().button(BUTTON_READOUT - 1).inverted);
    // A second click on the tool that is tracking switches it off. The readout does not take over
    // again, although its button is still latched.
    clickLatLonButton(BUTTON_DISTANCE);
    EXPECT_FALSE(timerRuns()) << "switching a tool off stops all tracking";
    EXPECT_EQ(kit.toolkit().pointerShape(), POINTER_ARROW);
    const Framebuffer untracked = kit.toolkit().screen();
    // Moved 20 pixels across and 10 down from the earlier rest, so a readout still tracking would
    // have something new to draw.
    pointerRestsAt(pointSet(inside.x + 20, inside.y + 10));
    EXPECT_EQ(kit.toolkit().screen().pixels(), untracked.pixels())
        << "the readout's latched button draws nothing";
}

TEST_F(PlotWindowTest, ScrollBarArrowMovesTheView) {
    const double before = settings.getPlotSettings().LatCenter;
    const PlotLayout& layout = plot.layout();
    // Rebuilt from the layout's rectangle just to find where the arrow lies; the click itself goes
    // to the window's own bar.
    const ScrollBar bar(layout.latitudeBar, layout.verticalBreadth,
                        ScrollBar::Orientation::VERTICAL);
    plot.click(screenPointOf(bar.part(ScrollBarPart::FIRST_ARROW)));
    // The first arrow of the vertical bar moves the centre north by a quarter of the view's
    // height: 0.25 of 150 m is 37.5 m.
    EXPECT_NEAR(settings.getPlotSettings().LatCenter, before + 0.25 * 150 * DEGREES_PER_METRE,
                1e-12);
}

// At the window's first size, its smallest and its largest: the resize box lies over no part of
// any scroll bar, each part answers a click at its centre, and every bar has a free pixel of
// trough on either side of its thumb, where a click pages that way.
TEST_F(PlotWindowTest, EveryScrollBarPagesAtEverySizeAndNothingCoversItsEndBoxes) {
    // The empty entry keeps the size the window opened with. The other two drag the resize box to
    // opposite corners of a 640 by 480 screen, which asks for the smallest and the largest window.
    const std::optional<Point> resizedTo[] = {std::nullopt, Point{0, 0}, Point{639, 479}};
    for (const std::optional<Point>& to : resizedTo) {
        WindowRecord& win = *plot.record();
        if (to) { // the resize box dragged to there
            // The release is queued before the click, so that the drag the click starts finds its
            // end already waiting.
            kit.toolkit().events().post(mouseEvent(EVENT_RELEASE, *to));
            plot.click(screenPointOf(plot.layout().resizeBox));
        }
        SCOPED_TRACE(testing::Message() << "window " << win.width << " x " << win.height);
        const auto onScreen = [&](Point p) { return pointSet(p.x + win.x, p.y + win.y); };
        // Pointers to members let one loop check three axes, each bar naming the centre it moves
        // and the width that measures a page.
        struct Bar {
            PlotScrollBar kind;
            double PlotSettings::*centre;
            // Paging right raises the longitude, but paging down lowers the latitude or altitude,
            // hence 1 for the first bar and -1 for the vertical ones.
            double pageAfterThumb; // the centre's move for a page right or down, in widths
            double PlotSettings::*width;
        };
        const Bar bars[] = {
            {PlotScrollBar::LONGITUDE, &PlotSettings::LonCenter, 1, &PlotSettings::LonWidth},
            {PlotScrollBar::LATITUDE, &PlotSettings::LatCenter, -1, &PlotSettings::LatWidth},
            {PlotScrollBar::ALTITUDE, &PlotSettings::AltCenter, -1, &PlotSettings::AltWidth}};
        for (const Bar& b : bars) {
            SCOPED_TRACE(static_cast<int>(b.kind));
            const ScrollBar& bar = plot.scrollBar(b.kind);
            EXPECT_FALSE(rectsMeet(bar.rect(), plot.layout().resizeBox));
            for (const ScrollBarPart part :
                 {ScrollBarPart::FIRST_ARROW, ScrollBarPart::SECOND_ARROW}) {
                const Rect r = bar.part(part);
                const Point centre = pointSet((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                EXPECT_EQ(hitScrollBar(b.kind, bar, centre), part);
            }
            if (b.kind != PlotScrollBar::ALTITUDE) { // the altitude band has no ends
                for (const ScrollBarPart part :
                     {ScrollBarPart::FIRST_END, ScrollBarPart::SECOND_END}) {
                    const Rect& r = bar.part(part);
                    EXPECT_EQ(bar.hit(pointSet(r.left, r.bottom)), part);
                }
            }

            // The first pixel past the thumb on the side asked for. A rectangle's right and bottom
            // edges belong to it, so a thumb ending at x 120 gives 121.
            const auto beside = [&](bool after) {
                const Rect& t = bar.thumb();
                if (bar.vertical())
                    return pointSet((t.left + t.right) / 2, after ? t.bottom + 1 : t.top - 1);
                return pointSet(after ? t.right + 1 : t.left - 1, (t.top + t.bottom) / 2);
            };
            // The page back follows the page on, so the view ends near where it began and the next
            // bar or size starts from much the same place.
            for (const bool after : {true, false}) {
                const Point p = beside(after);
                // Stops the test here if the point is not trough, since a click on another part
                // would not page and the figures below would mean nothing.
                ASSERT_EQ(hitScrollBar(b.kind, bar, p), ScrollBarPart::TROUGH) << after;
                const PlotSettings before = settings.getPlotSettings();
                plot.click(onScreen(p));
                const PlotSettings paged = settings.getPlotSettings();
                const double moved = (paged.*b.centre - before.*b.centre) / (before.*b.width);
                // The signs cancel when the view moves the right way. A page down of one width
                // moves the latitude by -1, and -1 times -1 times 1 is 1; a page up gives 1 times
                // -1 times -1. Anything over 0.9 of a width passes.
                EXPECT_GT(moved * b.pageAfterThumb * (after ? 1 : -1), 0.9) << after;
            }
        }
    }
}

// Erase empties both the store and the statistics, whereas closing loses the stored reports but
// keeps the statistics. The final fix count of 1 is the report sent after Erase; the one sent
// while closed is not added.
TEST_F(PlotWindowTest, EraseCloseAndReopen) {
    sendPosition(0, 0);
    plot.viewErase();
    EXPECT_EQ(plot.store().count(), 0);
    EXPECT_EQ(plot.statistics().fixCount, 0u);
    sendPosition(0, 0);
    clickLatLonButton(BUTTON_READOUT);
    clickLatLonButton(BUTTON_DISTANCE); // the readout's button stays latched, not tracking
    plot.close();
    EXPECT_TRUE(item.enabled);
    EXPECT_FALSE(timerRuns()) << "closed, the window tracks nothing";
    sendPosition(5, 5); // ignored while closed
    plot.open(item);
    EXPECT_EQ(plot.store().count(), 0);
    EXPECT_EQ(plot.statistics().fixCount, 1u) << "the sums survive closing";
    for (const int button : {BUTTON_READOUT, BUTTON_DISTANCE})
        EXPECT_FALSE(plot.latLonButtons().button(button - 1).inverted) << button;
    clickLatLonButton(BUTTON_READOUT);
    EXPECT_TRUE(timerRuns()) << "one click switches the readout on again";
}

TEST_F(PlotWindowTest, ZoomBoxToolZoomsToABoxDraggedAnyWayAndRefusesAnEmptyOne) {
    // One box dragged from its lower right corner to its upper left, 80 by 60 pixels, and one
    // whose corners share a row, which leaves it no height.
    struct Case {
        const char* what;
        Point anchor, corner; // pixels from the Lat-Lon plot's centre
        bool zooms;
    };
    const Case cases[] = {
        {"dragged up and to the left", {40, 30}, {-40, -30}, true},
        {"flat: no height to zoom to", {-40, 10}, {40, 10}, false},
    };
    const PlotSettings first = settings.getPlotSettings();
    // The trace holds all that has been logged so far, so callers compare the count before and
    // after a step instead of expecting a fixed number.
    const auto beeps = [&] {
        const std::string trace = kit.trace();
        int n = 0;
        for (auto at = trace.find("beep"); at != std::string::npos; at = trace.find("beep", at + 1))
            ++n;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same view, whatever zoom the case before it left behind.
        settings.setPlotSettings(first, Redraw::YES);
        const PlotView& view = plot.view();
        const WindowRecord& win = *plot.record();
        const auto screen = [&](Point d) {
            return pointSet(view.plotCentreX + d.x + win.x, view.plotCentreY + d.y + win.y);
        };
        // The window layer hands the window the press and its release; in between the tool
        // follows the pointer itself.
        const auto press = [&](Point at) {
            kit.toolkit().movePointer(at.x, at.y);
            plot.click(at);
        };
        clickLatLonButton(BUTTON_ZOOM_BOX);
        ASSERT_TRUE(timerRuns());
        // Press, move and release only draw the box. The view changes on a further press inside
        // it, which is why the settings are read again in between.
        press(screen(c.anchor));
        pointerRestsAt(screen(c.corner));
        plot.release(screen(c.corner));

        const PlotSettings before = settings.getPlotSettings();
        const Point middle = pointSet((c.anchor.x + c.corner.x) / 2, (c.anchor.y + c.corner.y) / 2);
        // The expected view comes from the same function, given window coordinates and the
        // settings before the zoom. This checks that the tool applies the box that was dragged,
        // not the arithmetic behind it.
        const ZoomBox box = zoomBoxFor(
            before, view, pointSet(view.plotCentreX + c.anchor.x, view.plotCentreY + c.anchor.y),
            pointSet(view.plotCentreX + c.corner.x, view.plotCentreY + c.corner.y));
        const int beepsBefore = beeps();
        // Midway between the corners: the plot's centre for the first case, and 10 pixels below
        // it, on the flat box's own line, for the second.
        press(screen(middle)); // inside the box
        const PlotSettings after = settings.getPlotSettings();
        if (c.zooms) {
            // As the redraw's clamping writes the view back: the same to a micrometre.
            EXPECT_NEAR(after.LatWidth * METRES_PER_DEGREE, box.latWidth * METRES_PER_DEGREE, 1e-6);
            EXPECT_NEAR(after.LonWidth * METRES_PER_DEGREE, box.lonWidth * METRES_PER_DEGREE, 1e-6);
            EXPECT_NEAR(after.LatCenter, box.latCenter, 1e-12);
            EXPECT_NEAR(after.LonCenter, box.lonCenter, 1e-12);
            EXPECT_FALSE(timerRuns()) << "the tool switches itself off";
            EXPECT_FALSE(plot.latLonButtons().button(BUTTON_ZOOM_BOX - 1).inverted);
        } else {
            EXPECT_EQ(after, before) << "the view stays";
            EXPECT_EQ(beeps(), beepsBefore + 1);
            EXPECT_TRUE(timerRuns()) << "the tool stays on for another box";
            // Switches the tool off by hand, as a refused box leaves it tracking.
            clickLatLonButton(BUTTON_ZOOM_BOX);
        }
    }
}

TEST_F(PlotWindowTest, OpeningWithoutRoomForTheStoreEndsWithItsMessage) {
    // The fixture has already opened the window, and the store is sized only on opening, so it has
    // to close before the new MaxStore can matter.
    plot.close();
    PlotSettings s = settings.getPlotSettings();
    s.MaxStore = 0; // no ring can be had
    settings.setPlotSettings(s, Redraw::NO);
    try {
        plot.open(item);
        // Reached only if opening returned normally; the fatal callback throws and so skips this
        // line.
        ADD_FAILURE() << "opened without a store";
    } catch (const FatalEnd& end) {
        EXPECT_EQ(end.message, "Not enough memory. Reduce MAXSTORE value in ZT.INI.");
    }
}

TEST_F(PlotWindowTest, FindWithShiftHeldKeepsTheWidths) {
    sendPosition(40, -20);
    for (const int flags : {FLAG_LEFT_SHIFT, FLAG_RIGHT_SHIFT, 0}) {
        SCOPED_TRACE(flags);
        PlotSettings s = settings.getPlotSettings();
        // 100 m is neither the opening height nor the find height, so the result shows whether
        // Find kept it or replaced it.
        s.LatWidth = 100 * DEGREES_PER_METRE;
        settings.setPlotSettings(s, Redraw::NO);
        // Find takes no argument for the keys held. Posting a press and removing it again leaves
        // the toolkit with these flags as its latest, as a real click would.
        kit.toolkit().events().post(mouseEvent(EVENT_PRESS, {}, flags));
        kit.toolkit().remove(); // the click that leads to Find
        plot.viewFind();
        s = settings.getPlotSettings();
        EXPECT_NEAR(s.LatCenter, 37.25 + 40 * DEGREES_PER_METRE, 1e-12);
        // Either shift key keeps the 100 m, and no shift gives the find height of 300 m. The
        // centre moves to the report in each case.
        EXPECT_NEAR(s.LatWidth, (flags ? 100 : 300) * DEGREES_PER_METRE, 1e-12);
    }
}

} // namespace
} // namespace zt
