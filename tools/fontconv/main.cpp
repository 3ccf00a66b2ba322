// fontconv: makes the toolkit's .fnt fonts from X11 bitmap fonts (PCF, as Debian's xfonts-base
// installs them in /usr/share/fonts/X11/misc/). The glyphs are taken in code page 437 order
// through each byte's Unicode code point; a code point the source lacks is reported and left
// blank.
//
//   fontconv [--cell WxH] [--ascent N] [--cpp] [--glyph CODE=ROWS]... SOURCE OUTPUT
//
// SOURCE is a PCF font (.pcf or .pcf.gz), a font in the toolkit's own format (.fnt), or
// "builtin" for the toolkit's built-in font; the last two keep their cells, for redrawing
// glyphs of a font made before. --cell sets the cell size (default: the source's advance and
// height), --ascent the rows above the baseline (default: the source's ascent); glyphs keep
// their place relative to the baseline and the left edge. --glyph draws glyph CODE (0-255)
// anew after the conversion: ROWS are its cell rows from the top, separated by '/', '#' for
// ink and '.' for none (a font's glyph that reads wrong at its size is redrawn so). --cpp
// writes C++ source of the toolkit's built-in font instead of a font file.

#include "platform/toolkit/text/cp437.h"
#include "platform/toolkit/text/font.h"
#include "tools/fontconv/pcf.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace zt;

