#pragma once

#include "platform/toolkit/drawing/rect.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

// What the statistics strip shows.
enum StatMode : std::int16_t { STAT_MEANS = 2, STAT_STD_DEVS = 3 };

// Running sums over every valid report since the last Erase (or the first opening of the plot
// window), independent of the report ring. The sums are of each fix's offset from the first fix
// accumulated since the last clear, longitudes the short way round the globe: near 37 degrees of
// latitude the plain squares of an hour of fixes at one a second already carry tenths of a square
// metre of rounding error in the variance, which swamps a receiver good to a few centimetres; the
// offsets keep the standard deviations right to the millimetre over days. The means add the first
// fix back. A fix whose receiver gave no altitude (an NMEA epoch without its GGA) counts for the
// latitude and longitude only: the altitudes have a count of their own.
struct PositionStatistics {
    std::uint32_t fixCount = 0;
    std::uint32_t altitudeCount = 0;     // the fixes that gave an altitude
    double sumLat = 0.0, sumLatSq = 0.0; // degrees of offset and their squares
    double sumLon = 0.0, sumLonSq = 0.0;
    double sumAlt = 0.0, sumAltSq = 0.0;   // metres of offset and their squares
    double firstLat = 0.0, firstLon = 0.0; // the fix the offsets are taken from
    double firstAlt = 0.0;                 // the first altitude given
    std::int16_t statMode = STAT_MEANS;    // kept for the whole run, not cleared
};

// All sums and the counts to zero; the mode stays.
void clearStatistics(PositionStatistics& stats);

// Adds one fix (a report whose valid is non-zero; the caller decides that), with its altitude
// when the receiver gave one.
void accumulate(PositionStatistics& stats, double lat, double lon, std::optional<double> alt);
// A fix with its altitude. Taken by value, so that a packed record's field can be passed.
inline void accumulate(PositionStatistics& stats, double lat, double lon, double alt) {
    accumulate(stats, lat, lon, std::optional<double>(alt));
}

// The values the strip shows, each mode's three: latitude, longitude, altitude.
struct StatisticsValues {
    double lat = 0.0;
    double lon = 0.0;
    double alt = 0.0;
};

// The means: degrees and metres, the longitude within +-180 degrees; all 0.0 before the first
// fix (the altitude before the first altitude).
StatisticsValues statisticsMeans(const PositionStatistics& stats);

// The population standard deviations in metres on the ground: a degree of latitude counts
// METRES_PER_DEGREE, a degree of longitude that times the cosine of the mean latitude; all 0.0
// before the first fix (the altitude's before the first altitude).
StatisticsValues statisticsStdDevs(const PositionStatistics& stats);

// Means, then standard deviations, then means again.
void switchStatisticsMode(PositionStatistics& stats);

// The four fields of the strip, left to right, in both modes.
enum StatField { STAT_LAT, STAT_LON, STAT_ALT, STAT_N, STAT_FIELDS };

struct StatFieldSpec {
    std::string_view label;
    int width; // characters
};
inline constexpr std::array<StatFieldSpec, STAT_FIELDS> STAT_FIELD_SPECS = {
    {{"Lat", 17}, {"Lon", 18}, {"Alt", 13}, {"N", 9}}};

// A value as the strip draws it: the text (code page 437), starting `offset` pixels right of its
// value box's left edge, at the box's bottom - 1.
struct StatValueText {
    std::string text;
    int offset;
};

// The texts of the current mode, one per field. An altitude text as wide as its value box or
// wider (`charWidth` pixels a character) shows as eight asterisks.
std::array<StatValueText, STAT_FIELDS> refreshStatistics(const PositionStatistics& stats,
                                                         int charWidth, int altValueBoxWidth);

// The strip's arithmetic: the mode box and the fields with their value boxes, all in window
// content coordinates. w1 and h1 are the size of the window's first icon, m the icon-button
// border value, charWidth the width of a character of the strip's font.
struct StatisticsStripLayout {
    Rect strip;
    Rect modeBox;
    std::array<Rect, STAT_FIELDS> fields;
    std::array<Rect, STAT_FIELDS> valueBoxes;
    int right; // the last field's right edge; the longitude scroll bar starts one pixel further
};
StatisticsStripLayout statisticsStripLayout(int plotsLeft, int plotsRight, int contentBottom,
                                            int w1, int h1, int m, int charWidth);

} // namespace zt
