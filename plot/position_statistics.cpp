#include "plot/position_statistics.h"

#include "common/coordinates.h"
#include "common/format_text.h"
#include "common/math_errors.h"
#include "plot/plot_labels.h"
#include "plot/plot_settings.h"

#include <cmath>

namespace zt {

void clearStatistics(PositionStatistics& stats) {
    const std::int16_t mode = stats.statMode;
    stats = PositionStatistics{};
    stats.statMode = mode;
}

namespace {

// A longitude, or a difference of two, brought within +-180 degrees. The values it is given lie
// within +-360 degrees (positions are on the globe), so one turn is enough, and two comparisons
// cost every fix less than a general remainder would.
double withinHalfTurn(double degrees) {
    if (degrees > 180.0)
        return degrees - 360.0;
    if (degrees < -180.0)
        return degrees + 360.0;
    return degrees;
}

} // namespace

void accumulate(PositionStatistics& stats, double lat, double lon, std::optional<double> alt) {
    if (stats.fixCount == 0) {
        stats.firstLat = lat;
        stats.firstLon = lon;
    }
    const double dLat = lat - stats.firstLat;
    // The short way round: fixes either side of the 180th meridian lie close together.
    const double dLon = withinHalfTurn(lon - stats.firstLon);
    ++stats.fixCount;
    stats.offsets.push_back({dLat, dLon});
    stats.sumLat += dLat;
    stats.sumLatSq += dLat * dLat;
    stats.sumLon += dLon;
    stats.sumLonSq += dLon * dLon;
    if (!alt)
        return;
    if (stats.altitudeCount == 0)
        stats.firstAlt = *alt;
    const double dAlt = *alt - stats.firstAlt;
    ++stats.altitudeCount;
    stats.sumAlt += dAlt;
    stats.sumAltSq += dAlt * dAlt;
}

// A text as wide as its box or wider would run into the next field. The widths compare as
// unsigned, so a box of negative width never asks for asterisks.
bool fitsValueBox(std::string_view text, int charWidth, int boxWidth) {
    const unsigned textWidth =
        static_cast<unsigned>(text.size()) * static_cast<unsigned>(charWidth);
    return textWidth < static_cast<unsigned>(boxWidth);
}

void switchStatisticsMode(PositionStatistics& stats) {
    ++stats.statMode;
    if (stats.statMode > STAT_ACCURACY)
        stats.statMode = STAT_MEANS;
}

namespace {

constexpr StatFieldSpec POSITION_FIELDS[] = {{"Lat", 17}, {"Lon", 18}, {"Alt", 13}, {"N", 9}};
// North is "N" here, so the count is "n"; each field is one character wider than its longest
// value, as the others are.
constexpr StatFieldSpec ACCURACY_FIELDS[] = {{"E", 7},   {"N", 7},   {"U", 7}, {"50%", 8},
                                             {"95%", 8}, {"2DR", 8}, {"n", 9}};

constexpr int widthOf(std::span<const StatFieldSpec> fields) {
    int characters = 0;
    for (const StatFieldSpec& f : fields)
        characters += f.width + 1;
    return characters;
}
static_assert(widthOf(POSITION_FIELDS) == widthOf(ACCURACY_FIELDS));

} // namespace

std::span<const StatFieldSpec> statFieldSpecs(std::int16_t mode) {
    if (mode == STAT_ACCURACY)
        return ACCURACY_FIELDS;
    return POSITION_FIELDS;
}

namespace {

// The mean of one coordinate in the strip's form: "N37$15'30.25".
std::string meanCoordinate(double mean, const char* negative, const char* positive) {
    std::string text =
        compactLabel(prefixedCoordinate(mean < 0 ? negative : positive, mean), '+', '"');
    if (const auto degree = text.find(DEGREE_SIGN); degree != std::string::npos)
        text[degree] = '$';
    return text;
}

std::string fitAltitude(std::string text, int charWidth, int boxWidth) {
    if (!fitsValueBox(text, charWidth, boxWidth))
        return STAT_TOO_WIDE;
    return text;
}

// Population standard deviation from a count, a sum and a sum of squares; rounding can make the
// variance of identical values slightly negative, which counts as none.
double standardDeviation(std::uint32_t n, double sum, double sumSq) {
    if (n == 0)
        return 0.0;
    const double v = (sumSq - sum * sum / n) / n;
    return v >= 0 ? math::sqrt(v) : 0.0;
}

} // namespace

StatisticsValues statisticsMeans(const PositionStatistics& stats) {
    const std::uint32_t n = stats.fixCount;
    if (n == 0)
        return {};
    const std::uint32_t altitudes = stats.altitudeCount;
    return {stats.firstLat + stats.sumLat / n, withinHalfTurn(stats.firstLon + stats.sumLon / n),
            altitudes == 0 ? 0.0 : stats.firstAlt + stats.sumAlt / altitudes};
}

StatisticsValues statisticsStdDevs(const PositionStatistics& stats) {
    const std::uint32_t n = stats.fixCount;
    // A degree of longitude spans the cosine of the latitude as many metres as one of latitude.
    const double eastPerDegree =
        METRES_PER_DEGREE * math::cos(statisticsMeans(stats).lat * DEG_TO_RAD);
    return {standardDeviation(n, stats.sumLat, stats.sumLatSq) * METRES_PER_DEGREE,
            standardDeviation(n, stats.sumLon, stats.sumLonSq) * eastPerDegree,
            standardDeviation(stats.altitudeCount, stats.sumAlt, stats.sumAltSq)};
}

std::vector<StatValueText> refreshStatistics(const PositionStatistics& stats, int charWidth,
                                             int altValueBoxWidth) {
    const std::uint32_t n = stats.fixCount;
    if (stats.statMode == STAT_STD_DEVS) {
        const StatisticsValues sd = statisticsStdDevs(stats);
        return {{{formatText("%13.2lf", sd.lat), 1},
                 {formatText("%14.2lf", sd.lon), 1},
                 {fitAltitude(formatText("%9.2lf", sd.alt), charWidth, altValueBoxWidth), 1},
                 {formatText("%7lu", static_cast<unsigned long>(n)), 1}}};
    }
    const StatisticsValues mean = statisticsMeans(stats);
    return {{{meanCoordinate(mean.lat, "+S ", "+N "), 2},
             {meanCoordinate(mean.lon, "+W ", "+E "), 2},
             {fitAltitude(formatText("%9.2lf", mean.alt), charWidth, altValueBoxWidth), 1},
             {formatText("%7lu", static_cast<unsigned long>(n)), 1}}};
}

StatisticsStripLayout statisticsStripLayout(int plotsLeft, int plotsRight, int contentBottom,
                                            int w1, int h1, int m, int charWidth,
                                            std::int16_t mode) {
    StatisticsStripLayout layout;
    layout.strip = rectSet(plotsLeft, contentBottom - h1 - 4, plotsRight, contentBottom);
    const Rect& strip = layout.strip;
    layout.modeBox =
        rectSet(strip.left + 2, strip.top + 2 * m + 1, strip.left + w1 - m + 4, strip.bottom - m);

    // Each field starts one character past the end of the previous one's width; the mode box
    // counts as a field as wide as the icon.
    int left = layout.modeBox.left;
    int right = layout.modeBox.right;
    int width = (w1 + 4) / charWidth;
    for (const StatFieldSpec& spec : statFieldSpecs(mode)) {
        left += charWidth * (width + 1);
        right += charWidth * (spec.width + 1);
        width = spec.width;
        const Rect field = rectSet(left, layout.modeBox.top, right, layout.modeBox.bottom);
        Rect box = field;
        box.left = clampCoord(left + static_cast<int>(spec.label.size()) * charWidth + 1);
        layout.fields.push_back(field);
        layout.valueBoxes.push_back(box);
    }
    layout.right = right;
    return layout;
}

} // namespace zt
