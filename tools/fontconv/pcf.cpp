/*
 * Turns a PCF font file into glyph bitmaps keyed by code point. The whole file is first read into
 * memory, unpacked if it is gzip data, and its table of contents gives the offset at which a
 * separate Reader starts on each table. Metrics and bitmap offsets are gathered into two lists
 * that share one index, and the encoding table, walked last, picks from both by that index to
 * build each glyph. Truncated input shows up as a flag on the Reader, which has to be looked at
 * after a run of reads.
 */
#include "tools/fontconv/pcf.h"

#include <zlib.h>

#include <cstring>

namespace zt::fontconv {
namespace {

constexpr std::uint32_t PCF_ACCELERATORS = 1 << 1;
constexpr std::uint32_t PCF_METRICS = 1 << 2;
constexpr std::uint32_t PCF_BITMAPS = 1 << 3;
constexpr std::uint32_t PCF_BDF_ENCODINGS = 1 << 5;
constexpr std::uint32_t PCF_BDF_ACCELERATORS = 1 << 8;
constexpr std::uint32_t PCF_COMPRESSED_METRICS = 0x100;
constexpr std::uint32_t PCF_BYTE_MSB = 1 << 2;
constexpr std::uint32_t PCF_BIT_MSB = 1 << 3;

// Reads the fields of one table, in the byte order its format word names; a read past the end
// marks the reader bad instead of reading anything.
struct Reader {
    // Held by reference, so the byte vector must outlive the Reader and must not grow while one is
    // in use.
    const std::vector<std::uint8_t>& data;
    std::size_t pos;
    bool msb = false;
    bool bad = false;

    // Joins `size` bytes, at most 4, into one number: the bytes 01 02 give 258 with `msb` set and
    // 513 without. A failed read leaves `pos` where it was and returns 0, and `bad` is never
    // cleared, so a caller can do many reads and test once at the end.
    std::uint32_t u(int size) {
        if (pos + size > data.size()) {
            bad = true;
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < size; ++i) {
            const std::uint32_t b = data[pos + i];
            v |= msb ? b << (8 * (size - 1 - i)) : b << (8 * i);
        }
        pos += size;
        return v;
    }
    std::int32_t s32() { return static_cast<std::int32_t>(u(4)); }
    // The cast through int16_t restores the sign: 0xFFFF becomes -1, not 65535.
    int s16() { return static_cast<std::int16_t>(u(2)); }
    std::uint8_t u8() { return static_cast<std::uint8_t>(u(1)); }
    // The format word is always little-endian; it names the order of the rest.
    std::uint32_t format() {
        // Resetting `msb` first makes this work whatever order the reader used before. Call it
        // before any other field of a table, since those depend on the order it sets.
        msb = false;
        const std::uint32_t f = u(4);
        msb = (f & PCF_BYTE_MSB) != 0;
        return f;
    }
};

// gzopen also passes through files that are not compressed, so .pcf and .pcf.gz take the same
// path. gzread returns 0 at the end of the data and a negative number on an error, hence the test
// of the last `n`.
bool readAll(const std::string& path, std::vector<std::uint8_t>& out) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::uint8_t buffer[65536];
    int n;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    const bool ok = n == 0;
    gzclose(file);
    return ok;
}

struct Metric {
    int lsb, rsb, advance, ascent, descent;
};

Metric readMetric(Reader& r, bool compressed) {
    if (compressed) {
        Metric m{};
        // Compressed metrics are single bytes biased by 0x80, so 0x7E means -2 and 0x86 means 6.
        // They have no attributes field, unlike the long form below.
        m.lsb = r.u8() - 0x80;
        m.rsb = r.u8() - 0x80;
        m.advance = r.u8() - 0x80;
        m.ascent = r.u8() - 0x80;
        m.descent = r.u8() - 0x80;
        return m;
    }
    // Braces guarantee evaluation from left to right, which these reads rely on to match the field
    // order in the file; arguments in parentheses would carry no such promise.
    Metric m{r.s16(), r.s16(), r.s16(), r.s16(), r.s16()};
    r.s16(); // attributes
    return m;
}

} // namespace

