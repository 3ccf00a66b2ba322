/*
 * Builds the strings that the log commands print, and writes two kinds of message line to stderr.
 * Coordinate texts come from the program's shared functions in code page 437 and pass through one
 * conversion to UTF-8; channel, detail and hexadecimal texts are put together here piece by piece.
 * A damage message joins two independent texts, where the item stands and what is wrong with it.
 * The functions keep no state between calls.
 */
#include "tools/zt-log/record_text.h"

#include "common/channel_format.h"
#include "common/coordinates.h"
#include "common/format_text.h"
#include "platform/toolkit/text/cp437.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace zt::ztlog {
namespace {

// The blanks of the program's fixed-width fields, which a line of words does not need.
std::string trimmed(const std::string& text) {
    // Only leading blanks go: "  45" becomes "45". An all-blank field gives npos, for which substr
    // would throw, so it is turned into an empty text first.
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// A field of at least `width` digits, zero-padded; the date texts are made once per date and
// time record, a third of a log's records, so they are made without printf.

} // namespace

std::string utf8Text(std::string_view cp437) {
    return cp437ToUtf8(cp437);
}

std::string latitudeDms(double degrees) {
    return utf8Text(latitudeText(degrees, CoordLayout::SYMBOLS));
}

std::string longitudeDms(double degrees) {
    return utf8Text(longitudeText(degrees, CoordLayout::SYMBOLS));
}

std::string fixDetailsText(const FixDetailsRecord& details) {
    std::string out;
    // Appends a text only if its bit is set in present, with two blanks before it unless it is the
    // first. The text is formatted before the bit is tested, so an absent field is converted too
    // but not shown.
    const auto add = [&](std::uint8_t bit, const std::string& text) {
        if ((details.present & bit) == 0)
            return;
        if (!out.empty())
            out += "  ";
        out += text;
    };
    add(FIX_NONE, "no fix");
    add(FIX_HAS_ALTITUDE, formatText("alt %.3f m", double{details.altitude}));
    add(FIX_HAS_SPEED, formatText("speed %.3f m/s", double{details.speed}));
    add(FIX_HAS_HEADING, formatText("heading %.2f", double{details.heading}));
    add(FIX_HAS_HDOP, formatText("hdop %.2f", double{details.hdop}));
    add(FIX_HAS_SATELLITES, formatText("sats %u", unsigned{details.satellitesUsed}));
    // The quality is printed without a presence test; with no bits set the result is just "quality
    // 1" for a quality of 1.
    if (!out.empty())
        out += "  ";
    return out + formatText("quality %u", unsigned{details.fixQuality});
}

std::string channelsText(const ChannelRecord& channels) {
    std::string out;
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        const ChannelTexts texts = formatChannel(channels.channels[i]);
        if (i > 0)
            out += "; ";
        out += formatText("ch%d sat %s elev %s ss %s stat %s%s", i + 1,
                          trimmed(texts.satellite).c_str(), trimmed(texts.elevation).c_str(),
                          trimmed(texts.signal).c_str(), texts.status.c_str(),
                          texts.dimmed ? " off" : "");
    }
    return out;
}

std::string hexText(const std::uint8_t* bytes, int count) {
    std::string out;
    // The first byte goes without a leading blank; a count of 0 gives an empty text.
    for (int i = 0; i < count; ++i)
        out += formatText(i == 0 ? "%02X" : " %02X", unsigned{bytes[i]});
    return out;
}

std::string damageText(const LogItem& item) {
    const std::string bytes = std::to_string(item.length) + (item.length == 1 ? " byte" : " bytes");
    // Damage::none leaves the switch and reaches the last return, as would a value with no case
    // here.
    switch (item.damage) {
    case Damage::none:
        break;
    case Damage::badChecksum:
        return "bad checksum";
    case Damage::badHeader:
        return "bad header, " + bytes + " skipped";
    case Damage::frameTooLong:
        return formatText("no end of record within %d bytes, ", RX_FRAME_SIZE) + bytes + " skipped";
    case Damage::strayBytes:
        return "stray " + bytes + " skipped";
    case Damage::cutOff:
        return "last record cut off by the end of the file after " + bytes;
    }
    return "sound";
}

std::string placeText(const LogItem& item) {
    const long long offset = item.offset;
    if (item.kind == ItemKind::record)
        return formatText("record %d at offset %lld", int{item.number}, offset);
    // For bytes that are no record, number is that of the record before them, and 0 means none has
    // come yet.
    if (item.number == 0)
        return formatText("offset %lld before the first record", offset);
    return formatText("offset %lld after record %d", offset, int{item.number});
}

void reportDamage(const std::string& file, const LogItem& item) {
    std::fprintf(stderr, "zt-log: %s: %s: %s\n", file.c_str(), placeText(item).c_str(),
                 damageText(item).c_str());
}

void reportReadFailure(const std::string& file, const LogItem& item) {
    std::fprintf(stderr, "zt-log: %s: cannot read at offset %lld: %s\n", file.c_str(),
                 static_cast<long long>(item.offset),
                 item.error != 0 ? std::strerror(item.error) : "read error");
}

} // namespace zt::ztlog
