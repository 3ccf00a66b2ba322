// Fonts: any block is read or refused, never read past its end, and a font read answers every
// glyph's rows and metrics within its cell.

#include "platform/toolkit/text/font.h"
#include "tests/fuzz/fuzz_files.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of its own size, so that a read past the end is one past a heap block.
    const std::vector<std::uint8_t> block(data, data + size);
    std::string error;
    auto font = zt::Font::parse(block, error);
    zt::fuzz::expect(font.has_value() == error.empty(), "a font both read and refused");
    if (!font)
        return 0;
    zt::fuzz::expect(font->cellWidth() >= 1 && font->cellWidth() <= zt::Font::MAX_CELL &&
                         font->cellHeight() >= 1 && font->cellHeight() <= zt::Font::MAX_CELL,
                     "a cell beyond its limits");
    for (int c = 0; c < zt::Font::GLYPHS; ++c) {
        const auto glyph = static_cast<std::uint8_t>(c);
        zt::fuzz::expect(font->inkLeft(glyph) < font->cellWidth(), "ink left of the cell");
        for (int row = 0; row < font->cellHeight(); ++row)
            (void)font->glyphRow(glyph, row);
    }
    return 0;
}
