#pragma once

#include "platform/toolkit/drawing/rect.h"
#include "plot/compensated_sum.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// What the statistics strip shows: the mean position, the standard deviations, or the accuracy
// (the mean's offset from the truth and the spread of the fixes about the mean).
enum StatMode : std::int16_t { STAT_MEANS = 2, STAT_STD_DEVS = 3, STAT_ACCURACY = 4 };

// One fix's horizontal offset from the first fix of the statistics, in degrees (the longitude
// the short way round): what the spread of the fixes about their mean is measured from.
struct HorizontalOffset {
    double lat = 0.0;
    double lon = 0.0;
};

// Running sums over every valid report since the last Erase (or the first opening of the plot
// window), independent of the report ring. The sums are of each fix's offset from the first fix
// accumulated since the last clear, longitudes the short way round the globe: near 37 degrees of
// latitude the plain squares of an hour of fixes at one a second already carry tenths of a square
// metre of rounding error in the variance, which swamps a receiver good to a few centimetres; the
// offsets keep the standard deviations right to the millimetre over days, and compensated sums
// keep them so when the first fix lies far from the others (a receiver's first fix after a cold
// start). The means add the first fix back. A fix whose receiver gave no altitude (an NMEA epoch
// without its GGA) counts for the latitude and longitude only: the altitudes have a count of
// their own. Every fix's horizontal offset is kept too, for the spread of the fixes (CEP), which
// no running sum gives: 16 bytes a fix, a day at 10 a second in 14 MB, kept in small blocks so
// that a growing session never copies them all at once.
struct PositionStatistics {
    std::uint32_t fixCount = 0;
    std::uint32_t altitudeCount = 0;             // the fixes that gave an altitude
    CompensatedSum sumLat = 0.0, sumLatSq = 0.0; // degrees of offset and their squares
    CompensatedSum sumLon = 0.0, sumLonSq = 0.0;
    CompensatedSum sumAlt = 0.0, sumAltSq = 0.0; // metres of offset and their squares
    double firstLat = 0.0, firstLon = 0.0;       // the fix the offsets are taken from
    double firstAlt = 0.0;                       // the first altitude given
    std::deque<HorizontalOffset> offsets;        // every fix's, in the order they came
    std::int16_t statMode = STAT_MEANS;          // kept for the whole run, not cleared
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

// Means, then standard deviations, then accuracy, then means again.
void switchStatisticsMode(PositionStatistics& stats);

// The four fields of the strip, left to right, in the means and standard deviations modes.
enum StatField { STAT_LAT, STAT_LON, STAT_ALT, STAT_N, STAT_FIELDS };
// The seven of the accuracy mode: the mean's offset from the truth east, north and up, the
// spread's CEP50, CEP95 and 2DRMS, and the number of fixes they cover.
enum AccuracyField { ACC_EAST, ACC_NORTH, ACC_UP, ACC_CEP50, ACC_CEP95, ACC_2DRMS, ACC_N };

struct StatFieldSpec {
    std::string_view label;
    int width; // characters
};
// The fields of a mode. Both sets end at the same place, so that switching modes leaves the
// rest of the window as it is.
std::span<const StatFieldSpec> statFieldSpecs(std::int16_t mode);

// A value as the strip draws it: the text (code page 437), starting `offset` pixels right of its
// value box's left edge, at the box's bottom - 1.
struct StatValueText {
    std::string text;
    int offset;
};

// Whether a value's text fits inside its value box; one that does not shows as STAT_TOO_WIDE.
bool fitsValueBox(std::string_view text, int charWidth, int boxWidth);
constexpr const char* STAT_TOO_WIDE = "********";

// The texts of the means or the standard deviations mode, one per field. An altitude text as
// wide as its value box or wider (`charWidth` pixels a character) shows as eight asterisks.
std::vector<StatValueText> refreshStatistics(const PositionStatistics& stats, int charWidth,
                                             int altValueBoxWidth);

// The strip's arithmetic: the mode box and the fields with their value boxes, all in window
// content coordinates. w1 and h1 are the size of the window's first icon, m the icon-button
// border value, charWidth the width of a character of the strip's font.
// The fields are those of `mode`.
struct StatisticsStripLayout {
    Rect strip;
    Rect modeBox;
    std::vector<Rect> fields;
    std::vector<Rect> valueBoxes;
    int right; // the last field's right edge; the longitude scroll bar starts one pixel further
};
StatisticsStripLayout statisticsStripLayout(int plotsLeft, int plotsRight, int contentBottom,
                                            int w1, int h1, int m, int charWidth,
                                            std::int16_t mode = STAT_MEANS);

} // namespace zt
