#include "platform/toolkit/drawing/painter.h"

#include <algorithm>
#include <cstring>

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
    eachShownPart([&] { textRun(text); });
    moveTo(state_.pen.x + textWidth(text), state_.pen.y);
}

// The text's cells at the pen, inside the effective clip; the pen stays.
void Painter::textRun(std::string_view text) {
    const Font& f = font();
    const bool proportional = state_.face == TextFace::PROPORTIONAL;
    const int height = f.cellHeight();
    const long long ox = state_.port.origin.x;
    const long long top = static_cast<long long>(state_.pen.y) + state_.port.origin.y - height + 1;
    const long long x = state_.pen.x + ox;
    const int rowFrom = static_cast<int>(std::max<long long>(0, clip_.top - top));
    const int rowTo = static_cast<int>(std::min<long long>(height - 1, clip_.bottom - top));
    const std::uint8_t pen = static_cast<std::uint8_t>(state_.penColour);
    const std::uint8_t back = static_cast<std::uint8_t>(state_.backColour);
    const bool xorOp = state_.rasterOp == RasterOp::XOR;
    // Eight cell pixels at a time: the glyph row's next byte picks their colours.
    if (expandPen_ != pen || expandBack_ != back) {
        for (int byte = 0; byte < 256; ++byte) {
            std::uint64_t v = 0;
            for (int i = 0; i < 8; ++i)
                v |= static_cast<std::uint64_t>((byte >> (7 - i)) & 1 ? pen : back) << (8 * i);
            expand_[byte] = v;
        }
        expandPen_ = pen;
        expandBack_ = back;
    }
    // Glyph by glyph, each row of its cell in turn. Replacing, each glyph byte is stored as 8
    // pixels at once where that stays inside the text's drawn part: what spills into the next
    // cell is overwritten by the next glyph.
    const long long textEnd = std::min<long long>(x + textWidth(text) - 1, clip_.right);
    long long cell = x;
    for (std::size_t k = 0; k < text.size() && rowFrom <= rowTo; ++k) {
        const auto c = static_cast<std::uint8_t>(text[k]);
        const int firstColumn = proportional ? f.inkLeft(c) : 0;
        const int columns = proportional ? f.advance(c) : f.cellWidth();
        const long long from = std::max<long long>(cell, clip_.left);
        const long long to = std::min<long long>(cell + columns - 1, clip_.right);
        // Bit 31 of a row's bits is the pixel at `from`; columns past the glyph's 32 are blank.
        const long long skip = firstColumn + (from - cell);
        cell += columns;
        if (from > to)
            continue;
        const long long stored = (to - from + 8) / 8 * 8; // pixels the whole-byte stores cover
        const bool wholeBytes = !xorOp && from + stored - 1 <= textEnd;
        for (int row = rowFrom; row <= rowTo; ++row) {
            std::uint8_t* px = screen_.row(static_cast<int>(top + row)) + from;
            std::uint32_t bits = skip < 32 ? f.glyphRow(c, row) << skip : 0;
            for (long long left = to - from + 1; left > 0; left -= 8, bits <<= 8, px += 8) {
                const std::uint64_t colours = expand_[bits >> 24];
                if (wholeBytes) {
                    std::memcpy(px, &colours, 8);
                    continue;
                }
                for (int i = 0; i < std::min<long long>(left, 8); ++i) {
                    const auto colour = static_cast<std::uint8_t>(colours >> (8 * i));
                    px[i] = xorOp ? px[i] ^ colour : colour;
                }
            }
        }
    }
}

} // namespace zt
