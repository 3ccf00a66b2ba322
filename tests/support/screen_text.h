#pragma once

#include "platform/toolkit/drawing/framebuffer.h"
#include "platform/toolkit/text/font.h"

#include <cstdint>
#include <string>

namespace zt::test {

// Reads text back off the screen, as a user reads it: the fixed cells of `font` starting at
// screen column x, their ink in `colour`. Each cell reads as the glyph whose pixels match
// exactly (printable ASCII first, then the rest of code page 437; a cell without ink in that
// colour reads as a blank), or '\x01' when none matches. The text's line lies somewhere
// between screen rows top and bottom; the baseline that reads best (fewest unknown cells, then
// most ink) wins, so a test need not know how a line places its cells.
inline std::string readScreenText(const Framebuffer& screen, const Font& font, int colour, int x,
                                  int top, int bottom, int count) {
    const int w = font.cellWidth();
    const int h = font.cellHeight();
    auto cellAt = [&](int cellX, int baseline) {
        char best = '\x01';
        auto matches = [&](int c) {
            for (int row = 0; row < h; ++row) {
                const int y = baseline - h + 1 + row;
                const std::uint32_t glyph = font.glyphRow(static_cast<std::uint8_t>(c), row);
                for (int col = 0; col < w; ++col) {
                    const bool ink = glyph & (0x80000000u >> col);
                    const int px = cellX + col;
                    const bool lit = px >= 0 && px < screen.width() && y >= 0 &&
                                     y < screen.height() && screen.at(px, y) == colour;
                    if (ink != lit)
                        return false;
                }
            }
            return true;
        };
        for (int c = 0x20; c < 0x7F && best == '\x01'; ++c)
            if (matches(c))
                best = static_cast<char>(c);
        for (int c = 0x80; c < 0x100 && best == '\x01'; ++c)
            if (matches(c))
                best = static_cast<char>(c);
        return best;
    };
    std::string bestText;
    int bestUnknown = count + 1;
    int bestInk = -1;
    for (int baseline = top + h - 1; baseline <= bottom; ++baseline) {
        std::string text;
        int unknown = 0;
        int ink = 0;
        for (int i = 0; i < count; ++i) {
            const char c = cellAt(x + i * w, baseline);
            text += c;
            unknown += c == '\x01';
            ink += c != ' ' && c != '\x01';
        }
        if (unknown < bestUnknown || (unknown == bestUnknown && ink > bestInk)) {
            bestText = text;
            bestUnknown = unknown;
            bestInk = ink;
        }
    }
    return bestText;
}

} // namespace zt::test
