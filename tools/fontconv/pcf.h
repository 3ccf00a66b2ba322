#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zt::fontconv {

// One glyph of an X11 bitmap font: its ink box and its bits, rows from the top.
struct PcfGlyph {
    int leftBearing = 0; // x of the first bitmap column from the origin
    int width = 0;       // bitmap columns
    int ascent = 0;      // bitmap rows above the baseline
    int descent = 0;     // rows below it
    int advance = 0;
    std::vector<std::vector<bool>> rows;
};

struct PcfFont {
    int ascent = 0; // of the font as a whole
    int descent = 0;
    std::map<char32_t, PcfGlyph> glyphs; // by Unicode code point
};

// Reads a Portable Compiled Format font (the X server's, optionally gzip-compressed) whose
// encoding is ISO 10646; answers nothing and says why in `error` when it cannot.
std::optional<PcfFont> readPcf(const std::string& path, std::string& error);

} // namespace zt::fontconv
