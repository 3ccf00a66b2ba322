// fontconv: makes the toolkit's .fnt fonts from X11 bitmap fonts (PCF, as Debian's xfonts-base
// installs them in /usr/share/fonts/X11/misc/). The glyphs are taken in code page 437 order
// through each byte's Unicode code point; a code point the source lacks is reported and left
// blank.
//
//   fontconv [--cell WxH] [--ascent N] [--cpp] SOURCE.pcf[.gz] OUTPUT
//
// --cell sets the cell size (default: the source's advance and height), --ascent the rows
// above the baseline (default: the source's ascent); glyphs keep their place relative to the
// baseline and the left edge. --cpp writes C++ source of the toolkit's built-in font instead
// of a font file.

#include "platform/toolkit/text/cp437.h"
#include "platform/toolkit/text/font.h"
#include "tools/fontconv/pcf.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

using namespace zt;

namespace {

int usage() {
    std::cerr << "usage: fontconv [--cell WxH] [--ascent N] [--cpp] SOURCE.pcf[.gz] OUTPUT\n";
    return 2;
}

std::string cppSource(const std::vector<std::uint8_t>& bytes, const std::string& source) {
    std::string out = "// The toolkit's built-in font, made by tools/fontconv from " + source +
                      "\n// (misc-fixed, public domain). Do not edit; make it again instead.\n\n"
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
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2)
        return usage();

    std::string error;
    const auto source = fontconv::readPcf(files[0], error);
    if (!source) {
        std::cerr << "fontconv: " << error << "\n";
        return 1;
    }
    if (width == 0) {
        for (const auto& [code, glyph] : source->glyphs)
            width = std::max(width, glyph.advance);
        height = source->ascent + source->descent;
    }
    if (ascent == 0)
        ascent = source->ascent;
    if (width < 1 || width > Font::MAX_CELL || height < 1 || height > Font::MAX_CELL ||
        ascent < 1 || ascent > height) {
        std::cerr << "fontconv: impossible cell " << width << "x" << height << "\n";
        return 1;
    }

    std::vector<std::uint32_t> rows(static_cast<std::size_t>(Font::GLYPHS) * height);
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
                    rows[static_cast<std::size_t>(c) * height + row] |= 0x80000000u >> column;
            }
        }
    }
    if (!missing.empty())
        std::cerr << "fontconv: left blank, not in the source:" << missing << "\n";

    const auto bytes = Font::encode(width, height, ascent, rows);
    std::ofstream out(files[1], std::ios::binary);
    if (cpp) {
        const std::string text = cppSource(bytes, files[0].substr(files[0].rfind('/') + 1));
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
