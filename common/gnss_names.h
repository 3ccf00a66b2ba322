#pragma once

// The names the program shows and writes for what a multi-system receiver reports.

#include "common/fix_quality.h"
#include "common/gnss_sky.h"

namespace zt {

// "GPS", "SBAS", "GLONASS", "Galileo", "BeiDou", "QZSS", "NavIC"; "?" for a system not known.
const char* systemName(GnssSystem system);

// "No fix", "2D", "3D", "DGPS", "RTK float", "RTK fixed", "Dead reckoning", "Simulated".
const char* fixModeName(FixMode mode);

} // namespace zt
