#pragma once

#include "common/packet_records.h"

#include <array>
#include <string>

namespace zt {

// The value texts of the Navigation Data window, one per row (row 1 first), each drawn at
// NAVIGATION_VALUE_COLUMN.
constexpr int NAVIGATION_VALUE_COLUMN = 11;
constexpr int NAVIGATION_VALUE_ROWS = 6;
constexpr int NAVIGATION_UTC_ROW = 1; // the rows after it show the position

// "Jan".."Dec" for months 1-12; "???" for a month the receiver should never send.
const char* monthName(int month);

// "07-Mar-95 14:05:09": day, month name, year - 1900, hour, minute, second.
std::string formatUtc(const DateTimeRecord& time);

// Left aligned and padded, so that a shorter value covers a longer old one.
std::string formatAltitude(double metres); // two decimals in 11 characters
std::string formatSpeed(int speed);        // 6 characters
std::string formatHeading(int degrees);    // 6 characters

// The position's value texts, rows 2-6: latitude and longitude with their hemisphere letters
// in degrees, minutes and seconds with the degree sign; altitude, speed, heading.
using PositionTexts = std::array<std::string, NAVIGATION_VALUE_ROWS - NAVIGATION_UTC_ROW>;
PositionTexts positionValues(const PositionRecord& position);

// The six value texts, rows 1-6: UTC; latitude and longitude with their hemisphere letters in
// degrees, minutes and seconds with the degree sign; altitude, speed, heading.
std::array<std::string, NAVIGATION_VALUE_ROWS> navigationValues(const DateTimeRecord& time,
                                                                const PositionRecord& position);

} // namespace zt
