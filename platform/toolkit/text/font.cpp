/*
 * Converts between a font file's bytes and the rows that text drawing reads. Both directions hold
 * a glyph row as a 32-bit word with the leftmost pixel in bit 31, whatever the cell width. parse
 * checks the header, then the exact length, then the metrics and pixels, and gives up at the first
 * fault; encode writes the same layout and derives the metrics from the ink.
 */
#include "platform/toolkit/text/font.h"

#include <bit>
#include <cstring>

namespace zt {
namespace {

// Rounds up to whole bytes: 6 pixels take 1 byte, 9 take 2.
int rowBytes(int width) {
    return (width + 7) / 8;
}

} // namespace

std::optional<Font> Font::parse(std::span<const std::uint8_t> block, std::string& error) {
    if (block.size() < 8 || std::memcmp(block.data(), "ZTF1", 4) != 0) {
        error = "not a font file (no ZTF1 header)";
        return std::nullopt;
    }
    Font font;
    font.width_ = block[4];
    font.height_ = block[5];
    font.ascent_ = block[6];
    if (font.width_ < 1 || font.width_ > MAX_CELL || font.height_ < 1 || font.height_ > MAX_CELL ||
        font.ascent_ < 1 || font.ascent_ > font.height_) {
        error = "impossible cell size " + std::to_string(font.width_) + " x " +
                std::to_string(font.height_) + " (ascent " + std::to_string(font.ascent_) + ")";
        return std::nullopt;
    }
    const int bytesPerRow = rowBytes(font.width_);
    const std::size_t expected =
        HEADER_SIZE + static_cast<std::size_t>(GLYPHS) * font.height_ * bytesPerRow;
    // The reads below have no bounds checks of their own and depend on this exact match. A 6 x 9
    // font must have 520 + 256 * 9 * 1 = 2824 bytes.
    if (block.size() != expected) {
        error = "size " + std::to_string(block.size()) + " bytes, expected " +
                std::to_string(expected) + " for " + std::to_string(font.width_) + " x " +
                std::to_string(font.height_) + " cells";
        return std::nullopt;
    }
    for (int c = 0; c < GLYPHS; ++c) {
        font.inkLeft_[c] = block[8 + 2 * c];
        font.advance_[c] = block[9 + 2 * c];
        // An ink column below the width is at most 31, which keeps the shift in Painter::drawText
        // defined.
        if (font.inkLeft_[c] >= font.width_ || font.advance_[c] < 1 ||
            font.advance_[c] > MAX_CELL) {
            error = "bad metrics of glyph " + std::to_string(c);
            return std::nullopt;
        }
    }
    font.rows_.resize(static_cast<std::size_t>(GLYPHS) * font.height_);
    // Masks the bits right of the cell: width 6 gives 0x03FFFFFF. Width 32 is handled apart
    // because shifting a 32-bit value by 32 is undefined.
    const std::uint32_t beyondWidth = font.width_ == 32 ? 0 : ~0u >> font.width_;
    const std::uint8_t* p = block.data() + HEADER_SIZE;
    for (auto& row : font.rows_) {
        std::uint32_t bits = 0;
        for (int b = 0; b < bytesPerRow; ++b)
            bits |= static_cast<std::uint32_t>(*p++) << (24 - 8 * b);
        if (bits & beyondWidth) {
            error = "glyph bits beyond the cell width";
            return std::nullopt;
        }
        row = bits;
    }
    return font;
}

// The caller must supply 256 * height rows; neither their number nor the cell size is checked
// here.
std::vector<std::uint8_t> Font::encode(int width, int height, int ascent,
                                       const std::vector<std::uint32_t>& rows) {
    std::vector<std::uint8_t> out = {'Z',
                                     'T',
                                     'F',
                                     '1',
                                     static_cast<std::uint8_t>(width),
                                     static_cast<std::uint8_t>(height),
                                     static_cast<std::uint8_t>(ascent),
                                     0};
    for (int c = 0; c < GLYPHS; ++c) {
        // Overlaying the rows leaves a bit for each column that has ink anywhere in the glyph.
        std::uint32_t ink = 0;
        for (int r = 0; r < height; ++r)
            ink |= rows[static_cast<std::size_t>(c) * height + r];
        // Proportional face: the glyph's ink plus one column of space; a blank glyph (the
        // space) keeps half a cell.
        int left = 0;
        int advance = (width + 1) / 2;
        if (ink != 0) {
            // Ink in columns 1 to 4 sets bits 30 to 27, so left is 1 and the advance is (32 - 27)
            // - 1 + 1 = 5.
            left = std::countl_zero(ink);
            advance = (32 - std::countr_zero(ink)) - left + 1;
        }
        out.push_back(static_cast<std::uint8_t>(left));
        out.push_back(static_cast<std::uint8_t>(advance));
    }
    for (std::uint32_t bits : rows)
        for (int b = 0; b < rowBytes(width); ++b)
            out.push_back(static_cast<std::uint8_t>(bits >> (24 - 8 * b)));
    return out;
}

} // namespace zt
