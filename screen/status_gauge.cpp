/*
 * Turns byte counts into a used fraction, then that fraction into the gauge's text and rectangles,
 * without drawing or touching the disk.
 */
#include "screen/status_gauge.h"

#include "common/format_text.h"

#include <algorithm>

namespace zt {

double liveGaugeFraction(std::int64_t logBytes, std::optional<std::int64_t> freeBytes) {
    if (!freeBytes)
        return 0.0;
    const std::int64_t room = logBytes + *freeBytes;
    if (room <= 0)
        return 0.0;
    return static_cast<double>(logBytes) / static_cast<double>(room);
}

double replayGaugeFraction(std::int64_t logBytes, std::int64_t fileBytes) {
    if (fileBytes <= 0)
        return 0.0;
    if (logBytes >= fileBytes)
        return 1.0;
    return static_cast<double>(logBytes) / static_cast<double>(fileBytes);
}

std::string gaugePercentText(double fraction) {
    // The cast truncates, so 0.5 is added first: 0.996 gives 100.1, shown as 100%.
    return formatText("%3d%%", static_cast<int>(fraction * 100 + 0.5));
}

GaugeLayout gaugeLayout(const Rect& label, int charW, double fraction) {
    GaugeLayout g;
    g.outer = rectSet(label.right + charW, label.top, label.right + 11 * charW, label.bottom);
    g.bar = g.outer;
    rectInset(g.bar, 3, 3);
    // With charW 8 and label.right 100 the bar runs from 111 to 185; fraction 0.5 gives length 37,
    // ending at 148.
    const long long length = static_cast<long long>((g.bar.right - g.bar.left) * fraction);
    g.bar.right = clampCoord(std::min<long long>(g.bar.left + length, g.outer.right));
    g.percentAt = {clampCoord(g.outer.right + 1), g.bar.bottom};
    return g;
}

} // namespace zt
