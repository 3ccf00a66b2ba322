/*
 * Builds a coordinate text in two steps: a hemisphere prefix is joined to the formatted value,
 * then the part between two marker characters is cut out without blanks. The plus sign in each
 * prefix is the start marker for the forms that keep the degrees.
 */
#include "plot/plot_labels.h"

#include "common/coordinates.h"

#include <array>

namespace zt {

std::string compactLabel(std::string_view text, char start, char end) {
    std::string label;
    const auto first = text.find(start);
    if (first == std::string_view::npos)
        return label;
    for (const char c : text.substr(first + 1)) {
        if (c == end)
            break;
        if (c != ' ')
            label += c;
    }
    return label;
}

std::string prefixedCoordinate(std::string_view prefix, double value) {
    return std::string(prefix.substr(0, 2)) + coordFormat(value, CoordLayout::SYMBOLS);
}

std::string coordinateLabel(double value, LabelAxis axis, LabelForm form) {
    // Prefix 0 stands for "no hemisphere"; each axis has a negative and a positive one.
    static constexpr std::array<std::string_view, 5> PREFIXES = {" +", "+W", "+E", "+S", "+N"};
    const int base = axis == LabelAxis::LONGITUDE ? 0 : 2;
    // Longitude -77.5 gives 1, "+W", and latitude 37.25 gives 4, "+N".
    const int index = value < -1e-6 ? base + 1 : value > 1e-6 ? base + 2 : 0;
    const std::string text = prefixedCoordinate(PREFIXES[index], value);
    switch (form) {
    case LabelForm::FULL:
        return compactLabel(text, '+', '"');
    case LabelForm::DEGREES_MINUTES:
        return compactLabel(text, '+', '\'');
    case LabelForm::MINUTES_SECONDS:
        // Starting after the degree sign drops both hemisphere and degrees.
        return compactLabel(text, DEGREE_SIGN, '"');
    }
    return text;
}

} // namespace zt
