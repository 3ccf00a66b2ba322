#pragma once

// How far a set of fixes strays from a reference point on the ground: the measures surveyors
// quote, in metres on a plane touching the earth at the reference point.

#include <cstdint>
#include <vector>

namespace zt::ztlog {

struct Fix {
    double lat; // degrees
    double lon;
    std::int32_t record; // its record number
};

struct HorizontalSpread {
    double cep50 = 0.0;   // the median distance: half the fixes lie within it
    double twoDrms = 0.0; // twice the root mean square distance
    double largest = 0.0; // the largest distance
    std::int32_t largestRecord = 0;
};

// Distances north as a degree of latitude counts on the plot, east the same times the cosine of
// the reference latitude, so that both are metres on the ground. No fixes: all zero.
HorizontalSpread horizontalSpread(const std::vector<Fix>& fixes, double refLat, double refLon);

} // namespace zt::ztlog
