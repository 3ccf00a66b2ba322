/*
 * Turns numbers and date records into the text of the export formats. The append functions add to
 * a string the caller can reuse from point to point, and std::to_chars does the conversion,
 * independent of the locale.
 */
#include "common/track/track_text.h"

#include <algorithm>
#include <charconv>

namespace zt {
namespace {

void appendField(std::string& out, unsigned value, int width) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    // Pads but never cuts: 7 in width 2 becomes "07", while 12345 in width 4 keeps its five
    // digits.
    out.append(static_cast<std::size_t>(std::max<long>(0, width - (result.ptr - digits))), '0');
    out.append(digits, result.ptr);
}

} // namespace

void appendFixed(std::string& out, double value, int decimals) {
    // Room for any double in fixed notation: 309 digits before the point, the sign, the point
    // and the decimals asked for.
    char text[330];
    // The largest double takes 309 digits, a sign and a point, which leaves 19 of the 330
    // characters for decimals.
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

bool isCalendarTime(const DateTimeRecord& time) {
    static constexpr int DAYS[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = time.year;
    const int month = time.month;
    // The upper limit keeps the year within the four digits isoTime() relies on.
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // 1900 divides by 100 but not by 400, so its February has 28 days; that of 2000 has 29.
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
    // Index 10 is the blank after the ten characters of "1993-01-15"; a longer year would shift
    // it.
    text[10] = 'T';
    return text + 'Z';
}

} // namespace zt
