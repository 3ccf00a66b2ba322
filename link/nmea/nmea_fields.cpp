/*
 * Turns the text fields of a sentence into numbers, angles, times and dates. The parsers write
 * their output parameter only after the last check has passed, so a caller keeps what it had on
 * failure. Length and digit checks come before the fixed-position arithmetic, because twoDigits
 * trusts the text it gets. Latitude and longitude share parseAngle, and both date forms end in
 * plausibleDate.
 */
#include "link/nmea/nmea_fields.h"

#include <charconv>
#include <cmath>

namespace zt {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

// Needs digits at both at and at + 1; nothing is checked here. For "123519" and at = 2 it gives
// 35.
unsigned twoDigits(std::string_view text, std::size_t at) {
    return static_cast<unsigned>((text[at] - '0') * 10 + (text[at + 1] - '0'));
}

// The degrees before the minutes' two integer digits, and the minutes from there on.
bool parseAngle(std::string_view value, std::size_t degreeDigits, double maximum, double& degrees) {
    const std::size_t point = value.find('.');
    const std::size_t integerDigits = point == std::string_view::npos ? value.size() : point;
    // The integer part must have exactly the expected length: 4807.038 has its point at 4, which
    // is 2 degree digits plus 2. A lost digit would otherwise move the split and give a wrong
    // place instead of a failure.
    if (integerDigits != degreeDigits + 2 || !allDigits(value.substr(0, degreeDigits)))
        return false;
    double minutes = 0.0;
    if (!parseNmeaNumber(value.substr(degreeDigits), minutes) || minutes >= 60.0)
        return false;
    unsigned whole = 0;
    std::from_chars(value.data(), value.data() + degreeDigits, whole);
    // 4807.038 gives 48 + 7.038 / 60 = 48.1173. The limit applies to the sum, so for latitude
    // 9000.0 passes and 9000.1 does not.
    const double result = whole + minutes / 60.0;
    if (result > maximum)
        return false;
    degrees = result;
    return true;
}

bool applyHemisphere(std::string_view hemisphere, char positive, char negative, double& degrees) {
    // An empty hemisphere fails too, since without the letter the sign is unknown.
    if (hemisphere.size() != 1 || (hemisphere[0] != positive && hemisphere[0] != negative))
        return false;
    if (hemisphere[0] == negative)
        degrees = -degrees;
    return true;
}

bool plausibleDate(unsigned year, unsigned month, unsigned day, NmeaDate& date) {
    // The year is not checked: both callers keep it to four digits at most, so it fits 16 bits.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    date = {static_cast<std::uint16_t>(year), static_cast<std::uint8_t>(month),
            static_cast<std::uint8_t>(day)};
    return true;
}

} // namespace

bool parseNmeaNumber(std::string_view field, double& value) {
    // from_chars takes a leading minus but no plus.
    const std::string_view number = !field.empty() && field[0] == '+' ? field.substr(1) : field;
    bool digits = false;
    bool point = false;
    // This scan sets the accepted form, as from_chars alone would also take exponents and "inf".
    // ".5" and "5." pass; "-" and "." fail for want of a digit.
    for (std::size_t i = !number.empty() && number[0] == '-' ? 1 : 0; i < number.size(); ++i) {
        if (isDigit(number[i]))
            digits = true;
        else if (number[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    if (!digits)
        return false;
    double result = 0.0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, result);
    if (error != std::errc{} || stop != end || !std::isfinite(result))
        return false;
    value = result;
    return true;
}

bool parseNmeaUnsigned(std::string_view field, unsigned& value) {
    // Nine digits give 999999999 at most, which fits a 32-bit unsigned, so from_chars cannot
    // overflow and its result needs no check. Leading zeros count towards the nine.
    if (!allDigits(field) || field.size() > 9)
        return false;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return true;
}

bool parseNmeaLatitude(std::string_view value, std::string_view hemisphere, double& degrees) {
    double result = 0.0;
    if (!parseAngle(value, 2, 90.0, result) || !applyHemisphere(hemisphere, 'N', 'S', result))
        return false;
    degrees = result;
    return true;
}

bool parseNmeaLongitude(std::string_view value, std::string_view hemisphere, double& degrees) {
    double result = 0.0;
    if (!parseAngle(value, 3, 180.0, result) || !applyHemisphere(hemisphere, 'E', 'W', result))
        return false;
    degrees = result;
    return true;
}

bool parseNmeaTime(std::string_view field, NmeaTime& time) {
    if (field.size() < 6 || !allDigits(field.substr(0, 6)))
        return false;
    double fraction = 0.0;
    // The fraction is parsed from the point on, so "123519.25" yields 0.25. A bare point, as in
    // "123519.", counts as no fraction.
    if (field.size() > 6) {
        if (field[6] != '.' || (field.size() > 7 && !allDigits(field.substr(7))))
            return false;
        if (field.size() > 7 && !parseNmeaNumber(field.substr(6), fraction))
            return false;
    }
    const unsigned hour = twoDigits(field, 0);
    const unsigned minute = twoDigits(field, 2);
    const unsigned second = twoDigits(field, 4);
    if (hour > 23 || minute > 59 || second > 60) // 60: a leap second
        return false;
    time.hour = static_cast<std::uint8_t>(hour);
    time.minute = static_cast<std::uint8_t>(minute);
    time.second = static_cast<std::uint8_t>(second);
    // 123519.25 becomes ((12 * 60 + 35) * 60 + 19) * 1000 + 250 = 45319250.
    time.millisecondOfDay = static_cast<std::int32_t>(((hour * 60 + minute) * 60 + second) * 1000 +
                                                      std::lround(fraction * 1000.0));
    return true;
}

bool parseNmeaDate(std::string_view field, NmeaDate& date) {
    if (field.size() != 6 || !allDigits(field))
        return false;
    const unsigned yy = twoDigits(field, 4);
    // 230394 is day 23, month 3, year 94, hence 1994; a year field of 79 would give 2079.
    return plausibleDate(yy < 80 ? 2000 + yy : 1900 + yy, twoDigits(field, 2), twoDigits(field, 0),
                         date);
}

bool parseNmeaDate(std::string_view day, std::string_view month, std::string_view year,
                   NmeaDate& date) {
    unsigned d = 0;
    unsigned m = 0;
    unsigned y = 0;
    // Without the length test a two-digit "94" would pass as the year 94.
    if (year.size() != 4 || !parseNmeaUnsigned(day, d) || !parseNmeaUnsigned(month, m) ||
        !parseNmeaUnsigned(year, y))
        return false;
    return plausibleDate(y, m, d, date);
}

} // namespace zt
