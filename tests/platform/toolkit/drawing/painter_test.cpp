#include "platform/toolkit/drawing/painter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zt {
namespace {

// The framebuffer as rows of characters: '.' for colour 0, the hex digit of any other.
std::string picture(const Framebuffer& fb) {
    std::string out;
    for (int y = 0; y < fb.height(); ++y) {
        for (int x = 0; x < fb.width(); ++x)
            out += fb.at(x, y) == 0 ? '.' : "0123456789ABCDEF"[fb.at(x, y)];
        out += '\n';
    }
    return out;
}

std::string rows(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* line : lines)
        out += std::string(line) + "\n";
    return out;
}

struct PainterTest : ::testing::Test {
    Framebuffer fb{12, 8};
    Painter p{fb};
};

TEST_F(PainterTest, LinesIncludeBothEndsAndLeaveThePenAtTheEnd) {
    struct Case {
        int x0, y0, x1, y1;
    };
    for (const Case c : {Case{1, 1, 9, 4}, Case{9, 4, 1, 1}, Case{2, 7, 2, 0}, Case{0, 0, 11, 7},
                         Case{11, 0, 0, 7}, Case{5, 5, 5, 5}}) {
        Framebuffer f(12, 8);
        Painter q(f);
        q.setPenColour(3);
        q.moveTo(c.x0, c.y0);
        q.lineTo(c.x1, c.y1);
        SCOPED_TRACE(picture(f));
        EXPECT_EQ(f.at(c.x0, c.y0), 3);
        EXPECT_EQ(f.at(c.x1, c.y1), 3);
        EXPECT_EQ(q.pen(),
                  (Point{static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1)}));
        // One pixel per step along the longer axis.
        int lit = 0;
        for (auto v : f.pixels())
            lit += v != 0;
        EXPECT_EQ(lit, std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0)) + 1);
    }
}

TEST_F(PainterTest, DashedLinesAndFramesRunFourOnFourOff) {
    p.setPenColour(1);
    p.setDash(DashStyle::DASHED);
    p.moveTo(0, 0);
    p.lineTo(11, 0);
    p.frameRect(rectSet(0, 2, 11, 7));
    // The phase runs on clockwise around the frame: the right side's first four pixels and
    // the left side's (counted upwards from the bottom) fall into gaps.
    EXPECT_EQ(picture(fb), rows({"1111....1111", "............", "1111....1111", "............",
                                 "............", "............", "............", "1111....1111"}));
}

TEST_F(PainterTest, ExclusiveOrTwiceRestoresTheScreen) {
    p.setBackColour(6);
    p.eraseRect(rectSet(2, 1, 8, 6));
    p.setPenColour(1);
    p.frameEllipse(rectSet(0, 0, 6, 6));
    const std::string before = picture(fb);
    p.setRasterOp(RasterOp::XOR);
    p.setPenColour(13);
    for (int pass = 0; pass < 2; ++pass) {
        p.moveTo(0, 7);
        p.lineTo(11, 0);
        p.frameRect(rectSet(1, 1, 10, 6));
        p.frameEllipse(rectSet(3, 0, 11, 7));
        p.fillEllipse(rectSet(0, 2, 4, 6));
        p.drawText(2, 7, "Ab");
        if (pass == 0) {
            EXPECT_NE(picture(fb), before);
        }
    }
    EXPECT_EQ(picture(fb), before);
}

TEST_F(PainterTest, FilledEllipsesAreSymmetricAndInsideTheirRectangle) {
    for (const Rect r : {rectSet(0, 0, 4, 4), rectSet(1, 1, 10, 6), rectSet(2, 0, 3, 7),
                         rectSet(0, 3, 11, 3), rectSet(0, 0, 11, 7)}) {
        Framebuffer f(12, 8);
        Painter q(f);
        q.setPenColour(2);
        q.fillEllipse(r);
        SCOPED_TRACE(picture(f));
        bool touches[4] = {};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool lit = f.at(x, y) != 0;
                if (!lit)
                    continue;
                EXPECT_TRUE(rectContains(r, x, y)) << x << "," << y;
                EXPECT_NE(f.at(r.left + r.right - x, y), 0)
                    << "left-right mirror of " << x << "," << y;
                EXPECT_NE(f.at(x, r.top + r.bottom - y), 0)
                    << "top-bottom mirror of " << x << "," << y;
                touches[0] |= x == r.left;
                touches[1] |= x == r.right;
                touches[2] |= y == r.top;
                touches[3] |= y == r.bottom;
            }
        EXPECT_TRUE(touches[0] && touches[1] && touches[2] && touches[3]);
    }
}

