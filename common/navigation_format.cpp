/*
 * Builds the value texts of a navigation display from a decoded time and position.
 * navigationValues puts the UTC text first and the texts of positionValues after it; the
 * formatters beneath them keep no state.
 */
#include "common/navigation_format.h"

#include "common/coordinates.h"
#include "common/format_text.h"

#include <algorithm>

namespace zt {

const char* monthName(int month) {
    static constexpr const char* NAMES[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A record still at its defaults has month 0, which would index before the table.
    if (month < 1 || month > 12)
        return "???";
    return NAMES[month - 1];
}

std::string formatUtc(const DateTimeRecord& time) {
    // The field holds the year's last two digits: counted from 1900, the years from 2000
    // would show as 100 and more ("22-Dec-126"), and the zero record before the first date
    // packet as -1900.
    return formatText("%02d-%s-%02d %02d:%02d:%02d", time.day, monthName(time.month),
                      time.year % 100, time.hour, time.minute, time.second);
}

std::string formatAltitude(double metres) {
    // The star takes 11 as the minimum width: 12.5 becomes "12.50" and six blanks, while a longer
    // text is not cut.
    return formatText("%-*.2lf", 11, metres);
}

std::string formatSpeed(int speed) {
    return formatText("%-6d", speed);
}

std::string formatHeading(int degrees) {
    return formatText("%-6d", degrees);
}

PositionTexts positionValues(const PositionRecord& position) {
    // The packed record's doubles are unaligned, so they go to functions that take them by value.
    return {latitudeText(position.lat, CoordLayout::SYMBOLS),
            longitudeText(position.lon, CoordLayout::SYMBOLS), formatAltitude(position.alt),
            formatSpeed(position.speed), formatHeading(position.heading)};
}

std::array<std::string, NAVIGATION_VALUE_ROWS> navigationValues(const DateTimeRecord& time,
                                                                const PositionRecord& position) {
    std::array<std::string, NAVIGATION_VALUE_ROWS> rows;
    rows[0] = formatUtc(time);
    // The five position texts fill indices 1 to 5, behind the time at 0.
    std::ranges::move(positionValues(position), rows.begin() + 1);
    return rows;
}

} // namespace zt
