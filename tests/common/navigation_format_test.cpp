/*
 * Compares the navigation texts character by character, trailing blanks included, because a padded
 * value has to cover a longer one shown before it. Dates, month names and padded numbers are first
 * checked alone, then navigationValues is given a time and a position and must answer the six rows
 * in their fixed order.
 */
#include "common/navigation_format.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Takes plain ints so that the cases stay readable. The casts wrap without a warning, so a day of
// 256 would become 0.
DateTimeRecord dateTime(int day, int month, int year, int hour, int minute, int second) {
    DateTimeRecord t;
    t.day = static_cast<std::uint8_t>(day);
    t.month = static_cast<std::uint8_t>(month);
    t.year = static_cast<std::uint16_t>(year);
    t.hour = static_cast<std::uint8_t>(hour);
    t.minute = static_cast<std::uint8_t>(minute);
    t.second = static_cast<std::uint8_t>(second);
    return t;
}

TEST(NavigationFormat, UtcLine) {
    struct Case {
        DateTimeRecord time;
        const char* text;
    };
    const Case cases[] = {
        {dateTime(7, 3, 1995, 14, 5, 9), "07-Mar-95 14:05:09"},
        {dateTime(15, 1, 1993, 12, 30, 45), "15-Jan-93 12:30:45"},
        {dateTime(31, 12, 1999, 23, 59, 59), "31-Dec-99 23:59:59"},
        // Years from 2000 keep two digits too.
        {dateTime(1, 6, 2005, 0, 0, 0), "01-Jun-05 00:00:00"},
        {dateTime(22, 12, 2026, 23, 5, 0), "22-Dec-26 23:05:00"},
        {dateTime(1, 1, 2000, 0, 0, 0), "01-Jan-00 00:00:00"},
        // Before the first date packet the record is all zero.
        {DateTimeRecord{}, "00-?\?\?-00 00:00:00"},
        {dateTime(9, 13, 1995, 1, 2, 3), "09-?\?\?-95 01:02:03"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatUtc(c.time), c.text) << c.text;
}

TEST(NavigationFormat, MonthNamesAndTheirEdges) {
    const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_STREQ(monthName(m), names[m - 1]);
    // 0 and 13 lie just outside the valid months, and 255 is the largest value the record's month
    // can take from the cast above.
    for (int m : {0, 13, 255, -1})
        EXPECT_STREQ(monthName(m), "???") << m;
}

TEST(NavigationFormat, PaddedValuesCoverLongerOldOnes) {
    // Altitudes are filled to 11 characters: "0.00" takes 4 and gets 7 blanks.
    EXPECT_EQ(formatAltitude(0.0), "0.00       ");
    EXPECT_EQ(formatAltitude(-12.5), "-12.50     ");
    EXPECT_EQ(formatAltitude(12345678.125), "12345678.12"); // exactly 11: no padding
    EXPECT_EQ(formatAltitude(123456789.0), "123456789.00"); // longer: left to the window's cut
    EXPECT_EQ(formatSpeed(0), "0     ");
    // The lowest 16-bit value needs all 6 characters of the field, so no blank follows.
    EXPECT_EQ(formatSpeed(-32768), "-32768");
    EXPECT_EQ(formatHeading(359), "359   ");
}

TEST(NavigationFormat, AllSixRowsFromTheRecords) {
    PositionRecord p;
    p.lat = 0.0;
    p.lon = -33.5;
    p.alt = -12.5;
    p.speed = 3;
    p.heading = 270;
    const auto rows = navigationValues(dateTime(7, 3, 1995, 14, 5, 9), p);
    EXPECT_EQ(rows[0], "07-Mar-95 14:05:09");
    // Zero counts as north, and the degrees are set right-aligned in three places.
    EXPECT_EQ(rows[1], "N   0\xF8 00' 00.00\"");
    // The sign becomes the letter and the fraction the minutes: -33.5 gives W, 33 degrees and 0.5
    // * 60 = 30 minutes.
    EXPECT_EQ(rows[2], "W  33\xF8 30' 00.00\"");
    EXPECT_EQ(rows[3], "-12.50     ");
    EXPECT_EQ(rows[4], "3     ");
    EXPECT_EQ(rows[5], "270   ");
    p.lat = -33.5;
    p.lon = 151.25;
    EXPECT_EQ(navigationValues(DateTimeRecord{}, p)[1], "S  33\xF8 30' 00.00\"");
    EXPECT_EQ(navigationValues(DateTimeRecord{}, p)[2], "E 151\xF8 15' 00.00\"");
}

} // namespace
} // namespace zt