namespace {

int usage() {
    std::cerr << "usage: fontconv [--cell WxH] [--ascent N] [--cpp] [--glyph CODE=ROWS]... "
                 "SOURCE OUTPUT\n";
    return 2;
}

// A font's cells and glyph rows, as Font::encode takes them.
struct Cells {
    int width = 0;
    int height = 0;
    int ascent = 0;
    std::vector<std::uint32_t> rows;
};

// A redrawn glyph from the command line.
struct GlyphDrawing {
    int code = 0;
    std::vector<std::string> rows;
};

std::optional<GlyphDrawing> parseGlyph(const std::string& arg) {
    GlyphDrawing glyph;
    int used = 0;
    if (std::sscanf(arg.c_str(), "%d=%n", &glyph.code, &used) != 1 || used == 0 || glyph.code < 0 ||
        glyph.code >= Font::GLYPHS)
        return std::nullopt;
    std::string rows = arg.substr(static_cast<std::size_t>(used));
    for (std::size_t at = 0;;) {
        const std::size_t slash = rows.find('/', at);
        glyph.rows.push_back(rows.substr(at, slash - at));
        if (slash == std::string::npos)
            break;
        at = slash + 1;
    }
    return glyph;
}

// Draws a glyph's rows into the cells; false (saying why) when they do not fit the cell.
bool redraw(Cells& cells, const GlyphDrawing& glyph, std::string& error) {
    if (static_cast<int>(glyph.rows.size()) != cells.height) {
        error = "glyph " + std::to_string(glyph.code) + " needs " + std::to_string(cells.height) +
                " rows";
        return false;
    }
    for (int y = 0; y < cells.height; ++y) {
        const std::string& row = glyph.rows[static_cast<std::size_t>(y)];
        if (static_cast<int>(row.size()) > cells.width ||
            row.find_first_not_of("#.") != std::string::npos) {
            error = "glyph " + std::to_string(glyph.code) + ": bad row \"" + row + "\"";
            return false;
        }
        std::uint32_t bits = 0;
        for (std::size_t x = 0; x < row.size(); ++x)
            if (row[x] == '#')
                bits |= 0x80000000u >> x;
        cells.rows[static_cast<std::size_t>(glyph.code) * cells.height + y] = bits;
    }
    return true;
}

Cells cellsOf(const Font& font) {
    Cells cells{font.cellWidth(), font.cellHeight(), font.ascent(), {}};
    for (int c = 0; c < Font::GLYPHS; ++c)
        for (int y = 0; y < cells.height; ++y)
            cells.rows.push_back(font.glyphRow(static_cast<std::uint8_t>(c), y));
    return cells;
}

// A font of the toolkit's own format, or the built-in one.
std::optional<Cells> readToolkitFont(const std::string& path, std::string& error) {
    if (path == "builtin")
        return cellsOf(Font::builtinDefault());
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> block((std::istreambuf_iterator<char>(in)), {});
    const std::optional<Font> font = Font::parse(block, error);
    if (!font)
        return std::nullopt;
    return cellsOf(*font);
}

bool isToolkitFont(const std::string& path) {
    if (path == "builtin")
        return true;
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    in.read(magic, sizeof magic);
    return in && std::string_view(magic, sizeof magic) == "ZTF1";
}

// The glyphs of a PCF font placed in cells of the given size (0: the source's own).
std::optional<Cells> convertPcf(const std::string& path, int width, int height, int ascent,
                                std::string& error) {
    const auto source = fontconv::readPcf(path, error);
    if (!source)
        return std::nullopt;
    if (width == 0) {
        for (const auto& [code, glyph] : source->glyphs)
            width = std::max(width, glyph.advance);
        height = source->ascent + source->descent;
    }
    if (ascent == 0)
        ascent = source->ascent;
    if (width < 1 || width > Font::MAX_CELL || height < 1 || height > Font::MAX_CELL ||
        ascent < 1 || ascent > height) {
        error = "impossible cell " + std::to_string(width) + "x" + std::to_string(height);
        return std::nullopt;
    }

    Cells cells{width, height, ascent,
                std::vector<std::uint32_t>(static_cast<std::size_t>(Font::GLYPHS) * height)};
    std::string missing;
    for (int c = 1; c < Font::GLYPHS; ++c) {
        const char32_t u = cp437ToUnicode(static_cast<std::uint8_t>(c));
        const auto found = source->glyphs.find(u);
        if (found == source->glyphs.end()) {
            missing += ' ';
            missing += std::to_string(c);
            continue;
        }
        const fontconv::PcfGlyph& g = found->second;
        for (int y = 0; y < static_cast<int>(g.rows.size()); ++y) {
            const int row = ascent - g.ascent + y;
            for (int x = 0; x < g.width; ++x) {
                const int column = g.leftBearing + x;
                if (g.rows[y][x] && row >= 0 && row < height && column >= 0 && column < width)
                    cells.rows[static_cast<std::size_t>(c) * height + row] |= 0x80000000u >> column;
            }
        }
    }
    if (!missing.empty())
        std::cerr << "fontconv: left blank, not in the source:" << missing << "\n";
    return cells;
}

std::string cppSource(const std::vector<std::uint8_t>& bytes) {
    std::string out =
        "// The toolkit's built-in font, made by tools/fontconv as data/README.md says "
        "(misc-fixed\n// glyphs, public domain). Do not edit; make it again "
        "instead.\n\n"
        "#include \"platform/toolkit/text/font.h\"\n\n#include <cstdint>\n\n"
        "namespace zt {\nnamespace {\n\nconstexpr std::uint8_t DEFAULT_FONT[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += i % 16 == 0 ? "\n    " : " ";
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02x,", bytes[i]);
        out += hex;
    }
    out += "\n};\n\n} // namespace\n\nconst Font& Font::builtinDefault() {\n"
           "    static const Font font = [] {\n        std::string error;\n"
           "        return *parse(DEFAULT_FONT, error);\n    }();\n    return font;\n}\n\n"
           "} // namespace zt\n";
    return out;
}

} // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0, ascent = 0;
    bool cpp = false;
    std::vector<GlyphDrawing> glyphs;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--cell" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2)
                return usage();
        } else if (arg == "--ascent" && i + 1 < argc) {
            ascent = std::atoi(argv[++i]);
        } else if (arg == "--cpp") {
            cpp = true;
        } else if (arg == "--glyph" && i + 1 < argc) {
            std::optional<GlyphDrawing> glyph = parseGlyph(argv[++i]);
            if (!glyph)
                return usage();
            glyphs.push_back(std::move(*glyph));
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2)
        return usage();

    std::string error;
    std::optional<Cells> cells = isToolkitFont(files[0])
                                     ? readToolkitFont(files[0], error)
                                     : convertPcf(files[0], width, height, ascent, error);
    if (!cells) {
        std::cerr << "fontconv: " << error << "\n";
        return 1;
    }
    for (const GlyphDrawing& glyph : glyphs)
        if (!redraw(*cells, glyph, error)) {
            std::cerr << "fontconv: " << error << "\n";
            return 1;
        }

    const auto bytes = Font::encode(cells->width, cells->height, cells->ascent, cells->rows);
    std::ofstream out(files[1], std::ios::binary);
    if (cpp) {
        const std::string text = cppSource(bytes);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    } else {
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    if (!out) {
        std::cerr << "fontconv: cannot write " << files[1] << "\n";
        return 1;
    }
    return 0;
}
