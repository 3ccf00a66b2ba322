/*
 * Encodes picture data, ink tables and positions for the page languages. The functions keep no
 * state between calls; pictureOrigin builds on points, so both coordinates are rounded and trimmed
 * alike.
 */
#include "platform/printkit/page_encoding.h"

#include <cstdio>

namespace zt {

void appendRunLength(std::vector<std::uint8_t>& out, const std::uint8_t* bytes, std::size_t count) {
    std::size_t i = 0;
    while (i < count) {
        std::size_t run = 1;
        while (i + run < count && run < 128 && bytes[i + run] == bytes[i])
            ++run;
        // The length byte for a run is 129 to 255: three bytes of 7 go out as 254, 7.
        if (run >= 2) {
            out.push_back(static_cast<std::uint8_t>(257 - run));
            out.push_back(bytes[i]);
            i += run;
            continue;
        }
        // Literal bytes up to the next run of two or more.
        std::size_t start = i;
        // The run above was 1, so the byte at `start` differs from the next one and at least one
        // literal is taken, which keeps the length byte below from going under 0. AABC gives 255,
        // A, then 1, B, C.
        while (i < count && i - start < 128 && !(i + 1 < count && bytes[i + 1] == bytes[i]))
            ++i;
        out.push_back(static_cast<std::uint8_t>(i - start - 1));
        out.insert(out.end(), bytes + start, bytes + i);
    }
}

std::string ascii85(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve(bytes.size() * 5 / 4 + bytes.size() / 60 + 8);
    std::size_t column = 0;
    auto put = [&](char c) {
        // The space counts towards the line's 76 characters, and decoders skip it as white space.
        if (column == 0 && c == '%') {
            out += ' ';
            ++column;
        }
        out += c;
        if (++column >= 76) {
            out += '\n';
            column = 0;
        }
    };
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::size_t n = std::min<std::size_t>(4, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k)
            group = group << 8 | (k < n ? bytes[i + k] : 0);
        // Only a full group of zeros is shortened to z; a short tail of zeros is written digit by
        // digit, since its length shows how many bytes it holds.
        if (n == 4 && group == 0) {
            put('z');
            continue;
        }
        char digits[5];
        for (int k = 4; k >= 0; --k) {
            digits[k] = static_cast<char>('!' + group % 85);
            group /= 85;
        }
        // A tail of n bytes, padded with zeros, needs n + 1 digits: the single byte 1 becomes
        // "!<".
        for (std::size_t k = 0; k < n + 1; ++k)
            put(digits[k]);
    }
    out += "~>\n";
    return out;
}

std::string indexedColourSpace(const InkTable& inks) {
    const char* base = inks.space == DeviceSpace::Gray  ? "/DeviceGray"
                       : inks.space == DeviceSpace::Rgb ? "/DeviceRGB"
                                                        : "/DeviceCMYK";
    // The number written is the highest index, one less than the number of entries.
    std::string out =
        "[/Indexed " + std::string(base) + " " + std::to_string(inks.entries() - 1) + " <";
    char hex[3];
    for (std::uint8_t c : inks.components) {
        std::snprintf(hex, sizeof hex, "%02X", c);
        out += hex;
    }
    return out + ">]";
}

std::string points(double dots, int dpi) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", dots * 72.0 / dpi);
    std::string s = text;
    // The text always has four decimals, so trimming stops at the point at the latest and whole
    // digits stay: 36.0000 becomes 36.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s;
}

std::string pictureOrigin(const PagePicture& p, double paperHeight) {
    // `top` counts down from the sheet's top edge, so it is turned round: on 11 inches at 300 dpi,
    // a top of 150 and 3000 rows leave 150 dots, or 36 points.
    return points(p.left, p.dpi) + " " + points(paperHeight * p.dpi - p.top - p.rows, p.dpi);
}

} // namespace zt