std::optional<PcfFont> readPcf(const std::string& path, std::string& error) {
    std::vector<std::uint8_t> data;
    if (!readAll(path, data)) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    if (data.size() < 8 || std::memcmp(data.data(), "\1fcp", 4) != 0) {
        error = path + " is not a PCF font";
        return std::nullopt;
    }
    // Starts just after the 4-byte signature. The table of contents has no format word, so the
    // reader keeps its default little-endian order.
    Reader toc{data, 4};
    const std::uint32_t tableCount = toc.u(4);
    std::map<std::uint32_t, std::size_t> tables; // type -> offset
    // Testing `bad` as well as the count stops a damaged, huge `tableCount` from looping long
    // after the data has run out. The metric and offset loops below do the same.
    for (std::uint32_t i = 0; i < tableCount && !toc.bad; ++i) {
        const std::uint32_t type = toc.u(4);
        toc.u(4); // format, repeated in the table
        toc.u(4); // size
        tables[type] = toc.u(4);
    }
    for (std::uint32_t need : {PCF_METRICS, PCF_BITMAPS, PCF_BDF_ENCODINGS})
        if (!tables.count(need)) {
            error = path + " lacks a table the converter needs";
            return std::nullopt;
        }

    PcfFont font;
    // The BDF accelerators win when both tables are present. With neither, the font's ascent and
    // descent stay 0.
    const std::uint32_t accelType =
        tables.count(PCF_BDF_ACCELERATORS) ? PCF_BDF_ACCELERATORS : PCF_ACCELERATORS;
    if (tables.count(accelType)) {
        Reader r{data, tables[accelType]};
        r.format();
        r.pos += 8; // flags and padding
        font.ascent = r.s32();
        font.descent = r.s32();
    }

    Reader m{data, tables[PCF_METRICS]};
    const bool compressed = (m.format() & PCF_COMPRESSED_METRICS) != 0;
    const int metricCount = compressed ? m.s16() : m.s32();
    std::vector<Metric> metrics;
    for (int i = 0; i < metricCount && !m.bad; ++i)
        metrics.push_back(readMetric(m, compressed));

    Reader b{data, tables[PCF_BITMAPS]};
    const std::uint32_t bitmapFormat = b.format();
    const int glyphCount = b.s32();
    std::vector<std::uint32_t> offsets;
    for (int i = 0; i < glyphCount && !b.bad; ++i)
        offsets.push_back(b.u(4));
    b.pos += 16; // the bitmap sizes for each padding
    // Glyph offsets count from here, the first byte after the sizes, not from the start of the
    // table or the file.
    const std::size_t bitmapStart = b.pos;
    // The low two bits of the format give the row padding as a power of two: 0 to 3 mean rows
    // padded to 1, 2, 4 or 8 bytes.
    const int pad = 1 << (bitmapFormat & 3);
    const bool bitMsb = (bitmapFormat & PCF_BIT_MSB) != 0;

    Reader e{data, tables[PCF_BDF_ENCODINGS]};
    e.format();
    const int minByte2 = e.s16(), maxByte2 = e.s16();
    const int minByte1 = e.s16(), maxByte1 = e.s16();
    e.s16(); // default character
    // Equal counts, with no reader bad, mean `metrics` and `offsets` have the same length, so the
    // one range check on `index` below covers both.
    if (m.bad || b.bad || e.bad || glyphCount != metricCount) {
        error = path + " is damaged";
        return std::nullopt;
    }
    for (int b1 = minByte1; b1 <= maxByte1; ++b1) {
        for (int b2 = minByte2; b2 <= maxByte2; ++b2) {
            // Entries are stored row by row with no keys of their own, so each must be read, even
            // one that is then skipped, to keep the position in step with b1 and b2.
            const std::uint32_t index = e.u(2);
            if (e.bad) {
                error = path + " has a damaged encoding table";
                return std::nullopt;
            }
            // 0xFFFF marks a code point that has no glyph.
            if (index == 0xFFFF || index >= metrics.size())
                continue;
            const Metric& mt = metrics[index];
            PcfGlyph g;
            g.leftBearing = mt.lsb;
            g.width = mt.rsb - mt.lsb;
            g.ascent = mt.ascent;
            g.descent = mt.descent;
            g.advance = mt.advance;
            // Whole bytes for the ink, rounded up to the padding: 9 columns need 2 bytes, and with
            // a padding of 4 the row takes 4.
            const int rowBytes = ((g.width + 7) / 8 + pad - 1) / pad * pad;
            std::size_t at = bitmapStart + offsets[index];
            for (int y = 0; y < g.ascent + g.descent; ++y, at += rowBytes) {
                std::vector<bool> row(g.width);
                for (int x = 0; x < g.width; ++x) {
                    if (at + x / 8 >= data.size()) {
                        error = path + " has a damaged bitmap";
                        return std::nullopt;
                    }
                    const std::uint8_t byte = data[at + x / 8];
                    // Bit order within a byte is a separate flag from the byte order of the
                    // numbers. Column 3 is found by shifting right 4 when the leftmost pixel is
                    // the high bit, and 3 when it is the low bit.
                    row[x] = bitMsb ? (byte >> (7 - x % 8)) & 1 : (byte >> (x % 8)) & 1;
                }
                g.rows.push_back(std::move(row));
            }
            // The two encoding bytes form the code point, high byte first: 0x25 and 0x88 give
            // U+2588.
            font.glyphs[static_cast<char32_t>(b1 * 256 + b2)] = std::move(g);
        }
    }
    return font;
}

} // namespace zt::fontconv
