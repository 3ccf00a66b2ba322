/*
 * Measures each fix's distance from the reference point in one pass, gathering the sum of squares
 * and the largest distance, then takes the median from the stored distances.
 */
#include "tools/zt-log/horizontal_spread.h"

#include "plot/plot_settings.h"

#include <algorithm>
#include <cmath>

namespace zt::ztlog {

HorizontalSpread horizontalSpread(const std::vector<Fix>& fixes, double refLat, double refLon) {
    HorizontalSpread spread;
    if (fixes.empty())
        return spread;
    const double eastPerDegree = METRES_PER_DEGREE * std::cos(refLat * DEG_TO_RAD);
    std::vector<double> distances;
    distances.reserve(fixes.size());
    double sumSquares = 0.0;
    for (const Fix& fix : fixes) {
        // The short way round, for a track across the 180th meridian.
        const double dLon = std::remainder(fix.lon - refLon, 360.0);
        const double north = (fix.lat - refLat) * METRES_PER_DEGREE;
        // With the reference at longitude -179.9 and a fix at 179.9, the difference of 359.8 has
        // become -0.2 degrees.
        const double east = dLon * eastPerDegree;
        const double squared = north * north + east * east;
        const double distance = std::sqrt(squared);
        sumSquares += squared;
        // The test for record 0 lets the first fix in even at distance zero; of equal distances
        // the earliest is kept.
        if (distance > spread.largest || spread.largestRecord == 0) {
            spread.largest = distance;
            spread.largestRecord = fix.record;
        }
        distances.push_back(distance);
    }
    const std::size_t n = distances.size();
    const auto middle = distances.begin() + static_cast<std::ptrdiff_t>(n / 2);
    std::nth_element(distances.begin(), middle, distances.end());
    spread.cep50 = *middle;
    // nth_element leaves the smaller half before `middle`, unsorted. For distances 1, 2, 3, 4 the
    // middle is 3 and the largest before it 2, giving 2.5.
    if (n % 2 == 0)
        spread.cep50 = (spread.cep50 + *std::max_element(distances.begin(), middle)) / 2;
    spread.twoDrms = 2.0 * std::sqrt(sumSquares / static_cast<double>(n));
    return spread;
}

} // namespace zt::ztlog
