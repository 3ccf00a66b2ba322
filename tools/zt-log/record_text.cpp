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
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// A field of at least `width` digits, zero-padded; the date texts are made once per date and
// time record, a third of a log's records, so they are made without printf.
void appendField(std::string& out, unsigned value, int width) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(static_cast<std::size_t>(std::max<long>(0, width - (result.ptr - digits))), '0');
    out.append(digits, result.ptr);
}

} // namespace

std::string utf8Text(std::string_view cp437) {
    return cp437ToUtf8(cp437);
}

void appendFixed(std::string& out, double value, int decimals) {
    // Room for any double in fixed notation: 309 digits before the point, the sign, the point
    // and the decimals asked for.
    char text[330];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    out.append(text, result.ptr);
}

void appendDegrees(std::string& out, double degrees) {
    appendFixed(out, degrees, 9);
}

std::string degreesText(double degrees) {
    std::string out;
    appendDegrees(out, degrees);
    return out;
}

std::string latitudeDms(double degrees) {
    return utf8Text(latitudeText(degrees, CoordLayout::SYMBOLS));
}

std::string longitudeDms(double degrees) {
    return utf8Text(longitudeText(degrees, CoordLayout::SYMBOLS));
}

bool isCalendarTime(const DateTimeRecord& time) {
    static constexpr int DAYS[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = time.year;
    const int month = time.month;
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days = month == 2 && !leap ? 28 : DAYS[month - 1];
    return time.day >= 1 && time.day <= days && time.hour < 24 && time.minute < 60 &&
           time.second < 60;
}

std::string dateTimeText(const DateTimeRecord& time) {
    std::string text;
    appendField(text, time.year, 4);
    text += '-';
    appendField(text, time.month, 2);
    text += '-';
    appendField(text, time.day, 2);
    text += ' ';
    appendField(text, time.hour, 2);
    text += ':';
    appendField(text, time.minute, 2);
    text += ':';
    appendField(text, time.second, 2);
    return text;
}

std::string isoTime(const DateTimeRecord& time) {
    std::string text = dateTimeText(time);
    text[10] = 'T';
    return text + 'Z';
}

std::string fixDetailsText(const FixDetailsRecord& details) {
    std::string out;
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
    for (int i = 0; i < count; ++i)
        out += formatText(i == 0 ? "%02X" : " %02X", unsigned{bytes[i]});
    return out;
}

std::string damageText(const LogItem& item) {
    const std::string bytes = std::to_string(item.length) + (item.length == 1 ? " byte" : " bytes");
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
