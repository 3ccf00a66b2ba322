// The scrolling list on a real dialog of a headless toolkit, driven by scripts through the
// real event queue: its layout, the selection moves, keys, clicks, press-and-hold scrolling and
// the thumb, judged by the list's fields and by the pixels on the screen.

#include "screen/scroll_list.h"

#include "platform/toolkit/drawing/borders.h"
#include "platform/toolkit/widgets/dialog.h"
#include "tests/support/scripted_toolkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt {
namespace {

using test::ScriptedToolkit;

// The dialog is 373 x 269, centred: its top-left corner is at (133, 105) on the screen.
constexpr int DX = 133, DY = 105;
constexpr int FRAME = 5;
const Rect LIST_AREA = rectSet(20, 107, 153, 254);
const Rect UP = rectSet(158, 110, 182, 131);
const Rect BAR = rectSet(156, 135, 182, 224);
const Rect DOWN = rectSet(158, 229, 182, 252);

std::string at(int x, int y) {
    return std::to_string(x + DX) + " " + std::to_string(y + DY);
}
std::string centreOf(const Rect& r) {
    return at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Everything the list shows after one key.
struct KeyOutcome {
    int answer;
    int selected;
    int top;
    int scrollValue;
    bool operator==(const KeyOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const KeyOutcome& k) {
    return out << "{" << k.answer << ", " << k.selected << ", " << k.top << ", " << k.scrollValue
               << "}";
}

// A dialog holding a list of `count` items, attached and painted; Esc ends its run.
class ListRig {
  public:
    ListRig(const std::string& script, int count, bool withScrollBar = true)
        : kit_(script), list_(kit_.widgets()),
          dialog_(kit_.widgets(), "List", 373, 269, controls(withScrollBar)) {
        for (int i = 0; i < count; ++i)
            names_.push_back("ITEM" + std::to_string(i) + ".LOG");
        attachAnswer_ =
            list_.listAttach(dialog_, FRAME, 1, [](Painter& painter, const std::string& item) {
                painter.setFace(TextFace::FIXED);
                painter.drawText(item);
            });
        list_.items = names_;
        list_.count = count;
        list_.maxTop = std::max(0, count - list_.visibleLines);
        dialog_.setKeyHook([this](Dialog&, const Event&) {
            const int answer = list_.listKey();
            keys_.push_back(
                {answer, list_.selected, list_.top, dialog_.scrollValue(list_.scrollBar)});
            return answer;
        });
    }

    ScrollList& list() { return list_; }
    Dialog& dialog() { return dialog_; }
    Toolkit& toolkit() { return kit_.toolkit(); }
    int attachAnswer() const { return attachAnswer_; }
    const std::vector<KeyOutcome>& keys() const { return keys_; }
    int run() { return dialog_.run(); }

    // The pixels of a rectangle of the dialog (edges included), row by row.
    std::vector<std::uint8_t> pixels(const Rect& r) {
        std::vector<std::uint8_t> out;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                out.push_back(static_cast<std::uint8_t>(pixel(x, y)));
        return out;
    }
    // The pixels of the list area's inside.
    std::vector<std::uint8_t> listPixels() {
        return pixels(rectSet(LIST_AREA.left + 1, LIST_AREA.top + 1, LIST_AREA.right - 1,
                              LIST_AREA.bottom - 1));
    }
    int pixel(int x, int y) { return kit_.toolkit().screen().at(x + DX, y + DY); }
    // Whether the selection frame stands on the outline of visible line `line`, and nowhere
    // inside it.
    bool framed(int line) {
        const Rect cell = list_.cellRect(line);
        for (int x = cell.left; x <= cell.right; ++x)
            if (pixel(x, cell.top) != FRAME || pixel(x, cell.bottom) != FRAME)
                return false;
        for (int y = cell.top; y <= cell.bottom; ++y)
            if (pixel(cell.left, y) != FRAME || pixel(cell.right, y) != FRAME)
                return false;
        return pixel(cell.left + 1, cell.top + 1) != FRAME;
    }
    int framePixels() {
        int n = 0;
        for (std::uint8_t p : listPixels())
            n += p == FRAME;
        return n;
    }
    // The list painted afresh from its fields, as a reference for what scrolling drew.
    std::vector<std::uint8_t> repainted() {
        list_.listClear();
        list_.listPaint();
        return listPixels();
    }

  private:
    std::vector<DialogControl> controls(bool withScrollBar) {
        auto op = [this](void (ScrollList::*operation)()) {
            return [this, operation](Dialog&, int) {
                (list_.*operation)();
                return HOOK_NOT_USED;
            };
        };
        std::vector<DialogControl> c = {
            arrowButton(UP, STYLE_UP_ARROW, op(&ScrollList::listScrollUp)),
            arrowButton(DOWN, STYLE_DOWN_ARROW, op(&ScrollList::listScrollDown)),
            listArea(LIST_AREA, LIST_AREA_OWNER_DRAWN, STYLE_LIST, op(&ScrollList::listClick)),
            pushButton(rectSet(242, 231, 320, 254), "~ Cancel", 'C'),
        };
        if (withScrollBar)
            c.insert(c.begin(), scrollBarControl(BAR, op(&ScrollList::listThumbMoved)));
        return c;
    }

    ScriptedToolkit kit_;
    std::vector<std::string> names_;
    ScrollList list_;
    Dialog dialog_;
    int attachAnswer_ = -1;
    std::vector<KeyOutcome> keys_;
};

TEST(ScrollList, AttachLaysTheLinesOutCentredAndPaintFramesTheSelection) {
    ListRig rig("", 12);
    ASSERT_EQ(rig.attachAnswer(), 0);
    ScrollList& list = rig.list();
    // The dialog font's cells are 14 high: 17-pixel lines, 8 of them in the 146 rows inside the
    // area, the 10 rows left over shared above and below.
    EXPECT_EQ(list.lineHeight, 17);
    EXPECT_EQ(list.visibleLines, 8);
    EXPECT_EQ(list.listRect, rectSet(21, 113, 152, 249));
    EXPECT_EQ(list.cellRect(0), rectSet(21, 114, 152, 131));
    EXPECT_EQ(list.backColour, 15);
    EXPECT_EQ(list.textColour, 0);
    EXPECT_TRUE(list.attached);
    EXPECT_TRUE(rig.dialog().isOpen());
    // The buttons act while held, not when let go.
    EXPECT_EQ(rig.dialog().control(list.upButton).flags & CONTROL_TRACK_RELEASE, 0);
    EXPECT_EQ(rig.dialog().control(list.downButton).flags & CONTROL_TRACK_RELEASE, 0);

    list.top = 2;
    list.selected = 4;
    list.listPaint();
    EXPECT_TRUE(list.selectionVisible);
    EXPECT_TRUE(rig.framed(2));
    EXPECT_EQ(rig.dialog().scrollValue(list.scrollBar), 50);
    // Off the visible lines: no frame.
    list.selected = 11;
    list.listPaint();
    EXPECT_FALSE(list.selectionVisible);
    EXPECT_EQ(rig.framePixels(), 0);

    list.listRelease();
    EXPECT_FALSE(rig.dialog().isOpen());
    EXPECT_FALSE(list.attached);
}

TEST(ScrollList, AttachWantsAllFourControls) {
    ListRig rig("", 3, false);
    EXPECT_EQ(rig.attachAnswer(), 1);
    EXPECT_FALSE(rig.list().attached);
}

TEST(ScrollList, MoveSelectionClampsAndScrollsTowardsTheSelection) {
    struct Case {
        int count, top, selected, delta;
        int wantSelected, wantTop, wantAnswer;
    };
    // Eight lines are visible.
    const Case cases[] = {
        {3, 0, 0, 7, 2, 0, 1},      // Page Down on 3 items: clamped, top stays 0
        {3, 0, 0, -1, 0, 0, 0},     // Up on the first item changes nothing
        {20, 0, 3, 1, 4, 0, 0},     // a move in view does not scroll
        {20, 0, 7, 1, 8, 1, 1},     // past the last line: one line down
        {20, 5, 5, -1, 4, 4, 1},    // above the first line: one line up
        {20, 0, 0, 20, 19, 12, 1},  // End: the last item, top at maxTop
        {20, 12, 19, -20, 0, 0, 1}, // Home
        {20, 10, 2, 1, 3, 3, 1},    // the user had scrolled past the selection: the view comes back
        {20, 5, -1, 1, 0, 0, 1},    // nothing selected: the first item
        {0, 0, -1, 1, -1, 0, 0},    // an empty list selects nothing
    };
    ListRig rig("", 20);
    ScrollList& list = rig.list();
    for (const Case& c : cases) {
        list.count = c.count;
        list.maxTop = std::max(0, c.count - list.visibleLines);
        list.top = c.top;
        list.selected = c.selected;
        EXPECT_EQ(list.listMoveSelection(c.delta), c.wantAnswer)
            << c.count << " items, top " << c.top << ", " << c.selected << " by " << c.delta;
        EXPECT_EQ(list.selected, c.wantSelected) << c.count << " items, " << c.selected;
        EXPECT_EQ(list.top, c.wantTop) << c.count << " items, " << c.selected;
    }
}

TEST(ScrollList, KeysMoveTheSelectionAndTheScrollBarFollows) {
    ListRig rig("key Down\nkey Down\nkey PgDn\nkey PgDn\nkey End\nkey Up\nkey Home\nkey PgUp\n"
                "key x\nkey Esc\n",
                20);
    rig.list().listPaint();
    rig.run();
    const std::vector<KeyOutcome> want = {
        {-8, 0, 0, 0},     {-8, 1, 0, 0}, {-8, 8, 1, 8}, {-8, 15, 8, 66}, {-8, 19, 12, 100},
        {-8, 18, 12, 100}, {-8, 0, 0, 0}, {-8, 0, 0, 0}, {-9, 0, 0, 0},   {-9, 0, 0, 0},
    };
    EXPECT_EQ(rig.keys(), want);
    EXPECT_TRUE(rig.framed(0));
    EXPECT_EQ(rig.listPixels(), rig.repainted());
}

TEST(ScrollList, ClicksSelectTheLineUnderThePointerButNotBelowTheLastItem) {
    ListRig rig("click " + at(60, 114 + 3 * 17 + 8) + "\nkey Esc\n", 20);
    rig.list().top = 4;
    rig.list().listPaint();
    rig.run();
    EXPECT_EQ(rig.list().selected, 7);
    EXPECT_TRUE(rig.framed(3));

    ListRig few("click " + at(60, 114 + 1 * 17 + 8) + "\nclick " + at(60, 114 + 5 * 17 + 8) +
                    "\nkey Esc\n",
                3);
    few.list().listPaint();
    few.run();
    EXPECT_EQ(few.list().selected, 1);
    EXPECT_TRUE(few.framed(1));
}

// Holding a button scrolls line by line to the end; each step moves the pixels, and what the
// list shows then is exactly what painting it afresh shows, the selection frame included,
// whether the selected line moves out of view or into it.
TEST(ScrollList, PressAndHoldScrollsToTheEndAndDrawsWhatAPaintWould) {
    struct Case {
        const Rect& button;
        int top, selected;
        int wantTop, wantFramedLine;
    };
    // Twelve items, eight lines: top runs from 0 to 4, which takes the repeat delay and three
    // steps of a tick each, well inside the second the button is held.
    const Case cases[] = {
        {DOWN, 3, 3, 4, -1}, // the selected first line moves out at the top, at the last step
        {DOWN, 0, 10, 4, 6}, // the selected item comes into view at the bottom
        {UP, 1, 8, 0, -1},   // the selected last line moves out at the bottom, at the last step
        {UP, 4, 2, 0, 2},    // the selected item comes into view at the top
    };
    for (const Case& c : cases) {
        ListRig rig("press " + centreOf(c.button) + "\nwait 1000\nrelease " + centreOf(c.button) +
                        "\nkey Esc\n",
                    12);
        rig.list().top = c.top;
        rig.list().selected = c.selected;
        rig.list().listPaint();
        rig.run();
        EXPECT_EQ(rig.list().top, c.wantTop) << c.selected;
        EXPECT_EQ(rig.list().selectionVisible, c.wantFramedLine >= 0) << c.selected;
        if (c.wantFramedLine >= 0)
            EXPECT_TRUE(rig.framed(c.wantFramedLine)) << c.selected;
        else
            EXPECT_EQ(rig.framePixels(), 0) << c.selected << ": nothing of the frame stays";
        EXPECT_EQ(rig.dialog().scrollValue(rig.list().scrollBar), c.wantTop * 25) << c.selected;
        EXPECT_EQ(rig.listPixels(), rig.repainted()) << c.selected;
    }
}

TEST(ScrollList, AClickScrollsOneLineAndTheButtonIsReleasedAfterwards) {
    ListRig rig("click " + centreOf(DOWN) + "\nclick " + centreOf(DOWN) + "\nclick " +
                    centreOf(UP) + "\nkey Esc\n",
                20);
    rig.list().selected = 1;
    rig.list().listPaint();
    const std::vector<std::uint8_t> released = rig.pixels(DOWN);
    rig.run();
    EXPECT_EQ(rig.list().top, 1);
    EXPECT_TRUE(rig.framed(0));
    EXPECT_EQ(rig.listPixels(), rig.repainted());
    EXPECT_EQ(rig.pixels(DOWN), released);

    // At the end already, holding the button scrolls nothing.
    ListRig end("press " + centreOf(DOWN) + "\nwait 300\nrelease " + centreOf(DOWN) + "\nkey Esc\n",
                20);
    end.list().top = 12;
    end.list().listPaint();
    const std::vector<std::uint8_t> before = end.listPixels();
    end.run();
    EXPECT_EQ(end.list().top, 12);
    EXPECT_EQ(end.listPixels(), before);
}

TEST(ScrollList, TheListFollowsTheThumb) {
    // The thumb starts at the trough's top; dragged far down it ends at the trough's end.
    const std::string thumb = at(169, 140);
    ListRig rig("press " + thumb + "\nmove " + at(169, 200) + "\nmove " + at(169, 300) +
                    "\nrelease " + at(169, 300) + "\nkey Esc\n",
                20);
    rig.list().listPaint();
    rig.run();
    EXPECT_EQ(rig.list().top, 12);
    EXPECT_EQ(rig.listPixels(), rig.repainted());

    // Everything fits: the bar goes back to the start.
    ListRig fits("press " + thumb + "\nmove " + at(169, 300) + "\nrelease " + at(169, 300) +
                     "\nkey Esc\n",
                 5);
    fits.list().listPaint();
    fits.run();
    EXPECT_EQ(fits.list().top, 0);
    EXPECT_EQ(fits.dialog().scrollValue(fits.list().scrollBar), 0);
}

} // namespace
} // namespace zt
