// Icon files: the shipped ones, the text format's faults, drawing, and columns of icon buttons.

#include "platform/toolkit/drawing/painter.h"
#include "platform/toolkit/widgets/icon_buttons.h"
#include "platform/toolkit/widgets/icon_file.h"
#include "platform/toolkit/widgets/widgets.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Reads icon files in a line-based text format and checks the three things a caller relies on: the
// sizes and names of the shipped files, one exact error text for each malformed input, and the
// pixels that reach a framebuffer. Reading and parsing both give a result that tests false on
// failure and put the reason in the caller's error string. The last test feeds a shipped file to a
// column of icon buttons, so its expected coordinates depend on that file's 18-pixel icons.
TEST(IconFile, TheShippedFilesHoldThePlotWindowsIcons) {
    struct Case {
        const char* name;
        int size, count;
    };
    for (const Case c : {Case{"zt_vll1.icn", 16, 4}, Case{"zt_vll2.icn", 18, 12}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto icons = IconFile::read(std::string(ZT_DATA_DIR) + "/" + c.name, error);
        ASSERT_TRUE(icons) << error;
        EXPECT_EQ(icons->width(), c.size);
        EXPECT_EQ(icons->height(), c.size);
        EXPECT_EQ(icons->count(), c.count);
        // Every icon shows something on the button face: no icon is blank.
        for (int n = 1; n <= c.count; ++n) {
            // Ink is any pixel that differs from colour 7, the button face, so an icon drawn
            // wholly in 7 counts as zero.
            int ink = 0;
            for (int y = 0; y < c.size; ++y)
                for (int x = 0; x < c.size; ++x)
                    ink += icons->colour(n, x, y) != 7;
            EXPECT_GT(ink, 20) << "icon " << n << " " << icons->name(n);
        }
    }
    // The result is dereferenced at once because the loop has already read this same file, and its
    // ASSERT_TRUE would have left the test on a failure.
    std::string error;
    EXPECT_EQ(IconFile::read(std::string(ZT_DATA_DIR) + "/zt_vll2.icn", error)->name(3),
              "find the newest report");
}

TEST(IconFile, FaultsAreRefusedWithTheLine) {
    const std::string head = "icons 2 2\ncolour . 7\ncolour k 0\n";
    struct Case {
        std::string text;
        const char* error;
    };
    // A fault of something absent carries the number of the last line there was: 0 for empty text,
    // 3 for the head alone, 5 when icon 1 stops after its first row.
    const Case cases[] = {
        {"", "x.icn line 0: no \"icons WIDTH HEIGHT\" line"},
        {"colour . 7\n", "x.icn line 1: the file must begin with \"icons WIDTH HEIGHT\""},
        {"icons 0 4\n", "x.icn line 1: icon width and height must be 1 to 64"},
        {"icons 2 2\ncolour .. 7\n",
         "x.icn line 2: a legend line is \"colour CHARACTER 0-15 [name]\""},
        {"icons 2 2\ncolour . 16\n",
         "x.icn line 2: a legend line is \"colour CHARACTER 0-15 [name]\""},
        {"icons 2 2\ncolour . 1\ncolour . 2\n",
         "x.icn line 3: the character '.' is in the legend twice"},
        {head + "icon 2\n..\n..\n", "x.icn line 4: expected \"icon 1 [name]\""},
        {head + "icon 1\n..\n.\n", "x.icn line 6: an icon row must be exactly 2 characters"},
        {head + "icon 1\n..\n.x\n", "x.icn line 6: the character 'x' is not in the legend"},
        {head + "icon 1\n..\n", "x.icn line 5: the file ends inside icon 1"},
        {head, "x.icn line 3: the file holds no icon"},
        {head + "pixels\n", "x.icn line 4: unknown line \"pixels\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(IconFile::parse(c.text, "x.icn", error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_FALSE(IconFile::load("no-such-icons.icn", error));
    EXPECT_EQ(error, "cannot find no-such-icons.icn");
}

TEST(IconFile, IconsDrawAtAPointThroughTheClip) {
    std::string error;
    auto icons = IconFile::parse("# two icons\nicons 3 2\ncolour . 7\ncolour k 0\ncolour r 4\n\n"
                                 "icon 1 first\nk.r\n.k.\nicon 2\nrrr\nrrr\n",
                                 "t.icn", error);
    ASSERT_TRUE(icons) << error;
    EXPECT_EQ(icons->name(1), "first");
    Framebuffer fb(8, 4);
    Painter painter(fb);
    EXPECT_TRUE(icons->draw(painter, 1, 2, 1));
    // Icons are numbered from 1 and this text holds two, so number 3 is refused; the comparison
    // below also shows that the refusal painted nothing.
    EXPECT_FALSE(icons->draw(painter, 3, 0, 0));
    const std::vector<std::uint8_t> want = {0, 0, 0, 0, 0, 0, 0, 0, //
                                            0, 0, 0, 7, 4, 0, 0, 0, //
                                            0, 0, 7, 0, 7, 0, 0, 0, //
                                            0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(fb.pixels(), want);
    // Rectangles include their right and bottom edges, so column 6 is the last one inside this
    // clip. Icon 2 drawn at x 6 would cover columns 6 to 8: 6 is painted, 7 is clipped though the
    // framebuffer has it.
    painter.setClip(rectSet(0, 0, 6, 3));
    icons->draw(painter, 2, 6, 0);
    EXPECT_EQ(fb.at(6, 0), 4);
    EXPECT_EQ(fb.at(7, 0), 0);
}

TEST(IconButtons, AColumnLaysItsButtonsOutByTheRecordsBorderAndDrawsTheirStates) {
    std::string error;
    auto icons = IconFile::read(std::string(ZT_DATA_DIR) + "/zt_vll2.icn", error);
    ASSERT_TRUE(icons) << error;
    IconButtonRecord record;
    record.borderWidth = 1;
    IconButtonColumn column(*icons, 1, 12, record);
    EXPECT_FALSE(column.shown());
    column.show(10, 20);
    EXPECT_EQ(column.count(), 12);
    EXPECT_EQ(column.button(0).rect, rectSet(11, 21, 28, 38));
    // Each button has its own border on both sides, so the step is 18 + 2 * 1 = 20 rows, from 21
    // to 41. Twelve such steps make the column 240 rows high, 20 to 259.
    EXPECT_EQ(column.button(1).rect, rectSet(11, 41, 28, 58));
    EXPECT_EQ(column.rect(), rectSet(10, 20, 29, 259));
    EXPECT_EQ(column.buttonAt(Point{20, 45}), 1);
    EXPECT_EQ(column.buttonAt(Point{20, 39}), -1); // the border between two buttons
    Framebuffer fb(640, 480);
    Painter painter(fb);
    // Button 2 starts at row 21 + 2 * 20 = 61, the row sampled for the halftone below.
    column.button(2).enabled = false;
    column.drawAll(painter);
    EXPECT_EQ(fb.at(11, 21), icons->colour(1, 0, 0));
    EXPECT_EQ(fb.at(10, 20), 15); // the raised border's light edge
    // A disabled button is a halftone of black on light grey.
    EXPECT_EQ(fb.at(11, 61) + fb.at(12, 61), 7);
    // An inverted button is drawn inverted, over its border too; inverting again restores it.
    const auto plain = fb.pixels();
    column.invertButton(painter, 0);
    EXPECT_TRUE(column.button(0).inverted);
    EXPECT_EQ(fb.at(10, 20), 0);
    // A plain redraw must keep the inverted state, so the border's corner stays 0 instead of
    // returning to 15.
    column.drawButton(painter, 0);
    EXPECT_EQ(fb.at(10, 20), 0);
    column.invertButton(painter, 0);
    EXPECT_EQ(fb.pixels(), plain);
    column.hide();
    // The same point hit button 1 while the column was shown; a hidden column must not claim
    // clicks.
    EXPECT_EQ(column.buttonAt(Point{20, 45}), -1);
}

} // namespace
} // namespace zt