TEST_F(PainterTest, SmallEllipsesHaveTheirRoundShape) {
    p.setPenColour(1);
    p.fillEllipse(rectSet(0, 0, 4, 4));
    p.setPenColour(2);
    p.frameEllipse(rectSet(6, 0, 11, 7));
    EXPECT_EQ(picture(fb), rows({".111....22..", "11111..2..2.", "11111.2....2", "11111.2....2",
                                 ".111..2....2", "......2....2", ".......2..2.", "........22.."}));
}

TEST_F(PainterTest, HugeEllipsesDrawOnlyTheirVisiblePart) {
    // A ring whose rectangle is far larger than the screen: only its arc crosses it.
    Framebuffer f(640, 480);
    Painter q(f);
    q.setPenColour(4);
    q.frameEllipse(rectSet(-30000, -30000, 30000 + 639, 30000 + 479));
    // The right-hand side of the ring passes through the screen's centre column only at its
    // widest row, which lies at the screen's centre row: nothing is drawn there.
    EXPECT_EQ(f.at(320, 240), 0);
    q.frameEllipse(rectSet(-32000, 100, 320, 380));
    EXPECT_EQ(f.at(320, 240), 4); // its right end
    EXPECT_EQ(f.at(321, 240), 0);
}

TEST_F(PainterTest, ClippingKeepsDrawingInsideTheClipAndThePort) {
    p.setPenColour(5);
    p.setClip(rectSet(2, 2, 8, 5));
    p.fillRect(rectSet(-100, -100, 100, 100));
    p.setPort(Port{1, Point{6, 1}, rectSet(6, 1, 11, 3)}); // a window at (6, 1)
    p.setClip(rectSet(0, 0, 3, 10));                       // port coordinates: screen columns 6-9
    p.setPenColour(9);
    p.fillRect(rectSet(1, 1, 40, 40)); // from screen (7, 2)
    EXPECT_EQ(picture(fb), rows({"............", "............", "..55555999..", "..55555999..",
                                 "..5555555...", "..5555555...", "............", "............"}));
    EXPECT_EQ(p.pixel(1, 1), 9);
    EXPECT_EQ(p.pixel(100, 1), -1);
}

TEST_F(PainterTest, InvertFlipsEveryColourAndPatternsHalftone) {
    p.setPenColour(1);
    p.setBackColour(7);
    p.setPattern(PenPattern::HALFTONE);
    p.fillRect(rectSet(0, 0, 3, 1));
    p.invertRect(rectSet(2, 0, 5, 0));
    EXPECT_EQ(picture(fb).substr(0, 26), "17E8FF......\n7171........\n");
}

TEST_F(PainterTest, ABoxCastsItsShadowBelowAndRight) {
    p.setPenColour(8);
    p.dropShadow(rectSet(1, 1, 6, 3), 2);
    EXPECT_EQ(picture(fb), rows({"............", "............", "............", ".......88...",
                                 "...888888...", "...888888...", "............", "............"}));
}

TEST_F(PainterTest, FrameOnlyModeDrawsFillsAsOutlines) {
    p.setPenColour(5);
    p.setDrawMode(DrawMode::FRAME_ONLY);
    p.fillRect(rectSet(0, 0, 3, 2));
    EXPECT_EQ(picture(fb).substr(0, 39), "5555........\n5..5........\n5555........\n");
}

TEST_F(PainterTest, SavedPixelsComeBackAtAnOffset) {
    p.setPenColour(3);
    p.fillRect(rectSet(0, 0, 1, 1));
    p.setPenColour(4);
    p.moveTo(2, 0);
    p.lineTo(2, 1);
    const int handle = p.savePixels(rectSet(0, 0, 2, 1));
    ASSERT_GE(handle, 0);
    p.eraseRect(fb.bounds());
    EXPECT_TRUE(p.restorePixels(handle, 8, 5));
    EXPECT_TRUE(p.restorePixels(handle, 11, 7)); // mostly off the screen: clipped
    p.releasePixels(handle);
    EXPECT_FALSE(p.restorePixels(handle, 0, 0));
    EXPECT_EQ(picture(fb), rows({"............", "............", "............", "............",
                                 "............", "........334.", "........334.", "...........3"}));
    EXPECT_EQ(p.savePixels(rectSet(20, 20, 30, 30)), -1);
}

TEST_F(PainterTest, StateSavesNestEightDeepAndPairWithRestores) {
    for (int depth = 0; depth < 10; ++depth) {
        p.setPenColour(depth);
        EXPECT_EQ(p.saveState(), depth < Painter::STATE_DEPTH);
    }
    p.setPenColour(15);
    for (int depth = 9; depth >= 0; --depth) {
        EXPECT_EQ(p.restoreState(), depth < Painter::STATE_DEPTH);
        // The two saves that did not fit restore nothing; the pen is still 15 until the
        // eighth save is undone.
        EXPECT_EQ(p.state().penColour, depth < Painter::STATE_DEPTH ? depth : 15);
    }
    EXPECT_FALSE(p.restoreState());
    {
        StateGuard guard(p);
        p.setPort(Port{3, Point{5, 5}, rectSet(5, 5, 8, 8)});
        p.setRasterOp(RasterOp::XOR);
    }
    EXPECT_EQ(p.state().port.id, 0);
    EXPECT_EQ(p.state().rasterOp, RasterOp::REPLACE);
}

