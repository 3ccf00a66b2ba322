/*
 * Measures and draws text in the current font, either in fixed cells or with each glyph's own
 * advance. Both steps count the same columns per character, so drawing moves the pen right by
 * exactly what textWidth answers. Drawing clips each glyph to clip_ and writes palette bytes
 * straight into the screen's rows.
 */
#include "platform/toolkit/painter.h"

#include <algorithm>

namespace zt {

int Painter::textWidth(std::string_view text) const {
    const Font& f = font();
    if (state_.face != TextFace::PROPORTIONAL)
        return static_cast<int>(text.size()) * f.cellWidth();
    int width = 0;
    for (char c : text)
        width += f.advance(static_cast<std::uint8_t>(c));
    return width;
}

void Painter::drawText(int x, int y, std::string_view text) {
    moveTo(x, y);
    drawText(text);
}

void Painter::drawText(std::string_view text) {
    const Font& f = font();
    const bool proportional = state_.face == TextFace::PROPORTIONAL;
    const int height = f.cellHeight();
    const long long ox = state_.port.origin.x;
    // The pen's y is the bottom row of the cell: with height 9, origin 0 and pen y 20, the rows
    // are 12 to 20.
    const long long top = static_cast<long long>(state_.pen.y) + state_.port.origin.y - height + 1;
    long long x = state_.pen.x + ox;
    const int rowFrom = static_cast<int>(std::max<long long>(0, clip_.top - top));
    const int rowTo = static_cast<int>(std::min<long long>(height - 1, clip_.bottom - top));
    const std::uint8_t pen = static_cast<std::uint8_t>(state_.penColour);
    const std::uint8_t back = static_cast<std::uint8_t>(state_.backColour);
    const bool xorOp = state_.rasterOp == RasterOp::XOR;
    for (char ch : text) {
        const auto c = static_cast<std::uint8_t>(ch);
        // A proportional glyph starts at its first ink column, dropping the blank columns to its
        // left.
        const int firstColumn = proportional ? f.inkLeft(c) : 0;
        const int columns = proportional ? f.advance(c) : f.cellWidth();
        const long long from = std::max<long long>(x, clip_.left);
        const long long to = std::min<long long>(x + columns - 1, clip_.right);
        for (int row = rowFrom; row <= rowTo && from <= to; ++row) {
            // Bit 31 of `bits` is the cell's column firstColumn + (px - x).
            const std::uint32_t bits = f.glyphRow(c, row) << firstColumn;
            std::uint8_t* line = screen_.row(static_cast<int>(top + row));
            for (long long px = from; px <= to; ++px) {
                const long long column = px - x;
                const bool ink = column < 32 && ((bits << column) & 0x80000000u) != 0;
                if (xorOp)
                    line[px] ^= ink ? pen : back;
                else
                    line[px] = ink ? pen : back;
            }
        }
        // A clipped character still advances x, so the pen ends where unclipped text would leave
        // it.
        x += columns;
    }
    moveTo(static_cast<int>(x - ox), state_.pen.y);
    changed();
}

} // namespace zt
