#include "platform/toolkit/text/font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace zt {
namespace {

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int inkOf(const Font& f, std::uint8_t c) {
    int ink = 0;
    for (int row = 0; row < f.cellHeight(); ++row)
        ink += __builtin_popcount(f.glyphRow(c, row));
    return ink;
}

TEST(Font, ShippedFontsHaveTheirCellsAndTheCodePage) {
    struct Case {
        const char* file;
        int width, height;
    };
    for (const Case c : {Case{"zt.fnt", 8, 14}, Case{"zt2.fnt", 5, 8}}) {
        std::string error;
        const auto font = Font::parse(readFile(std::string(ZT_DATA_DIR) + "/" + c.file), error);
        ASSERT_TRUE(font) << c.file << ": " << error;
        EXPECT_EQ(font->cellWidth(), c.width);
        EXPECT_EQ(font->cellHeight(), c.height);
        EXPECT_EQ(inkOf(*font, ' '), 0);
        for (int ch : {int{'A'}, int{'z'}, int{'0'}, int{'~'}, 0xF8, 0xB3, 0xDB})
            EXPECT_GT(inkOf(*font, static_cast<std::uint8_t>(ch)), 0) << c.file << " glyph " << ch;
        // The degree sign sits in the upper half of the cell.
        for (int row = font->cellHeight() / 2 + 1; row < font->cellHeight(); ++row)
            EXPECT_EQ(font->glyphRow(0xF8, row), 0u) << c.file;
    }
    EXPECT_EQ(Font::builtinDefault().cellWidth(), 6);
}

// The rows of a glyph that hold ink, from the top, as their bits (bit 31 the left column).
std::vector<std::pair<int, std::uint32_t>> inkRows(const Font& f, std::uint8_t c) {
    std::vector<std::pair<int, std::uint32_t>> rows;
    for (int row = 0; row < f.cellHeight(); ++row)
        if (f.glyphRow(c, row) != 0)
            rows.emplace_back(row, f.glyphRow(c, row));
    return rows;
}

// Glyphs that read wrong at scale 1 as their sources draw them are drawn anew: a full stop is
// a 2 x 2 dot resting on the baseline (not a plus sign hanging below it, which read as a cross
// or a comma), and the built-in V's arms meet in a point one pixel wide (not a bar over a
// stem, which read as a heart).
TEST(Font, FullStopsAndTheBuiltInVReadRightAtScaleOne) {
    for (const char* file : {"zt.fnt", "zt2.fnt"}) {
        SCOPED_TRACE(file);
        std::string error;
        const auto font = Font::parse(readFile(std::string(ZT_DATA_DIR) + "/" + file), error);
        ASSERT_TRUE(font) << error;
        const auto dot = inkRows(*font, '.');
        ASSERT_EQ(dot.size(), 2u);
        EXPECT_EQ(dot[0].first + 1, dot[1].first);
        EXPECT_EQ(dot[1].first, font->ascent() - 1); // the baseline row
        EXPECT_EQ(dot[0].second, dot[1].second);
        EXPECT_EQ(__builtin_popcount(dot[0].second), 2);
        EXPECT_NE(dot[0].second & (dot[0].second << 1), 0u); // side by side
    }
    const Font& builtin = Font::builtinDefault();
    const auto v = inkRows(builtin, 'V');
    ASSERT_GE(v.size(), 4u);
    EXPECT_EQ(v.back().first, builtin.ascent() - 1);
    EXPECT_EQ(__builtin_popcount(v.back().second), 1);
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        // Two arms, apart, closing in towards the point.
        EXPECT_EQ(__builtin_popcount(v[i].second), 2) << "row " << v[i].first;
        EXPECT_EQ(v[i].second & (v[i].second << 1), 0u) << "row " << v[i].first;
    }
}

TEST(Font, DamagedFilesAreRefusedWithAReason) {
    std::vector<std::uint32_t> rows(256 * 8);
    rows['I' * 8 + 3] = 0x20000000u; // one pixel in column 2
    const std::vector<std::uint8_t> good = Font::encode(5, 8, 7, rows);
    std::string error;
    const auto font = Font::parse(good, error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->inkLeft('I'), 2);
    EXPECT_EQ(font->advance('I'), 2);
    EXPECT_EQ(font->advance(' '), 3);

    struct Case {
        const char* what;
        std::size_t offset; // byte changed, or the size cut to
        int value;          // new byte, or -1 to cut
        const char* error;
    };
    const Case cases[] = {
        {"magic", 0, 'X', "not a font file (no ZTF1 header)"},
        {"width", 4, 0, "impossible cell size 0 x 8 (ascent 7)"},
        {"height", 5, 40, "impossible cell size 5 x 40 (ascent 7)"},
        {"ascent", 6, 9, "impossible cell size 5 x 8 (ascent 9)"},
        {"ink column", 8 + 2 * 'A', 5, "bad metrics of glyph 65"},
        {"advance", 9 + 2 * 'A', 0, "bad metrics of glyph 65"},
        {"bits past the width", 520, 0x04, "glyph bits beyond the cell width"},
        {"cut", 1000, -1, "size 1000 bytes, expected 2568 for 5 x 8 cells"},
        {"cut in the header", 6, -1, "not a font file (no ZTF1 header)"},
        {"empty", 0, -1, "not a font file (no ZTF1 header)"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bad = good;
        if (c.value < 0)
            bad.resize(c.offset);
        else
            bad[c.offset] = static_cast<std::uint8_t>(c.value);
        EXPECT_FALSE(Font::parse(bad, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(Font::parse(longer, error));
}

} // namespace
} // namespace zt