TEST_F(PainterTest, TextSitsOnItsPositionInFixedAndProportionalFaces) {
    Framebuffer f(40, 12);
    Painter q(f);
    q.setPenColour(15);
    q.setBackColour(1);
    const std::string text = "1\xF8"; // the degree sign of code page 437
    q.drawText(2, 10, text);
    const int w = q.cellWidth(), h = q.cellHeight();
    EXPECT_EQ(q.pen().x, 2 + 2 * w);
    EXPECT_EQ(q.textWidth(text), 2 * w);
    // The cells are filled: ink in the pen colour, the rest in the background.
    for (int y = 10 - h + 1; y <= 10; ++y)
        for (int x = 2; x < 2 + 2 * w; ++x)
            EXPECT_TRUE(f.at(x, y) == 15 || f.at(x, y) == 1);
    EXPECT_EQ(f.at(2, 10 - h), 0);
    // The degree sign is a small ring high in its cell.
    int ink = 0, low = 0;
    for (int y = 10 - h + 1; y <= 10; ++y)
        for (int x = 2 + w; x < 2 + 2 * w; ++x)
            if (f.at(x, y) == 15) {
                ++ink;
                low += y > 10 - h / 2;
            }
    EXPECT_GE(ink, 4);
    EXPECT_EQ(low, 0);
    q.setFace(TextFace::PROPORTIONAL);
    EXPECT_LT(q.textWidth("il"), 2 * w);
}

// Every pixel of a drawn text against its glyphs: each cell from its glyph rows (in the
// proportional face from the glyph's first ink column on, as wide as its advance), ink in the
// pen colour and the rest in the background, nothing outside the clip; exclusive-or text drawn
// twice leaves the screen as it was. Both an 8-pixel font (whole glyph bytes) and the 6-pixel
// built-in one, whose cells straddle bytes.
TEST(PainterText, CellsMatchTheirGlyphsThroughTheClipAndExclusiveOr) {
    std::ifstream in(std::string(ZT_DATA_DIR) + "/zt.fnt", std::ios::binary);
    const std::vector<std::uint8_t> block((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    const auto standard = Font::parse(block, error);
    ASSERT_TRUE(standard) << error;
    const std::string text = "N 37\xF8 15'W"; // the degree sign of code page 437
    const Rect clip = rectSet(9, 4, 70, 14);
    for (const bool builtin : {true, false}) {
        for (const TextFace face : {TextFace::FIXED, TextFace::PROPORTIONAL}) {
            SCOPED_TRACE(std::string(builtin ? "built-in font" : "zt.fnt") +
                         (face == TextFace::FIXED ? ", fixed" : ", proportional"));
            Framebuffer f(96, 20);
            Painter q(f);
            if (!builtin)
                q.selectFont(q.installFont(*standard));
            const Font& font = q.font();
            q.setFace(face);
            q.setPenColour(14);
            q.setBackColour(1);
            q.setClip(clip);
            const int baseline = 15;
            q.drawText(3, baseline, text);
            std::vector<int> expected(96 * 20, 0);
            int cell = 3;
            for (const char ch : text) {
                const auto c = static_cast<std::uint8_t>(ch);
                const bool proportional = face == TextFace::PROPORTIONAL;
                const int first = proportional ? font.inkLeft(c) : 0;
                const int columns = proportional ? font.advance(c) : font.cellWidth();
                for (int row = 0; row < font.cellHeight(); ++row) {
                    const int y = baseline - font.cellHeight() + 1 + row;
                    for (int i = 0; i < columns; ++i) {
                        const int column = first + i;
                        const bool ink = column < 32 && (font.glyphRow(c, row) << column) >> 31;
                        if (rectContains(clip, cell + i, y))
                            expected[y * 96 + cell + i] = ink ? 14 : 1;
                    }
                }
                cell += columns;
            }
            EXPECT_EQ(q.pen().x, cell);
            int wrong = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 96; ++x)
                    wrong += f.at(x, y) != expected[y * 96 + x];
            EXPECT_EQ(wrong, 0);
            // Exclusive-or, twice, over what is there now.
            const std::vector<std::uint8_t> drawn = f.pixels();
            q.setRasterOp(RasterOp::XOR);
            q.drawText(5, baseline - 2, text);
            EXPECT_NE(f.pixels(), drawn);
            q.drawText(5, baseline - 2, text);
            EXPECT_EQ(f.pixels(), drawn);
        }
    }
}

} // namespace
} // namespace zt
