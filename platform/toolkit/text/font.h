#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zt {

// A bitmap font of 256 glyphs in code page 437 order, all in cells of one size.
//
// File format (".fnt", read whole into memory and installed from that block), all bytes:
//
//   offset  size         contents
//   0       4            the magic "ZTF1"
//   4       1            cell width in pixels, 1-32
//   5       1            cell height in pixels, 1-32
//   6       1            ascent: cell rows above the baseline, 1-height (the rest hang below)
//   7       1            0 (reserved)
//   8       256 x 2      per glyph, in code order: the first column of its ink (0-width-1) and
//                        its advance in the proportional face (1-32)
//   520     256 x height x rowBytes
//                        the glyphs in code order, each `height` rows from the top, each row
//                        rowBytes = (width + 7) / 8 bytes, the leftmost pixel in the high bit
//                        of the first byte; bits beyond the width are 0
//
// The file is exactly that long; anything else (a short, long or damaged file) is refused with
// a reason, never read past its end.
class Font {
  public:
    static constexpr int GLYPHS = 256;
    static constexpr int MAX_CELL = 32;
    static constexpr std::size_t HEADER_SIZE = 8 + GLYPHS * 2;

    // Reads a font from its file contents; on failure answers nothing and says why in `error`.
    [[nodiscard]] static std::optional<Font> parse(std::span<const std::uint8_t> block,
                                                   std::string& error);

    // The toolkit's built-in font (6 x 9 cells), always there.
    static const Font& builtinDefault();

    int cellWidth() const { return width_; }
    int cellHeight() const { return height_; }
    int ascent() const { return ascent_; }

    // Row `row` (0 = top) of glyph `c`: bit 31 is the cell's leftmost column.
    std::uint32_t glyphRow(std::uint8_t c, int row) const {
        return rows_[static_cast<std::size_t>(c) * height_ + row];
    }
    int inkLeft(std::uint8_t c) const { return inkLeft_[c]; }
    int advance(std::uint8_t c) const { return advance_[c]; }

    // The file contents of a font with these cells and glyph rows (rows[c * height + row] as
    // glyphRow answers them), the proportional metrics derived from the ink. Used by the font
    // converter and by tests.
    static std::vector<std::uint8_t> encode(int width, int height, int ascent,
                                            const std::vector<std::uint32_t>& rows);

  private:
    int width_ = 0;
    int height_ = 0;
    int ascent_ = 0;
    std::array<std::uint8_t, GLYPHS> inkLeft_{};
    std::array<std::uint8_t, GLYPHS> advance_{};
    std::vector<std::uint32_t> rows_;
};

} // namespace zt
